#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

/// The game's login service: logs in as a guest or with the social network, keeps whether the
/// player is logged in in the stored settings and tells the pages through its events.
class LoginHandler : public engine::Component {
 public:
  enum class LoginType : int {
    GUEST = 0,
    FACEBOOK = 1,
    TWITTER = 2,
  };

  /// The handler made last and not yet destroyed; null when there is none.
  static inline LoginHandler* Instance = nullptr;

  /// A login succeeded (guest, or social once the network confirmed it).
  static inline engine::Signal<> Authenticated;
  static inline engine::Signal<> AuthenticateFailed;
  static inline engine::Signal<const std::string&> LoadName;
  /// A picture file (sprite path) of the profile; empty for none.
  static inline engine::Signal<const std::string&> LoadPicture;

  /// The type of the last login asked for.
  LoginType loginType = LoginType::GUEST;

  void Login(LoginType type);
  /// Logs out of the social network when logged in with it, then forgets the stored login.
  void SignOut();
  /// The stored login type; GUEST (0) when none is stored.
  static LoginType getAuthenticatedType();
  /// Exactly when a login type is stored.
  static bool isAuthenticated();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static bool InternetAvailable();
  void OnFacebookAuthenticated(LoginType type);

  engine::ScopedConnection authenticated_;
  engine::ScopedConnection authenticateFailed_;
  engine::ScopedConnection loadPicture_;
  engine::ScopedConnection loadName_;
};
