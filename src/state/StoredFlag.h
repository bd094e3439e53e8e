#pragma once

#include <string_view>

/// Flags are stored as the texts "true" and "false", and stay so on disk. These read and write
/// them typed. A text reads as true only when it is exactly "true" and as false only when it is
/// exactly "false": a stored text edited into anything else is neither, so each caller asks
/// the one question its rule asks ("is it set" or "is it cleared").
struct StoredFlag {
  static constexpr std::string_view kTrue = "true";
  static constexpr std::string_view kFalse = "false";

  static constexpr std::string_view Text(bool on) { return on ? kTrue : kFalse; }
  static constexpr bool IsTrue(std::string_view text) { return text == kTrue; }
  static constexpr bool IsFalse(std::string_view text) { return text == kFalse; }
};
