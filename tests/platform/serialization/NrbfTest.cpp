/*
 * Tests the writer and reader of a binary object stream against one sample class. Writer output is
 * compared byte for byte with streams spelled out by NrbfStreamBuilder, and the reader gets
 * written values back, accepts a differently laid out stream and refuses faulty ones. The damaged
 * inputs come from three sources: a valid stream with one changed field, hand-made extreme
 * records, and random changes with a fixed seed. Refusals in the fault tables must also come with
 * an error text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "NrbfStreamBuilder.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

namespace {

using engine::NrbfReader;
using engine::NrbfWriter;
using engine::nrbf::ClassDescription;
using engine::nrbf::kStringListTypeName;
using engine::nrbf::MemberKind;
using engine::nrbf::MemberValue;
using engine::nrbf::NullableString;
using engine::nrbf::NullableStringList;
using testing_support::NrbfStreamBuilder;
using Bytes = std::vector<std::uint8_t>;

// Values are matched to these members by position, so Values, KindsMatch and the expected streams
// all depend on this order.
const ClassDescription kSample{
    .name = "Sample",
    .libraryName = "Lib",
    .members = {{"flag", MemberKind::Boolean},
                {"count", MemberKind::Int32},
                {"names", MemberKind::StringList},
                {"title", MemberKind::String}},
};

std::vector<MemberValue> Values(bool flag, std::int32_t count, NullableStringList names, NullableString title) {
  return {flag, count, std::move(names), std::move(title)};
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// write the caller goes on with empty bytes.
Bytes Write(const std::vector<MemberValue>& values) {
  auto bytes = NrbfWriter::WriteClass(kSample, values);
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(Bytes{});
}

// The platform list's own class record: id, then its members _items (a reference), _size, _version.
void ListRecord(NrbfStreamBuilder& b, std::int32_t id, std::int32_t itemsId, std::int32_t size) {
  b.Byte(4).Int32(id).String(kStringListTypeName).Int32(3).String("_items").String("_size").String("_version");
  // One kind byte per member comes first, then extra type information only for the members that
  // need it: here one byte for each of the two int32 members.
  b.Bytes({6, 0, 0}).Bytes({8, 8});
  // The items are referred to by an id whose array record follows later in the stream.
  b.Reference(itemsId).Int32(size).Int32(0);
}

TEST(NrbfWriter, WritesEveryRecordOfAClassWithAList) {
  // Ids are given out in this order: class 1, library 2, list 3, title 4, items array 5, "b" 6.
  // The title is written before the items, so both "a" items become references to 4.
  const Bytes bytes = Write(Values(true, -7, std::vector<std::string>{"a", "b", "a"}, "a"));

  NrbfStreamBuilder want;
  want.Header(1).Library(2, "Lib");
  want.Byte(5).Int32(1).String("Sample").Int32(4).String("flag").String("count").String("names").String("title");
  want.Bytes({0, 0, 3, 1});                         // primitive, primitive, system class, string
  want.Byte(1).Byte(8).String(kStringListTypeName);  // boolean, int32, the list's type name
  want.Int32(2);                                     // library of the class
  // The list appears here only as a reference; its own record follows once the class's members are
  // complete.
  want.Byte(1).Int32(-7).Reference(3).ObjectString(4, "a");
  ListRecord(want, 3, 5, 3);
  // The items array; a string seen before is a reference to its first copy.
  want.Byte(17).Int32(5).Int32(3).Reference(4).ObjectString(6, "b").Reference(4);
  want.End();
  EXPECT_EQ(bytes, want.bytes());
}

TEST(NrbfWriter, NullMembersAndLongStrings) {
  const std::string longTitle(200, 'x');  // needs a two-byte length prefix
  const Bytes bytes = Write(Values(false, 0, std::nullopt, longTitle));

  NrbfStreamBuilder want;
  want.Header(1).Library(2, "Lib");
  want.Byte(5).Int32(1).String("Sample").Int32(4).String("flag").String("count").String("names").String("title");
  want.Bytes({0, 0, 3, 1}).Byte(1).Byte(8).String(kStringListTypeName).Int32(2);
  // The null list takes no id, so the title gets 3 rather than 4. The prefix of 200 splits into
  // its low seven bits, 72, with the continuation bit (0xC8), then 200 >> 7, which is 1.
  want.Byte(0).Int32(0).Byte(10).Byte(6).Int32(3).Bytes({0xC8, 0x01});
  for (char c : longTitle) want.Byte(static_cast<std::uint8_t>(c));
  want.End();
  EXPECT_EQ(bytes, want.bytes());
}

TEST(NrbfWriter, RefusesValuesThatDoNotMatchTheMembers) {
  std::string error;
  // Two values for four members, so the count alone rules this out.
  EXPECT_FALSE(NrbfWriter::WriteClass(kSample, {true, 1}, &error));
  EXPECT_FALSE(error.empty());
  // The count is right here, but a boolean stands where count needs an int32.
  EXPECT_FALSE(NrbfWriter::WriteClass(kSample, {true, true, NullableStringList{}, NullableString{}}, &error));
}

TEST(NrbfReader, ReadsBackWhatTheWriterWrote) {
  // Covers null against empty for both list and string, the two int32 limits, a repeated list item
  // that is stored as a reference, and non-ASCII text. The 300 and 70000 byte strings need length
  // prefixes of two and three bytes.
  const std::vector<std::vector<MemberValue>> cases = {
      Values(false, 0, std::nullopt, std::nullopt),
      Values(true, -2147483647 - 1, std::vector<std::string>{}, ""),
      Values(true, 2147483647, std::vector<std::string>{"com.one", "com.two", "com.one", ""}, "com.two"),
      Values(false, 1990, std::vector<std::string>{std::string(300, 'p'), "Zürich – 東京"}, std::string(70000, 'q')),
  };
  for (const auto& values : cases) {
    std::string error;
    const auto read = NrbfReader::ReadClass(Write(values), kSample, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, values);
  }
}

TEST(NrbfReader, ReadsOtherLayoutsOfTheSameClass) {
  // Members in another order plus one it does not know, the list written inline rather than
  // referred to, its items as a general array with spare null capacity, a library declared
  // just before use.
  NrbfStreamBuilder b;
  // The library's name and id both differ from the sample's and must not matter, as long as the
  // class refers to an id that was declared.
  b.Header(1).Library(7, "Other, Version=2.0");
  b.Byte(5).Int32(1).String("Sample").Int32(5).String("names").String("extra").String("flag").String("count").String(
      "title");
  // Kinds follow the stream's own member order: names, extra, flag, count, title. The title needs
  // no type information, so the library id comes straight after the three primitive codes.
  b.Bytes({3, 0, 0, 0, 1}).String(kStringListTypeName).Byte(9).Byte(1).Byte(8).Int32(7);
  ListRecord(b, 2, 3, 2);
  // Two 32-bit halves, low one first, make up the eight bytes. The reader has to skip them all, or
  // flag and count would be read from the wrong place.
  b.Int32(11).Int32(0);  // extra: an Int64 nobody asked for
  b.Byte(0).Int32(42).Byte(10);
  b.Byte(7).Int32(3).Byte(0).Int32(1).Int32(4).Byte(1);  // single-dimensional, length 4, of strings
  // Two strings and a run of two nulls fill the four slots. The list's size of 2 keeps the nulls
  // out of the result.
  b.ObjectString(4, "x").ObjectString(5, "y").Byte(13).Byte(2);
  b.End();

  std::string error;
  const auto read = NrbfReader::ReadClass(b.bytes(), kSample, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, Values(false, 42, std::vector<std::string>{"x", "y"}, std::nullopt));
}

// A well-formed stream of one Sample, with knobs that each break one thing.
struct Knobs {
  std::string className = "Sample";
  std::string countName = "count";
  // 8 declares an int32; 9 declares an Int64.
  std::uint8_t countPrimitive = 8;
  std::uint8_t flagByte = 1;
  std::int32_t classLibrary = 2;
  std::int32_t listReference = 3;
  // The array always holds one item, so a larger size points past its end.
  std::int32_t listSize = 1;
  std::int32_t itemsId = 5;
  bool nullItem = false;
  Bytes trailer;
};

Bytes Sample(const Knobs& k) {
  NrbfStreamBuilder b;
  b.Header(1).Library(2, "Lib");
  b.Byte(5).Int32(1).String(k.className).Int32(4).String("flag").String(k.countName).String("names").String("title");
  b.Bytes({0, 0, 3, 1}).Byte(1).Byte(k.countPrimitive).String(kStringListTypeName).Int32(k.classLibrary);
  b.Byte(k.flagByte).Int32(5);
  // An Int64 needs four more bytes. Adding them keeps the rest of the stream aligned, so the
  // declared type is the only fault.
  if (k.countPrimitive == 9) b.Int32(0);
  b.Reference(k.listReference).ObjectString(4, "t");
  ListRecord(b, 3, k.itemsId, k.listSize);
  // The list record and the array share this id, so changing it keeps the reference intact. With 4
  // it collides with the title string instead.
  b.Byte(17).Int32(k.itemsId).Int32(1);
  if (k.nullItem) {
    b.Byte(10);
  } else {
    b.ObjectString(6, "item");
  }
  b.End();
  Bytes bytes = b.bytes();
  bytes.insert(bytes.end(), k.trailer.begin(), k.trailer.end());
  return bytes;
}

TEST(NrbfReader, RefusesStreamsThatAreNotTheClass) {
  // The unchanged stream must be readable; otherwise the refusals below could have some other
  // cause.
  ASSERT_TRUE(NrbfReader::ReadClass(Sample({}), kSample));

  const struct {
    const char* fault;
    Knobs knobs;
  } cases[] = {
      {"another class", {.className = "Other"}},
      {"a member missing", {.countName = "total"}},
      {"a member of another type", {.countPrimitive = 9}},
      {"a boolean that is neither 0 nor 1", {.flagByte = 2}},
      {"an unknown library", {.classLibrary = 9}},
      {"a reference to nothing", {.listReference = 99}},
      {"a list size beyond its items", {.listSize = 2}},
      {"an object id used twice", {.itemsId = 4}},
      {"a null string in the list", {.nullItem = true}},
      {"bytes after the end", {.trailer = {0}}},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(NrbfReader::ReadClass(Sample(c.knobs), kSample, &error)) << c.fault;
    EXPECT_FALSE(error.empty()) << c.fault;
  }
}

// Each class has a single member whose value is the next class, written inline. The closing null
// fills only the innermost one, so a reader that recurses goes one call deeper per level.
Bytes DeepNesting(int depth) {
  NrbfStreamBuilder b;
  b.Header(1).Library(2, "Lib");
  for (int i = 1; i <= depth; ++i) {
    b.Byte(5).Int32(i).String("Sample").Int32(1).String("inner").Byte(2).Int32(2);
  }
  b.Byte(10).End();
  return b.bytes();
}

TEST(NrbfReader, RefusesHostileStreamsWithoutLargeAllocations) {
  // The lambda returns a copy of the builder, so each case starts from its own header and library
  // record.
  const auto header = [] { return NrbfStreamBuilder().Header(1).Library(2, "Lib"); };
  // Most cases break a length or count rule. The prefix FF FF FF FF 07 decodes to 0x7FFFFFFF bytes
  // that never follow, and the null run fills three slots in an array of two.
  const struct {
    const char* fault;
    Bytes bytes;
  } cases[] = {
      {"no bytes", {}},
      {"no header", NrbfStreamBuilder().Library(2, "Lib").End().bytes()},
      {"another version", NrbfStreamBuilder().Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0).End().bytes()},
      {"a root that is a string", NrbfStreamBuilder().Header(1).ObjectString(1, "x").End().bytes()},
      {"an array claiming two billion strings", header().Byte(17).Int32(3).Int32(0x7FFFFFFF).End().bytes()},
      {"a class claiming two billion members", header().Byte(5).Int32(1).String("Sample").Int32(0x7FFFFFFF).End().bytes()},
      {"a string longer than the stream", header().Byte(6).Int32(3).Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).End().bytes()},
      {"a length prefix of six bytes", header().Byte(6).Int32(3).Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}).bytes()},
      {"a null run past the array", header().Byte(17).Int32(3).Int32(2).Byte(14).Int32(3).End().bytes()},
      {"an unsupported record", header().Byte(21).End().bytes()},
      {"an unknown record", header().Byte(200).End().bytes()},
      {"objects nested without end", DeepNesting(100000)},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(NrbfReader::ReadClass(c.bytes, kSample, &error)) << c.fault;
    EXPECT_FALSE(error.empty()) << c.fault;
  }
}

// The size is checked first, so the indexing after it cannot run past a shorter result.
bool KindsMatch(const std::vector<MemberValue>& values) {
  return values.size() == 4 && std::holds_alternative<bool>(values[0]) &&
         std::holds_alternative<std::int32_t>(values[1]) && std::holds_alternative<NullableStringList>(values[2]) &&
         std::holds_alternative<NullableString>(values[3]);
}

TEST(NrbfReader, SurvivesTruncatedAndScrambledStreams) {
  const Bytes good = Write(Values(true, 77, std::vector<std::string>{"com.a", "com.b", "com.a"}, "com.b"));

  // Each cut lacks at least the final end record, so even the longest one has to be refused.
  for (std::size_t length = 0; length < good.size(); ++length) {
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(NrbfReader::ReadClass(cut, kSample)) << "cut at " << length;
  }

  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> position(0, good.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 5000; ++round) {
    Bytes scrambled = good;
    // One to four bytes change per round. A change may hit text or write back the same value, so a
    // successful read is allowed and only the kinds of its values are checked.
    const int flips = 1 + round % 4;
    for (int f = 0; f < flips; ++f) scrambled[position(random)] = static_cast<std::uint8_t>(byte(random));
    if (const auto read = NrbfReader::ReadClass(scrambled, kSample)) {
      EXPECT_TRUE(KindsMatch(*read));
    }
  }
  for (int round = 0; round < 2000; ++round) {
    // The valid header lets the noise get past the first check and reach the record parsing.
    Bytes noise = NrbfStreamBuilder().Header(1).bytes();
    const int extra = 1 + round % 64;
    // Keeping bytes below 24 makes plausible record types and small lengths common, so more
    // streams get past their first record.
    for (int i = 0; i < extra; ++i) noise.push_back(static_cast<std::uint8_t>(byte(random) % 24));
    if (const auto read = NrbfReader::ReadClass(noise, kSample)) {
      EXPECT_TRUE(KindsMatch(*read));
    }
  }
}

}  // namespace
