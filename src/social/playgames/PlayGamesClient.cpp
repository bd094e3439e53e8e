/*
 * Holds one process-wide pointer, null until Use sets it.
 */
#include "social/playgames/PlayGamesClient.h"

namespace {
PlayGamesClient* current = nullptr;
}

PlayGamesClient* PlayGamesClient::Current() { return current; }

void PlayGamesClient::Use(PlayGamesClient* client) { current = client; }
