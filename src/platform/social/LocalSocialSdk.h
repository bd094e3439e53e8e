#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/social/SocialSdk.h"

namespace engine {

class WebRequest;

/// Implements: the social network of the desktop game, spoken to over HTTP (the engine's Web
/// system) at the social stand-in of the maker's local server (routes in docs/social.md).
/// - Init asks for an app token, which carries the app events; it completes also when the
///   stand-in does not answer (app events are then dropped).
/// - The login dialog is the configured account: a login asks the stand-in for an access token
///   for that user, proving it with the account key, with the permissions asked for. No
///   account, no key, no server or a refusal leaves the player logged out.
/// - The access token lives in memory only, for this app run, and goes in the Authorization
///   header of every call; it is never written to the log, to the settings or to disk.
/// - Graph DELETE travels as a POST with "X-HTTP-Method-Override: DELETE".
/// - A graph answer with an HTTP status of 400 or above is an error (the graph's message).
/// - Pictures on the stand-in are fetched with the token; pictures elsewhere without it.
/// - Every callback runs in a later frame: answers with the Web system's delivery, refusals in
///   this system's next Frame.
///
/// Add it to the engine (AddSystem) and hand it to SocialSdk::Use.
class LocalSocialSdk : public SocialSdk, public EngineSystem {
 public:
  /// Stored string setting holding the graph's root on the stand-in; absent: kDefaultServer,
  /// empty: no social network answers.
  static constexpr const char* SOCIAL_SERVER = "SOCIAL_SERVER";
  /// Where the local server mounts the stand-in by default.
  static constexpr const char* kDefaultServer = "http://127.0.0.1:8765/social";
  /// Stored string setting naming the account the login dialog logs in as.
  static constexpr const char* SOCIAL_USER = "SOCIAL_USER";
  /// Stored string setting holding that account's key (the stand-in keeps only its digest).
  static constexpr const char* SOCIAL_USER_KEY = "SOCIAL_USER_KEY";

  struct Options {
    /// Address of the stand-in without a trailing "/".
    std::string serverUrl;
    /// The account a login is made for; empty: every login is refused.
    std::string userId;
    /// The account's key; never logged.
    std::string userKey;
  };
  /// The server and the account from the settings store.
  static Options FromSettings();

  explicit LocalSocialSdk(Options options);
  LocalSocialSdk(const LocalSocialSdk&) = delete;
  LocalSocialSdk& operator=(const LocalSocialSdk&) = delete;

  void Init(const std::string& appId, Done onDone) override;
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override;
  bool IsLoggedIn() const override { return !accessToken_.empty(); }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, Done onDone) override;
  void LogOut() override;
  void SetShareDialogMode(ShareDialogMode mode) override { shareDialogMode_ = mode; }
  ShareDialogMode shareDialogMode() const { return shareDialogMode_; }
  void GraphRequest(const std::string& path, GraphMethod method, Answer onDone) override;
  void AppRequest(const AppRequestDef& request, Answer onDone) override;
  void LogAppEvent(const std::string& name, double valueToSum, const nlohmann::json& parameters) override;
  void DownloadPicture(const std::string& url, const std::string& file,
                       std::function<void(const std::string& error)> onDone) override;

  /// Runs the callbacks of calls refused without asking the stand-in.
  void Frame() override;

 private:
  void EnsureAccount();
  /// POSTs body (JSON) to path, with the token when it is not empty; answer is called with
  /// the outcome. Refused in the next frame when no server or no Web system is there.
  void PostJson(const std::string& path, const nlohmann::json& body, const std::string& token, Answer answer,
                std::vector<std::string> headers = {});
  void Later(std::function<void()> call);
  std::string UrlOf(const std::string& path) const;
  static std::vector<std::string> AuthHeaders(const std::string& token);
  static SocialResult ResultOf(const WebRequest& request);

  Options options_;
  std::string appId_;
  std::string appToken_;
  std::string accessToken_;
  bool initialized_ = false;
  ShareDialogMode shareDialogMode_ = ShareDialogMode::Automatic;
  std::vector<std::function<void()>> later_;
};

}  // namespace engine
