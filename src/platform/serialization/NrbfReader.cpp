/*
 * Decodes a binary object stream and hands back the values of its root class in the order the
 * caller describes them. Parser first reads the whole stream into a table of objects by id and
 * keeps links as plain ids, so a reference may name an object defined later. Matcher then starts
 * from the root, checks the declared type of each wanted member and follows the ids to strings and
 * string lists. Both record failures in the Parser, which keeps the first reason, and the caller
 * gets the complete list of values or none.
 */
#include "platform/serialization/NrbfReader.h"

#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

namespace engine {

namespace {

using nrbf::BinaryType;
using nrbf::MemberKind;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Nested objects written inline may not go deeper than this.
constexpr int kMaxDepth = 32;
// Stops before the details of the assembly, so a list recorded under another library version still
// matches.
constexpr std::string_view kStringListPrefix = "System.Collections.Generic.List`1[[System.String,";

// One member value or array element. The default is null, which is why slots covered by a null run
// need no writing.
struct Slot {
  enum class Kind { Null, Primitive, Reference } kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::Null;
  // The stored bytes, zero-extended: an Int32 of -1 is held as 0xFFFFFFFF and gets its sign back
  // when matched.
  std::uint64_t bits = 0;
  // An object id, not checked while parsing; it may name nothing at all.
  std::int32_t reference = 0;
};

// The declared type of a member. primitive is filled for Primitive and PrimitiveArray, className
// for SystemClass and Class; otherwise they keep their defaults.
struct MemberInfo {
  std::string name;
  BinaryType type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;
  std::string className;
};

// values[i] belongs to members[i]; both have the same size in an object that Find returns.
struct ClassObject {
  std::string name;
  std::vector<MemberInfo> members;
  std::vector<Slot> values;
};

struct StringObject {
  std::string value;
};

// Only the elements that are not null are kept, so a long run of nulls costs nothing.
struct ArrayObject {
  BinaryType elementType = BinaryType::Object;
  std::int32_t length = 0;
  // Index and slot, in rising index order. The array "a", null, "b" has length 3 and entries at 0
  // and 2.
  std::vector<std::pair<std::int32_t, Slot>> entries;
};

using Object = std::variant<ClassObject, StringObject, ArrayObject>;

// Byte size of a primitive as stored in member lists; 0 for the kinds this reader refuses
// (variable-length or meaningless ones).
std::size_t PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    // Also takes codes outside the enum, since PrimitiveTypeByte casts the raw byte before asking
    // for its size.
    default: return 0;
  }
}

