/*
 * Queues statistics events in memory and in a file with one JSON object per line, and posts them
 * in batches to a collector. Record numbers an event, stores it and plans a send; outside the
 * browser, Run sleeps until that time or a flush, then SendQueued posts batches until the queue is
 * empty or one is refused. One mutex guards the queue, the send time and the flush counters, and
 * is released during a transfer. Sequence numbers tie an answer to its batch, so the queue may
 * change meanwhile.
 */
#include "platform/statistics/QueuedClient.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <utility>

#if !defined(__EMSCRIPTEN__)
#include <curl/curl.h>
#endif

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/serialization/AtomicFile.h"

namespace engine::statistics {
namespace {

#if !defined(__EMSCRIPTEN__)
constexpr long kConnectTimeoutSeconds = 5;
constexpr long kTransferTimeoutSeconds = 20;

// Several clients may be constructed, but curl's global set-up has to happen once, before a worker
// makes its first transfer.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Claiming the full size tells curl the data was consumed; a smaller number would fail the
// transfer. Without this callback curl would print the answer to stdout.
std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// A non-zero result makes curl abort, so destroying the client need not wait for the transfer
// timeout.
int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

/// The HTTP status of a POST of body to url, or 0 with a reason when no answer came.
long PostJson(const std::string& url, const std::string& body, const std::atomic<bool>& stopping,
              std::string* error) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    *error = "cannot make a transfer";
    return 0;
  }
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  char reason[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // curl keeps this pointer without copying, so body has to outlive curl_easy_perform.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
  // Stops curl from using signals for timeouts, which is unsuitable in a process with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
  // Progress callbacks are off by default; without this line AbortWhenStopping would not run.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stopping));

  long status = 0;
  const CURLcode result = curl_easy_perform(curl);
  // An HTTP error such as 500 still counts as CURLE_OK here, so it comes back as a status, not as
  // 0 with a reason.
  if (result == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  } else {
    *error = reason[0] ? reason : curl_easy_strerror(result);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return status;
}

#endif

}  // namespace

QueuedClient::QueuedClient(QueueOptions options)
    : options_(std::move(options)),
      file_(options_.folder / (std::string(ServiceName(options_.service)) + ".jsonl")),
      collector_(options_.collectorUrl),
      backoff_(options_.retryDelay) {
  // Load takes no lock, so it has to finish before the worker is started below.
  Load();
  // Events left from an earlier run are due at once, without sendDelay.
  if (!queue_.empty()) nextAttempt_ = Clock::now();
#if defined(__EMSCRIPTEN__)
  // The browser page has no threads: a browser timer sends in the worker's place.
  WakeSender();
#else
  InitCurlOnce();
  worker_ = std::thread([this] { Run(); });
#endif
}

QueuedClient::~QueuedClient() {
  {
    // Setting stop_ under the lock keeps the worker from missing the wake-up between testing stop_
    // and starting to wait.
    std::lock_guard lock(mutex_);
    stop_ = true;
    stopping_ = true;
  }
#if defined(__EMSCRIPTEN__)
  StopPageSender();
#endif
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::string QueuedClient::Start(const nlohmann::ordered_json& settings) {
  std::error_code ec;
  std::filesystem::create_directories(options_.folder, ec);
  std::lock_guard lock(mutex_);
  settings_ = settings;
  if (ec) return "cannot make the queue folder " + options_.folder.string() + ": " + ec.message();
  return kAvailable;
}

void QueuedClient::Load() {
  // A rewrite killed before its rename leaves its temporary file; the queue itself is whole.
  AtomicFile::RemoveOrphans(options_.folder);
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;
  std::size_t unreadable = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    // A line cut short by a crash while it was being appended is skipped, the rest kept.
    const auto entry = nlohmann::ordered_json::parse(line, nullptr, false);
    // Text that fails to parse gives a discarded value, which is not an object, so it is counted
    // here too, as is a negative or fractional seq.
    if (!entry.is_object() || !entry.contains("seq") || !entry["seq"].is_number_unsigned()) {
      ++unreadable;
      continue;
    }
    const auto seq = entry["seq"].get<std::uint64_t>();
    queue_.push_back({seq, std::move(line)});
    // Numbering goes on after the highest stored number: if the file ends with seq 7, the next
    // event gets 8.
    nextSeq_ = std::max(nextSeq_, seq + 1);
  }
  bool rewrite = unreadable > 0;
  if (unreadable > 0) {
    Debug::LogError("Skipped " + std::to_string(unreadable) + " unreadable queued events in " + file_.string());
  }
  if (queue_.size() > options_.capacity) {
    const std::size_t dropped = queue_.size() - options_.capacity;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(dropped));
    Debug::LogError("Dropped the " + std::to_string(dropped) + " oldest queued events of " +
                    std::string(ServiceName(options_.service)) + ": the queue holds at most " +
                    std::to_string(options_.capacity));
    rewrite = true;
  }
  if (rewrite) Rewrite();
}

