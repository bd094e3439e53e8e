#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The few facts the service layer remembers per installation, kept in the local game-data
/// file and copied to the cloud save. Every field starts at its zero value.
///
/// JSON form, keys in this order: "isPromoCodeApplied", "isRated", "mUserDOBYearSaved",
/// "mUserDOBYear", "miniMoregames" (an array of strings; an absent list is written as []),
/// "miniMoregamesVersion". The file form is one "GameData" class object with these members,
/// by name and type, in the same order.
struct GameData {
  bool isPromoCodeApplied = false;
  bool isRated = false;
  bool mUserDOBYearSaved = false;
  std::int32_t mUserDOBYear = 0;
  /// Package ids of the cross-promotion games whose pictures are all on the device; absent
  /// until the first complete download.
  std::optional<std::vector<std::string>> miniMoregames;
  std::int32_t miniMoregamesVersion = 0;

  bool operator==(const GameData&) const = default;
};

std::string ToJson(const GameData& data);
/// The record from its JSON form. Missing keys (and null values) keep their zero values;
/// nullopt when the text is not a JSON object or a field holds a value of another type.
std::optional<GameData> GameDataFromJson(std::string_view text);

/// The record in its file form, a binary object stream.
std::vector<std::uint8_t> ToFileBytes(const GameData& data);
/// The record from its file form; nullopt with a reason when the bytes are not such a record.
std::optional<GameData> GameDataFromFileBytes(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
