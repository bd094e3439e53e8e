/*
 * Keeps one process-wide pointer to the client in use, not owned and null until set.
 */
#include "platform/playgames/PlayGamesClient.h"

namespace engine {

namespace {
PlayGamesClient* current = nullptr;
}

PlayGamesClient* PlayGamesClient::Current() { return current; }

void PlayGamesClient::Use(PlayGamesClient* client) { current = client; }

}  // namespace engine
