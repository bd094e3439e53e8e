#include "services/native/HubToast.h"

#include "services/native/KorvaneLibHandler_Korvane.h"
#include "services/native/ToastPopupScript.h"

void ShowHubToast(const std::string& text) {
  if (ToastPopupScript* panel = ToastPopupScript::Instance) {
    panel->ShowToast(text);
  } else if (KorvaneLibHandler_Korvane* bridge = KorvaneLibHandler_Korvane::Instance) {
    bridge->ShowToast(text);
  }
}