// Reads the stream once, front to back. The read methods return false after recording a reason,
// and callers pass that straight up. The bytes are borrowed and must outlive the parsing; strings
// are copied out of them.
class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Parse() {
    if (!ReadHeader()) return false;
    for (;;) {
      std::uint8_t type = 0;
      // Only peeks, because ReadValue must still see the type byte and would itself refuse
      // MessageEnd as a value.
      if (!PeekByte(type)) return false;
      if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
        ++pos_;
        break;
      }
      Slot slot;
      std::int64_t nulls = 0;
      // A null or a bare reference claims no new id, so an unchanged count shows that the record
      // defined nothing.
      const std::size_t definedBefore = defined_.size();
      if (!ReadValue(0, slot, nulls)) return false;
      if (defined_.size() == definedBefore) return Fail("a top-level record must define an object");
    }
    if (pos_ != bytes_.size()) return Fail("bytes after the message end");
    return true;
  }

  const std::string& error() const { return error_; }
  std::int32_t rootId() const { return rootId_; }
  // Null for an unknown id. The pointer stays good as long as the parser, because the table no
  // longer changes once Parse is done.
  const Object* Find(std::int32_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : &it->second;
  }

  bool Fail(std::string reason) {
    // The first reason wins, so a later one cannot hide the cause. After a successful Parse the
    // position is the stream's end, so reasons from matching all name that byte.
    if (error_.empty()) error_ = std::move(reason) + " (at byte " + std::to_string(pos_) + ")";
    return false;
  }

 private:
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  bool PeekByte(std::uint8_t& out) {
    if (Remaining() < 1) return Fail("stream ends early");
    out = bytes_[pos_];
    return true;
  }
  bool Byte(std::uint8_t& out) {
    if (!PeekByte(out)) return false;
    ++pos_;
    return true;
  }
  bool Raw(std::size_t size, std::uint64_t& out) {
    // Compares with what is left instead of adding to pos_, so a large size cannot wrap around.
    if (Remaining() < size) return Fail("stream ends early");
    out = 0;
    // Lowest byte first: 2C 01 00 00 gives 0x2C + (0x01 << 8) = 300.
    for (std::size_t i = 0; i < size; ++i) out |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += size;
    return true;
  }
  bool Int32(std::int32_t& out) {
    std::uint64_t bits = 0;
    if (!Raw(4, bits)) return false;
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return true;
  }
  bool Count(std::int32_t& out, const char* what) {
    if (!Int32(out)) return false;
    if (out < 0) return Fail(std::string("negative ") + what);
    return true;
  }
  bool String(std::string& out) {
    // The length comes in groups of seven bits, lowest first, with the high bit set while more
    // follow: AC 02 gives 0x2C + (2 << 7) = 300.
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      // The fifth byte may supply only bits 28 to 30. The mask also refuses its continuation bit,
      // so the loop ends after five bytes at most.
      if (i == 4 && (b & 0xF8) != 0) return Fail("string length out of range");
      length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    // Checked before the copy, so a false length cannot cause a huge allocation.
    if (length > Remaining()) return Fail("string longer than the stream");
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
  }
  bool Primitive(PrimitiveType type, Slot& out) {
    const std::size_t size = PrimitiveSize(type);
    if (size == 0) return Fail("unsupported primitive type");
    out.kind = Slot::Kind::Primitive;
    out.primitive = type;
    return Raw(size, out.bits);
  }
  bool PrimitiveTypeByte(PrimitiveType& out) {
    std::uint8_t b = 0;
    if (!Byte(b)) return false;
    out = static_cast<PrimitiveType>(b);
    // Refused while the types are read, before any value of the class is looked at.
    if (PrimitiveSize(out) == 0) return Fail("unsupported primitive type");
    return true;
  }
  bool BinaryTypeByte(BinaryType& out) {
    std::uint8_t b = 0;
    if (!Byte(b)) return false;
    // The codes run from 0 to 7 without gaps, so one upper bound covers them.
    if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return Fail("unknown binary type");
    out = static_cast<BinaryType>(b);
    return true;
  }
  bool ObjectIdentity(std::int32_t& id) {
    if (!Int32(id)) return false;
    if (id == 0) return Fail("object id 0");
    // The id is claimed when its record begins, not when it is complete, so an object nested
    // inside cannot take the id of the one around it. Negative ids are accepted.
    if (!defined_.insert(id).second) return Fail("object id defined twice");
    return true;
  }
  // emplace would keep an existing entry, but ObjectIdentity has already ruled out a second object
  // with this id.
  void Define(std::int32_t id, Object object) { objects_.emplace(id, std::move(object)); }

  bool ReadHeader() {
    std::uint8_t type = 0;
    if (!Byte(type)) return false;
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) return Fail("no stream header");
    std::int32_t headerId = 0, major = 0, minor = 0;
    // The four numbers are read in stream order; the header id is only stepped over.
    if (!Int32(rootId_) || !Int32(headerId) || !Int32(major) || !Int32(minor)) return false;
    if (major != 1 || minor != 0) return Fail("unknown stream version");
    if (rootId_ == 0) return Fail("no root object");
    return true;
  }

  bool ReadLibrary() {
    std::int32_t id = 0;
    std::string name;
    if (!Int32(id) || !String(name)) return false;
    // Only the id is kept, for checking later mentions; the name is read to get past it.
    if (!libraries_.insert(id).second) return Fail("library id defined twice");
    return true;
  }

  // One record standing for a value. On return, out refers to the object the record defined
  // or named, or is null with nulls = the number of null entries the record stands for.
  bool ReadValue(int depth, Slot& out, std::int64_t& nulls) {
    // Classes and arrays call back here with depth + 1, so this bounds the recursion: depths 0 to
    // 32 pass, 33 fails.
    if (depth > kMaxDepth) return Fail("objects nested too deeply");
    out = Slot{};
    nulls = 0;
    for (;;) {
      std::uint8_t type = 0;
      if (!Byte(type)) return false;
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
          // A library may stand just before the first record that uses it.
          if (!ReadLibrary()) return false;
          // Goes round the loop again, since a library stands for no value and the caller still
          // waits for one.
          continue;
        case RecordType::ObjectNull:
          nulls = 1;
          return true;
        case RecordType::ObjectNullMultiple256: {
          std::uint8_t count = 0;
          if (!Byte(count)) return false;
          if (count == 0) return Fail("empty null run");
          nulls = count;
          return true;
        }
        case RecordType::ObjectNullMultiple: {
          std::int32_t count = 0;
          if (!Count(count, "null run")) return false;
          if (count == 0) return Fail("empty null run");
          nulls = count;
          return true;
        }
        case RecordType::MemberReference:
          out.kind = Slot::Kind::Reference;
          // The target is not looked up here because it may come later in the stream; the Matcher
          // resolves it if it is wanted.
          return Int32(out.reference);
        case RecordType::BinaryObjectString: {
          std::int32_t id = 0;
          StringObject s;
          if (!ObjectIdentity(id) || !String(s.value)) return false;
          Define(id, std::move(s));
          out.kind = Slot::Kind::Reference;
          out.reference = id;
          return true;
        }
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::SystemClassWithMembersAndTypes: {
          const bool system = static_cast<RecordType>(type) == RecordType::SystemClassWithMembersAndTypes;
          out.kind = Slot::Kind::Reference;
          return ReadClass(system, depth, out.reference);
        }
        case RecordType::ArraySingleString:
        case RecordType::ArraySingleObject: {
          ArrayObject array;
          array.elementType = static_cast<RecordType>(type) == RecordType::ArraySingleString ? BinaryType::String
                                                                                             : BinaryType::Object;
          out.kind = Slot::Kind::Reference;
          // Nothing is reserved for the length, which may be huge and made up of nulls.
          if (!ObjectIdentity(out.reference) || !Count(array.length, "array length")) return false;
          if (!ReadElements(array, depth)) return false;
          Define(out.reference, std::move(array));
          return true;
        }
        case RecordType::BinaryArray:
          out.kind = Slot::Kind::Reference;
          return ReadBinaryArray(depth, out.reference);
        default:
          return Fail("unsupported record type " + std::to_string(type));
      }
    }
  }

  bool ReadClass(bool system, int depth, std::int32_t& id) {
    ClassObject object;
    std::int32_t memberCount = 0;
    if (!ObjectIdentity(id) || !String(object.name) || !Count(memberCount, "member count")) return false;
    // Every member needs at least a name byte and a type byte.
    if (static_cast<std::size_t>(memberCount) > Remaining() / 2) return Fail("member count larger than the stream");
    object.members.resize(static_cast<std::size_t>(memberCount));
    // The stream holds all names, then all type codes, then the extra type data, so three separate
    // passes are needed.
    for (auto& member : object.members) {
      if (!String(member.name)) return false;
    }
    for (auto& member : object.members) {
      if (!BinaryTypeByte(member.type)) return false;
    }
    for (auto& member : object.members) {
      switch (member.type) {
        case BinaryType::Primitive:
        // Such an array may be declared, but ReadValue takes no primitive-array record, so the
        // member's value can only be null or some other accepted record.
        case BinaryType::PrimitiveArray:
          if (!PrimitiveTypeByte(member.primitive)) return false;
          break;
        case BinaryType::SystemClass:
          if (!String(member.className)) return false;
          break;
        case BinaryType::Class: {
          std::int32_t libraryId = 0;
          if (!String(member.className) || !Int32(libraryId)) return false;
          // The library's own record must have come earlier in the stream.
          if (!libraries_.contains(libraryId)) return Fail("member type names an unknown library");
          break;
        }
        default: break;
      }
    }
    // A system class carries no library id; reading one would eat the first bytes of its values.
    if (!system) {
      std::int32_t libraryId = 0;
      if (!Int32(libraryId)) return false;
      if (!libraries_.contains(libraryId)) return Fail("class names an unknown library");
    }
    object.values.resize(object.members.size());
    // One null record may cover several members in a row: a run of 3 met at member 2 leaves
    // members 2, 3 and 4 null, with 2 pending after the first.
    std::int64_t pendingNulls = 0;
    for (std::size_t i = 0; i < object.members.size(); ++i) {
      Slot& slot = object.values[i];
      if (object.members[i].type == BinaryType::Primitive) {
        // Primitive values stand as bare bytes with no record in front, so a null run cannot
        // stretch over them.
        if (pendingNulls > 0) return Fail("null run covers a primitive member");
        if (!Primitive(object.members[i].primitive, slot)) return false;
        continue;
      }
      if (pendingNulls > 0) {
        --pendingNulls;
        continue;
      }
      std::int64_t nulls = 0;
      if (!ReadValue(depth + 1, slot, nulls)) return false;
      if (nulls > 0) pendingNulls = nulls - 1;
    }
    // A run has to end with the class; it does not carry over into whatever follows.
    if (pendingNulls > 0) return Fail("null run longer than the members");
    // Stored only once complete, so the table holds no half-read object.
    Define(id, std::move(object));
    return true;
  }

  bool ReadBinaryArray(int depth, std::int32_t& id) {
    ArrayObject array;
    std::uint8_t shape = 0;
    std::int32_t rank = 0;
    if (!ObjectIdentity(id) || !Byte(shape) || !Int32(rank)) return false;
    if (shape != 0 || rank != 1) return Fail("only single-dimensional arrays are supported");
    if (!Count(array.length, "array length")) return false;
    if (!BinaryTypeByte(array.elementType)) return false;
    // These two element types have no further type data in the stream, so the elements follow at
    // once.
    if (array.elementType != BinaryType::String && array.elementType != BinaryType::Object) {
      return Fail("unsupported array element type");
    }
    if (!ReadElements(array, depth)) return false;
    Define(id, std::move(array));
    return true;
  }

  bool ReadElements(ArrayObject& array, int depth) {
    std::int64_t index = 0;
    // A null run moves the index on without an entry: in an array of 5, a run of 3 at index 1
    // leads straight to index 4. This keeps the entries in rising order, which List relies on.
    while (index < array.length) {
      Slot slot;
      std::int64_t nulls = 0;
      if (!ReadValue(depth + 1, slot, nulls)) return false;
      if (nulls > 0) {
        // The sum is made in 64 bits, so two large 32-bit counts cannot overflow it.
        if (index + nulls > array.length) return Fail("null run longer than the array");
        index += nulls;
        continue;
      }
      array.entries.emplace_back(static_cast<std::int32_t>(index), slot);
      ++index;
    }
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  // The next byte to read; it does not pass the end, so Remaining cannot wrap below zero.
  std::size_t pos_ = 0;
  std::string error_;
  std::int32_t rootId_ = 0;
  std::set<std::int32_t> libraries_;
  // Every id claimed so far, including objects still being read; objects_ holds just the finished
  // ones.
  std::set<std::int32_t> defined_;
  std::unordered_map<std::int32_t, Object> objects_;
};

