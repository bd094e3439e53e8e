#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "social/login/LoginHandler.h"

/// The game's side of the social network: initialisation, login, the profile's name and
/// picture, app events and log-out, through the social sdk in use (engine::SocialSdk). Lives
/// on the start scene's service object for the whole app run.
class FacebookHandler_Korvane : public engine::Component {
 public:
  /// The handler made last and not yet destroyed; null when there is none.
  static inline FacebookHandler_Korvane* Instance = nullptr;

  /// The network confirmed a login of this type.
  static inline engine::Signal<LoginHandler::LoginType> FacebookAuthenticated;
  /// The login was refused or cancelled.
  static inline engine::Signal<> FacebookAuthenticateFailed;
  /// The profile picture arrived: the file (sprite path) holding the whole image.
  static inline engine::Signal<const std::string&> FacebookLoadPicture;
  static inline engine::Signal<const std::string&> FacebookLoadName;

  /// The profile picture's size asked of the graph, in pixels each way.
  static constexpr int kPictureSize = 128;
  /// The read permissions a login asks for, in this order.
  static constexpr const char* kReadPermissions[] = {"public_profile", "email", "user_friends"};

  /// The network has been initialised and the app activated.
  bool isInitialized = false;
  /// The display name from the last name query.
  std::string userName;
  /// The game's application id on the network (configuration); empty: the device's app id.
  std::string appId;

  /// Initialises the network once the server configuration is loaded (start-up's
  /// servicesStarted); activates the app when it already is.
  void Initialize();
  /// Logs in with the read permissions, at once when the network still holds a valid login.
  void Login();
  void LoadProfilePicture();
  void LoadName();
  void SignOut();
  /// The network's share of the analytics fan-out: an app event worth 1 when initialised.
  void LogEvent(std::string_view page);
  /// The same with one parameter named page whose value is levelNo.
  void LogEvent(std::string_view page, int levelNo);

  /// Where the profile picture is kept: persistent data folder + "/facebook_profile.png".
  static std::string ProfilePicturePath();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static bool InternetAvailable();
  void OnInitComplete();
  void HandleLoginResult();

  /// Held while the handler exists: start-up's services started, the network initialises.
  engine::ScopedConnection servicesStarted_;
};
