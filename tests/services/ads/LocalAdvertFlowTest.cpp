/*
 * Runs the rewarded-video path from end to end: PluginManager requests a video from the networks,
 * LocalAdvertSdk fills, shows and closes it, and the reward reaches the callback registered with
 * BridgeManager_Korvane. The tests step the engine by frames or seconds to let fills and callbacks
 * through. Several services keep static state, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/ads/LocalAdvertSdk.h"
#include "platform/core/GameObject.h"
#include "platform/settings/Settings.h"
#include "services/ads/AdmobHandler_Korvane.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "services/ads/IronSourceHandler.h"
#include "services/ads/MainThread.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"
#include "state/StaticClass.h"
#include "support/TestSupport.h"

namespace {

using engine::AdvertKind;
using engine::LocalAdvertSdk;

/// The advert services over the local networks, as the desktop game and the driver run them.
class LocalAdvertFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    StaticClass::ResetProcessFields();
    engine::Settings::Use(store_.get());
    MainThread::ClearPending();
    // A static member, so a value left by an earlier test would otherwise carry over into this
    // one.
    PluginManager::RotationRewardedAdsPreference = -1;
    engine::AdvertSdk::Use(&sdk);
    engine::GameObject* services = engine::GameObject::Create("PluginManager");
    auto* config = services->AddComponent<ServerDataHandler>();
    config->BaseData = ::BaseData{};
    // IronSource comes first and AdMob second; with NORMAL showing, a first network without a fill
    // passes the request on to the second.
    config->BaseData->RewardVideoAds = std::vector<ADS>{ADS::IRONSOURCE, ADS::ADMOB};
    config->BaseData->RewardedAdsShowingType = ADSHOWINGTYPE::NORMAL;
    hub = services->AddComponent<PluginManager>();
    services->AddComponent<BridgeManager_Korvane>();
    services->AddComponent<MainThread>();
    services->AddComponent<AdmobHandler_Korvane>();
    services->AddComponent<IronSourceHandler>();
    hub->isInternetAvailable = true;
  }
  void TearDown() override {
    MainThread::ClearPending();
    // Unhooks the store before the fixture's members, store_ among them, are destroyed.
    engine::Settings::Use(nullptr);
    StaticClass::ResetProcessFields();
  }

  testing_support::SteppedEngine stepped;
  // Must be declared after stepped, in whose engine it is created: members are initialised in
  // declaration order.
  LocalAdvertSdk& sdk = stepped.engine().AddSystem<LocalAdvertSdk>();
  PluginManager* hub = nullptr;

 private:
  std::unique_ptr<engine::SettingsStore> store_ = engine::SettingsStore::OpenInMemory();
};

TEST_F(LocalAdvertFlow, AVideoFilledLateByTheSecondNetworkRevivesOnceWhenWatched) {
  sdk.SetFill("ironsource", {.fills = false});
  // The fill takes 0.5 s, so the hub is still LOADING right after the request and holds the AdMob
  // video once 0.7 s have been stepped.
  sdk.SetFill("admob", {.fills = true, .delaySeconds = 0.5f});
  std::vector<std::thread::id> revivedOn;
  engine::ScopedConnection page = BridgeManager_Korvane::RegisterSuccess(
      RewardType_Korvane::Revive, [&] { revivedOn.push_back(std::this_thread::get_id()); });

  hub->RequestRewardedVideoAd();  // ironSource has none at once: AdMob is asked
  EXPECT_EQ(hub->LoadedRewardedAd, ADS::LOADING);
  stepped.Seconds(0.7f);
  ASSERT_EQ(hub->LoadedRewardedAd, ADS::ADMOB);

  hub->ShowRewardedVideoAd(RewardType_Korvane::Revive);
  ASSERT_TRUE(sdk.showing());
  EXPECT_EQ(sdk.showing()->network, "admob");
  sdk.FinishShowing();
  stepped.Frames(3);
  // One entry means the reward was paid once, and the thread id shows that the callback ran on the
  // test's own thread, which steps the engine.
  ASSERT_EQ(revivedOn.size(), 1u);
  EXPECT_EQ(revivedOn[0], std::this_thread::get_id());
  EXPECT_FALSE(sdk.showing());
}

TEST_F(LocalAdvertFlow, ClosingTheAdvertEarlyPaysNothingAndAsksForANewVideo) {
  sdk.SetFill("ironsource", {.fills = false});
  int revived = 0;
  engine::ScopedConnection page =
      BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::Revive, [&] { ++revived; });
  hub->RequestRewardedVideoAd();
  stepped.Frames(2);
  ASSERT_EQ(hub->LoadedRewardedAd, ADS::ADMOB);

  StaticClass::reviveClicked = true;
  hub->ShowRewardedVideoAd(RewardType_Korvane::Revive);
  // Closed without being finished, so no reward is due, yet the close must still release
  // reviveClicked.
  sdk.CloseShowing();
  stepped.Frames(3);
  EXPECT_EQ(revived, 0);
  EXPECT_FALSE(StaticClass::reviveClicked);
  EXPECT_EQ(hub->LoadedRewardedAd, ADS::ADMOB);  // the new video has arrived
}

}  // namespace
