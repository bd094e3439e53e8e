/*
 * Drives the advert hub through request, load, show and reward cycles against fake networks, and
 * checks which networks were asked, what the slots hold and what was paid. A test writes the
 * network lists and showing type into world.base(), sets how the fakes answer, calls world.hub,
 * then lets Settle or the stepped clock deliver the answers. Results come from the fake's call log
 * and from the slot fields LoadedAd and LoadedRewardedAd. StaticClass and the rotation counter are
 * static, so several tests set those values themselves before acting.
 */
#include "services/hub/PluginManager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdvertSdk.h"
#include "platform/core/Signal.h"
#include "platform/core/Time.h"
#include "services/ads/AdvertAdapter.h"
#include "services/ads/AdvertWorld.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "state/StaticClass.h"

namespace {

using engine::AdvertKind;
using testing_support::AdvertWorld;

// These two index the ready and answer arrays of a fake network, so their order must match the
// order those arrays use.
constexpr int kInterstitial = 0;
constexpr int kRewarded = 1;

/// An adapter for a network the game ships none for: it fills the slot at once and keeps what
/// it was asked to show.
class ListedNetworkAdapter : public AdvertAdapter {
 public:
  // The ADS value passed here is what ties the adapter to the VUNGLE entry of a network list.
  ListedNetworkAdapter() : AdvertAdapter("vungle", ADS::VUNGLE, Payment::OnClose) {}
  // Claims the slot inside the request itself, without going through the fake networks, so no load
  // of this adapter shows up in their call log.
  void RequestAd(AdvertKind kind) override { Claim(kind); }
  bool IsAdReady(AdvertKind) const override { return true; }
  void ShowAd(AdvertKind kind) override { shown.push_back(kind); }

  std::vector<AdvertKind> shown;
};

// GoogleTest builds a new fixture for each test, so every test here starts with its own
// AdvertWorld.
class PluginManagerTest : public ::testing::Test {
 protected:
  /// The network named by each interstitial load, in order.
  std::vector<std::string> InterstitialLoads() const {
    // A logged call starts with the network name and a colon, so "admob:Load:Interstitial" is cut
    // down to "admob".
    std::vector<std::string> out;
    for (const auto& call : world.fake.calls(":Load:Interstitial")) out.push_back(call.substr(0, call.find(':')));
    return out;
  }
  std::vector<std::string> RewardedLoads() const {
    std::vector<std::string> out;
    for (const auto& call : world.fake.calls(":Load:RewardedVideo")) out.push_back(call.substr(0, call.find(':')));
    return out;
  }
  /// Requests, lets the networks answer and shows what loaded, so that the slot is free again.
  void RequestAndShowInterstitial() {
    // The second Settle matters as much as the first: it lets the show run to its end before the
    // caller makes the next request.
    world.hub->RequestInterstitial();
    world.Settle();
    world.hub->ShowInterstialAd();
    world.Settle();
  }
  /// Makes a rewarded video of network ready in the slot.
  void ReadyVideo(ADS network, const char* name) {
    // A list of one entry with the NORMAL type leaves the hub no other network to pick. The ASSERT
    // below returns from this helper alone; the calling test carries on after a failure.
    world.base().RewardVideoAds = std::vector<ADS>{network};
    world.base().RewardedAdsShowingType = ADSHOWINGTYPE::NORMAL;
    world.fake.network(name).ready[kRewarded] = true;
    world.hub->RequestRewardedVideoAd();
    world.Settle();
    ASSERT_EQ(world.hub->LoadedRewardedAd, network);
  }

