/*
 * Checks a set of member values against a class description, then serializes them in one forward
 * pass. WriteClass rejects bad input before the first byte is written, writes the fixed records
 * itself through Stream, and hands strings and lists to ObjectWriter. ObjectWriter shares that
 * Stream, gives out object ids and queues each list, since the values of the root object hold just
 * a reference to it. WritePending therefore has to run after the last member value and before the
 * message end.
 */
#include "platform/serialization/NrbfWriter.h"

#include <deque>
#include <limits>
#include <map>
#include <string_view>

namespace engine {

namespace {

using nrbf::BinaryType;
using nrbf::MemberKind;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// The stream header names this id as the root and the class record carries it, so the two must
// stay equal.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

class Stream {
 public:
  void Byte(std::uint8_t b) { bytes_.push_back(b); }
  void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  // Lowest byte first whatever the host's byte order: 300 gives 2C 01 00 00. Going through
  // unsigned makes -1 four FF bytes.
  void Int32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(u >> shift));
  }
  // Length as a 7-bit variable-length integer, then the UTF-8 bytes.
  void String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // Seven bits go out at a time, lowest first, with the top bit set while more follow: a length
    // of 300 gives AC 02, and 127 fits in the single byte 7F.
    while (length >= 0x80) {
      Byte(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
      length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }
  // Moves the buffer out, so this has to be the last call on a stream.
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

class ObjectWriter {
 public:
  explicit ObjectWriter(Stream& out) : out_(out) {}

  std::int32_t NewId() { return nextId_++; }

  // A string in a member or element position: its first appearance is written whole, later
  // ones refer back to it.
  void StringValue(const std::string& text) {
    // The lookup is by content and spans the whole stream, so equal strings in different members
    // or lists share one id.
    if (auto it = stringIds_.find(text); it != stringIds_.end()) {
      out_.Record(RecordType::MemberReference);
      out_.Int32(it->second);
      return;
    }
    const std::int32_t id = NewId();
    stringIds_.emplace(text, id);
    out_.Record(RecordType::BinaryObjectString);
    out_.Int32(id);
    out_.String(text);
  }

  // A list member is a reference; the list object follows the object that holds it.
  void ListReference(const std::vector<std::string>& items) {
    const std::int32_t id = NewId();
    out_.Record(RecordType::MemberReference);
    out_.Int32(id);
    // Only the address of the list is queued, so the caller's vector must stay alive and unchanged
    // until WritePending has run.
    pending_.push_back({Pending::List, id, &items});
  }

  // Runs first in, first out while WriteList adds to the same queue: two lists A and B come out as
  // list A, list B, items of A, items of B. It ends because an Items entry queues nothing further.
  void WritePending() {
    while (!pending_.empty()) {
      // A copy, because pop_front destroys the queued entry before it is used.
      const Pending next = pending_.front();
      pending_.pop_front();
      if (next.kind == Pending::List) {
        WriteList(next.id, *next.items);
      } else {
        WriteItems(next.id, *next.items);
      }
    }
  }

 private:
  struct Pending {
    enum Kind { List, Items } kind;
    std::int32_t id;
    const std::vector<std::string>* items;
  };

  void WriteList(std::int32_t id, const std::vector<std::string>& items) {
    out_.Record(RecordType::SystemClassWithMembersAndTypes);
    out_.Int32(id);
    out_.String(nrbf::kStringListTypeName);
    out_.Int32(3);
    out_.String("_items");
    out_.String("_size");
    out_.String("_version");
    // One type byte for each of the three members comes first, then the extra type information:
    // the string array needs none, and each primitive names its type.
    out_.Byte(static_cast<std::uint8_t>(BinaryType::StringArray));
    out_.Byte(static_cast<std::uint8_t>(BinaryType::Primitive));
    out_.Byte(static_cast<std::uint8_t>(BinaryType::Primitive));
    out_.Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    out_.Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    // The array's id is reserved here so that the list can refer to it before the array itself is
    // written.
    const std::int32_t itemsId = NewId();
    out_.Record(RecordType::MemberReference);
    out_.Int32(itemsId);
    out_.Int32(static_cast<std::int32_t>(items.size()));
    out_.Int32(0);
    pending_.push_back({Pending::Items, itemsId, &items});
  }

  void WriteItems(std::int32_t id, const std::vector<std::string>& items) {
    out_.Record(RecordType::ArraySingleString);
    out_.Int32(id);
    out_.Int32(static_cast<std::int32_t>(items.size()));
    for (const std::string& item : items) StringValue(item);
  }

  Stream& out_;
  // For a string member "a" followed by a list of "a" and "b", the string gets 3, the list 4, its
  // array 5 and "b" 6, while the "a" in the list refers back to 3.
  std::int32_t nextId_ = kLibraryId + 1;
  std::map<std::string, std::int32_t, std::less<>> stringIds_;
  std::deque<Pending> pending_;
};

bool Matches(MemberKind kind, const nrbf::MemberValue& value) {
  switch (kind) {
    case MemberKind::Boolean: return std::holds_alternative<bool>(value);
    case MemberKind::Int32: return std::holds_alternative<std::int32_t>(value);
    case MemberKind::String: return std::holds_alternative<nrbf::NullableString>(value);
    case MemberKind::StringList: return std::holds_alternative<nrbf::NullableStringList>(value);
  }
  // Reached by a kind outside the enumerators above, which then matches no value.
  return false;
}

// String lengths and item counts must fit a signed 32-bit integer, or the casts made while writing
// would change them. A null string or list passes.
bool TooLong(const nrbf::MemberValue& value) {
  constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  if (const auto* list = std::get_if<nrbf::NullableStringList>(&value); list && *list) {
    if ((*list)->size() > kMax) return true;
    for (const std::string& s : **list) {
      if (s.size() > kMax) return true;
    }
  }
  if (const auto* s = std::get_if<nrbf::NullableString>(&value); s && *s) return (*s)->size() > kMax;
  return false;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> NrbfWriter::WriteClass(const nrbf::ClassDescription& description,
                                                                const std::vector<nrbf::MemberValue>& values,
                                                                std::string* error) {
  auto fail = [error](std::string reason) -> std::optional<std::vector<std::uint8_t>> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  // Values are paired with members by position alone, so the counts must agree before the loop
  // indexes both.
  if (values.size() != description.members.size()) return fail("member count and value count differ");
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!Matches(description.members[i].kind, values[i])) {
      return fail("value of member " + description.members[i].name + " has the wrong kind");
    }
    if (TooLong(values[i])) return fail("value of member " + description.members[i].name + " is too long");
  }

  Stream out;
  out.Record(RecordType::SerializedStreamHeader);
  out.Int32(kRootId);
  out.Int32(-1);  // header id: no remoting headers
  out.Int32(1);   // major version
  out.Int32(0);   // minor version

  out.Record(RecordType::BinaryLibrary);
  out.Int32(kLibraryId);
  out.String(description.libraryName);

  out.Record(RecordType::ClassWithMembersAndTypes);
  out.Int32(kRootId);
  out.String(description.name);
  out.Int32(static_cast<std::int32_t>(description.members.size()));
  for (const auto& member : description.members) out.String(member.name);
  // All type bytes come before any of the extra type information, hence two loops over the same
  // members.
  for (const auto& member : description.members) {
    BinaryType type = BinaryType::Primitive;
    if (member.kind == MemberKind::String) type = BinaryType::String;
    if (member.kind == MemberKind::StringList) type = BinaryType::SystemClass;
    out.Byte(static_cast<std::uint8_t>(type));
  }
  for (const auto& member : description.members) {
    if (member.kind == MemberKind::Boolean) out.Byte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
    if (member.kind == MemberKind::Int32) out.Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    if (member.kind == MemberKind::StringList) out.String(nrbf::kStringListTypeName);
  }
  // Ties the class to the library record written above, so the ids must match.
  out.Int32(kLibraryId);

  ObjectWriter objects(out);
  // Booleans and integers are written bare, because the class record already gave their types;
  // strings and lists each start with a record type.
  for (const auto& value : values) {
    if (const bool* b = std::get_if<bool>(&value)) {
      out.Byte(*b ? 1 : 0);
    } else if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) {
      out.Int32(*i);
    } else if (const auto* s = std::get_if<nrbf::NullableString>(&value)) {
      if (*s) {
        objects.StringValue(**s);
      } else {
        out.Record(RecordType::ObjectNull);
      }
    } else if (const auto* list = std::get_if<nrbf::NullableStringList>(&value)) {
      if (*list) {
        objects.ListReference(**list);
      } else {
        out.Record(RecordType::ObjectNull);
      }
    }
  }
  objects.WritePending();
  out.Record(RecordType::MessageEnd);
  return out.Take();
}

}  // namespace engine
