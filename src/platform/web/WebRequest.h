#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <utility>

namespace engine {

/// One web transfer as its caller sees it, made by Web::Get, Web::Post or Web::Download and
/// kept by the caller as a shared pointer. Everything but progress() changes only on the main
/// thread, in the frame that delivers the answer, so game code reads it without locks.
///
/// error() is empty unless the transfer failed at the network level (no connection, refused,
/// time-out, aborted, a refused address). An answer with any HTTP status is not an error: the
/// status is in statusCode() and the body in text(), for the caller to judge. The one exception
/// is a download to a file, where an answer other than 2xx is not saved (the file would hold an
/// error page) and is reported as an error.
class WebRequest {
 public:
  enum class Method { Get, Post };

  /// Made by Web; a caller never makes one itself.
  WebRequest(std::string url, Method method, std::filesystem::path downloadPath = {});
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  Method method() const { return method_; }
  /// The file a download goes to; empty for a transfer into memory.
  const std::filesystem::path& downloadPath() const { return downloadPath_; }
  /// Its place among the requests made through its Web system, counted from 0.
  std::uint64_t order() const { return order_; }

  /// True from the frame that delivered the answer or the failure, or from Dispose on.
  bool isDone() const { return done_; }
  /// Share of the answer received, 0..1; 1 once the transfer is over, however it ended. Safe
  /// from any thread.
  float progress() const { return progress_.load(); }
  const std::string& error() const { return error_; }
  /// The HTTP status of the answer; 0 when no answer came.
  long statusCode() const { return statusCode_; }
  /// The answer's body (empty for a download to a file).
  const std::string& text() const { return body_; }
  /// Moves the body out (main thread), so a large answer is handed on without a copy; text()
  /// is empty afterwards.
  std::string TakeText() { return std::move(body_); }
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
  }

  /// Aborts the transfer (main thread only). The request is done at once with the error
  /// "aborted", its onDone never runs, and a download leaves the target file as it was.
  void Dispose();
  bool isDisposed() const { return disposed_; }

 private:
  friend class Web;

  /// Read by the worker's transfer callbacks.
  bool abortRequested() const { return abort_.load(); }
  void SetProgress(float progress) { progress_.store(progress); }
  /// Main thread, from Web::Frame: takes the outcome and runs onDone once.
  void Deliver(long statusCode, std::string body, std::string error);

  const std::string url_;
  const Method method_;
  const std::filesystem::path downloadPath_;
  std::uint64_t order_ = 0;
  std::function<void(WebRequest&)> onDone_;
  bool done_ = false;
  bool disposed_ = false;
  long statusCode_ = 0;
  std::string body_;
  std::string error_;
  std::atomic<bool> abort_{false};
  std::atomic<float> progress_{0.0f};
};

}  // namespace engine
