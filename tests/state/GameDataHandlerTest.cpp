/*
 * Checks when the game-data handler loads and saves its record and what it does with missing,
 * damaged or leftover files. Each test has its own folder, an in-memory settings store and a
 * captured log. A handler has no record until Start runs on the first frame, so tests use
 * MakeHandler to look at the time before that and StartedHandler for the time after. OnDisk reads
 * the file independently of the handler, and ReplaceCounter tells how many saves took place.
 */
#include "state/GameDataHandler.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/serialization/AtomicFile.h"
#include "platform/settings/Settings.h"
#include "state/GameConstants_Korvane.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Counts the times a file in the folder is replaced by a rename (every save is one).
class ReplaceCounter {
 public:
  ReplaceCounter(const fs::path& folder, std::string name) : name_(std::move(name)) {
    // Non-blocking, so that Take can empty the queue and return instead of waiting for a further
    // event. On failure the descriptor stays negative, which ok reports.
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
  }
  ~ReplaceCounter() {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  // Reads all queued events and gives the number since the previous call, so one counter can check
  // several steps in turn.
  int Take() {
    // The events are read in place through a pointer, so the buffer needs their alignment.
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (char* p = buffer; p < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(p);
        // Only the destination name counts; a rename to another name in the same folder is
        // ignored.
        if (event->len > 0 && name_ == event->name) ++count_;
        // Events vary in length: the name follows the fixed part, and len includes its padding.
        p += sizeof(inotify_event) + event->len;
      }
    }
    return std::exchange(count_, 0);
  }

 private:
  std::string name_;
  int fd_ = -1;
  int count_ = 0;
};

class GameDataHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Settings::Use(store_.get());
    engine::Device::SetPersistentDataPath(dir_.path().string());
    // The path is kept once it has been worked out, so it is forgotten here for this test's folder
    // to be used, and again in TearDown for the next test.
    GameConstants_Korvane::ResetLocalGameDataPath();
    previousSink_ = engine::Debug::SetSink([this](engine::Debug::Level level, std::string_view line) {
      (level == engine::Debug::Level::Error ? errors_ : lines_).emplace_back(line);
    });
    engine::Debug::SetEcho(false);
  }
  void TearDown() override {
    engine::Debug::SetSink(previousSink_);
    engine::Debug::SetEcho(true);
    GameConstants_Korvane::ResetLocalGameDataPath();
    engine::Settings::Use(nullptr);
  }

  // A handler on a new object, woken; Start runs on the next frame.
  GameDataHandler* MakeHandler() { return engine::GameObject::Create("GameData")->AddComponent<GameDataHandler>(); }
  GameDataHandler* StartedHandler() {
    GameDataHandler* handler = MakeHandler();
    stepped_.Frames(1);
    return handler;
  }

  fs::path File() const { return dir_.path() / "GameData.dat"; }
  // Gives nothing both for a file that cannot be read and for bytes that are not a record.
  std::optional<GameData> OnDisk() const {
    const auto bytes = engine::AtomicFile::Read(File(), 1 << 20);
    return bytes ? GameDataFromFileBytes(*bytes) : std::nullopt;
  }
  void PutOnDisk(const GameData& data) const { ASSERT_TRUE(engine::AtomicFile::Write(File(), ToFileBytes(data))); }

  testing_support::TempDir dir_;
  std::unique_ptr<engine::SettingsStore> store_ = engine::SettingsStore::OpenInMemory();
  testing_support::SteppedEngine stepped_;
  engine::Debug::Sink previousSink_;
  std::vector<std::string> lines_;
  std::vector<std::string> errors_;
};

TEST_F(GameDataHandlerTest, PathIsThePersistentFolderAndStaysFixed) {
  EXPECT_EQ(GameConstants_Korvane::LocalGameDataPath(), File().string());
  // The first call above has fixed the path, so moving the device's folder no longer changes it.
  engine::Device::SetPersistentDataPath((dir_.path() / "elsewhere").string());
  EXPECT_EQ(GameConstants_Korvane::LocalGameDataPath(), File().string());
}

