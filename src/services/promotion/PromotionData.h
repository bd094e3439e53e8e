#pragma once

#include <string>
#include <string_view>

struct GameData;

/// What the cross-promotion pieces read from the rest of the game; each answers the
/// "absent" case when the service behind it does not exist.
namespace promotion_services {

inline constexpr std::string_view kStorePage = "market://details?id=";
/// The start-up advert picture in the persistent-data folder.
inline constexpr std::string_view kMenuAdFile = "/korvane_ad.jpg";

/// The local game-data record, or null before it is loaded. Changes go through
/// GameDataHandler::Change, which saves them.
const GameData* LocalGameData();
/// The hub's start-up connectivity result; false without a hub.
bool HubOnline();
/// The hub's portrait flag; false (landscape) without a hub.
bool IsPortrait();
/// The native installed-app check; false without the bridge.
bool IsInstalled(const std::string& packageId);
/// Opens the store page of this package.
void OpenStorePage(const std::string& packageId);

/// A file of the persistent-data folder; name starts with "/".
std::string DataFile(std::string_view name);
/// The large picture and the icon of the promoted game at position index.
std::string PicturePath(int index);
std::string IconPath(int index);

}  // namespace promotion_services
