#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/ObjectId.h"

namespace engine {
class GameObject;
}

/// The play-games service's own page in the desktop game: a top-most canvas "PlayGamesCanvas"
/// with a title "PlayGamesTitle", one text per line ("PlayGamesLine0", ...) and a close button
/// "PlayGamesCloseButton". It survives scene loads; a new page replaces the one shown.
class PlayGamesOverlay {
 public:
  /// Lines past this many are left out.
  static constexpr std::size_t kMaxLines = 12;

  void Show(const std::string& title, const std::vector<std::string>& lines);
  void Close();
  /// The page on the screen, or null.
  engine::GameObject* root() const;

 private:
  engine::ObjectId root_;
};
