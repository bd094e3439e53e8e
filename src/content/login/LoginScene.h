#pragma once

namespace content {

/// The login page on the road into the game: log in with the social network or play as a
/// guest, after agreeing to the privacy policy and the user agreement.
struct LoginScene {
  static constexpr const char* kName = "LoginScene";
  static constexpr int kBuildIndex = 5;
  static void Build();
};

}  // namespace content
