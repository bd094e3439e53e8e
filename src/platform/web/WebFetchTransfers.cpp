#include "platform/web/Web.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Transfers of the browser page: the browser's fetch, whose callbacks run on the main thread
// (the page has no worker threads). The rules are the desktop's: the same time-out, the same
// two schemes (the browser follows redirects only within them), the same size cap and the same
// atomic save of a download.

namespace engine {

struct Web::Fetching {
  Web* web = nullptr;
  Job job;
  emscripten_fetch_t* fetch = nullptr;
  double startedMs = 0.0;
  /// Set while the page closes the transfer itself; the handler then leaves the closing to it.
  bool closing = false;
  /// Header names and values, and the fetch's null-ended list pointing into them.
  std::vector<std::string> headerText;
  std::vector<const char*> headers;
};

namespace {

constexpr const char* kAborted = "aborted";

/// "Name: value" lines, and the content type of a POST, as names and values.
std::vector<std::string> HeaderPairs(const std::vector<std::string>& lines, const std::string& contentType) {
  std::vector<std::string> pairs;
  for (const std::string& line : lines) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::size_t valueStart = colon + 1;
    while (valueStart < line.size() && line[valueStart] == ' ') ++valueStart;
    pairs.push_back(line.substr(0, colon));
    pairs.push_back(line.substr(valueStart));
  }
  if (!contentType.empty()) {
    pairs.emplace_back("Content-Type");
    pairs.push_back(contentType);
  }
  return pairs;
}

std::string FailureText(const emscripten_fetch_t& fetch, double elapsedMs, float timeout) {
  // The browser tells a time-out from a lost connection only by the time it took.
  if (timeout > 0.0f && elapsedMs + 1.0 >= static_cast<double>(timeout) * 1000.0) {
    return "timed out after " + std::to_string(static_cast<int>(timeout * 1000.0f)) + " ms";
  }
  return fetch.statusText[0] ? std::string("network error: ") + fetch.statusText : "network error";
}

}  // namespace

Web::Web() = default;

Web::~Web() {
  // Closing a running fetch calls its handler at once; the handler sees stopping_ and leaves
  // the list alone while it is cleared.
  stopping_ = true;
  for (auto& fetching : fetching_) {
    if (!fetching->fetch) continue;
    fetching->closing = true;
    emscripten_fetch_close(std::exchange(fetching->fetch, nullptr));
  }
  fetching_.clear();
}

void Web::Start(Job job) {
  auto owned = std::make_unique<Fetching>();
  Fetching& f = *owned;
  f.web = this;
  f.job = std::move(job);
  const bool post = f.job.request->method() == WebRequest::Method::Post;
  f.headerText = HeaderPairs(f.job.options.headers, post ? f.job.contentType : std::string());
  for (const std::string& item : f.headerText) f.headers.push_back(item.c_str());
  f.headers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, post ? "POST" : "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.userData = &f;
  attr.requestHeaders = f.headers.data();
  if (f.job.options.timeout > 0.0f) {
    attr.timeoutMSecs = std::max(1u, static_cast<unsigned>(f.job.options.timeout * 1000.0f));
  }
  if (post) {
    attr.requestData = f.job.body.data();
    attr.requestDataSize = f.job.body.size();
  }
  attr.onsuccess = [](emscripten_fetch_t* fetch) { static_cast<Fetching*>(fetch->userData)->web->Finish(fetch); };
  attr.onerror = attr.onsuccess;
  attr.onprogress = [](emscripten_fetch_t* fetch) {
    auto& state = *static_cast<Fetching*>(fetch->userData);
    if (fetch->totalBytes == 0) return;
    // A full bar is kept for the transfer being over, as on the desktop.
    constexpr float kLastBeforeDone = 0.99f;
    const float share = static_cast<float>(fetch->dataOffset + fetch->numBytes) / static_cast<float>(fetch->totalBytes);
    state.job.request->SetProgress(kLastBeforeDone * std::min(1.0f, share));
  };

  f.startedMs = emscripten_get_now();
  {
    std::lock_guard lock(mutex_);
    ++running_;
  }
  fetching_.push_back(std::move(owned));
  f.fetch = emscripten_fetch(&attr, f.job.request->url().c_str());
}

void Web::Finish(emscripten_fetch_t* fetch) {
  if (stopping_) return;
  auto& state = *static_cast<Fetching*>(fetch->userData);
  state.fetch = nullptr;
  WebAnswer answer;
  const auto size = static_cast<std::size_t>(fetch->numBytes);
  if (state.job.request->abortRequested()) {
    answer.error = kAborted;
  } else if (fetch->status == 0) {
    answer.error = FailureText(*fetch, emscripten_get_now() - state.startedMs, state.job.options.timeout);
  } else if (size > state.job.options.maxBytes) {
    answer.error = "answer larger than " + std::to_string(state.job.options.maxBytes) + " bytes";
  } else {
    // Any HTTP status is an answer, for the caller to judge; a download keeps only a 2xx one.
    answer.statusCode = fetch->status;
    if (fetch->data && size > 0) answer.body.assign(fetch->data, size);
  }
  if (!state.closing) emscripten_fetch_close(fetch);
  Outcome outcome = Answered(state.job.request, std::move(answer));
  {
    std::lock_guard lock(mutex_);
    --running_;
    finished_.push_back(std::move(outcome));
  }
  state.job.request->SetProgress(1.0f);
  std::erase_if(fetching_, [&](const std::unique_ptr<Fetching>& f) { return f.get() == &state; });
}

void Web::PollTransfers() {
  std::vector<Fetching*> aborted;
  for (const auto& fetching : fetching_) {
    if (fetching->fetch && fetching->job.request->abortRequested()) aborted.push_back(fetching.get());
  }
  for (Fetching* fetching : aborted) {
    // Closing calls the handler, which delivers "aborted" and forgets the transfer.
    fetching->closing = true;
    emscripten_fetch_close(fetching->fetch);
  }
}

}  // namespace engine
