#include "platform/web/Web.h"

#include <memory>
#include <string_view>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/serialization/AtomicFile.h"
#include "platform/web/WebAddress.h"

namespace engine {

Web* Web::Current() {
  Engine* current = Engine::TryCurrent();
  return current ? current->GetSystem<Web>() : nullptr;
}

std::shared_ptr<WebRequest> Web::Get(std::string url, WebOptions options) {
  auto request = std::make_shared<WebRequest>(std::move(url), WebRequest::Method::Get);
  return Submit(std::move(request), {}, {}, std::move(options));
}

std::shared_ptr<WebRequest> Web::Post(std::string url, std::string body, std::string contentType,
                                      WebOptions options) {
  auto request = std::make_shared<WebRequest>(std::move(url), WebRequest::Method::Post);
  return Submit(std::move(request), std::move(body), std::move(contentType), std::move(options));
}

std::shared_ptr<WebRequest> Web::Download(std::string url, std::filesystem::path path, WebOptions options) {
  auto request = std::make_shared<WebRequest>(std::move(url), WebRequest::Method::Get, std::move(path));
  return Submit(std::move(request), {}, {}, std::move(options));
}

std::shared_ptr<WebRequest> Web::Submit(std::shared_ptr<WebRequest> request, std::string body,
                                        std::string contentType, WebOptions options) {
  request->onDone_ = std::move(options.onDone);
  options.onDone = nullptr;
  const bool allowed = IsWebAddress(request->url());
  // Asked without the lock: a responder may read anything of the game's.
  std::optional<WebAnswer> answer = allowed && responder_ ? responder_(*request) : std::nullopt;
  if (!allowed || answer) {
    std::lock_guard lock(mutex_);
    if (!allowed) {
      Debug::LogError("Refused web address (only http:// and https:// are fetched): " + request->url());
      // Delivered in the next frame like any other outcome, so callers see one path.
      finished_.push_back({request, 0, {}, "refused address: only http:// and https:// are fetched"});
    } else {
      finished_.push_back(Answered(request, std::move(*answer)));
    }
    return request;
  }
  Start({request, std::move(body), std::move(contentType), std::move(options)});
  return request;
}

Web::Outcome Web::Answered(std::shared_ptr<WebRequest> request, WebAnswer answer) {
  Outcome outcome{std::move(request), answer.statusCode, std::move(answer.body), std::move(answer.error)};
  const std::filesystem::path& target = outcome.request->downloadPath();
  if (target.empty() || !outcome.error.empty()) return outcome;
  // The same rules as a real download: only a whole 2xx answer replaces the file.
  if (outcome.statusCode < 200 || outcome.statusCode >= 300) {
    outcome.error = "HTTP " + std::to_string(outcome.statusCode) + ": the answer was not saved";
  } else if (std::string error; !AtomicFile::Write(target, std::string_view(outcome.body), &error)) {
    outcome.error = error;
  }
  outcome.body.clear();
  return outcome;
}

void Web::Frame() {
  PollTransfers();
  std::vector<Outcome> delivered;
  {
    std::lock_guard lock(mutex_);
    delivered.swap(finished_);
  }
  // Callbacks may make new requests or dispose others; the lock is not held while they run.
  for (Outcome& outcome : delivered) {
    outcome.request->Deliver(outcome.statusCode, std::move(outcome.body), std::move(outcome.error));
  }
}

std::size_t Web::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size() + running_ + finished_.size();
}

}  // namespace engine
