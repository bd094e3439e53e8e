#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/serialization/Nrbf.h"

namespace engine {

/// Reads a binary object stream whose root is one object of a described class. Every record
/// is checked (type, lengths, ids, references) before it is used, so damaged or hostile input
/// ends in a clean failure; nothing is allocated beyond what the input's own bytes can fill.
/// Members are found by name; members the description does not name are ignored.
class NrbfReader {
 public:
  /// The member values in description order, or nullopt with a reason.
  static std::optional<std::vector<nrbf::MemberValue>> ReadClass(std::span<const std::uint8_t> bytes,
                                                                 const nrbf::ClassDescription& expected,
                                                                 std::string* error = nullptr);
};

}  // namespace engine
