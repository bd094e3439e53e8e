#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// How a saved-game request of the play-games service ended.
enum class SavedGameStatus : int {
  Success = 0,
  /// Nobody is signed in, or the service no longer accepts the session.
  NotSignedIn = 1,
  /// The service could not be reached.
  NetworkError = 2,
  /// The service answered with a failure.
  ServiceError = 3,
  /// A commit made from an older copy than the service holds lost to a copy saved more
  /// recently; the metadata given back describes the copy that was kept.
  KeptMoreRecent = 4,
};

/// What the service knows of one saved game. A game never committed has revision 0.
struct SavedGame {
  std::string name;
  /// Rises by one with every commit the service keeps.
  std::int64_t revision = 0;
  /// Milliseconds since 1970 at which the kept copy was saved on its device; 0 when never.
  std::int64_t lastSavedMs = 0;
  std::string description;
};

/// The metadata change of a commit; an empty field leaves that metadata as it is.
struct SavedGameUpdate {
  std::optional<std::string> description;
};
