#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/ads/AdvertSdk.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/ObjectId.h"

namespace engine {

class GameObject;

/// Implements: the advert networks of the desktop game and of the headless driver.
/// - Fills, refuses or fills after a delay, as set per network (SetFill).
/// - Reports every event on its own worker thread. Events are handed to the worker during the
///   engine's system phase of the frame in which they fall due, and the frame waits until the
///   worker has delivered them, so a run on a fixed step is repeatable.
/// - Shows a full-screen advert inside the game's user interface: a top-most canvas
///   "AdvertCanvas" with the network's name, a count-down and a close button
///   "AdvertCloseButton". Headless it exists as objects only.
/// - A rewarded video earns its reward only when watched to the end (the count-down reached 0,
///   or FinishShowing), at most once per showing; closing it early reports closed alone.
/// - A banner is a strip "AdvertBanner" along the bottom of the screen.
///
/// Add it to the engine (AddSystem) and hand it to AdvertSdk::Use.
class LocalAdvertSdk : public AdvertSdk, public EngineSystem {
 public:
  /// How one network answers.
  struct Fill {
    /// Whether a load succeeds; a network that does not fill reports loadFailed.
    bool fills = true;
    /// Seconds of unscaled time between a load and its answer.
    float delaySeconds = 0.0f;
    /// Seconds an advert runs before it ends by itself.
    float showSeconds = 5.0f;
  };

  /// The full-screen advert on the screen now.
  struct Showing {
    AdvertKind kind = AdvertKind::Interstitial;
    std::string network;
    /// Seconds until it ends by itself.
    float secondsLeft = 0.0f;
  };

  LocalAdvertSdk();
  LocalAdvertSdk(const LocalAdvertSdk&) = delete;
  LocalAdvertSdk& operator=(const LocalAdvertSdk&) = delete;
  ~LocalAdvertSdk() override;

  AdvertNetwork& Network(std::string_view name) override;

  /// Applies to loads asked for from now on.
  void SetFill(std::string_view network, Fill fill);
  Fill fill(std::string_view network) const;

  std::optional<Showing> showing() const;
  /// Watches the advert on the screen to its end (a rewarded video earns its reward) and
  /// closes it. False when nothing is shown.
  bool FinishShowing();
  /// Closes the advert on the screen before its end: no reward. False when nothing is shown.
  bool CloseShowing();
  bool bannerShown(std::string_view network) const;
  /// The canvas of the advert on the screen, or null (also when no engine runs).
  GameObject* showingCanvas() const;

  /// Counts down the advert on the screen, answers the loads that fall due and delivers every
  /// pending event on the worker thread, waiting for it.
  void Frame() override;
  /// The back key belongs to a full-screen advert while it shows: it closes the advert early
  /// (no reward) and never reaches the pages beneath.
  void PreUpdate() override;

 private:
  class LocalNetwork;
  struct PendingLoad {
    LocalNetwork* network = nullptr;
    AdvertKind kind = AdvertKind::Interstitial;
    double due = 0.0;
    bool fills = true;
  };
  struct OnScreen {
    LocalNetwork* network = nullptr;
    AdvertKind kind = AdvertKind::Interstitial;
    float secondsLeft = 0.0f;
    bool rewardReported = false;
    /// The game's time scale when the advert came up; the game stands still behind it.
    float timeScaleBefore = 1.0f;
    ObjectId canvas;
    ObjectId countDown;
  };

  LocalNetwork& NetworkLocked(std::string_view name);
  /// Queues an event of network for the next delivery (caller holds mutex_).
  void PostLocked(LocalNetwork& network, std::function<void(const AdvertEvents&)> call);
  void Load(LocalNetwork& network, AdvertKind kind);
  void Show(LocalNetwork& network, AdvertKind kind);
  void SetBanner(LocalNetwork& network, bool shown);
  /// Ends the advert on the screen; watched: it ran to its end.
  bool End(bool watched);
  void BuildCanvas(OnScreen& screen, const std::string& networkName);
  void UpdateCountDown(const OnScreen& screen) const;
  void DeliverOnWorker(std::vector<std::function<void()>> batch);
  void WorkerLoop();

  mutable std::mutex mutex_;
  std::map<std::string, std::unique_ptr<LocalNetwork>, std::less<>> networks_;
  std::map<std::string, Fill, std::less<>> fills_;
  std::vector<PendingLoad> pendingLoads_;
  std::vector<std::function<void()>> outbox_;
  std::optional<OnScreen> onScreen_;
  double clock_ = 0.0;

  std::mutex workMutex_;
  std::condition_variable workChanged_;
  std::vector<std::function<void()>> work_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine
