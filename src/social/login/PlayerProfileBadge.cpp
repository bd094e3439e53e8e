/*
 * Fills the profile panel from stored settings and the picture file, at once when enabled and
 * again whenever LoginHandler announces a name or a picture.
 */
#include "social/login/PlayerProfileBadge.h"

#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "social/login/FacebookHandler_Korvane.h"
#include "social/login/LoginHandler.h"
#include "state/GameConstants_Korvane.h"

void PlayerProfileBadge::OnEnable() {
  // The announced name is ignored because Show reads PLAYER_NAME, which LoginHandler stores before
  // announcing a social name. The empty file leaves the picture alone.
  name_ = LoginHandler::LoadName.Connect([this](const std::string&) { Show({}); });
  picture_ = LoginHandler::LoadPicture.Connect([this](const std::string& file) { Show(file); });
  const std::string stored = FacebookHandler_Korvane::ProfilePicturePath();
  std::error_code ec;
  // The error_code overload does not throw; a failed check counts as no picture.
  Show(std::filesystem::exists(stored, ec) ? stored : std::string());
}

void PlayerProfileBadge::OnDisable() {
  name_.Disconnect();
  picture_.Disconnect();
}

void PlayerProfileBadge::Show(const std::string& pictureFile) {
  // A guest's name is "Guest" and its picture none: nothing worth showing.
  const bool social = LoginHandler::getAuthenticatedType() == LoginHandler::LoginType::FACEBOOK;
  if (panel) panel->SetActive(social);
  if (!social) return;
  if (nameText) nameText->SetText(engine::Settings::GetString(GameConstants_Korvane::PLAYER_NAME, "Guest"));
  // An empty path keeps the present sprite, so a name arriving after the picture does not wipe it.
  if (picture && !pictureFile.empty()) picture->SetSprite(pictureFile);
}
