#pragma once

#include <filesystem>

namespace web {

/// The player's data folder in the page: IndexedDB through emscripten's IDBFS, read in before
/// the game starts (storage.js, ahead of main) and written back whenever the game saves.
class BrowserStorage {
 public:
  /// The folder the stored data is mounted on.
  static std::filesystem::path Folder() { return "/data"; }
  /// Writes every file of the folder back to IndexedDB as soon as the browser lets it; writes
  /// asked for while one is under way go together into the next.
  static void Flush();
  /// Flushes after every whole-file save of the game (settings, game data, downloads).
  static void FlushAfterEverySave();
};

}  // namespace web
