/*
 * Turns social calls into HTTP requests through the current Web system and turns the responses
 * into SocialResult values. Init fills the app token and a login fills the access token; the calls
 * after them pick their token from these two fields. POSTs share PostJson, while graph reads and
 * picture downloads go to Web directly. A call that cannot be sent queues its callback in later_,
 * which Frame empties, so a refusal never runs inside the call that caused it.
 */
#include "platform/social/LocalSocialSdk.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/device/EntropyHex.h"
#include "platform/settings/Settings.h"
#include "platform/web/Web.h"

namespace engine {
namespace {

// Lowest status treated as a failure: 399 still passes as a success, 400 does not.
constexpr int kFirstErrorStatus = 400;

// The token field of a stand-in answer; empty when the answer has none.
std::string TokenIn(const SocialResult& result) {
  if (!result.error.empty()) return {};
  // With exceptions turned off, text that is not JSON parses to a discarded value, which fails the
  // object check below and so gives an empty token.
  const nlohmann::json answer = nlohmann::json::parse(result.rawResult, nullptr, false);
  if (!answer.is_object()) return {};
  const auto token = answer.find("access_token");
  return token != answer.end() && token->is_string() ? token->get<std::string>() : std::string();
}

}  // namespace

LocalSocialSdk::Options LocalSocialSdk::FromSettings() {
  return {.serverUrl = Settings::GetString(SOCIAL_SERVER, kDefaultServer),
          .userId = Settings::GetString(SOCIAL_USER, ""),
          .userKey = Settings::GetString(SOCIAL_USER_KEY, "")};
}

// Trailing slashes go because UrlOf and DownloadPicture add their own: "base//" becomes "base",
// and path "me" then gives "base/me". An address made only of slashes ends up empty and counts as
// no server.
LocalSocialSdk::LocalSocialSdk(Options options) : options_(std::move(options)) {
  while (!options_.serverUrl.empty() && options_.serverUrl.back() == '/') options_.serverUrl.pop_back();
}

void LocalSocialSdk::Init(const std::string& appId, Done onDone) {
  appId_ = appId;
  PostJson("/oauth/app_token", {{"app_id", appId}}, "", [this, onDone = std::move(onDone)](const SocialResult& result) {
    // Runs on failure too: the token is then empty, but initialized_ is still set, so start-up
    // goes on and LogAppEvent drops its events for want of a token.
    appToken_ = TokenIn(result);
    initialized_ = true;
    if (onDone) onDone();
  });
}

void LocalSocialSdk::ActivateApp() { LogAppEvent("activate_app", 1.0, nlohmann::json::object()); }

void LocalSocialSdk::EnsureAccount() {
  // The stored settings name the account when a login starts, not when the game started, so an
  // account chosen meanwhile is the one logged in. A stored empty account keeps refusing.
  if (Settings::HasKey(SOCIAL_USER)) {
    // Id and key are replaced together, so a newly chosen id is never sent with the previous
    // account's key.
    options_.userId = Settings::GetString(SOCIAL_USER, "");
    options_.userKey = Settings::GetString(SOCIAL_USER_KEY, "");
    return;
  }
  // A new installation gets an account of its own at its first login, so that the login button
  // works at once.
  if (!options_.userId.empty()) return;
  options_.userId = "player-" + EntropyHex(6, EntropyUse::Identifier);
  options_.userKey = EntropyHex(16);
  // Stored before the login request goes out, so a retry after a failed login takes the HasKey
  // branch and reuses this account instead of making another.
  Settings::SetString(SOCIAL_USER, options_.userId);
  Settings::SetString(SOCIAL_USER_KEY, options_.userKey);
}

void LocalSocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, Done onDone) {
  EnsureAccount();
  // An id without a key is refused here as well, without a request.
  if (options_.userId.empty() || options_.userKey.empty()) {
    Later([onDone = std::move(onDone)] {
      if (onDone) onDone();
    });
    return;
  }
  const nlohmann::json body{
      {"app_id", appId_}, {"user_id", options_.userId}, {"user_key", options_.userKey}, {"permissions", permissions}};
  PostJson("/oauth/login", body, "", [this, onDone = std::move(onDone)](const SocialResult& result) {
    // A failed login overwrites the token with an empty one. Done carries no result, so the caller
    // learns the outcome from IsLoggedIn.
    accessToken_ = TokenIn(result);
    if (onDone) onDone();
  });
}

void LocalSocialSdk::LogOut() {
  if (accessToken_.empty()) return;
  // Must come before the clear: PostJson takes the token by reference and builds the header from
  // it before returning. The answer is ignored, so the player is logged out here even when the
  // server cannot be reached.
  PostJson("/oauth/logout", nlohmann::json::object(), accessToken_, nullptr);
  accessToken_.clear();
}

