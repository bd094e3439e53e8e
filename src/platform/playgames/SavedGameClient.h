#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/playgames/SavedGame.h"

namespace engine {

/// The saved games of the signed-in player. Answers arrive on the main thread, in a later frame
/// unless the request could not be sent at all.
class SavedGameClient {
 public:
  using OpenCallback = std::function<void(SavedGameStatus, const SavedGame&)>;
  using ReadCallback = std::function<void(SavedGameStatus, const std::vector<std::uint8_t>&)>;
  using CommitCallback = std::function<void(SavedGameStatus, const SavedGame&)>;

  virtual ~SavedGameClient() = default;

  /// Opens the saved game name from the service, making it (empty, revision 0) when it does not
  /// exist yet. Of two devices committing from the same revision the first one's copy is kept:
  /// a commit replaces only the revision it was made from.
  virtual void Open(const std::string& name, OpenCallback done) = 0;
  /// The payload of an opened game; empty for a game never committed.
  virtual void Read(const SavedGame& game, ReadCallback done) = 0;
  /// Replaces the payload of game (as opened) and applies update; the answer names the copy kept.
  virtual void Commit(const SavedGame& game, const SavedGameUpdate& update, const std::vector<std::uint8_t>& data,
                      CommitCallback done) = 0;
};

}  // namespace engine
