#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

// Record, binary-type and primitive-type codes of the binary object stream format. Values are
// the ones stored in the stream.
enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

/// The type name under which the platform's generic list of strings is stored.
inline constexpr std::string_view kStringListTypeName =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

/// What a member of a described class holds. A String or StringList member may be null.
enum class MemberKind { Boolean, Int32, String, StringList };

struct MemberDescription {
  std::string name;
  MemberKind kind = MemberKind::Int32;
};

/// A class as it is written to and expected in a stream: its full name, the library (assembly)
/// name it is recorded under, and its members in stream order.
struct ClassDescription {
  std::string name;
  std::string libraryName;
  std::vector<MemberDescription> members;
};

using NullableString = std::optional<std::string>;
using NullableStringList = std::optional<std::vector<std::string>>;
/// One member's value; its alternative must match the member's kind.
using MemberValue = std::variant<bool, std::int32_t, NullableString, NullableStringList>;

}  // namespace engine::nrbf