void LocalSocialSdk::GraphRequest(const std::string& path, GraphMethod method, Answer onDone) {
  if (accessToken_.empty()) {
    Later([onDone = std::move(onDone)] {
      if (onDone) onDone({.error = "not logged in"});
    });
    return;
  }
  // Every method but Get is posted with an empty JSON object as its body; only Delete adds the
  // override header.
  if (method != GraphMethod::Get) {
    std::vector<std::string> headers;
    if (method == GraphMethod::Delete) headers.emplace_back("X-HTTP-Method-Override: DELETE");
    PostJson(path, nlohmann::json::object(), accessToken_, std::move(onDone), std::move(headers));
    return;
  }
  Web* web = Web::Current();
  if (!web || options_.serverUrl.empty()) {
    Later([onDone = std::move(onDone)] {
      if (onDone) onDone({.error = "no social server"});
    });
    return;
  }
  web->Get(UrlOf(path), {.onDone = [onDone = std::move(onDone)](WebRequest& request) {
                           if (onDone) onDone(ResultOf(request));
                         },
                         .headers = AuthHeaders(accessToken_)});
}

void LocalSocialSdk::AppRequest(const AppRequestDef& request, Answer onDone) {
  if (accessToken_.empty()) {
    Later([onDone = std::move(onDone)] {
      if (onDone) onDone({.error = "not logged in"});
    });
    return;
  }
  nlohmann::json body{{"message", request.message}};
  // An absent recipient or data leaves its field out of the body rather than sending null.
  if (request.to) body["to"] = *request.to;
  if (request.data) body["data"] = *request.data;
  PostJson("/me/apprequests", body, accessToken_, std::move(onDone));
}

void LocalSocialSdk::LogAppEvent(const std::string& name, double valueToSum, const nlohmann::json& parameters) {
  // The player's token wins over the app token, so events before a login go out under the app's.
  // With neither, or before Init has completed, the event is dropped and not kept for later.
  const std::string& token = accessToken_.empty() ? appToken_ : accessToken_;
  if (!initialized_ || token.empty()) return;
  const nlohmann::json body{{"event", name}, {"value_to_sum", valueToSum}, {"parameters", parameters}};
  PostJson("/" + appId_ + "/activities", body, token, nullptr);
}

void LocalSocialSdk::DownloadPicture(const std::string& url, const std::string& file,
                                     std::function<void(const std::string& error)> onDone) {
  Web* web = Web::Current();
  if (!web) {
    Later([onDone = std::move(onDone)] {
      if (onDone) onDone("no web");
    });
    return;
  }
  // The token only ever goes to the stand-in, never to another host that a picture link names.
  const bool onStandIn = !options_.serverUrl.empty() && url.rfind(options_.serverUrl + "/", 0) == 0;
  // The prefix test includes the slash after the server address, so for server "h:80" the link
  // "h:80/a" gets the token but "h:8080/a" does not.
  web->Download(url, file, {.onDone = [onDone = std::move(onDone)](WebRequest& request) {
                              if (onDone) onDone(request.error());
                            },
                            .headers = onStandIn ? AuthHeaders(accessToken_) : std::vector<std::string>{}});
}

void LocalSocialSdk::Frame() {
  // Calls may add refusals while these run; those wait for the next frame.
  std::vector<std::function<void()>> due;
  // Swapping first keeps the loop valid, since a callback that is refused again appends to later_
  // and not to the vector being walked.
  due.swap(later_);
  for (auto& call : due) call();
}

void LocalSocialSdk::PostJson(const std::string& path, const nlohmann::json& body, const std::string& token,
                              Answer answer, std::vector<std::string> headers) {
  Web* web = Web::Current();
  if (!web || options_.serverUrl.empty()) {
    Later([answer = std::move(answer)] {
      if (answer) answer({.error = "no social server"});
    });
    return;
  }
  if (!token.empty()) {
    // Added after the caller's own headers, so the method override and the token travel together.
    for (std::string& header : AuthHeaders(token)) headers.push_back(std::move(header));
  }
  web->Post(UrlOf(path), body.dump(), "application/json",
            {.onDone = [answer = std::move(answer)](WebRequest& request) {
               if (answer) answer(ResultOf(request));
             },
             .headers = std::move(headers)});
}

void LocalSocialSdk::Later(std::function<void()> call) { later_.push_back(std::move(call)); }

std::string LocalSocialSdk::UrlOf(const std::string& path) const {
  return options_.serverUrl + (path.starts_with('/') ? path : "/" + path);
}

std::vector<std::string> LocalSocialSdk::AuthHeaders(const std::string& token) {
  if (token.empty()) return {};
  return {"Authorization: Bearer " + token};
}

SocialResult LocalSocialSdk::ResultOf(const WebRequest& request) {
  SocialResult result{.error = request.error(), .rawResult = request.text()};
  // A transport error is kept as it is, and a status below 400 leaves the error empty.
  if (!result.error.empty() || request.statusCode() < kFirstErrorStatus) return result;
  const nlohmann::json answer = nlohmann::json::parse(request.text(), nullptr, false);
  const nlohmann::json* message = nullptr;
  // The contains check has to come first, because indexing a const JSON object with a missing key
  // is undefined.
  if (answer.is_object() && answer.contains("error") && answer["error"].is_object()) {
    const auto found = answer["error"].find("message");
    // Points into answer, which lives until the text is copied below.
    if (found != answer["error"].end() && found->is_string()) message = &*found;
  }
  // A 400 whose error message is "bad" gives "bad"; a 500 with an HTML body gives "HTTP 500". The
  // raw body stays in rawResult either way.
  result.error = message ? message->get<std::string>() : "HTTP " + std::to_string(request.statusCode());
  return result;
}

}  // namespace engine
