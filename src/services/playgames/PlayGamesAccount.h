#pragma once

#include "platform/core/Signal.h"
#include "services/playgames/SignInType.h"

/// The player's play-games account as the services reach it. The game's play-games handler
/// lives in the social folder, above the services, and registers itself here while it exists
/// (the newest registration wins).
class PlayGamesAccount {
 public:
  virtual ~PlayGamesAccount() = default;

  /// Signs in (again, also when signed in), then acts by type once it succeeds.
  virtual void SignIn(SignInType type) = 0;
  /// Result of the last sign-in; false after a sign-out.
  virtual bool IsSignedIn() const = 0;
  virtual void Logout() = 0;
  /// Starts start-up's cloud sync when the player's account signs in by itself; false, and
  /// nothing follows, when it does not start.
  virtual bool SyncCloudDataAtStart() = 0;
  /// Raised when a cloud-data sign-in has run its course.
  virtual engine::Signal<>& cloudSyncFinished() = 0;

  /// The account registered last and still registered, or null.
  static PlayGamesAccount* Current();
  /// Makes account the current one until the returned connection is cut (which removes it only
  /// while it is still the current one). account must outlive the connection.
  static engine::Connection Register(PlayGamesAccount& account);
};