  AdvertWorld world;
};

TEST_F(PluginManagerTest, RotationAsksTheListedNetworksInTurn) {
  // The load log should read ironsource, admob, ironsource: the third request wraps round the two
  // entries.
  world.base().InterstitialAds = std::vector<ADS>{ADS::IRONSOURCE, ADS::ADMOB};
  world.base().InterstitialAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
  for (int i = 0; i < 3; ++i) {
    RequestAndShowInterstitial();
    // Puts the clock well past the AdMob delay. Without it the AdMob turn could fail for being too
    // early, and the log would show the fallback instead of the rotation.
    world.hub->lastShown = 100.0f;
  }
  EXPECT_EQ(InterstitialLoads(), (std::vector<std::string>{"ironsource", "admob", "ironsource"}));
}

TEST_F(PluginManagerTest, AListedNetworkIsReachedThroughTheAdapterRegisteredForIt) {
  world.base().InterstitialAds = std::vector<ADS>{ADS::VUNGLE, ADS::ADMOB};
  world.base().InterstitialAdsShowingType = ADSHOWINGTYPE::NORMAL;
  engine::GameObject* holder = engine::GameObject::Create("Vungle");
  // The component has to exist before the request, since the hub can reach this network through it
  // alone.
  auto* vungle = holder->AddComponent<ListedNetworkAdapter>();
  world.hub->RequestInterstitial();
  world.Settle();
  EXPECT_EQ(world.hub->LoadedAd, ADS::VUNGLE);
  world.hub->ShowInterstialAd();
  EXPECT_EQ(vungle->shown, std::vector<AdvertKind>{AdvertKind::Interstitial});
  // The fake networks saw no load, which proves that the registered adapter took the request and
  // that the chain stopped there.
  EXPECT_TRUE(InterstitialLoads().empty());

  // Once it is gone the listed network fails at once and the next one is asked.
  holder->engine().DestroyImmediate(holder);
  // The slot is free again because the ad was shown above, so this request starts a new chain at
  // the first entry.
  world.hub->RequestInterstitial();
  world.Settle();
  EXPECT_EQ(InterstitialLoads(), std::vector<std::string>{"admob"});
}

TEST_F(PluginManagerTest, BackupRotationRotatesTheLeadingEntriesAndFallsBackOnTheNext) {
  world.base().InterstitialAds = std::vector<ADS>{ADS::IRONSOURCE, ADS::FACEBOOK, ADS::ADMOB};
  world.base().InterstitialAdsShowingType = ADSHOWINGTYPE::BACKUP_ROTATIONAL;
  // With a count of 2 the first two of the three entries take turns, and admob is left as the
  // backup.
  world.base().BackupRotationalInterstitialAdsCount = 2;

  // Four rounds go twice through the rotating pair. The backup never appears, because each
  // rotating network fills when asked.
  for (int i = 0; i < 4; ++i) RequestAndShowInterstitial();
  EXPECT_EQ(InterstitialLoads(), (std::vector<std::string>{"ironsource", "facebook", "ironsource", "facebook"}));

  // Both rotating networks fail: the chain goes on to the backup entry, which fills.
  world.fake.ClearLog();
  // From -1 the next request begins with the first entry again. The four rounds above have moved
  // the counter on, and the expected order below depends on where it starts.
  PluginManager::RotationInterstitialAdsPreference = -1;
  // An answer of false is a reported failure, which moves the chain on. An empty optional, used in
  // other tests, means that no answer comes at all.
  world.fake.network("ironsource").answer[kInterstitial] = false;
  world.fake.network("facebook").answer[kInterstitial] = false;
  world.hub->RequestInterstitial();
  world.Settle();
  EXPECT_EQ(InterstitialLoads(), (std::vector<std::string>{"ironsource", "facebook", "admob"}));
  EXPECT_EQ(world.hub->LoadedAd, ADS::ADMOB);
}

TEST_F(PluginManagerTest, ASecondRequestWhileLoadingAsksNoNetworkButAdvancesTheRotation) {
  world.base().InterstitialAds = std::vector<ADS>{ADS::IRONSOURCE, ADS::ADMOB};
  world.fake.network("ironsource").answer[kInterstitial] = std::nullopt;  // never answers
  world.hub->RequestInterstitial();
  world.hub->RequestInterstitial();
  world.Settle();
  EXPECT_EQ(InterstitialLoads(), std::vector<std::string>{"ironsource"});
  EXPECT_EQ(world.hub->LoadedAd, ADS::LOADING);
  // The counter points at entry 1, admob, although ironsource alone was asked: the second request
  // moved it before finding the slot busy.
  EXPECT_EQ(PluginManager::RotationInterstitialAdsPreference, 1);
}

// With AdMob first in the list, a request made too soon must skip it and log that it was held. The
// cases lie on either side of the delay: 10 seconds is too early, 30.5 is late enough.
TEST(PluginManagerPacing, GamePageAdmobRequestsWaitForTheAdToAdDelay) {
  struct Case {
    float lastShown;
    std::vector<std::string> asked;
    bool held;
  };
  const Case cases[] = {
      {10.0f, {"ironsource"}, true},
      {30.5f, {"admob"}, false},
  };
  // A new world per case keeps the slot, the call log and the message log of one case from leaking
  // into the next.
  for (const Case& c : cases) {
    AdvertWorld fresh;
    fresh.base().InterstitialAds = std::vector<ADS>{ADS::ADMOB, ADS::IRONSOURCE};
    fresh.base().InterstitialAdsShowingType = ADSHOWINGTYPE::NORMAL;
    // Sets the pacing clock directly instead of stepping through the seconds.
    fresh.hub->lastShown = c.lastShown;
    fresh.hub->RequestInterstitial();
    fresh.Settle();
    std::vector<std::string> asked;
    for (const auto& call : fresh.fake.calls(":Load:Interstitial")) asked.push_back(call.substr(0, call.find(':')));
    EXPECT_EQ(asked, c.asked) << c.lastShown;
    EXPECT_EQ(fresh.Logged("Admob Request Still In Delay Time"), c.held) << c.lastShown;
  }
}

TEST_F(PluginManagerTest, AnAdmobInterstitialLoadRestartsThePacingClock) {
  world.base().InterstitialAds = std::vector<ADS>{ADS::ADMOB};
  world.base().InterstitialAdsShowingType = ADSHOWINGTYPE::NORMAL;
  world.hub->RequestInterstitial();
  world.Settle();
  EXPECT_EQ(world.hub->LoadedAd, ADS::ADMOB);
  // The comparison is exact because the load sets the clock back to zero and no frame has been
  // stepped since. Stepping a frame before this line would break it.
  EXPECT_EQ(world.hub->lastShown, 0.0f);
  world.stepped.Frames(3);
  // The clock counts up with the frames, so a few of them are enough to show that it is running
  // again.
  EXPECT_GT(world.hub->lastShown, 0.0f);
}

// Level failures are counted whether or not an ad is shown. With isalterAds set, failures 1, 3 and
// 5 show an ad and failures 2 and 4 do not; otherwise all five do.
TEST_F(PluginManagerTest, LevelFailedInterstitialsAlternateWhenConfigured) {
  world.base().AdsDelay.LevelFailedDelay = 1.0f;
  for (bool alternate : {false, true}) {
    world.base().isalterAds = alternate;
    // The count is static and decides which failures show an ad, so the second pass must start
    // from zero as the first did.
    StaticClass::LevelFailCount = 0;
    world.fake.ClearLog();
    std::vector<bool> shown;
    for (int failure = 1; failure <= 5; ++failure) {
      // The ad is put back before each failure. A show empties the slot, and without this a
      // missing show could mean an empty slot rather than a skipped turn.
      world.fake.network("ironsource").ready[kInterstitial] = true;
      world.hub->LoadedAd = ADS::IRONSOURCE;
      // The log keeps growing over the five failures, so a show is recognised by the count rising
      // during this one.
      const std::size_t before = world.fake.calls("ironsource:Show:Interstitial").size();
      world.hub->ShowLevelFailedInterstitialAd();
      // Steps just past the configured delay of 1.0 second, since the ad is shown after the wait
      // and not inside the call.
      world.stepped.Seconds(1.1f);
      shown.push_back(world.fake.calls("ironsource:Show:Interstitial").size() > before);
    }
    const std::vector<bool> expected =
        alternate ? std::vector<bool>{true, false, true, false, true} : std::vector<bool>(5, true);
    EXPECT_EQ(shown, expected) << "isalterAds " << alternate;
    EXPECT_EQ(StaticClass::LevelFailCount, 5);
  }
  EXPECT_TRUE(world.Logged("Level Failed Ad Called"));
}

// An ad is loaded and ready, so the missing connection is the one thing that can hold back the
// show.
TEST_F(PluginManagerTest, InterstitialWaitsDoNothingOffline) {
  world.hub->isInternetAvailable = false;
  world.fake.network("ironsource").ready[kInterstitial] = true;
  world.hub->LoadedAd = ADS::IRONSOURCE;
  world.hub->ShowLevelCompletedInterstitialAd();
  world.hub->ShowLevelFailedInterstitialAd();
  // Waits long enough for a delayed show to come up, so that an empty log means it was dropped and
  // not merely late.
  world.stepped.Seconds(2.0f);
  EXPECT_TRUE(world.fake.calls(":Show:").empty());
}

// A listed network the game has no adapter for would otherwise hold the slot at LOADING for the
// rest of the run, and every video button would answer "Please Wait Ad Loading".
TEST_F(PluginManagerTest, ANetworkWithoutAnAdapterFailsAtOnceSoTheChainGoesOn) {
  world.fake.network("ironsource").ready[kInterstitial] = true;
  world.fake.network("ironsource").ready[kRewarded] = true;
  for (ADS missing : {ADS::VUNGLE, ADS::APPLOVIN}) {
    SCOPED_TRACE(static_cast<int>(missing));
    world.base().InterstitialAds = std::vector<ADS>{missing, ADS::IRONSOURCE};
    world.base().RewardVideoAds = std::vector<ADS>{missing, ADS::IRONSOURCE};
    world.base().InterstitialAdsShowingType = ADSHOWINGTYPE::NORMAL;
    world.base().RewardedAdsShowingType = ADSHOWINGTYPE::NORMAL;
    // The previous pass left IRONSOURCE in both slots, and a filled slot would keep the new
    // request from running its chain.
    world.hub->LoadedAd = ADS::NONE;
    world.hub->LoadedRewardedAd = ADS::NONE;
    world.hub->RequestInterstitial();
    world.hub->RequestRewardedVideoAd();
    world.Settle();
    EXPECT_EQ(world.hub->LoadedAd, ADS::IRONSOURCE);
    EXPECT_EQ(world.hub->LoadedRewardedAd, ADS::IRONSOURCE);
    // The index names the entry that filled: 0 is the missing network, 1 is ironsource.
    EXPECT_EQ(world.hub->RewardedVideoAdIndex, 1);
  }
  // A video list of nothing but such entries ends its chain ready for the next request.
  world.base().RewardVideoAds = std::vector<ADS>{ADS::VUNGLE, ADS::KORVANE, ADS::APPLOVIN};
  world.hub->LoadedRewardedAd = ADS::NONE;
  // No Settle follows. The chain has to run through all three entries and release the slot before
  // this call returns.
  world.hub->RequestRewardedVideoAd();
  EXPECT_EQ(world.hub->LoadedRewardedAd, ADS::NEWREQUEST);
}

TEST_F(PluginManagerTest, AChainWhoseNetworksAllFailAtOnceEndsReadyForANewRequest) {
  // The engine vendor's network has nothing ready and AdMob is inside its delay: both fail
  // inside the request itself, for interstitials and for videos.
  world.hub->lastShown = 0.0f;
  // An empty answer keeps the fake silent, so a NEWREQUEST seen below can come from the request
  // itself and not from a late failure.
  world.fake.network("velora").answer[kInterstitial] = std::nullopt;
  world.fake.network("velora").answer[kRewarded] = std::nullopt;
  world.fake.network("ironsource").answer[kRewarded] = std::nullopt;
  for (ADSHOWINGTYPE type : {ADSHOWINGTYPE::NORMAL, ADSHOWINGTYPE::ROTATIONAL, ADSHOWINGTYPE::BACKUP_ROTATIONAL}) {
    world.base().InterstitialAds = std::vector<ADS>{ADS::VELORA, ADS::ADMOB};
    world.base().RewardVideoAds = std::vector<ADS>{ADS::VELORA, ADS::IRONSOURCE};
    world.base().InterstitialAdsShowingType = type;
    world.base().RewardedAdsShowingType = type;
    // With a count of 1 the rotating part is velora alone and the second entry is the backup, so
    // all three showing types walk the same two networks.
    world.base().BackupRotationalInterstitialAdsCount = 1;
    world.base().BackupRotationalRewardedAdsCount = 1;
    world.hub->LoadedAd = ADS::NONE;
    world.hub->LoadedRewardedAd = ADS::NONE;

    world.hub->RequestInterstitial();
    world.hub->RequestRewardedVideoAd();
    EXPECT_EQ(world.hub->LoadedAd, ADS::NEWREQUEST) << static_cast<int>(type);
    EXPECT_EQ(world.hub->LoadedRewardedAd, ADS::NEWREQUEST) << static_cast<int>(type);

    // The next request starts a new chain, which asks again.
    const std::size_t veloraLoads = world.fake.calls("velora:Load:Interstitial").size();
    world.hub->RequestInterstitial(0);
    EXPECT_GT(world.fake.calls("velora:Load:Interstitial").size(), veloraLoads);
  }
}

// The slot ends at NONE here, not at NEWREQUEST as it does when the networks of a chain fail.
TEST_F(PluginManagerTest, AnEntryWithoutANetworkAtTheHeadEndsTheRequest) {
  world.base().InterstitialAds = std::vector<ADS>{ADS::KORVANE, ADS::ADMOB};
  world.base().InterstitialAdsShowingType = ADSHOWINGTYPE::NORMAL;
  world.hub->RequestInterstitial();
  EXPECT_EQ(world.hub->LoadedAd, ADS::NONE);

  // Further down the list it starts the list over once.
  world.base().InterstitialAds = std::vector<ADS>{ADS::IRONSOURCE, ADS::KORVANE};
  // Starts at index 1, the entry without a network. The hub goes back to index 0, where ironsource
  // fills the slot.
  world.hub->RequestInterstitial(1);
  world.Settle();
  EXPECT_EQ(InterstitialLoads(), std::vector<std::string>{"ironsource"});
  EXPECT_EQ(world.hub->LoadedAd, ADS::IRONSOURCE);
}

TEST_F(PluginManagerTest, AFinishedVideoFromAForeignThreadPaysOnTheGameThread) {
  ReadyVideo(ADS::ADMOB, "admob");
  std::vector<std::thread::id> paidOn;
  // The connection must stay in scope while the video plays, because the reward handler is
  // registered for as long as it lives.
  engine::ScopedConnection page = BridgeManager_Korvane::RegisterSuccess(
      RewardType_Korvane::DoubleReward, [&] { paidOn.push_back(std::this_thread::get_id()); });
  // Freezes the game as a page might, so that the check for 1.0 below proves the finished video
  // sets time running again.
  engine::Time::SetTimeScale(0.0f);

  world.hub->ShowRewardedVideoAd(RewardType_Korvane::DoubleReward);
  // Showing empties the slot at once, before the network has reported any result.
  EXPECT_EQ(world.hub->LoadedRewardedAd, ADS::NONE);
  world.fake.network("admob").Finish();
  const std::thread::id network = world.fake.DeliverOnForeignThread();
  // The report has arrived on the other thread, yet nothing may be paid until the game thread runs
  // its queue.
  EXPECT_TRUE(paidOn.empty());

  world.stepped.Frames(2);  // the main-thread queue drains
  ASSERT_EQ(paidOn.size(), 1u);
  EXPECT_EQ(paidOn[0], std::this_thread::get_id());
  EXPECT_NE(paidOn[0], network);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // A new video is asked for after every video.
  EXPECT_EQ(RewardedLoads().size(), 1u);
  // LOADING shows that the follow-up request is still waiting for its network.
  EXPECT_EQ(world.hub->LoadedRewardedAd, ADS::LOADING);
}

TEST_F(PluginManagerTest, ARewardWhosePageIsGoneIsDropped) {
  ReadyVideo(ADS::ADMOB, "admob");
  int paid = 0;
  {
    // The connection ends with this block, so the handler is already gone when the video below
    // finishes.
    engine::ScopedConnection page =
        BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::Revive, [&] { ++paid; });
  }
  world.hub->ShowRewardedVideoAd(RewardType_Korvane::Revive);
  world.fake.network("admob").Finish();
  world.Settle();
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(world.Logged("Reward Revive dropped"));
}

