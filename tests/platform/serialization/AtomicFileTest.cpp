#include "platform/serialization/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

using engine::AtomicFile;
namespace fs = std::filesystem;

std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
  return out;
}

std::string ReadText(const fs::path& file) {
  const auto bytes = AtomicFile::Read(file, 1 << 20);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<unreadable>");
}

TEST(AtomicFile, WritesAndReplacesWithoutLeavingTemporaryFiles) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "nested" / "folder" / "data.bin";

  ASSERT_TRUE(AtomicFile::Write(file, "first version"));
  EXPECT_EQ(ReadText(file), "first version");
  ASSERT_TRUE(AtomicFile::Write(file, "v2"));
  EXPECT_EQ(ReadText(file), "v2");
  ASSERT_TRUE(AtomicFile::Write(file, ""));
  EXPECT_EQ(ReadText(file), "");

  EXPECT_EQ(Entries(file.parent_path()), std::vector<fs::path>{"data.bin"});
}

TEST(AtomicFile, FailedReplaceLeavesTheTargetAndNoTemporaryFile) {
  testing_support::TempDir dir;
  // A folder in the target's place cannot be replaced by a file.
  const fs::path target = dir.path() / "data.bin";
  fs::create_directory(target);
  fs::path inside = target / "keep.txt";
  ASSERT_TRUE(AtomicFile::Write(inside, "kept"));

  std::string error;
  EXPECT_FALSE(AtomicFile::Write(target, "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(ReadText(inside), "kept");
  EXPECT_EQ(Entries(dir.path()), std::vector<fs::path>{"data.bin"});
}

TEST(AtomicFile, ReadRefusesMissingOversizedAndNonRegularFiles) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "data.bin";
  ASSERT_TRUE(AtomicFile::Write(file, "12345"));

  EXPECT_TRUE(AtomicFile::Read(file, 5));
  std::string error;
  EXPECT_FALSE(AtomicFile::Read(file, 4, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(AtomicFile::Read(dir.path() / "missing.bin", 100));
  EXPECT_FALSE(AtomicFile::Read(dir.path(), 100));
}

}  // namespace
