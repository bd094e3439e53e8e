#pragma once

#include <filesystem>

namespace tambrel_server {

class GuardedHttpServer;

/// Mounts the play-games service's stand-in under "/playgames/v1" (routes in
/// docs/playgames.md): sign-in with a session token, best scores per leaderboard, achievements
/// and saved games of each player, kept in files under dataDir. Every route but sign-in answers
/// 401 without a live session token. The stand-in lives as long as the routes of http.
void MountPlayGamesStandIn(GuardedHttpServer& http, const std::filesystem::path& dataDir);

}  // namespace tambrel_server
