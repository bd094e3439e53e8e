/*
 * Stands in for a social network without any network traffic: calls are recorded in calls_, and
 * those with a callback also queue their completion in held_. Nothing completes until Deliver runs
 * the queue in call order. The outcomes come from fields set beforehand, such as loginGrants and
 * graphAnswers.
 */
#include "platform/social/RecordingSocialSdk.h"

#include <utility>

namespace engine {

void RecordingSocialSdk::Init(const std::string& appId, Done onDone) {
  calls_.push_back({.kind = CallKind::Init, .text = appId});
  held_.push_back([this, onDone = std::move(onDone)] {
    initialized_ = true;
    if (onDone) onDone();
  });
}

void RecordingSocialSdk::ActivateApp() { calls_.push_back({.kind = CallKind::ActivateApp}); }

void RecordingSocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, Done onDone) {
  calls_.push_back({.kind = CallKind::LogIn, .permissions = permissions});
  held_.push_back([this, onDone = std::move(onDone)] {
    // loginGrants is read at delivery, so it can still be changed after the login call; graph,
    // request and download outcomes are fixed when the call is made.
    loggedIn_ = loginGrants;
    if (onDone) onDone();
  });
}

void RecordingSocialSdk::LogOut() {
  calls_.push_back({.kind = CallKind::LogOut});
  // Takes effect at once, without waiting for Deliver.
  loggedIn_ = false;
}

void RecordingSocialSdk::SetShareDialogMode(ShareDialogMode mode) {
  calls_.push_back({.kind = CallKind::ShareDialogMode, .mode = mode});
}

void RecordingSocialSdk::GraphRequest(const std::string& path, GraphMethod method, Answer onDone) {
  calls_.push_back({.kind = CallKind::Graph, .text = path, .method = method});
  // The path must match a key exactly; an unprepared path is answered with an error naming it.
  const auto found = graphAnswers.find(path);
  SocialResult result = found != graphAnswers.end() ? found->second : SocialResult{.error = "no answer for " + path};
  held_.push_back([result = std::move(result), onDone = std::move(onDone)] {
    if (onDone) onDone(result);
  });
}

void RecordingSocialSdk::AppRequest(const AppRequestDef& request, Answer onDone) {
  calls_.push_back({.kind = CallKind::AppRequest, .request = request});
  held_.push_back([result = appRequestAnswer, onDone = std::move(onDone)] {
    if (onDone) onDone(result);
  });
}

void RecordingSocialSdk::LogAppEvent(const std::string& name, double valueToSum, const nlohmann::json& parameters) {
  calls_.push_back({.kind = CallKind::AppEvent, .text = name, .valueToSum = valueToSum, .parameters = parameters});
}

void RecordingSocialSdk::DownloadPicture(const std::string& url, const std::string& file,
                                         std::function<void(const std::string& error)> onDone) {
  calls_.push_back({.kind = CallKind::Download, .text = url, .file = file});
  std::string error;
  // An empty address fails before downloadErrors is consulted. An error left empty means success,
  // though no file is written.
  if (url.empty()) {
    error = "no address";
  } else if (const auto found = downloadErrors.find(url); found != downloadErrors.end()) {
    error = found->second;
  }
  held_.push_back([error = std::move(error), onDone = std::move(onDone)] {
    if (onDone) onDone(error);
  });
}

void RecordingSocialSdk::Deliver() {
  while (!held_.empty()) {
    // Taken off the queue before it runs, because the callback may make new calls that append to
    // held_. Those are delivered in this same loop.
    auto next = std::move(held_.front());
    held_.pop_front();
    next();
  }
}

std::vector<RecordingSocialSdk::Call> RecordingSocialSdk::CallsOf(CallKind kind) const {
  // Returns copies in call order, so the list is unaffected by later calls.
  std::vector<Call> out;
  for (const Call& call : calls_) {
    if (call.kind == kind) out.push_back(call);
  }
  return out;
}

}  // namespace engine
