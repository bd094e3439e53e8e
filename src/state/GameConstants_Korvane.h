#pragma once

#include <string>
#include <string_view>

/// The local game-data file's path, the service layer's stored-setting keys and the address of
/// the maker's time service.
class GameConstants_Korvane {
 public:
  GameConstants_Korvane() = delete;

  /// The persistent data folder followed by "/GameData.dat", fixed the first time it is asked for.
  static std::string LocalGameDataPath();
  /// Forgets the fixed path so that the next use fixes it again. For tests; the game never calls it.
  static void ResetLocalGameDataPath();

  /// Address of the time service; the host is configuration, the path is "/time.php".
  static inline std::string DATE_TIME_URL = "http://127.0.0.1:8765/time.php";

  // Stored-setting keys of the service layer.
  static constexpr std::string_view LANGUAGE_INDEX = "LanguageIndex";
  /// Only its presence is tested.
  static constexpr std::string_view RATED = "RATED";
  static constexpr std::string_view NOTIFICATION_IDS = "NotificationIds";
  static constexpr std::string_view MENUAD_DOWNLOADED = "last_download_time";
  static constexpr std::string_view PreviousAdPkg = "previous_pkg";
  static constexpr std::string_view INSTALLCOUNT_INCREASE = "CountIncreasedOnInstall";
  /// 1 once the age confirmation was accepted.
  static constexpr std::string_view DOB_POPUP = "DOB_popup";
  /// Name of the logged-in social profile; "Guest" when absent.
  static constexpr std::string_view PLAYER_NAME = "player_name";
  /// 1 after a social login; absent when not logged in.
  static constexpr std::string_view LOGIN_AUTHENTICATION_TYPE = "login_page_authetication_type";
};
