#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// How a saved-game request of the play-games service ended.
enum class SavedGameStatus : int {
  Success = 0,
  /// Nobody is signed in, or the service no longer accepts the session.
  NotSignedIn = 1,
  /// The service could not be reached.
  NetworkError = 2,
  /// The service answered with a failure.
  ServiceError = 3,
  /// A commit made from an older revision than the service holds was refused: another device
  /// committed in between. The metadata given back describes the copy that was kept.
  KeptMoreRecent = 4,
};

/// What the service knows of one saved game. A game never committed has revision 0.
struct SavedGame {
  std::string name;
  /// Rises by one with every commit the service keeps.
  std::int64_t revision = 0;
  /// Milliseconds since 1970 at which the kept copy was saved, by its device's clock; 0 when
  /// never. Shown only: the revisions order the copies.
  std::int64_t lastSavedMs = 0;
  std::string description;
};

/// The metadata change of a commit; an empty field leaves that metadata as it is.
struct SavedGameUpdate {
  std::optional<std::string> description;
};

}  // namespace engine
