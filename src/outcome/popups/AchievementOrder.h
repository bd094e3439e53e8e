#pragma once

#include <cstdint>

/// The menu slot an achievement card sits in.
enum class AchievementOrder : std::int32_t {
  Top = 0,
  Center = 1,
  Bottom = 2,
};
