// The browser page's statistics sender: the page has no threads, so a browser timer takes the
// worker's place and a batch goes out through the browser's fetch, answering on the main thread.
#include "platform/statistics/QueuedClient.h"

#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/device/Device.h"

namespace engine::statistics {
namespace {

// The worker's limit for a whole transfer.
constexpr unsigned kTransferTimeoutMillis = 20000;

struct Sending {
  QueuedClient* client;
  std::string body;
  std::uint64_t lastSent;
};

}  // namespace

void QueuedClient::SchedulePageSend() {
  std::lock_guard lock(mutex_);
  if (stop_ || pageTimer_ || pageFetch_ || queue_.empty() || collector_.empty()) return;
  if (nextAttempt_ == Clock::time_point::max()) return;
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextAttempt_ - Clock::now());
  pageTimer_ = emscripten_set_timeout(
      [](void* self) {
        auto* client = static_cast<QueuedClient*>(self);
        client->pageTimer_ = 0;
        client->SendPageBatch();
      },
      static_cast<double>(std::max<long long>(0, wait.count())), this);
}

void QueuedClient::SendPageBatch() {
  std::unique_lock lock(mutex_);
  if (stop_ || queue_.empty() || collector_.empty()) return;
  if (!Device::internetReachable()) {
    nextAttempt_ = Clock::now() + backoff_;
    lock.unlock();
    SchedulePageSend();
    return;
  }
  auto* sending = new Sending{this, {}, 0};
  sending->body = NextBatchLocked(&sending->lastSent);
  const std::string url = collector_;

  static const char* const kHeaders[] = {"Content-Type", "application/json", nullptr};
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "POST");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.requestHeaders = kHeaders;
  attr.requestData = sending->body.data();
  attr.requestDataSize = sending->body.size();
  attr.timeoutMSecs = kTransferTimeoutMillis;
  attr.userData = sending;
  attr.onsuccess = [](emscripten_fetch_t* fetch) {
    auto* sent = static_cast<Sending*>(fetch->userData);
    const long status = fetch->status;
    const std::string error = status == 0 ? "network error" : "";
    // While the client closes the transfer itself, the closing is left to it.
    if (!sent->client->stopping_) emscripten_fetch_close(fetch);
    sent->client->PageBatchAnswered(status, error, sent->lastSent);
    delete sent;
  };
  attr.onerror = attr.onsuccess;
  lock.unlock();
  pageFetch_ = emscripten_fetch(&attr, url.c_str());
}

void QueuedClient::PageBatchAnswered(long status, const std::string& error, std::uint64_t lastSent) {
  {
    std::lock_guard lock(mutex_);
    pageFetch_ = nullptr;
    if (stop_) return;
    if (TakeAnswerLocked(status, error, lastSent)) {
      backoff_ = options_.retryDelay;
      nextAttempt_ = queue_.empty() ? Clock::time_point::max() : Clock::now();
    } else {
      nextAttempt_ = Clock::now() + backoff_;
      backoff_ = std::min(backoff_ * 2, options_.maxRetryDelay);
    }
  }
  SchedulePageSend();
}

void QueuedClient::StopPageSender() {
  if (pageTimer_) emscripten_clear_timeout(pageTimer_);
  pageTimer_ = 0;
  // Closing a running fetch calls its handler at once, which sees stop_ and leaves the client.
  if (pageFetch_) emscripten_fetch_close(static_cast<emscripten_fetch_t*>(std::exchange(pageFetch_, nullptr)));
}

}  // namespace engine::statistics
