#pragma once

/// Where a share goes: one of the phone's social apps, or the system's share chooser (COMMON).
enum class NativeShare : int {
  FACEBOOK = 0,
  TWITTER = 1,
  WHATSAPP = 2,
  INSTAGRAM = 3,
  COMMON = 4,
};