TEST_F(PluginManagerTest, ClosingEarlyPaysNothingFreesTheReviveAndAsksAgain) {
  ReadyVideo(ADS::ADMOB, "admob");
  int revived = 0;
  engine::ScopedConnection page =
      BridgeManager_Korvane::RegisterSuccess(RewardType_Korvane::Revive, [&] { ++revived; });
  StaticClass::reviveClicked = true;
  // Clears the log after the set-up, so the admob load found below must come from the request made
  // after the early close.
  world.fake.ClearLog();

  world.hub->ShowRewardedVideoAd(RewardType_Korvane::Revive);
  world.fake.network("admob").Close();
  world.Settle();
  EXPECT_EQ(revived, 0);
  EXPECT_FALSE(StaticClass::reviveClicked);
  EXPECT_EQ(RewardedLoads(), std::vector<std::string>{"admob"});

  // A reward reported after the early close pays nothing either.
  world.hub->OnRewardedVideoFinished();
  world.Settle();
  EXPECT_EQ(revived, 0);
}

// Two Reward calls and one Finish report the same video three times. The gold rises by 200, not
// 400 or 600, because the first report uses up the pending reward.
TEST_F(PluginManagerTest, ACoinsVideoPaysTwoHundredGoldOnceHoweverOftenItIsReported) {
  ReadyVideo(ADS::ADMOB, "admob");
  const int before = StaticClass::GetTotalGold();
  world.hub->ShowRewardedVideoAd(RewardType_Korvane::Coins);
  auto& admob = world.fake.network("admob");
  admob.Reward();
  admob.Reward();
  admob.Finish();
  world.Settle();
  EXPECT_EQ(StaticClass::GetTotalGold(), before + 200);
}

