/*
 * Exercises whole-file writes, size-limited reads and the sweep of leftover temporary files, using
 * real folders that each test creates for itself. The tests look at the folder listing as well as
 * the results, because a stray temporary file or a wrongly deleted neighbour shows only there. The
 * sweep is checked with process ids of an ended process, the running parent and this process.
 */
#include "platform/serialization/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

using engine::AtomicFile;
namespace fs = std::filesystem;

// Returns bare names in whatever order the file system gives, so a caller expecting several
// entries has to sort them.
std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
  return out;
}

// Reads at most 1 MiB. A failed read becomes a marker text, which keeps it distinct from a file
// that exists but is empty.
std::string ReadText(const fs::path& file) {
  const auto bytes = AtomicFile::Read(file, 1 << 20);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<unreadable>");
}

TEST(AtomicFile, WritesAndReplacesWithoutLeavingTemporaryFiles) {
  testing_support::TempDir dir;
  // Neither parent folder exists yet, so the first write also has to create them.
  const fs::path file = dir.path() / "nested" / "folder" / "data.bin";

  ASSERT_TRUE(AtomicFile::Write(file, "first version"));
  EXPECT_EQ(ReadText(file), "first version");
  // The new text is shorter than the old one, so any tail left from the first version would show.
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
  // The file inside makes the folder non-empty and later proves that the failed write left its
  // contents alone.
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

  // The limit is inclusive: five bytes pass with a limit of 5 and fail with 4.
  EXPECT_TRUE(AtomicFile::Read(file, 5));
  std::string error;
  EXPECT_FALSE(AtomicFile::Read(file, 4, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(AtomicFile::Read(dir.path() / "missing.bin", 100));
  EXPECT_FALSE(AtomicFile::Read(dir.path(), 100));
}

// A save killed between creating its temporary file and the rename leaves that file behind.
TEST(AtomicFile, RemoveOrphansTakesOnlyTemporaryFilesOfEndedWriters) {
  testing_support::TempDir dir;
  const fs::path target = dir.path() / "GameData.dat";
  const std::string dead = std::to_string(testing_support::EndedProcessId());
  // The parent process outlives this test in a normal run, so its id stands for a writer that must
  // not be disturbed.
  const std::string alive = std::to_string(::getppid());

  const std::vector<std::string> kept = {
      "GameData.dat",
      ".GameData.dat.tmp-" + alive + "-0",   // a writer still running
      ".GameData.dat.tmp-x" + dead + "-0",   // not our pattern
      "GameData.dat.tmp-" + dead + "-0",     // not hidden: not ours
      ".GameData.dat.tmp-" + dead + "-",     // no count
  };
  ASSERT_TRUE(AtomicFile::Write(dir.path() / (".GameData.dat.tmp-" + dead + "-12"), "half a record"));
  for (const auto& name : kept) ASSERT_TRUE(AtomicFile::Write(dir.path() / name, "x"));
  // This name carries the running process's own mark, so the sweep has to spare it like any other
  // live writer's file.
  const fs::path own = AtomicFile::TemporaryBeside(target);
  ASSERT_TRUE(AtomicFile::Write(own, "a write in flight"));
  // This name fits the pattern but lies one folder down, where the sweep must not count it.
  ASSERT_TRUE(AtomicFile::Write(dir.path() / "stats" / (".queue.jsonl.tmp-" + dead + "-3"), "below"));
  ASSERT_TRUE(AtomicFile::Write(dir.path() / (".AD0.jpg.tmp-" + dead + "-7"), "half a picture"));

  // The two are the GameData and AD0 leftovers directly in the folder; the target's name does not
  // matter.
  EXPECT_EQ(AtomicFile::RemoveOrphans(dir.path()), 2);
  auto left = Entries(dir.path());
  std::sort(left.begin(), left.end());
  std::vector<fs::path> expected(kept.begin(), kept.end());
  expected.push_back(own.filename());
  expected.push_back("stats");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  // A folder that does not exist counts as nothing to remove.
  EXPECT_EQ(AtomicFile::RemoveOrphans(dir.path() / "absent"), 0);
}

}  // namespace