bool QueuedClient::AppendLine(const std::string& line) {
  std::error_code ec;
  std::filesystem::create_directories(options_.folder, ec);
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  out << line << '\n';
  // Flushing before the stream is tested brings out write errors that buffering would still hide.
  out.flush();
  return static_cast<bool>(out);
}

// Replaces the file with the queue in memory, since appending cannot remove lines. Once the worker
// runs, the caller must hold the mutex.
void QueuedClient::Rewrite() {
  std::string text;
  for (const Entry& entry : queue_) {
    text += entry.line;
    text += '\n';
  }
  std::string error;
  if (!AtomicFile::Write(file_, text, &error)) {
    Debug::LogError("Cannot rewrite the statistics queue: " + error);
  }
}

void QueuedClient::Record(const Event& event) {
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(Device::Now().time_since_epoch()).count();
  {
    std::lock_guard lock(mutex_);
    // Numbers are given out under the lock, so queue order, file order and seq order agree.
    const std::uint64_t seq = nextSeq_++;
    nlohmann::ordered_json entry{{"seq", seq},
                                 {"service", ServiceName(options_.service)},
                                 {"time", millis},
                                 {"name", event.name},
                                 {"parameters", event.parameters}};
    if (event.value) entry["value"] = *event.value;
    queue_.push_back({seq, entry.dump()});

    if (queue_.size() > options_.capacity) {
      queue_.pop_front();
      Debug::LogError("Dropped the oldest queued event of " + std::string(ServiceName(options_.service)) +
                      ": the queue holds at most " + std::to_string(options_.capacity));
      // The rewrite already includes the new event, so it is not appended as well.
      Rewrite();
    } else if (!AppendLine(queue_.back().line)) {
      // Logged once per run of failures; the event stays in memory and can still be sent.
      if (!appendFailing_) Debug::LogError("Cannot append to the statistics queue " + file_.string());
      appendFailing_ = true;
    } else {
      appendFailing_ = false;
    }
    // Only an idle sender gets a new time. Later events do not push a planned send back, nor do
    // they cut short the wait after a failure.
    if (nextAttempt_ == Clock::time_point::max()) nextAttempt_ = Clock::now() + options_.sendDelay;
  }
  WakeSender();
}

void QueuedClient::SetCollector(std::string url) {
  {
    std::lock_guard lock(mutex_);
    collector_ = std::move(url);
    // The waits built up against the previous address do not apply to the new one.
    backoff_ = options_.retryDelay;
    if (!queue_.empty()) nextAttempt_ = Clock::now();
  }
  WakeSender();
}

std::size_t QueuedClient::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void QueuedClient::WakeSender() {
#if defined(__EMSCRIPTEN__)
  SchedulePageSend();
#else
  wake_.notify_all();
#endif
}

