#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

/// The maker's-advert downloader: keeps the start-up advert picture ("/korvane_ad.jpg") up to
/// date and fetches the promoted games' pictures and icons. One per app run, on the
/// persistent service object; reachable through Instance.
class KorvaneAdHandler_Korvane : public engine::Component {
 public:
  static inline KorvaneAdHandler_Korvane* Instance = nullptr;

  /// Stored keys (string values).
  static constexpr std::string_view PREVIOUS_PKG = "previous_pkg";
  static constexpr std::string_view LAST_DOWNLOAD_TIME = "last_download_time";

  /// Set once the start-up advert picture is settled (fresh, fetched, or given up on).
  bool isIntialized = false;

  /// Starts the routine that brings the advert picture up to date and then tells the hub
  /// (OnKorvaneAdLoaded). The picture is fetched again when the advertised package changed
  /// or a day has passed since the last fetch.
  void Initialize();
  /// Starts the routine that fetches every promoted game's picture and icon, one game a frame.
  void DownloadMiniMoreGames();

  /// The picture of this package was fetched less than a day ago.
  static bool IsAdPictureFresh(const std::string& packageName);
  /// Today's date (local midnight) as stored in LAST_DOWNLOAD_TIME.
  static std::string TodayText();
  /// A LAST_DOWNLOAD_TIME text back as wall-clock time (for differences only); nothing when
  /// it does not read.
  static std::optional<std::chrono::system_clock::time_point> ParseDateText(const std::string& text);
  /// Where the promoted game's picture and icon are fetched from: the folder, the last
  /// "."-separated part of the package, then ".jpg" (portrait) or "_L.jpg" (landscape), and
  /// "_I.png" for the icon.
  static std::string MiniGamePictureLink(const std::string& folderLocation, const std::string& packageId,
                                         bool portrait);
  static std::string MiniGameIconLink(const std::string& folderLocation, const std::string& packageId);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine DownloadMenuAdPicture();
  engine::Routine DownloadMiniGames();
  void OnAdPictureSettled();
};
