#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/math/Vector3.h"

namespace engine {
struct CallMethod;
class Image;
}  // namespace engine

/// The start-up advert page of "BaseScene": shows the first advert of MenuAds that can be
/// shown (an AdMob interstitial or the maker's own picture) at most once per app run, then
/// goes on to the hub's NextScene. Every way through the page ends in that scene, also when
/// nothing can be shown.
class MenuAdHandler_Korvane : public engine::Component {
 public:
  static inline MenuAdHandler_Korvane* Instance = nullptr;
  /// Set once an advert was started in this app run.
  static inline bool isAdLoaded = false;

  /// Size of the advert picture in pixels, by orientation.
  static constexpr engine::Vector2 kPortraitPicture{338.0f, 600.0f};
  static constexpr engine::Vector2 kLandscapePicture{600.0f, 372.0f};

  /// Position in MenuAds of the entry being tried.
  int PresentAdIndex = 0;
  int TotalAdsCount = 0;

  // Scene-supplied.
  /// The advert panel; hidden until a picture is shown.
  engine::GameObject* MenuAd = nullptr;
  /// The panel's picture control; sized to the picture times pictureScale.
  engine::Image* menuAd = nullptr;
  float pictureScale = 1.0f;

  /// The login page's scene, passed through on the way to the hub's NextScene while
  /// loginPageDue says so; empty: straight on.
  std::string loginScene;
  /// Whether the login page stands on the road into the game; set by the scene with
  /// loginScene (the login page sits above the services). Empty: never.
  std::function<bool()> loginPageDue;
  /// The picture file shown; empty until then.
  std::string menuAdTexture;
  /// The page's back-button entry: closes the page.
  std::shared_ptr<engine::CallMethod> callMethod;

  /// Starts trying the configured adverts, or goes on when there is nothing to show.
  void LoadMenuAd();
  /// Starts the promoted-games download when the configured set is newer than the stored
  /// one, starts the engine vendor's advert network and loads the hub's NextScene. Only the
  /// first call of a page does anything.
  void LoadGameScene();
  /// Opens the advertised game's store page.
  void OnAdClick();
  /// Leaves the page for the main scene.
  void Close();

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void TryAd(int index);
  bool TryAdmob();
  engine::Routine LoadKorvaneAd();
  void ShowPanel(const std::string& picture);
  void PushBackEntry();
  void PopBackEntry();
  /// The way on when the page shows nothing: the local game data, then the main scene.
  void GoOnOffline();

  engine::ScopedConnection interstitialClosed_;
  engine::ScopedConnection cloudSyncFinished_;
  /// The cloud sync was asked for (or found not to apply) on the way out.
  bool cloudSyncAsked_ = false;
  bool leaving_ = false;
};