TEST_F(GameDataHandlerTest, FirstStartMakesAZeroRecordAndWritesIt) {
  GameDataHandler* handler = MakeHandler();
  EXPECT_EQ(GameDataHandler::Instance, handler);
  EXPECT_FALSE(handler->GameData.has_value()) << "absent until Start";
  EXPECT_FALSE(fs::exists(File()));

  stepped_.Frames(1);
  ASSERT_TRUE(handler->GameData);
  EXPECT_EQ(*handler->GameData, GameData{});
  EXPECT_FALSE(handler->GameData->isRated);
  EXPECT_FALSE(handler->GameData->isPromoCodeApplied);
  EXPECT_EQ(handler->GameData->miniMoregamesVersion, 0);
  EXPECT_EQ(OnDisk(), GameData{});
  // A missing file is a normal first start: it leaves one ordinary log line and no error.
  EXPECT_EQ(lines_.size(), 1u);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(GameDataHandlerTest, StartLoadsTheFileAndWritesItAgain) {
  GameData saved;
  saved.isPromoCodeApplied = true;
  saved.mUserDOBYear = 2001;
  saved.miniMoregames = std::vector<std::string>{"com.example.rail"};
  saved.miniMoregamesVersion = 4;
  PutOnDisk(saved);
  // Created after PutOnDisk, so that write is not counted and the single replacement seen below is
  // the one made by Start.
  ReplaceCounter replaced(dir_.path(), "GameData.dat");
  ASSERT_TRUE(replaced.ok());

  GameDataHandler* handler = StartedHandler();
  ASSERT_TRUE(handler->GameData);
  EXPECT_EQ(*handler->GameData, saved);
  EXPECT_EQ(replaced.Take(), 1);
  EXPECT_EQ(OnDisk(), saved);
}

TEST_F(GameDataHandlerTest, ASecondLoadDropsAnUnsavedChange) {
  GameDataHandler* handler = StartedHandler();
  // Changed in memory only. The file still holds the record written by Start, and the second load
  // brings that back.
  handler->GameData->isRated = true;
  handler->NoInternetLoadGameData();
  ASSERT_TRUE(handler->GameData);
  EXPECT_FALSE(handler->GameData->isRated);
  ASSERT_TRUE(OnDisk());
  EXPECT_FALSE(OnDisk()->isRated);

  handler->GameData->isRated = true;
  // The same change, saved this time before the load, survives it.
  handler->CheckInItSave();
  handler->NoInternetLoadGameData();
  EXPECT_TRUE(handler->GameData->isRated);
}

TEST_F(GameDataHandlerTest, PauseWritesOnceAndResumeWritesNothing) {
  GameDataHandler* handler = StartedHandler();
  ReplaceCounter replaced(dir_.path(), "GameData.dat");
  ASSERT_TRUE(replaced.ok());
  // The fields are set directly, which saves nothing by itself; the write counted next comes from
  // the pause.
  handler->GameData->mUserDOBYearSaved = true;
  handler->GameData->mUserDOBYear = 1985;

  stepped_.engine().SetApplicationPaused(true);
  EXPECT_EQ(replaced.Take(), 1);
  EXPECT_EQ(OnDisk()->mUserDOBYear, 1985);

  stepped_.engine().SetApplicationPaused(false);
  stepped_.Frames(3);
  EXPECT_EQ(replaced.Take(), 0);
}

TEST_F(GameDataHandlerTest, AChangeIsSavedAtOnceAndNothingWithoutARecord) {
  GameDataHandler* handler = MakeHandler();
  // Change reports false when there is no record to edit and creates neither a record nor a file.
  EXPECT_FALSE(handler->Change([](GameData& data) { data.isRated = true; })) << "no record before Start";
  EXPECT_FALSE(fs::exists(File()));

  stepped_.Frames(1);
  ReplaceCounter replaced(dir_.path(), "GameData.dat");
  ASSERT_TRUE(replaced.ok());
  EXPECT_TRUE(handler->Change([](GameData& data) {
    data.mUserDOBYearSaved = true;
    data.mUserDOBYear = 1990;
  }));
  // Two fields changed in one call make one save, so the file cannot hold the year without its
  // flag.
  EXPECT_EQ(replaced.Take(), 1);
  ASSERT_TRUE(OnDisk());
  EXPECT_EQ(OnDisk(), *handler->GameData);
  EXPECT_EQ(OnDisk()->mUserDOBYear, 1990);
}

TEST_F(GameDataHandlerTest, StartRemovesTemporaryFilesOfSavesKilledInAnEarlierRun) {
  // The name carries a process id, here that of a process that has ended, which marks the file as
  // left behind and not as a save in progress.
  const std::string orphan = ".GameData.dat.tmp-" + std::to_string(testing_support::EndedProcessId()) + "-4";
  testing_support::WriteText(dir_.path() / orphan, "half a record");
  StartedHandler();
  EXPECT_FALSE(fs::exists(dir_.path() / orphan));
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(GameDataHandlerTest, QuitSaves) {
  GameDataHandler* handler = StartedHandler();
  handler->GameData->isRated = true;
  stepped_.engine().Quit();
  ASSERT_TRUE(OnDisk());
  EXPECT_TRUE(OnDisk()->isRated);
}

TEST_F(GameDataHandlerTest, NothingIsWrittenWhileTheRecordIsAbsent) {
  GameDataHandler* handler = MakeHandler();
  stepped_.engine().SetApplicationPaused(true);
  handler->CheckInItSave();
  // The handler's own record decides, not the argument: even with a record passed in, nothing is
  // written before the handler has loaded one.
  EXPECT_FALSE(handler->SetLocalData(File().string(), GameData{}));
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(GameDataHandlerTest, SetLocalDataWritesTheGivenRecord) {
  GameDataHandler* handler = StartedHandler();
  GameData other;
  other.isRated = true;
  // The "copy" folder does not exist yet, so the save has to create it.
  const fs::path elsewhere = dir_.path() / "copy" / "Other.dat";
  EXPECT_TRUE(handler->SetLocalData(elsewhere.string(), other));
  const auto bytes = engine::AtomicFile::Read(elsewhere, 1 << 20);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(GameDataFromFileBytes(*bytes), other);
}

TEST_F(GameDataHandlerTest, GetLocalGameDataGivesTheJsonFormOrNothing) {
  GameDataHandler* handler = MakeHandler();
  // A missing file gives an empty string. The handler has not started, so this read does not need
  // a record in memory.
  EXPECT_EQ(handler->getLocalGameData(File().string()), "");
  GameData saved;
  saved.isRated = true;
  PutOnDisk(saved);
  EXPECT_EQ(handler->getLocalGameData(File().string()), ToJson(saved));
}

// The bad bytes are moved to a numbered file before a fresh record takes their place, so they can
// still be looked at. The numbers go up: the text becomes damaged-1 and the empty file damaged-2,
// with the first left in place.
TEST_F(GameDataHandlerTest, ADamagedFileIsKeptAsideAndTreatedAsMissing) {
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'c', 'o', 'r', 'd'},
      {},
  };
  GameDataHandler* handler = MakeHandler();
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    ASSERT_TRUE(engine::AtomicFile::Write(File(), damaged[i]));
    errors_.clear();
    // Loads directly without stepping a frame, so Start does not load as well and each round logs
    // exactly one error.
    handler->NoInternetLoadGameData();

    ASSERT_TRUE(handler->GameData);
    EXPECT_EQ(*handler->GameData, GameData{});
    EXPECT_EQ(OnDisk(), GameData{}) << "a fresh record replaces it";
    const fs::path aside = dir_.path() / ("GameData.dat.damaged-" + std::to_string(i + 1));
    const auto kept = engine::AtomicFile::Read(aside, 1 << 20);
    ASSERT_TRUE(kept) << aside;
    EXPECT_EQ(*kept, damaged[i]);
    EXPECT_EQ(errors_.size(), 1u);
  }
}

