/*
 * Converts the record to and from two forms, JSON text and a binary class object. Both readers
 * fill a fresh record and return it only when all of the input was accepted, so a caller never
 * gets a half-read one. JSON fields are found by name but binary values by position, which ties
 * FileClass, ToFileBytes and GameDataFromFileBytes to one member order.
 */
#include "state/GameData.h"

#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace {

using engine::nrbf::MemberKind;

// A member added, moved or retyped here must change in the same way in ToFileBytes and
// GameDataFromFileBytes. Otherwise a value lands in the wrong field, as two swapped booleans would
// without any error, or std::get throws.
const engine::nrbf::ClassDescription& FileClass() {
  static const engine::nrbf::ClassDescription description{
      .name = "GameData",
      .libraryName = "Tambrel.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
      .members = {{"isPromoCodeApplied", MemberKind::Boolean},
                  {"isRated", MemberKind::Boolean},
                  {"mUserDOBYearSaved", MemberKind::Boolean},
                  {"mUserDOBYear", MemberKind::Int32},
                  {"miniMoregames", MemberKind::StringList},
                  {"miniMoregamesVersion", MemberKind::Int32}},
  };
  return description;
}

// The result says whether the input is acceptable, not whether a value was found: for a missing
// key or a null, out keeps what it held and the answer is still true.
bool ReadBool(const nlohmann::json& object, const char* key, bool& out) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

bool ReadInt32(const nlohmann::json& object, const char* key, std::int32_t& out) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  // The parser stores non-negative whole numbers as unsigned, and is_number_integer is true for
  // those as well, so this branch has to come first. Read as a signed 64-bit number,
  // 18446744073709551615 would turn into -1 and pass the range test below; here it is refused, as
  // is 3000000000.
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out = static_cast<std::int32_t>(value);
    return true;
  }
  // Numbers written with a fraction are refused even when they are whole, such as 1990.0.
  if (!it->is_number_integer()) return false;
  const auto value = it->get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  out = static_cast<std::int32_t>(value);
  return true;
}

bool ReadStringList(const nlohmann::json& object, const char* key, std::optional<std::vector<std::string>>& out) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_array()) return false;
  // Collected aside so that out is untouched when a later element turns out not to be a string. An
  // empty array gives a list that is present but empty.
  std::vector<std::string> list;
  for (const auto& element : *it) {
    if (!element.is_string()) return false;
    list.push_back(element.get<std::string>());
  }
  out = std::move(list);
  return true;
}

}  // namespace

std::string ToJson(const GameData& data) {
  // The ordered variant keeps the keys in the order of insertion; the plain json type would sort
  // them by name.
  nlohmann::ordered_json json;
  json["isPromoCodeApplied"] = data.isPromoCodeApplied;
  json["isRated"] = data.isRated;
  json["mUserDOBYearSaved"] = data.mUserDOBYearSaved;
  json["mUserDOBYear"] = data.mUserDOBYear;
  // JSON does not keep the difference between an absent and an empty list: an absent one is
  // written as [] and comes back as a present, empty list. The binary form is given the optional
  // as it is.
  json["miniMoregames"] = data.miniMoregames.value_or(std::vector<std::string>{});
  json["miniMoregamesVersion"] = data.miniMoregamesVersion;
  // A package id read from a damaged file may hold bytes that are not UTF-8; they are
  // replaced rather than allowed to stop the write.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<GameData> GameDataFromJson(std::string_view text) {
  // With exceptions off, broken syntax gives a discarded value instead of a throw. Valid JSON that
  // is no object, such as 5 or [], is turned away by the second test.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  GameData data;
  if (!ReadBool(json, "isPromoCodeApplied", data.isPromoCodeApplied) || !ReadBool(json, "isRated", data.isRated) ||
      !ReadBool(json, "mUserDOBYearSaved", data.mUserDOBYearSaved) ||
      !ReadInt32(json, "mUserDOBYear", data.mUserDOBYear) ||
      !ReadStringList(json, "miniMoregames", data.miniMoregames) ||
      !ReadInt32(json, "miniMoregamesVersion", data.miniMoregamesVersion)) {
    return std::nullopt;
  }
  return data;
}

std::vector<std::uint8_t> ToFileBytes(const GameData& data) {
  // The values always match the description, so the writer cannot refuse them.
  auto bytes = engine::NrbfWriter::WriteClass(FileClass(), {data.isPromoCodeApplied, data.isRated,
                                                            data.mUserDOBYearSaved, data.mUserDOBYear,
                                                            data.miniMoregames, data.miniMoregamesVersion});
  return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
}

std::optional<GameData> GameDataFromFileBytes(std::span<const std::uint8_t> bytes, std::string* error) {
  const auto values = engine::NrbfReader::ReadClass(bytes, FileClass(), error);
  if (!values) return std::nullopt;
  GameData data;
  // The positions are those of FileClass. std::get throws if a value has another type, so these
  // lines rely on the reader returning the kinds that the description asks for.
  data.isPromoCodeApplied = std::get<bool>((*values)[0]);
  data.isRated = std::get<bool>((*values)[1]);
  data.mUserDOBYearSaved = std::get<bool>((*values)[2]);
  data.mUserDOBYear = std::get<std::int32_t>((*values)[3]);
  data.miniMoregames = std::get<engine::nrbf::NullableStringList>((*values)[4]);
  data.miniMoregamesVersion = std::get<std::int32_t>((*values)[5]);
  return data;
}
