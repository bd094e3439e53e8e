#pragma once

#include <atomic>
#include <memory>

#include "platform/ads/AdvertSdk.h"
#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "services/config/AdEnums.h"

/// What every advert network adapter shares: it finds its network when it wakes, hands the
/// network's load, failure and close answers to the game thread (dropped once the adapter is
/// gone), keeps the reward flag of the video being shown, and fills or fails the hub's
/// interstitial and rewarded slots under its own ADS value. Each adapter keeps its own rules.
/// While it exists it is the hub's adapter for its ADS value (the newest one wins), which the
/// hub's advert rotation reaches through Registered.
class AdvertAdapter : public engine::Component {
 public:
  /// The adapter registered last for network and not yet destroyed; null when there is none.
  static AdvertAdapter* Registered(ADS network);

  /// Starts getting an advert of kind ready for the hub's slot (an interstitial for the game
  /// page); the adapter fills the slot or runs the hub's failure step.
  virtual void RequestAd(engine::AdvertKind kind) = 0;
  /// An advert of kind is loaded and may be shown now.
  virtual bool IsAdReady(engine::AdvertKind kind) const = 0;
  /// Shows the loaded advert of kind by the adapter's own rules.
  virtual void ShowAd(engine::AdvertKind kind) = 0;

 protected:
  /// When a watched video pays: at once on the reward event (from the network's thread), or
  /// when it closes after that event (on the game thread).
  enum class Payment {
    OnReward,
    OnClose,
  };
  /// How the network fills a slot: it loads when asked (the answer comes later), or it keeps
  /// one loaded by itself, so a request finds one ready or has failed already.
  enum class Filling {
    OnRequest,
    ByNetwork,
  };

  AdvertAdapter(const char* networkName, ADS slotValue, Payment payment);

  void Awake() override;
  void OnDestroy() override;

  /// The network, or null while no sdk is in use or the sdk it came from was replaced.
  engine::AdvertNetwork* network() const;
  bool IsReady(engine::AdvertKind kind) const;
  /// Puts this network in the hub's slot of kind when it holds an advert of kind; else loads
  /// one, failing at once when there is no network (OnRequest) or in any case (ByNetwork).
  void Request(engine::AdvertKind kind, Filling filling);
  /// Shows the loaded advert of kind; a rewarded video starts with no reward earned.
  void Show(engine::AdvertKind kind);
  /// This network in the hub's slot of kind.
  void Claim(engine::AdvertKind kind) const;
  /// The hub's failure step of kind.
  void Fail(engine::AdvertKind kind) const;
  /// The hub's end of a closed rewarded video: paid when it closed after its reward event and
  /// the payment waits for the close, the early close otherwise.
  void EndRewardedVideo();

  /// Game-thread answers of the network; the defaults ignore them.
  virtual void OnLoaded(engine::AdvertKind /*kind*/) {}
  virtual void OnLoadFailed(engine::AdvertKind /*kind*/) {}
  virtual void OnClosed(engine::AdvertKind /*kind*/) {}

  /// Set by the reward event of the video being shown, taken by its close.
  std::atomic<bool> rewardEarned_{false};

 private:
  const char* networkName_;
  ADS slotValue_;
  Payment payment_;
  engine::AdvertSdk* sdk_ = nullptr;
  engine::AdvertNetwork* network_ = nullptr;
  // Calls handed to the game thread hold this weakly, so they do nothing once the adapter is
  // destroyed.
  std::shared_ptr<AdvertAdapter*> self_;
  engine::ScopedConnection registration_;
};
