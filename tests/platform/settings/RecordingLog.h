#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"

/// Captures the debug log while alive (and silences its echo), restoring the old sink after.
class RecordingLog {
 public:
  RecordingLog() {
    previous_ = engine::Debug::SetSink([this](engine::Debug::Level level, std::string_view line) {
      (level == engine::Debug::Level::Error ? errors : lines).emplace_back(line);
    });
    engine::Debug::SetEcho(false);
  }
  RecordingLog(const RecordingLog&) = delete;
  RecordingLog& operator=(const RecordingLog&) = delete;
  ~RecordingLog() {
    engine::Debug::SetEcho(true);
    engine::Debug::SetSink(previous_);
  }

  std::vector<std::string> lines;
  std::vector<std::string> errors;

 private:
  engine::Debug::Sink previous_;
};
