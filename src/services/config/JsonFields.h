#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/config/JsonField.h"

namespace engine {

namespace json_fields {

/// Deepest nesting of arrays and objects a document may have. The records nest a few levels;
/// anything far deeper is no configuration, and the reader's own recursive steps (copies,
/// comparisons, writing) must never meet it.
constexpr int kMaxDepth = 64;

/// A short description of value for the log, never longer than a line however large or deep
/// the value is: its JSON type with its size, and the start of a text or the number itself.
std::string Describe(const nlohmann::json& value);
/// Logs that the value at path does not fit its field, which keeps its initial value.
void LogMistyped(std::string_view path, const nlohmann::json& value);
/// The document as a JSON object; nothing (logged with name) when the text is not JSON, nests
/// deeper than kMaxDepth, or is not an object.
std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view name);

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <JsonRecordType Record>
void ReadFields(const nlohmann::json& object, Record& record, const std::string& path);

/// Reads j into out; false, with out untouched, when j has the wrong type for T. A wrong
/// value inside a list rejects the whole list; a wrong value inside a nested record only
/// that field of it (logged there).
template <typename T>
bool ReadValue(const nlohmann::json& j, T& out, [[maybe_unused]] const std::string& path) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_same_v<T, int>) {
    if (j.is_number_unsigned()) {
      const auto v = j.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
      out = static_cast<int>(v);
      return true;
    }
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    if (j.is_number_unsigned()) {
      const auto v = j.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
      out = static_cast<std::int64_t>(v);
      return true;
    }
    if (!j.is_number_integer()) return false;
    out = j.get<std::int64_t>();
    return true;
  } else if constexpr (std::is_same_v<T, float>) {
    if (!j.is_number()) return false;
    const auto v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  } else if constexpr (JsonEnumType<T>) {
    int raw = 0;
    if (!ReadValue(j, raw, path) || !JsonEnumAccepts(static_cast<T>(raw))) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (IsOptional<T>::value) {
    typename T::value_type value{};
    if (!ReadValue(j, value, path)) return false;
    out = std::move(value);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return false;
    T list;
    list.reserve(j.size());
    for (const auto& element : j) {
      typename T::value_type value{};
      if (!ReadValue(element, value, path)) return false;
      list.push_back(std::move(value));
    }
    out = std::move(list);
    return true;
  } else {
    static_assert(JsonRecordType<T>, "no JSON form for this field type");
    if (!j.is_object()) return false;
    T record{};
    ReadFields(j, record, path);
    out = std::move(record);
    return true;
  }
}

/// Fills the declared fields that the object holds; missing keys and nulls keep their
/// initial values, undeclared keys are ignored.
template <JsonRecordType Record>
void ReadFields(const nlohmann::json& object, Record& record, const std::string& path) {
  std::apply(
      [&](const auto&... field) {
        auto readOne = [&](const auto& f) {
          const auto it = object.find(f.key);
          if (it == object.end() || it->is_null()) return;
          const std::string fieldPath = path + "." + f.key;
          if (!ReadValue(*it, record.*(f.member), fieldPath)) LogMistyped(fieldPath, *it);
        };
        (readOne(field), ...);
      },
      JsonFieldsFor<Record>());
}

template <typename T>
nlohmann::ordered_json WriteValue(const T& value) {
  if constexpr (JsonEnumType<T>) {
    return static_cast<int>(value);
  } else if constexpr (IsOptional<T>::value) {
    return value ? WriteValue(*value) : nlohmann::ordered_json(nullptr);
  } else if constexpr (IsVector<T>::value) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& element : value) list.push_back(WriteValue(element));
    return list;
  } else if constexpr (JsonRecordType<T>) {
    auto object = nlohmann::ordered_json::object();
    std::apply([&](const auto&... field) { ((object[field.key] = WriteValue(value.*(field.member))), ...); },
               JsonFieldsFor<T>());
    return object;
  } else {
    return nlohmann::ordered_json(value);
  }
}

}  // namespace json_fields

/// Reads a whole document as a fresh record (see ReadFields for the tolerance); nothing when
/// the text is not a JSON object. name prefixes every logged line.
template <JsonRecordType Record>
std::optional<Record> ReadJsonDocument(std::string_view text, std::string_view name) {
  auto object = json_fields::ParseObject(text, name);
  if (!object) return std::nullopt;
  Record record{};
  json_fields::ReadFields(*object, record, std::string(name));
  return record;
}

/// The record's JSON form with its keys in declared order; absent values are written as null.
template <JsonRecordType Record>
nlohmann::ordered_json ToJson(const Record& record) {
  return json_fields::WriteValue(record);
}

/// ToJson as indented text, the form of the server's and the packaged documents.
template <JsonRecordType Record>
std::string WriteJsonDocument(const Record& record) {
  return ToJson(record).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
