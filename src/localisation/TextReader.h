#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/Language.h"
#include "platform/core/Component.h"

namespace Localization {

/// Reads the multi-language table when it is made and keeps it, across scene changes, for the
/// whole app run. The table is a tab-separated text resource: a header row (any label, then
/// the language names), then one row per key (the English wording, then one text per language).
class TextReader : public engine::Component {
 public:
  /// Name of the packaged text resource, without its ".txt" extension.
  std::string resourceFileName = "MultiLanguageData";
  /// The loaded resource's text; absent when it could not be read.
  std::optional<std::string> multiLanguageTextAsset;
  std::string allLangCombinedText;
  std::vector<std::string> splitTextsIntoLines;
  std::vector<Language> allLanguages;

  /// Number of language columns of the table read last.
  static int numberOfLanguages;
  /// The reader made last; null once it is destroyed.
  static TextReader* Instance;

  /// The file of the text resource name: name + ".txt" in the resource folder when one is set,
  /// else among the packaged assets.
  static std::filesystem::path ResourcePath(const std::string& name);
  /// Reads text resources from this folder instead of the packaged assets; empty restores them.
  static void SetResourceFolder(std::filesystem::path folder);

  /// Loads the resource named resourceFileName and reads it. A missing resource is logged and
  /// leaves no table.
  void LoadTable();
  /// Reads the table from text, replacing whatever was read before. A row with fewer columns
  /// than languages ends the reading at the first language that lacks its key and its column.
  void ReadTable(std::string text);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Localization
