#pragma once

#include <string>

/// The game's toast: on the in-game toast panel when there is one (the text localised, see
/// ToastPopupScript::PanelText), otherwise the native toast with the text unchanged; nothing
/// when neither exists.
void ShowHubToast(const std::string& text);
