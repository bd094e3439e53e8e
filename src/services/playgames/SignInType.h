#pragma once

/// What a play-games sign-in goes on to do once it succeeds.
enum class SignInType : int {
  LEADERBOARD = 0,
  ACHEIVMENTS = 1,
  CLOUD_DATA = 2,
  NONE = 3,
};
