/*
 * Links one advert network to the hub. Awake registers the adapter, finds its network and installs
 * the event handlers; load, failure and close answers move to the game thread, while a reward is
 * handled on the thread it arrives on. Requests lead to Claim or Fail, at once or through a
 * subclass's answer handlers. For a rewarded video, Show clears the reward flag, the reward event
 * sets it and EndRewardedVideo takes it. Subclasses that override Awake or OnDestroy must call
 * these versions too.
 */
#include "services/ads/AdvertAdapter.h"

#include <array>
#include <string>
#include <utility>

#include "platform/core/RegistrationSlot.h"
#include "services/ads/MainThread.h"
#include "services/hub/PluginManager.h"

using engine::AdvertKind;

namespace {

// Relies on NEWREQUEST being the highest ADS value; a value above it would get no slot.
constexpr std::size_t kAdsValues = static_cast<std::size_t>(ADS::NEWREQUEST) + 1;

std::array<engine::RegistrationSlot<AdvertAdapter*>, kAdsValues>& adapters() {
  // Built on first use, so it doesn't depend on the order in which static objects are set up.
  static std::array<engine::RegistrationSlot<AdvertAdapter*>, kAdsValues> table;
  return table;
}

engine::RegistrationSlot<AdvertAdapter*>* SlotOf(ADS network) {
  // A negative value turns into a huge index here and so also ends as null.
  const auto index = static_cast<std::size_t>(network);
  return index < kAdsValues ? &adapters()[index] : nullptr;
}

}  // namespace

AdvertAdapter* AdvertAdapter::Registered(ADS network) {
  const engine::RegistrationSlot<AdvertAdapter*>* slot = SlotOf(network);
  return slot ? slot->ValueOr(nullptr) : nullptr;
}

AdvertAdapter::AdvertAdapter(const char* networkName, ADS slotValue, Payment payment)
    : networkName_(networkName), slotValue_(slotValue), payment_(payment) {}

void AdvertAdapter::Awake() {
  // Registered before the sdk check, so the hub can reach the adapter even without an sdk; its
  // requests then fail at once.
  if (engine::RegistrationSlot<AdvertAdapter*>* slot = SlotOf(slotValue_)) registration_ = slot->Register(this);
  sdk_ = engine::AdvertSdk::current();
  if (!sdk_) return;
  network_ = &sdk_->Network(networkName_);
  // Owns just a small cell holding the pointer, so resetting it doesn't delete the adapter.
  self_ = std::make_shared<AdvertAdapter*>(this);
  const std::weak_ptr<AdvertAdapter*> self = self_;
  auto onGameThread = [self](void (AdvertAdapter::*answer)(AdvertKind), AdvertKind kind) {
    MainThread::Call([self, answer, kind] {
      // Locked when the call runs, not when it is queued, so a destroyed adapter is noticed. The
      // member pointer calls the subclass's override.
      if (std::shared_ptr<AdvertAdapter*> adapter = self.lock()) ((*adapter)->*answer)(kind);
    });
  };
  engine::AdvertEvents events;
  events.loaded = [onGameThread](AdvertKind kind) { onGameThread(&AdvertAdapter::OnLoaded, kind); };
  events.loadFailed = [onGameThread](AdvertKind kind, const std::string&) {
    onGameThread(&AdvertAdapter::OnLoadFailed, kind);
  };
  events.closed = [onGameThread](AdvertKind kind) { onGameThread(&AdvertAdapter::OnClosed, kind); };
  events.rewarded = [this] {
    // Set before the hub is told. It is atomic because the network's thread writes it and the game
    // thread takes it.
    rewardEarned_.store(true);
    if (payment_ == Payment::OnReward) {
      if (PluginManager* hub = PluginManager::Instance) hub->OnRewardedVideoFinished();
    }
  };
  network_->SetEvents(std::move(events));
}

void AdvertAdapter::OnDestroy() {
  registration_.Disconnect();
  // The reward handler holds `this` directly, so the handlers must be dropped before the adapter
  // goes.
  if (engine::AdvertNetwork* net = network()) net->SetEvents({});
  self_.reset();
}

engine::AdvertNetwork* AdvertAdapter::network() const {
  // network_ belongs to the sdk that gave it, so it is not handed out once another sdk is current.
  return sdk_ && engine::AdvertSdk::current() == sdk_ ? network_ : nullptr;
}

bool AdvertAdapter::IsReady(AdvertKind kind) const {
  engine::AdvertNetwork* net = network();
  return net && net->IsReady(kind);
}

void AdvertAdapter::Request(AdvertKind kind, Filling filling) {
  if (!PluginManager::Instance) return;
  if (IsReady(kind)) {
    Claim(kind);
    return;
  }
  engine::AdvertNetwork* net = network();
  if (net) net->Load(kind);
  // With OnRequest and a network, the slot waits for the answer. With ByNetwork the request fails
  // now even though Load was called; a later request can find the advert ready.
  if (!net || filling == Filling::ByNetwork) Fail(kind);
}

void AdvertAdapter::Show(AdvertKind kind) {
  engine::AdvertNetwork* net = network();
  if (!net) return;
  // Cleared before showing, so a reward left from an earlier video can't count for this one.
  if (kind == AdvertKind::RewardedVideo) rewardEarned_.store(false);
  net->Show(kind);
}

void AdvertAdapter::Claim(AdvertKind kind) const {
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  (kind == AdvertKind::Interstitial ? hub->LoadedAd : hub->LoadedRewardedAd) = slotValue_;
}

void AdvertAdapter::Fail(AdvertKind kind) const {
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  kind == AdvertKind::Interstitial ? hub->OnInterstitialAdFailed() : hub->OnRewardedAdFailed();
}

void AdvertAdapter::EndRewardedVideo() {
  // Reads and clears in one step, so one reward is taken by one close.
  const bool earned = rewardEarned_.exchange(false);
  PluginManager* hub = PluginManager::Instance;
  if (!hub) return;
  // Three cases: not earned reports the early close, earned with OnClose pays now, and earned with
  // OnReward does nothing because the reward event has already told the hub.
  if (!earned) {
    hub->OnRewardVideoMiddleClosed();
  } else if (payment_ == Payment::OnClose) {
    hub->OnRewardedVideoFinished();
  }
}
