#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class LanguageSelection;
class SettingsPageHandler;

namespace content {

/// The run scene's settings page as the page manager holds it; objects live as long as parent.
struct SettingsPage {
  /// Full-screen page, hidden: the page manager's settingsPage.
  engine::GameObject* page = nullptr;
  /// On page; its switches, pictures and language page are wired.
  SettingsPageHandler* handler = nullptr;
  /// The language page over the settings panel, hidden (the handler's mLanguagePopup).
  engine::GameObject* languagePage = nullptr;
  LanguageSelection* languageSelection = nullptr;
};

/// Builds the settings page under parent (a full-screen element of the 1280 x 720 canvas):
/// sound and vibration switches, the language page and the web, share and close buttons, each
/// button named after its handler. The panel scales in each time the page opens.
SettingsPage BuildSettingsPage(engine::Transform* parent);

}  // namespace content
