#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/social/SocialSdk.h"

namespace engine {

/// Implements: a social network that sends nothing.
/// - Records every call in order (calls()).
/// - Answers as set beforehand: whether a login dialog grants a login, the answer of each graph
///   path, the app-request dialog's answer, which picture downloads fail.
/// - Holds every callback until Deliver, as the real network answers later, never inside the
///   call.
class RecordingSocialSdk : public SocialSdk {
 public:
  enum class CallKind { Init, ActivateApp, LogIn, LogOut, ShareDialogMode, Graph, AppRequest, AppEvent, Download };

  struct Call {
    CallKind kind = CallKind::Init;
    /// Graph path, app id, event name or picture address.
    std::string text;
    GraphMethod method = GraphMethod::Get;
    std::vector<std::string> permissions;
    AppRequestDef request;
    double valueToSum = 0.0;
    nlohmann::json parameters;
    /// The target file of a download.
    std::string file;
    ShareDialogMode mode = ShareDialogMode::Automatic;
  };

  // How the network answers.
  /// A login dialog ends with the player logged in.
  bool loginGrants = true;
  /// Answers by graph path as asked; a path without one fails with "no answer for <path>".
  std::map<std::string, SocialResult> graphAnswers;
  SocialResult appRequestAnswer;
  /// Addresses whose download fails with the given reason; the empty address always fails.
  std::map<std::string, std::string> downloadErrors;

  /// A login held from before (or its end, as when it expires).
  void SetLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }

  void Init(const std::string& appId, Done onDone) override;
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override;
  bool IsLoggedIn() const override { return loggedIn_; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, Done onDone) override;
  void LogOut() override;
  void SetShareDialogMode(ShareDialogMode mode) override;
  void GraphRequest(const std::string& path, GraphMethod method, Answer onDone) override;
  void AppRequest(const AppRequestDef& request, Answer onDone) override;
  void LogAppEvent(const std::string& name, double valueToSum, const nlohmann::json& parameters) override;
  void DownloadPicture(const std::string& url, const std::string& file,
                       std::function<void(const std::string& error)> onDone) override;

  /// Runs the held callbacks in the order of their calls, also those that calls made meanwhile
  /// add, until none is left.
  void Deliver();
  std::size_t pending() const { return held_.size(); }

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> CallsOf(CallKind kind) const;
  void ClearCalls() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
  std::deque<std::function<void()>> held_;
  bool initialized_ = false;
  bool loggedIn_ = false;
};

}  // namespace engine
