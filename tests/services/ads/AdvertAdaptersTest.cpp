/*
 * Checks each advert network's adapter through the hub, against a scripted sdk instead of real
 * networks. A test names the networks allowed in the base record, asks the hub or an adapter for
 * an advert, and calls Settle() to deliver the queued events. It then looks at the hub's loaded
 * slot, the calls the sdk recorded and the player's gold. Every case gets an AdvertWorld of its
 * own, so no slot or counter carries over between networks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdvertSdk.h"
#include "services/ads/AdvertWorld.h"

namespace {

using engine::AdvertKind;
using testing_support::AdvertWorld;

// Indices into the scripted network's ready and answer arrays.
constexpr int kInterstitial = 0;
constexpr int kRewarded = 1;

// Pairs the game's value for a network with the name the scripted sdk uses to find it and to
// record its calls.
struct Network {
  ADS value;
  const char* name;
};
const Network kNetworks[] = {
    {ADS::VELORA, "velora"},
    {ADS::ADMOB, "admob"},
    {ADS::IRONSOURCE, "ironsource"},
    {ADS::FACEBOOK, "facebook"},
};

/// A video of network in the slot, as every adapter reports it once its network has one.
void ReadyVideo(AdvertWorld& world, const Network& network) {
  // With a single network in the list, a filled slot can't have come from another one.
  world.base().RewardVideoAds = std::vector<ADS>{network.value};
  world.base().RewardedAdsShowingType = ADSHOWINGTYPE::NORMAL;
  world.fake.network(network.name).ready[kRewarded] = true;
  // Cleared so that a second use in the same world can't pass on the value left by the first.
  world.hub->LoadedRewardedAd = ADS::NONE;
  world.hub->RequestRewardedVideoAd();
  world.Settle();
}

// Plays two videos in one world. Finishing the first adds 200 gold; closing the second early must
// leave the total at that same +200 and also drop the pending revive.
TEST(AdvertAdapters, EveryNetworkPaysAWatchedVideoAndNothingForAnEarlyClose) {
  for (const Network& network : kNetworks) {
    AdvertWorld world;
    ReadyVideo(world, network);
    ASSERT_EQ(world.hub->LoadedRewardedAd, network.value) << network.name;

    const int gold = StaticClass::GetTotalGold();
    world.hub->ShowRewardedVideoAd(RewardType_Korvane::Coins);
    world.fake.network(network.name).Finish();
    world.Settle();
    EXPECT_EQ(StaticClass::GetTotalGold(), gold + 200) << network.name;

    ReadyVideo(world, network);
    StaticClass::reviveClicked = true;
    world.hub->ShowRewardedVideoAd(RewardType_Korvane::Coins);
    world.fake.network(network.name).Close();
    world.Settle();
    EXPECT_EQ(StaticClass::GetTotalGold(), gold + 200) << network.name;
    EXPECT_FALSE(StaticClass::reviveClicked) << network.name;
  }
}

// The record is set to one network at a time, and the slot must fill from it and be emptied again
// by showing.
TEST(AdvertAdapters, EveryNetworkFillsTheInterstitialSlotAndShowsIt) {
  for (const Network& network : kNetworks) {
    AdvertWorld world;
    world.base().InterstitialAds = std::vector<ADS>{network.value};
    world.base().InterstitialAdsShowingType = ADSHOWINGTYPE::NORMAL;
    // The engine vendor's network only checks what it holds already.
    if (network.value == ADS::VELORA) world.fake.network(network.name).ready[kInterstitial] = true;
    world.hub->RequestInterstitial();
    world.Settle();
    EXPECT_EQ(world.hub->LoadedAd, network.value) << network.name;

    world.hub->ShowInterstialAd();
    EXPECT_EQ(world.fake.calls(std::string(network.name) + ":Show:Interstitial").size(), 1u) << network.name;
    // Checked without settling, so the slot has to be emptied by the show call itself, not by a
    // later event.
    EXPECT_EQ(world.hub->LoadedAd, ADS::NONE) << network.name;
  }
}

// Closing must clear the adapter's loaded flag; if it stayed set, the next request could count the
// used advert as still available.
TEST(AdvertAdapters, TheAudienceNetworkNeedsAFreshInterstitialAfterOneClosed) {
  AdvertWorld world;
  world.base().InterstitialAds = std::vector<ADS>{ADS::FACEBOOK};
  world.base().InterstitialAdsShowingType = ADSHOWINGTYPE::NORMAL;
  world.hub->RequestInterstitial();
  world.Settle();
  world.hub->ShowInterstialAd();
  world.fake.network("facebook").Close(AdvertKind::Interstitial);
  world.Settle();
  EXPECT_FALSE(world.facebook->isLoadedInterstitial);

  world.hub->RequestInterstitial();
  world.Settle();
  // One load from the first request and one from the second.
  EXPECT_EQ(world.fake.calls("facebook:Load:Interstitial").size(), 2u);
  EXPECT_EQ(world.hub->LoadedAd, ADS::FACEBOOK);
}

// Counts load calls: initialising makes the first because AdMob is among the menu networks, and a
// menu request while that advert is held adds none.
TEST(AdvertAdapters, AdmobMenuRequestsLoadOnlyWhenNothingIsLoaded) {
  AdvertWorld world;
  world.base().MenuAds = std::vector<ADS>{ADS::ADMOB, ADS::KORVANE};
  world.admob->Initialize();
  world.Settle();
  EXPECT_EQ(world.fake.calls("admob:Load:Interstitial").size(), 1u);
  world.admob->RequestInterstitial(AdmobHandler_Korvane::RequestPage::Menu_Page);
  EXPECT_EQ(world.fake.calls("admob:Load:Interstitial").size(), 1u);

  // Offline every AdMob interstitial request does nothing.
  world.fake.network("admob").ready[kInterstitial] = false;
  world.hub->isInternetAvailable = false;
  world.admob->RequestInterstitial(AdmobHandler_Korvane::RequestPage::Menu_Page);
  world.admob->RequestInterstitial(AdmobHandler_Korvane::RequestPage::Game_Page);
  EXPECT_EQ(world.fake.calls("admob:Load:Interstitial").size(), 1u);
}

// Start-up waits on this signal, so a failed load must raise it just as a successful one does, and
// only once.
TEST(AdvertAdapters, AdmobInStartSceneReportsItselfInitialisedWhetherItLoadedOrNot) {
  for (bool fills : {true, false}) {
    AdvertWorld world;
    world.stepped.engine().RegisterScene({"Start", 0, [] {}});
    world.stepped.engine().LoadScene(0);
    world.stepped.Frames(1);
    int initialised = 0;
    // Connected before Initialize() so that no signal is missed. Declared after the world, it
    // disconnects before the adapter is destroyed.
    engine::ScopedConnection c = world.admob->initialized().Connect([&] { ++initialised; });
    world.base().MenuAds = std::vector<ADS>{ADS::ADMOB};
    // Decides whether the load that follows succeeds.
    world.fake.network("admob").answer[kInterstitial] = fills;
    world.admob->Initialize();
    world.Settle();
    EXPECT_EQ(initialised, 1) << fills;
    EXPECT_TRUE(world.admob->isInitialized);
  }
}

TEST(AdvertAdapters, TheMiniBannerNeedsTheInternetAndItsFlag) {
  struct Case {
    bool online;
    bool enabled;
    bool shown;
  };
  // One case has both conditions met and the others drop one each, so either condition alone is
  // shown to block the banner.
  for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    AdvertWorld world;
    world.hub->isInternetAvailable = c.online;
    world.base().isMiniBannerAdAvailable = c.enabled;
    world.admob->ShowMiniBannerView();
    EXPECT_EQ(world.fake.network("admob").bannerShown, c.shown) << c.online << c.enabled;
    // Hiding must also be harmless in the cases where no banner was shown.
    world.admob->HideMiniBannerView();
    EXPECT_FALSE(world.fake.network("admob").bannerShown);
  }
}

}  // namespace
