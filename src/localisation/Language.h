#pragma once

#include <string>
#include <unordered_map>

namespace Localization {

/// One language column of the table.
struct Language {
  /// The column's heading, upper-cased and trimmed ("ENGLISH").
  std::string name;
  /// Key (the English wording) → translated text; keys are exact and case-sensitive.
  std::unordered_map<std::string, std::string> keyValuePair;
};

}  // namespace Localization
