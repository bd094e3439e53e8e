#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/statistics/Client.h"
#include "platform/statistics/Service.h"

namespace engine::statistics {

struct QueueOptions {
  Service service = Service::Firebase;
  /// Folder of the queue files; the queue lives in <folder>/<service name>.jsonl.
  std::filesystem::path folder;
  /// Address that takes batches by HTTP POST; empty keeps everything queued.
  std::string collectorUrl;
  /// Most events kept; beyond it the oldest are dropped (logged).
  std::size_t capacity = 10000;
  /// Most events per POST.
  std::size_t batchSize = 100;
  /// Wait after an event arrives before sending, so that events travel together.
  std::chrono::milliseconds sendDelay{2000};
  /// First wait after a failed send; doubles on every further failure up to maxRetryDelay.
  std::chrono::milliseconds retryDelay{5000};
  std::chrono::milliseconds maxRetryDelay{std::chrono::minutes(5)};
};

/// A statistics client of our own: every event is appended to a queue file on disk (flushed)
/// and a worker thread sends the queue in batches, as a JSON array, to the collector. Only
/// batches the collector acknowledges with a 2xx status leave the queue, so nothing is lost
/// while offline or while the collector is down, and a restart picks up what was queued.
class QueuedClient : public Client {
 public:
  explicit QueuedClient(QueueOptions options);
  QueuedClient(const QueuedClient&) = delete;
  QueuedClient& operator=(const QueuedClient&) = delete;
  /// Stops the worker; a transfer in progress is abandoned and its batch stays queued.
  ~QueuedClient() override;

  /// Keeps the settings; available when the queue folder can be written.
  std::string Start(const nlohmann::ordered_json& settings) override;
  void Record(const Event& event) override;

  /// Changes the collector (empty: queue only) and sends what is queued soon.
  void SetCollector(std::string url);
  std::size_t pending() const;
  const std::filesystem::path& file() const { return file_; }
  const nlohmann::ordered_json& startSettings() const { return settings_; }

  /// Has the worker try to send everything queued now, skipping any wait, and blocks until that
  /// attempt is over or timeout passes. True when the queue was empty at the end of the attempt.
  bool Flush(std::chrono::milliseconds timeout);

 private:
  using Clock = std::chrono::steady_clock;
  struct Entry {
    std::uint64_t seq = 0;
    std::string line;
  };

  void Load();
  bool AppendLine(const std::string& line);
  void Rewrite();
  /// Tells the sender that events or the collector changed.
  void WakeSender();
  /// The next batch as a JSON array, and the sequence number of its last event.
  std::string NextBatchLocked(std::uint64_t* lastSent) const;
  /// The collector's answer to a batch: a 2xx takes the batch off the queue, anything else is
  /// logged once while failures last. True when the batch was taken.
  bool TakeAnswerLocked(long status, const std::string& error, std::uint64_t lastSent);
  void Run();
  bool SendQueued(std::unique_lock<std::mutex>& lock);
#if defined(__EMSCRIPTEN__)
  /// The browser page's sender, in place of the worker: a browser timer that posts the next
  /// batch when it is due through the browser's fetch, on the main thread.
  void SchedulePageSend();
  void SendPageBatch();
  void PageBatchAnswered(long status, const std::string& error, std::uint64_t lastSent);
  void StopPageSender();
  long pageTimer_ = 0;
  void* pageFetch_ = nullptr;
#endif

  const QueueOptions options_;
  const std::filesystem::path file_;
  nlohmann::ordered_json settings_ = nlohmann::ordered_json::object();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable attemptDone_;
  std::deque<Entry> queue_;
  std::uint64_t nextSeq_ = 1;
  std::string collector_;
  Clock::time_point nextAttempt_ = Clock::time_point::max();
  std::chrono::milliseconds backoff_;
  std::uint64_t flushRequested_ = 0;
  std::uint64_t flushDone_ = 0;
  bool lastAttemptEmptied_ = false;
  bool failing_ = false;
  bool appendFailing_ = false;
  bool stop_ = false;
  // Read by the transfer's progress callback without the lock.
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

}  // namespace engine::statistics
