/*
 * Funnels GET, POST and download calls through one submit step and hands their outcomes back once
 * per frame. A refused address or a responder's answer goes straight into the finished list, while
 * other requests go to the transfer code, which adds to the same list later. The frame step
 * empties that list and delivers what is due. The mutex guards the list, because workers may be
 * adding to it meanwhile.
 */
#include "platform/web/Web.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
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
  // The callback moves into the request, so the job handed to a transfer carries none; the
  // explicit null below is needed because a moved-from std::function has an unspecified value.
  request->onDone_ = std::move(options.onDone);
  // Numbered before the address check and the responder, so refused requests use up a number too.
  request->order_ = requestsMade_++;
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
  return Outcome{.request = std::move(request),
                 .statusCode = answer.statusCode,
                 .body = std::move(answer.body),
                 .error = std::move(answer.error),
                 .answered = true,
                 .dueFrame = answer.deliverOnFrame,
                 .place = answer.place};
}

// Leaves memory answers and existing errors alone. For a download, a 404 becomes the error "HTTP
// 404: the answer was not saved", and the body is dropped whether or not the write succeeded.
void Web::SaveAnswered(Outcome& outcome) {
  const std::filesystem::path& target = outcome.request->downloadPath();
  if (target.empty() || !outcome.error.empty()) return;
  // The same rules as a real download: only a whole 2xx answer replaces the file.
  if (outcome.statusCode < 200 || outcome.statusCode >= 300) {
    outcome.error = "HTTP " + std::to_string(outcome.statusCode) + ": the answer was not saved";
  } else if (std::string error; !AtomicFile::Write(target, std::string_view(outcome.body), &error)) {
    outcome.error = error;
  }
  outcome.body.clear();
}

void Web::Frame() {
  // Must precede the lock: in the browser, closing an aborted transfer runs Finish, which takes
  // the same non-recursive mutex.
  PollTransfers();
  std::vector<Outcome> delivered;
  {
    std::lock_guard lock(mutex_);
    delivered.swap(finished_);
    // An answer held for a later frame waits in the list.
    const long frame = Time::frameCount();
    // At frame 10, outcomes due at 0, 12 and 10 split into 0 and 10 to deliver now and 12 to put
    // back.
    auto held = std::stable_partition(delivered.begin(), delivered.end(),
                                      [frame](const Outcome& o) { return o.dueFrame <= frame; });
    std::move(held, delivered.end(), std::back_inserter(finished_));
    delivered.erase(held, delivered.end());
  }
  // Network outcomes have place 0, so they go ahead of higher places; stability keeps equal places
  // in finishing order.
  std::stable_sort(delivered.begin(), delivered.end(),
                   [](const Outcome& a, const Outcome& b) { return a.place < b.place; });
  // Callbacks may make new requests or dispose others; the lock is not held while they run.
  for (Outcome& outcome : delivered) {
    // Saving comes first so that the listener and the request both see a failed write as the
    // error.
    if (outcome.answered) SaveAnswered(outcome);
    WebRequest& request = *outcome.request;
    if (deliveryListener_ && !request.isDisposed() && !request.isDone()) {
      // The listener gets copies, since Deliver takes the strings by move afterwards.
      deliveryListener_(request, WebAnswer{.statusCode = outcome.statusCode, .body = outcome.body, .error = outcome.error});
    }
    request.Deliver(outcome.statusCode, std::move(outcome.body), std::move(outcome.error));
  }
}

std::size_t Web::pending() const {
  std::lock_guard lock(mutex_);
  // Outcomes that Frame has already taken out for delivery are not counted, even while their
  // callbacks run.
  return jobs_.size() + running_ + finished_.size();
}

}  // namespace engine
