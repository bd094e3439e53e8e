#pragma once

#include <map>
#include <string>
#include <tuple>

#include "backends/desktop/GlTexture.h"

typedef struct _TTF_Font TTF_Font;

namespace desktop {

/// Strings drawn with the system's sans-serif font (Latin, Greek and Cyrillic), one texture
/// per distinct string, size, weight and wrap width. White on transparent: the drawing tints
/// it. Entries not used for a while are dropped.
class TextCache {
 public:
  enum class Align { Left, Center, Right };

  TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();

  /// The texture of the string, or an empty one (for an empty string or a missing font).
  /// wrapWidth 0 keeps it on one line (line breaks in the text still break).
  const GlTexture& Get(const std::string& utf8, int pixelSize, bool bold, int wrapWidth, Align align);
  /// Ends a frame: drops strings unused for the last few hundred frames.
  void EndFrame();

  /// The regular and bold font files used.
  static const char* FontPath(bool bold);

 private:
  using Key = std::tuple<std::string, int, bool, int, int>;
  struct Entry {
    GlTexture texture;
    long lastUsed = 0;
  };
  TTF_Font* Font(int pixelSize, bool bold);

  std::map<Key, Entry> strings_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  long frame_ = 0;
  bool ready_ = false;
  bool warned_ = false;
  GlTexture empty_;
};

}  // namespace desktop
