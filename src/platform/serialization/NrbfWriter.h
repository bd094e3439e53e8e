#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/serialization/Nrbf.h"

namespace engine {

/// Writes one object of a described class as a complete binary object stream: the header, the
/// library, the class record with its member names and types, the member values, every list
/// the object refers to (as the platform's generic list with its backing string array), and
/// the message end. Identical strings are written once and referred to afterwards.
class NrbfWriter {
 public:
  /// The stream bytes; nullopt (with a reason) when the values do not match the members.
  static std::optional<std::vector<std::uint8_t>> WriteClass(const nrbf::ClassDescription& description,
                                                             const std::vector<nrbf::MemberValue>& values,
                                                             std::string* error = nullptr);
};

}  // namespace engine