TEST_F(GameDataHandlerTest, ATruncatedSaveIsTreatedAsDamaged) {
  GameData saved;
  saved.miniMoregames = std::vector<std::string>{"com.example.rail", "com.example.bus"};
  std::vector<std::uint8_t> bytes = ToFileBytes(saved);
  // Half of a real record still begins correctly, so the damage shows only when the reader runs
  // out of bytes.
  bytes.resize(bytes.size() / 2);
  ASSERT_TRUE(engine::AtomicFile::Write(File(), bytes));

  GameDataHandler* handler = StartedHandler();
  EXPECT_EQ(*handler->GameData, GameData{});
  EXPECT_TRUE(fs::exists(dir_.path() / "GameData.dat.damaged-1"));
}

// The handler that woke last owns Instance. Destroying an earlier one must leave it alone, or the
// later handler could no longer be found; only the owner's end clears it.
TEST_F(GameDataHandlerTest, InstanceIsClearedWhenItsObjectIsDestroyed) {
  GameDataHandler* first = MakeHandler();
  GameDataHandler* second = MakeHandler();
  EXPECT_EQ(GameDataHandler::Instance, second);
  stepped_.engine().DestroyImmediate(&first->gameObject());
  EXPECT_EQ(GameDataHandler::Instance, second);
  stepped_.engine().DestroyImmediate(&second->gameObject());
  EXPECT_EQ(GameDataHandler::Instance, nullptr);
}

}  // namespace