std::string QueuedClient::NextBatchLocked(std::uint64_t* lastSent) const {
  // Needs a non-empty queue, as the last entry is read below. A batchSize of 0 counts as 1, so
  // sending still advances; 250 events at 100 per batch go out as 100, 100 and 50.
  const std::size_t count = std::min(queue_.size(), std::max<std::size_t>(options_.batchSize, 1));
  std::string body = "[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) body += ',';
    body += queue_[i].line;
  }
  body += ']';
  *lastSent = queue_[count - 1].seq;
  return body;
}

bool QueuedClient::TakeAnswerLocked(long status, const std::string& error, std::uint64_t lastSent) {
  // Redirects count as refusals too: a 302 keeps the batch queued.
  if (status < 200 || status >= 300) {
    if (!failing_) {
      const std::string why = status == 0 ? error : "HTTP " + std::to_string(status);
      Debug::LogError("The statistics collector did not take the " + std::string(ServiceName(options_.service)) +
                      " events (kept for later): " + why);
    }
    failing_ = true;
    return false;
  }
  failing_ = false;
  // Events dropped for room while the batch travelled are gone already; remove only what was sent.
  while (!queue_.empty() && queue_.front().seq <= lastSent) queue_.pop_front();
  // Shortens the file as well, so that a restart does not send the accepted events again.
  Rewrite();
  return true;
}

bool QueuedClient::Flush(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // Each call takes a ticket and waits until an attempt that began after it has ended; calls made
  // before the same attempt share it.
  const std::uint64_t ticket = ++flushRequested_;
  wake_.notify_all();
  const bool finished = attemptDone_.wait_for(lock, timeout, [&] { return flushDone_ >= ticket; });
  return finished && lastAttemptEmptied_;
}

#if !defined(__EMSCRIPTEN__)
void QueuedClient::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    const bool flushing = flushRequested_ > flushDone_;
    const bool due = !queue_.empty() && !collector_.empty() && Clock::now() >= nextAttempt_;
    if (!flushing && !due) {
      // With nothing to send, nowhere to send it or no time planned, only a notification can
      // change matters, so no deadline is set.
      if (queue_.empty() || collector_.empty() || nextAttempt_ == Clock::time_point::max()) {
        wake_.wait(lock);
      } else {
        wake_.wait_until(lock, nextAttempt_);
      }
      continue;
    }

    // Read before sending because the lock is released during transfers: a flush requested
    // meanwhile gets a higher ticket and another attempt.
    const std::uint64_t ticket = flushRequested_;
    const bool emptied = SendQueued(lock);
    if (emptied) {
      backoff_ = options_.retryDelay;
      nextAttempt_ = Clock::time_point::max();
    } else {
      nextAttempt_ = Clock::now() + backoff_;
      // With the default options the waits run 5, 10, 20, 40, 80 and 160 seconds, then stay at
      // 300.
      backoff_ = std::min(backoff_ * 2, options_.maxRetryDelay);
    }
    flushDone_ = std::max(flushDone_, ticket);
    lastAttemptEmptied_ = emptied;
    attemptDone_.notify_all();
  }
  // Nobody waits for an attempt that will not come.
  flushDone_ = flushRequested_;
  lastAttemptEmptied_ = queue_.empty();
  attemptDone_.notify_all();
}

// Enters and returns with the lock held. The address and body are copies, so Record and
// SetCollector can proceed during the transfer.
bool QueuedClient::SendQueued(std::unique_lock<std::mutex>& lock) {
  while (!queue_.empty()) {
    if (collector_.empty() || stop_ || !Device::internetReachable()) return false;
    const std::string url = collector_;
    std::uint64_t lastSent = 0;
    std::string body = NextBatchLocked(&lastSent);

    lock.unlock();
    std::string error;
    const long status = PostJson(url, body, stopping_, &error);
    lock.lock();

    if (!TakeAnswerLocked(status, error, lastSent)) return false;
  }
  return true;
}

#endif

}  // namespace engine::statistics
