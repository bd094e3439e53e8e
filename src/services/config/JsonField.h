#pragma once

#include <concepts>
#include <type_traits>

// What a record says about its JSON form, without the JSON library: the records of the
// configuration documents list their keys here, and only the code that reads or writes the
// documents (services/config/JsonFields.h) needs the library itself.

namespace engine {

/// One key of a record's JSON form, bound to the member that holds its value.
template <typename Record, typename Value>
struct JsonField {
  const char* key;
  Value Record::*member;
};

template <typename Record, typename Value>
JsonField(const char*, Value Record::*) -> JsonField<Record, Value>;

/// A record with a JSON form: next to it stands
///   constexpr auto JsonFieldsOf(const Record*) { return std::tuple{JsonField{"key", &Record::member}, ...}; }
/// listing its keys in document order (found by argument-dependent lookup).
template <typename T>
concept JsonRecordType = requires(const T* record) { JsonFieldsOf(record); };

template <JsonRecordType Record>
constexpr auto JsonFieldsFor() {
  return JsonFieldsOf(static_cast<const Record*>(nullptr));
}

/// An enumeration stored as its integer value; `JsonEnumAccepts(E)`, found next to the
/// enumeration, tells the declared values from the rest.
template <typename T>
concept JsonEnumType = std::is_enum_v<T> && requires(T v) {
  { JsonEnumAccepts(v) } -> std::same_as<bool>;
};

}  // namespace engine
