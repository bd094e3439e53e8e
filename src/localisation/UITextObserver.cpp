#include "localisation/UITextObserver.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#ifdef TAMBREL_HAS_TEXT_MESH
#include "platform/graphics/TextMesh.h"
#endif

void UITextObserver::Start() { textHolder = GetComponent<engine::Text>(); }

void UITextObserver::OnLanguageChanged(const std::string& value) {
  // Labelled before Start when it registers outside a scene load, so look again every time.
  textHolder = GetComponent<engine::Text>();
  if (textHolder) {
    textHolder->SetText(value);
    return;
  }
#ifdef TAMBREL_HAS_TEXT_MESH
  if (auto* mesh = GetComponent<engine::TextMesh>()) mesh->SetText(value);
#endif
}
