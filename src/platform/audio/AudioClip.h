#pragma once

#include <string>

namespace engine {

/// A sound: its name, the WAV file it is read from and its length. A clip with an empty path
/// could not be found; it plays as silence.
struct AudioClip {
  std::string name;
  std::string path;
  float length = 0.0f;  ///< seconds at pitch 1

  bool valid() const { return !path.empty(); }
  bool operator==(const AudioClip&) const = default;
};

}  // namespace engine
