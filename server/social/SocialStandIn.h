#pragma once

#include <filesystem>

#include <httplib.h>

namespace tambrel_server {

/// Mounts the social network's stand-in under "/social" (routes in docs/social.md): app and
/// login tokens, the player's profile, picture and friends, app requests between friends and
/// app events. Users, friendships, requests and events are kept in dataDir/"graph.json",
/// replaced whole on every change. Every route but the two token routes answers 401 without a
/// live token; only a request's recipient may delete it. The stand-in lives as long as the
/// routes of http.
void MountSocialStandIn(httplib::Server& http, const std::filesystem::path& dataDir);

}  // namespace tambrel_server
