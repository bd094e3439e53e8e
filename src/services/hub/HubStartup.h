#pragma once

#include <string>

#include "platform/core/Routine.h"
#include "platform/core/Signal.h"

class PluginManager;

/// The hub's start-up: the connectivity check, the server time, the two configuration
/// documents, the update check, the start-up advert network and the load of the next scene,
/// with the loading indicator up while it waits for the network. Works on the hub's fields
/// (isInternetAvailable, currentDateTime, NextScene, ...) and runs its waits as the hub's
/// routines.
class HubStartup {
 public:
  explicit HubStartup(PluginManager& hub) : hub_(hub) {}

  /// Starts the connectivity check that opens start-up, when the start scene has put the
  /// checker (InternetHandler) beside the hub.
  void Start();
  void OnInternetChecked(bool isConnected);
  void RequestingServerData();
  void OnServerDataLoaded();
  void CheckGameUpdatedVersion();
  void ShowUpdateVersionDailog();
  void ContinueToGame();
  void LoadNextScene();
  void OnDataLoaded();

  static engine::Signal<>& servicesStarted();

 private:
  static bool InStartScene();
  engine::Routine QueryServerTime();
  engine::Routine DownloadExitTexture(std::string url);
  /// Puts up the loading indicator while start-up waits for the network, unless the
  /// configuration is in already.
  engine::Routine ShowStartupLoading();

  PluginManager& hub_;
  /// Held while start-up waits for AdMob's first interstitial.
  engine::ScopedConnection admobInitialized_;
  /// Set once both documents are handled; the start-up loading indicator is then down.
  bool serverDataLoaded_ = false;
  bool startupLoadingShown_ = false;
};
