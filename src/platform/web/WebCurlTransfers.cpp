#include "platform/web/Web.h"

#include "platform/serialization/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#include <curl/curl.h>

// Transfers of the desktop and the headless driver: libcurl on a small pool of worker threads.

namespace engine {
namespace {

// How long a worker sleeps in the transfer's poll before it looks at the abort flags again;
// curl's own progress callback may be a second apart while a server stalls.
constexpr int kPollMillis = 20;
constexpr long kMaxRedirects = 10;
constexpr const char* kSchemes = "http,https";
constexpr const char* kAborted = "aborted";

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

/// Where the answer of one transfer goes, shared with curl's callbacks on the worker.
struct Sink {
  std::function<bool()> aborted;
  std::function<void(float)> progress;
  std::string body;
  int fd = -1;
  std::size_t received = 0;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  std::string writeError;
};

std::size_t WriteAnswer(char* data, std::size_t size, std::size_t count, void* user) {
  auto& sink = *static_cast<Sink*>(user);
  const std::size_t n = size * count;
  if (sink.aborted()) return CURL_WRITEFUNC_ERROR;
  if (n > sink.maxBytes - sink.received) {
    sink.tooLarge = true;
    return CURL_WRITEFUNC_ERROR;
  }
  if (sink.fd >= 0) {
    std::size_t written = 0;
    while (written < n) {
      const ssize_t w = ::write(sink.fd, data + written, n - written);
      if (w < 0) {
        if (errno == EINTR) continue;
        sink.writeError = std::strerror(errno);
        return CURL_WRITEFUNC_ERROR;
      }
      written += static_cast<std::size_t>(w);
    }
  } else {
    sink.body.append(data, n);
  }
  sink.received += n;
  return n;
}

int ReportProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
  auto& sink = *static_cast<Sink*>(user);
  if (sink.aborted()) return 1;
  // A full bar is kept for the transfer being over (a download is then saved as well), so the
  // bytes alone never reach it.
  constexpr float kLastBeforeDone = 0.99f;
  if (downloadTotal > 0) {
    sink.progress(kLastBeforeDone *
                  std::min(1.0f, static_cast<float>(downloaded) / static_cast<float>(downloadTotal)));
  }
  return 0;
}

}  // namespace

Web::Web() { InitCurlOnce(); }

Web::~Web() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& worker : workers_) worker.join();
}

void Web::Start(Job job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  if (idleWorkers_ < jobs_.size() && workers_.size() < kWorkers) {
    workers_.emplace_back([this] { RunWorker(); });
  }
  wake_.notify_one();
}

// The workers see every abort flag themselves.
void Web::PollTransfers() {}

void Web::RunWorker() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idleWorkers_;
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    --idleWorkers_;
    if (stop_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    ++running_;
    lock.unlock();
    Outcome outcome = job.request->abortRequested() ? Outcome{job.request, 0, {}, kAborted} : Perform(job);
    lock.lock();
    --running_;
    // The request goes back to the main thread with the outcome, so that it (and its callback's
    // captures) is never freed on a worker.
    finished_.push_back(std::move(outcome));
    // Set only once the outcome is listed, so a full bar means the next frame delivers it.
    job.request->SetProgress(1.0f);
    job.request.reset();
  }
}

Web::Outcome Web::Perform(Job& job) const {
  Outcome outcome{job.request};
  WebRequest& request = *job.request;
  const std::filesystem::path& target = request.downloadPath();

  Sink sink;
  sink.progress = [&request](float progress) { request.SetProgress(progress); };
  sink.aborted = [&request, this] { return request.abortRequested() || stopping_.load(); };
  sink.maxBytes = job.options.maxBytes;

  std::filesystem::path temporary;
  if (!target.empty()) {
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Beside the target, so that the final rename stays on one file system.
    temporary = AtomicFile::TemporaryBeside(target);
    sink.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (sink.fd < 0) {
      outcome.error = "cannot create " + temporary.string() + ": " + std::strerror(errno);
      return outcome;
    }
  }

  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  std::unique_ptr<curl_slist, HeaderListDeleter> headers;
  char reason[CURL_ERROR_SIZE] = {};
  CURLcode result = CURLE_FAILED_INIT;
  if (easy && multi) {
    CURL* curl = easy.get();
    curl_easy_setopt(curl, CURLOPT_URL, request.url().c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kSchemes);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kSchemes);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
    if (job.options.timeout > 0.0f) {
      curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(job.options.timeout * 1000.0f)));
    }
    curl_slist* list = nullptr;
    for (const std::string& header : job.options.headers) list = curl_slist_append(list, header.c_str());
    if (request.method() == WebRequest::Method::Post) {
      if (!job.contentType.empty()) list = curl_slist_append(list, ("Content-Type: " + job.contentType).c_str());
      // Without this curl waits for a "100 Continue" that small servers never send.
      list = curl_slist_append(list, "Expect:");
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    }
    headers.reset(list);
    if (list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);

    // The multi interface with a short poll lets an abort end a stalled transfer within a poll,
    // where curl_easy_perform would sit in its own wait for up to a second.
    curl_multi_add_handle(multi.get(), curl);
    int running = 1;
    while (!sink.aborted()) {
      CURLMcode code = curl_multi_perform(multi.get(), &running);
      if (code == CURLM_OK && running) code = curl_multi_poll(multi.get(), nullptr, 0, kPollMillis, nullptr);
      if (code != CURLM_OK) {
        std::snprintf(reason, sizeof(reason), "%s", curl_multi_strerror(code));
        break;
      }
      if (running) continue;
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg == CURLMSG_DONE) result = message->data.result;
      }
      break;
    }
    curl_multi_remove_handle(multi.get(), curl);
    if (result == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.statusCode);
  }

  if (sink.aborted()) {
    outcome.error = kAborted;
  } else if (sink.tooLarge) {
    outcome.error = "answer larger than " + std::to_string(sink.maxBytes) + " bytes";
  } else if (!sink.writeError.empty()) {
    outcome.error = "cannot write " + temporary.string() + ": " + sink.writeError;
  } else if (result != CURLE_OK) {
    outcome.error = reason[0] ? reason : curl_easy_strerror(result);
  }
  if (outcome.error.empty()) outcome.body = std::move(sink.body);

  if (sink.fd >= 0) {
    if (outcome.error.empty() && (outcome.statusCode < 200 || outcome.statusCode >= 300)) {
      outcome.error = "HTTP " + std::to_string(outcome.statusCode) + ": the answer was not saved";
    }
    if (outcome.error.empty() && ::fsync(sink.fd) != 0) {
      outcome.error = "cannot flush " + temporary.string() + ": " + std::strerror(errno);
    }
    if (::close(sink.fd) != 0 && outcome.error.empty()) {
      outcome.error = "cannot close " + temporary.string() + ": " + std::strerror(errno);
    }
    if (outcome.error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
      outcome.error = "cannot replace " + target.string() + ": " + std::strerror(errno);
    }
    if (!outcome.error.empty()) {
      std::error_code ec;
      std::filesystem::remove(temporary, ec);
    }
  }
  return outcome;
}

}  // namespace engine
