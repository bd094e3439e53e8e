#pragma once

#include <memory>
#include <string>

namespace engine {
class WebRequest;
}

/// Fetches one promoted game's picture and then its icon into the persistent-data folder
/// ("/AD" + fileIndex + ".jpg" and "_I.png"). When the last icon of the configured set has
/// arrived, the set and its version become the game data's promoted games. A failed transfer
/// ends the task silently and leaves the earlier files and the stored set as they were.
///
/// Kept alive by its own transfers: make one with std::make_shared and call DownloadFile.
class DownloadMiniGamesTask : public std::enable_shared_from_this<DownloadMiniGamesTask> {
 public:
  DownloadMiniGamesTask(std::string link, std::string icon, std::string pkg, int fileIndex);

  std::string link;
  std::string icon;
  std::string pkg;
  int fileIndex = 0;

  /// Icons fetched in this app run, by all tasks together.
  static inline int count = 0;

  /// Starts the picture transfer; nothing when the device has no network or no web system.
  void DownloadFile();

 private:
  void OnPictureDownloaded(const engine::WebRequest& request);
  void OnIconDownloaded(const engine::WebRequest& request);
  /// Takes the configured set into the game data once every icon of it is on the device.
  static void StoreSetWhenComplete();
};