// Works on the finished table, so it is used only after Parse has succeeded. It borrows the parser
// both to look up ids and to record failures.
class Matcher {
 public:
  explicit Matcher(Parser& parser) : parser_(parser) {}

  bool Member(const ClassObject& object, const nrbf::MemberDescription& wanted, nrbf::MemberValue& out) {
    const std::size_t i = IndexOf(object, wanted.name);
    // Members are found by name, so their order in the stream does not matter and extra ones are
    // ignored.
    if (i == object.members.size()) return parser_.Fail("member " + wanted.name + " missing");
    const MemberInfo& info = object.members[i];
    const Slot& slot = object.values[i];
    switch (wanted.kind) {
      case MemberKind::Boolean:
        // ReadClass fills a primitive slot for exactly the members declared Primitive, so once
        // this check passes the bits can be used without looking at the slot's kind.
        if (info.type != BinaryType::Primitive || info.primitive != PrimitiveType::Boolean) return TypeFail(wanted);
        // The byte is stored as it came, so a value such as 2 is possible and is refused rather
        // than taken as true.
        if (slot.bits > 1) return parser_.Fail("member " + wanted.name + " is not a boolean value");
        out = slot.bits == 1;
        return true;
      case MemberKind::Int32:
        if (info.type != BinaryType::Primitive || info.primitive != PrimitiveType::Int32) return TypeFail(wanted);
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(slot.bits));
        return true;
      case MemberKind::String: {
        if (info.type != BinaryType::String) return TypeFail(wanted);
        nrbf::NullableString value;
        // A null slot skips this and leaves the value empty, which is a valid answer for a string
        // member.
        if (slot.kind == Slot::Kind::Reference) {
          const std::string* s = StringAt(slot.reference);
          if (!s) return parser_.Fail("member " + wanted.name + " does not refer to a string");
          value = *s;
        }
        out = std::move(value);
        return true;
      }
      case MemberKind::StringList: {
        if (info.type != BinaryType::SystemClass || !info.className.starts_with(kStringListPrefix)) {
          return TypeFail(wanted);
        }
        nrbf::NullableStringList value;
        if (slot.kind == Slot::Kind::Reference) {
          // Makes the list before filling it, so that an empty list stays distinct from a null
          // one.
          value.emplace();
          if (!List(slot.reference, *value)) return false;
        }
        out = std::move(value);
        return true;
      }
    }
    // Reached only by a kind outside the four above.
    return TypeFail(wanted);
  }

 private:
  static std::size_t IndexOf(const ClassObject& object, std::string_view name) {
    std::size_t i = 0;
    while (i < object.members.size() && object.members[i].name != name) ++i;
    // The member count stands for "not found", and callers must test for it before indexing. Of
    // two members with the same name the first is taken.
    return i;
  }

  bool TypeFail(const nrbf::MemberDescription& wanted) {
    return parser_.Fail("member " + wanted.name + " has another type");
  }

  const std::string* StringAt(std::int32_t id) const {
    // get_if gives null for a null pointer too, so an unknown id and an object of another type end
    // the same way.
    const auto* s = std::get_if<StringObject>(parser_.Find(id));
    return s ? &s->value : nullptr;
  }

  bool List(std::int32_t id, std::vector<std::string>& out) {
    const auto* list = std::get_if<ClassObject>(parser_.Find(id));
    if (!list || !list->name.starts_with(kStringListPrefix)) return parser_.Fail("list member is not a list of strings");
    // A list is stored as a backing array and the number of elements in use; its other members are
    // ignored.
    const std::size_t items = IndexOf(*list, "_items");
    const std::size_t size = IndexOf(*list, "_size");
    if (items == list->members.size() || size == list->members.size()) return parser_.Fail("list without its members");
    if (list->members[items].type != BinaryType::StringArray) return parser_.Fail("list items are not strings");
    if (list->members[size].type != BinaryType::Primitive || list->members[size].primitive != PrimitiveType::Int32) {
      return parser_.Fail("list size is not an integer");
    }
    const auto count = static_cast<std::int32_t>(static_cast<std::uint32_t>(list->values[size].bits));
    const Slot& itemsSlot = list->values[items];
    if (itemsSlot.kind != Slot::Kind::Reference) {
      // Without a backing array only an empty list makes sense, and out is then left empty.
      if (count != 0) return parser_.Fail("list has a size but no items");
      return true;
    }
    const auto* array = std::get_if<ArrayObject>(parser_.Find(itemsSlot.reference));
    if (!array || array->elementType != BinaryType::String) return parser_.Fail("list items are not a string array");
    // The array may be longer than the list: with 4 places and a size of 3, the last place is
    // spare and may be null.
    if (count < 0 || count > array->length) return parser_.Fail("list size outside its items");
    // Entries are in index order; the first count of them must be exactly 0 .. count-1.
    for (std::int32_t i = 0; i < count; ++i) {
      // Since nulls have no entry, a gap shows up as a shifted index: entries at 0 and 2 with a
      // count of 3 fail at i = 1, where the index found is 2.
      if (static_cast<std::size_t>(i) >= array->entries.size() || array->entries[i].first != i) {
        return parser_.Fail("list holds a null string");
      }
      const Slot& element = array->entries[i].second;
      const std::string* s = element.kind == Slot::Kind::Reference ? StringAt(element.reference) : nullptr;
      if (!s) return parser_.Fail("list element is not a string");
      out.push_back(*s);
    }
    return true;
  }

  Parser& parser_;
};

}  // namespace

