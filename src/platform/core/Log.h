#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The engine's debug log: plain lines, normal or error. Lines go to standard error and to an
/// optional sink (the headless driver and tests capture them).
class Debug {
 public:
  enum class Level { Normal, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Log(std::string_view line);
  static void LogError(std::string_view line);

  /// Replaces the sink; returns the previous one. An empty sink leaves only standard error.
  static Sink SetSink(Sink sink);
  /// When false, lines are not echoed to standard error (the sink still gets them).
  static void SetEcho(bool echo);
};

}  // namespace engine