// Being offline wins over an empty slot, as the second case shows with an ad loaded. Offline the
// revive click stays set; while an ad is loading it is released so that the player can press
// again.
TEST(PluginManagerToasts, ShowingAVideoThatIsNotThereExplainsWhy) {
  struct Case {
    bool online;
    bool loaded;
    std::string toast;
    bool reviveClickedAfter;
  };
  const Case cases[] = {
      {false, false, "Internet Not Available", true},
      {false, true, "Internet Not Available", true},
      {true, false, "Please Wait Ad Loading", false},
  };
  for (const Case& c : cases) {
    AdvertWorld fresh;
    // Filling the slot field is enough, since the hub must refuse before it reaches a network.
    if (c.loaded) fresh.hub->LoadedRewardedAd = ADS::ADMOB;
    fresh.hub->isInternetAvailable = c.online;
    StaticClass::reviveClicked = true;
    fresh.hub->ShowRewardedVideoAd(RewardType_Korvane::Revive);
    EXPECT_EQ(fresh.toasts, std::vector<std::string>{c.toast});
    EXPECT_EQ(StaticClass::reviveClicked, c.reviveClickedAfter) << c.toast;
    EXPECT_TRUE(fresh.fake.calls(":Show:").empty());
  }
}

TEST_F(PluginManagerTest, RewardedRequestsNeedTheInternet) {
  world.base().RewardVideoAds = std::vector<ADS>{ADS::ADMOB};
  world.hub->isInternetAvailable = false;
  world.hub->RequestRewardedVideoAd();
  // The slot must stay at NONE. If it went to LOADING with no network asked, no answer would ever
  // free it.
  EXPECT_EQ(world.hub->LoadedRewardedAd, ADS::NONE);
  EXPECT_TRUE(world.fake.calls(":Load:").empty());
}

TEST_F(PluginManagerTest, RewardedFailuresMoveToTheNextNetwork) {
  world.base().RewardVideoAds = std::vector<ADS>{ADS::FACEBOOK, ADS::ADMOB};
  world.base().RewardedAdsShowingType = ADSHOWINGTYPE::NORMAL;
  // Facebook reports a failure, so the chain asks entry 1, admob, and the index stays on the entry
  // that filled.
  world.fake.network("facebook").answer[kRewarded] = false;
  world.hub->RequestRewardedVideoAd();
  world.Settle();
  EXPECT_EQ(RewardedLoads(), (std::vector<std::string>{"facebook", "admob"}));
  EXPECT_EQ(world.hub->LoadedRewardedAd, ADS::ADMOB);
  EXPECT_EQ(world.hub->RewardedVideoAdIndex, 1);
}

// The hub must sit in the persistent scene, since loading another scene would otherwise destroy it
// together with its slots and pacing clock.
TEST_F(PluginManagerTest, TheHubOutlivesSceneLoads) {
  EXPECT_EQ(PluginManager::Instance, world.hub);
  EXPECT_EQ(world.services->scene(), engine::Engine::kPersistentScene);
}

}  // namespace
