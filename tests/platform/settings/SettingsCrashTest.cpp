#include "platform/settings/Settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RecordingLog.h"
#include "support/TestSupport.h"

namespace {

using engine::SettingEntry;
using engine::SettingsStore;

constexpr int kSlots = 8;

// Write number i of a round: even ones store integers, odd ones strings, cycling over a few
// keys so that most writes replace an earlier value.
std::string KeyOf(int round, int i) {
  return "round" + std::to_string(round) + (i % 2 == 0 ? ".int" : ".str") + std::to_string(i % kSlots);
}
std::string TextOf(int i) { return "it's \"" + std::to_string(i) + "\" – Zürich"; }

bool Matches(const SettingEntry& entry, int i) {
  return i % 2 == 0 ? entry.isInt && entry.intValue == i : !entry.isInt && entry.stringValue == TextOf(i);
}

[[noreturn]] void RunWriter(const std::filesystem::path& file, int round, int reportFd) {
  auto store = SettingsStore::Open(file);
  if (!store) _exit(2);
  for (std::int32_t i = 0;; ++i) {
    if (i % 2 == 0) {
      store->SetInt(KeyOf(round, i), i);
    } else {
      store->SetString(KeyOf(round, i), TextOf(i));
    }
    // Reported only once the setter has returned: from here on the value must survive.
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
  }
}

// Starts a writer, lets it report at least `minReports` writes, waits a little more, kills it
// and answers the last write it reported (-1 for none).
int KillWriterAtRandom(const std::filesystem::path& file, int round, std::mt19937& random) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "no pipe";
    return -1;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    RunWriter(file, round, fds[1]);
  }
  close(fds[1]);
  const int minReports = std::uniform_int_distribution<int>(1, 120)(random);
  const int extraMicros = std::uniform_int_distribution<int>(0, 5000)(random);

  int last = -1;
  std::int32_t value = 0;
  std::size_t have = 0;
  auto* bytes = reinterpret_cast<char*>(&value);
  const auto readReports = [&] {
    const ssize_t n = read(fds[0], bytes + have, sizeof value - have);
    if (n <= 0) return false;
    have += static_cast<std::size_t>(n);
    if (have == sizeof value) {
      last = value;
      have = 0;
    }
    return true;
  };
  while (last + 1 < minReports && readReports()) {
  }
  std::this_thread::sleep_for(std::chrono::microseconds(extraMicros));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  while (readReports()) {
  }
  close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended by itself, status " << status;
  return last;
}

TEST(SettingsDurability, KilledWriterNeverLosesAReportedValue) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "settings.db";
  std::mt19937 random(424242);
  std::vector<SettingEntry> earlierRounds;

  for (int round = 0; round < 30; ++round) {
    const int last = KillWriterAtRandom(file, round, random);
    ASSERT_GE(last, 0) << "round " << round << ": the writer reported nothing";

    RecordingLog log;
    std::string error;
    auto store = SettingsStore::Open(file, &error);
    ASSERT_TRUE(store) << "round " << round << ": " << error;
    EXPECT_TRUE(log.errors.empty()) << "round " << round << ": " << log.errors.front();

    // Every key of this round holds its last reported write, or the one write after it
    // whose setter may have finished just before the kill.
    const std::string prefix = "round" + std::to_string(round) + ".";
    std::vector<SettingEntry> older;
    int thisRound = 0;
    for (const auto& entry : store->All()) {
      if (entry.key.rfind(prefix, 0) != 0) {
        older.push_back(entry);
        continue;
      }
      ++thisRound;
      int reported = -1;
      for (int i = last; i >= 0 && i > last - kSlots; --i) {
        if (KeyOf(round, i) == entry.key) {
          reported = i;
          break;
        }
      }
      const bool isReported = reported >= 0 && Matches(entry, reported);
      const bool isNext = KeyOf(round, last + 1) == entry.key && Matches(entry, last + 1);
      EXPECT_TRUE(isReported || isNext) << "round " << round << " key " << entry.key << " last " << last;
    }
    EXPECT_GE(thisRound, std::min(last + 1, kSlots)) << "round " << round;

    // Earlier rounds are untouched by later crashes.
    ASSERT_EQ(older.size(), earlierRounds.size()) << "round " << round;
    for (std::size_t k = 0; k < older.size(); ++k) {
      EXPECT_EQ(older[k].key, earlierRounds[k].key);
      EXPECT_EQ(older[k].isInt, earlierRounds[k].isInt);
      EXPECT_EQ(older[k].intValue, earlierRounds[k].intValue);
      EXPECT_EQ(older[k].stringValue, earlierRounds[k].stringValue);
    }
    earlierRounds = store->All();
  }
  for (const auto& item : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(item.path().filename().string().find("damaged"), std::string::npos) << item.path();
  }
}

}  // namespace
