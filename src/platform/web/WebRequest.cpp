/*
 * Brings a transfer to its end once, through Deliver with an outcome or Dispose with an abort.
 * Whichever comes second finds done_ set and leaves the outcome alone.
 */
#include "platform/web/WebRequest.h"

#include <utility>

namespace engine {

WebRequest::WebRequest(std::string url, Method method, std::filesystem::path downloadPath)
    : url_(std::move(url)), method_(method), downloadPath_(std::move(downloadPath)) {}

void WebRequest::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  abort_.store(true);
  // The callback may hold the request itself; letting it go breaks that cycle.
  onDone_ = nullptr;
  if (!done_) {
    done_ = true;
    error_ = "aborted";
  }
}

void WebRequest::Deliver(long statusCode, std::string body, std::string error) {
  if (disposed_ || done_) return;
  statusCode_ = statusCode;
  body_ = std::move(body);
  error_ = std::move(error);
  progress_.store(1.0f);
  done_ = true;
  // Moved out before the call, so a callback that calls Dispose does not destroy itself while
  // running.
  auto onDone = std::move(onDone_);
  onDone_ = nullptr;
  if (onDone) onDone(*this);
}

}  // namespace engine
