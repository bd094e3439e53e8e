/*
 * Writes each log line to stderr, if echo is on, and then to an optional sink, with one mutex
 * guarding both settings.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
Debug::Sink& CurrentSink() {
  static Debug::Sink sink;
  return sink;
}
bool& Echo() {
  static bool echo = true;
  return echo;
}

// The sink runs under the lock, so it must not call Debug itself.
void Write(Debug::Level level, std::string_view line) {
  std::lock_guard lock(LogMutex());
  if (Echo()) {
    std::fprintf(stderr, "%s%.*s\n", level == Debug::Level::Error ? "error: " : "",
                 static_cast<int>(line.size()), line.data());
  }
  if (CurrentSink()) CurrentSink()(level, line);
}

}  // namespace

void Debug::Log(std::string_view line) { Write(Level::Normal, line); }
void Debug::LogError(std::string_view line) { Write(Level::Error, line); }

Debug::Sink Debug::SetSink(Sink sink) {
  std::lock_guard lock(LogMutex());
  // The swap leaves the previous sink in the parameter, ready to return.
  std::swap(CurrentSink(), sink);
  return sink;
}

void Debug::SetEcho(bool echo) {
  std::lock_guard lock(LogMutex());
  Echo() = echo;
}

}  // namespace engine