// The values stand in the order of expected.members. The root's class name must match exactly; the
// library name is not compared.
std::optional<std::vector<nrbf::MemberValue>> NrbfReader::ReadClass(std::span<const std::uint8_t> bytes,
                                                                    const nrbf::ClassDescription& expected,
                                                                    std::string* error) {
  Parser parser(bytes);
  auto fail = [&]() -> std::optional<std::vector<nrbf::MemberValue>> {
    if (error) *error = parser.error();
    return std::nullopt;
  };
  if (!parser.Parse()) return fail();
  const auto* root = std::get_if<ClassObject>(parser.Find(parser.rootId()));
  if (!root) {
    // Goes through the parser so that fail has a single place to take the reason from.
    parser.Fail("root is not a class object");
    return fail();
  }
  if (root->name != expected.name) {
    parser.Fail("root is a " + root->name + ", not a " + expected.name);
    return fail();
  }
  Matcher matcher(parser);
  std::vector<nrbf::MemberValue> values(expected.members.size());
  for (std::size_t i = 0; i < expected.members.size(); ++i) {
    // One member that does not match drops the values already gathered, so the caller sees no
    // partial result.
    if (!matcher.Member(*root, expected.members[i], values[i])) return fail();
  }
  return values;
}

}  // namespace engine
