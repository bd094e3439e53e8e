#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// How the social network's own share dialogs open.
enum class ShareDialogMode : int {
  Automatic = 0,
  Native = 1,
  Web = 2,
};

/// The HTTP verb of a graph request.
enum class GraphMethod : int {
  Get = 0,
  Post = 1,
  Delete = 2,
};

/// The outcome of a graph request or an app-request dialog. rawResult is the network's JSON
/// answer as text (also when it reports an error).
struct SocialResult {
  /// Empty on success; a network failure, a refused call or the graph's own error message.
  std::string error;
  /// The player closed the dialog without sending (app-request dialogs only).
  bool cancelled = false;
  std::string rawResult;
};

/// What the app-request dialog sends.
struct AppRequestDef {
  std::string message;
  /// Recipients by user id; none lets the network's own friend picker choose.
  std::optional<std::vector<std::string>> to;
  /// The short mark carried by the request; none sends no mark.
  std::optional<std::string> data;
};

/// The social network as the game uses it: initialisation and app activation, login with
/// read permissions, graph requests, the app-request dialog, app events, log-out and the
/// download of profile pictures. Every callback runs on the main thread, never inside the call
/// that caused it.
class SocialSdk {
 public:
  using Done = std::function<void()>;
  using Answer = std::function<void(const SocialResult&)>;

  virtual ~SocialSdk() = default;

  /// Starts the network for the game's application id; onDone follows when it is ready.
  virtual void Init(const std::string& appId, Done onDone) = 0;
  virtual bool IsInitialized() const = 0;
  /// Tells the network that the app has come to the front.
  virtual void ActivateApp() = 0;

  /// Whether a login is held that is still valid.
  virtual bool IsLoggedIn() const = 0;
  /// Asks the player to log in granting permissions (in order); onDone follows whatever the
  /// outcome, which IsLoggedIn then tells.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, Done onDone) = 0;
  virtual void LogOut() = 0;
  virtual void SetShareDialogMode(ShareDialogMode mode) = 0;

  /// A graph call on path (relative to the graph's root, with or without a leading "/",
  /// query included) made as the logged-in player.
  virtual void GraphRequest(const std::string& path, GraphMethod method, Answer onDone) = 0;
  /// The app-request dialog.
  virtual void AppRequest(const AppRequestDef& request, Answer onDone) = 0;
  /// An app event counted towards valueToSum, with parameters as a JSON object.
  virtual void LogAppEvent(const std::string& name, double valueToSum, const nlohmann::json& parameters) = 0;

  /// Downloads the picture at url into file; onDone gets the empty text on success, else why.
  virtual void DownloadPicture(const std::string& url, const std::string& file,
                               std::function<void(const std::string& error)> onDone) = 0;

  /// Makes this sdk the one the game uses (not owned); null detaches.
  static void Use(SocialSdk* sdk);
  /// The sdk in use, or null: the game then has no social network.
  static SocialSdk* current();
};

}  // namespace engine
