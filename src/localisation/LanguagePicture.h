#pragma once

#include <string>
#include <vector>

/// The picture of language index among one-per-language pictures. An index with no picture
/// (a table grown since the scene was made) takes the first language's; null when there are none.
inline const std::string* LanguagePicture(const std::vector<std::string>& pictures, int index) {
  if (pictures.empty()) return nullptr;
  if (index < 0 || index >= static_cast<int>(pictures.size())) index = 0;
  return &pictures[static_cast<std::size_t>(index)];
}
