/*
 * Drives the local advert SDK in stepped frames and checks which events a network reports, and in
 * what order. A typical test hooks a recorder to a network, loads an advert, steps a frame so that
 * the answer arrives, shows it, and then lets it end by time, by FinishShowing or by a close. The
 * recorder works under a mutex because load answers come on a thread other than the test's. Time
 * scale, canvases and banners are checked through the engine's global state.
 */
#include "platform/ads/LocalAdvertSdk.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "support/TestSupport.h"

namespace {

using engine::AdvertKind;
using engine::LocalAdvertSdk;

/// Records every event of one network with the thread it came on.
class RecordedEvents {
 public:
  // The handlers capture this, so the recorder must stay at its address while the network can
  // still call them. Failure reasons are dropped, and rewarded carries no kind of its own, so
  // RewardedVideo is filled in.
  explicit RecordedEvents(engine::AdvertNetwork& network) {
    engine::AdvertEvents events;
    events.loaded = [this](AdvertKind k) { Add("loaded", k); };
    events.loadFailed = [this](AdvertKind k, const std::string&) { Add("loadFailed", k); };
    events.opened = [this](AdvertKind k) { Add("opened", k); };
    events.showFailed = [this](AdvertKind k, const std::string&) { Add("showFailed", k); };
    events.rewarded = [this] { Add("rewarded", AdvertKind::RewardedVideo); };
    events.closed = [this](AdvertKind k) { Add("closed", k); };
    network.SetEvents(std::move(events));
  }

  // Hands over the names gathered so far and leaves the list empty, so each call sees only what
  // came since the last one. The thread ids are not cleared.
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(names_, {});
  }
  std::vector<std::thread::id> threads() {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  // Stores name and thread under one lock, so the two lists grow together. The kind becomes a
  // suffix: a loaded interstitial reads "loaded:I", a rewarded video "loaded:R".
  void Add(const char* name, AdvertKind kind) {
    std::lock_guard lock(mutex_);
    names_.push_back(std::string(name) + (kind == AdvertKind::Interstitial ? ":I" : ":R"));
    threads_.push_back(std::this_thread::get_id());
  }

  std::mutex mutex_;
  std::vector<std::string> names_;
  std::vector<std::thread::id> threads_;
};

class LocalAdvertSdkTest : public ::testing::Test {
 protected:
  LocalAdvertSdkTest() : sdk(stepped.engine().AddSystem<LocalAdvertSdk>()) {}

  // Must stay declared before sdk: members are initialised in this order, and sdk is bound to a
  // system added to this engine.
  testing_support::SteppedEngine stepped;
  LocalAdvertSdk& sdk;
};

using Names = std::vector<std::string>;

TEST_F(LocalAdvertSdkTest, AnswersLoadsAsSetPerNetworkOnItsOwnThread) {
  // The three networks differ in fill: admob keeps the default and answers by the next frame,
  // velora refuses, and ironsource answers after half a second.
  sdk.SetFill("velora", {.fills = false});
  sdk.SetFill("ironsource", {.fills = true, .delaySeconds = 0.5f});
  RecordedEvents admob(sdk.Network("admob"));
  RecordedEvents velora(sdk.Network("velora"));
  RecordedEvents ironSource(sdk.Network("ironsource"));
  sdk.Network("admob").Load(AdvertKind::Interstitial);
  sdk.Network("velora").Load(AdvertKind::RewardedVideo);
  sdk.Network("ironsource").Load(AdvertKind::RewardedVideo);
  EXPECT_TRUE(admob.Take().empty());  // never inside the call

  stepped.Frames(1);
  EXPECT_EQ(admob.Take(), Names{"loaded:I"});
  EXPECT_EQ(velora.Take(), Names{"loadFailed:R"});
  EXPECT_TRUE(sdk.Network("admob").IsReady(AdvertKind::Interstitial));
  EXPECT_FALSE(sdk.Network("velora").IsReady(AdvertKind::RewardedVideo));

  // 0.3 s falls short of the 0.5 s delay; the second 0.3 s brings the total past it.
  stepped.Seconds(0.3f);
  EXPECT_TRUE(ironSource.Take().empty());
  EXPECT_FALSE(sdk.Network("ironsource").IsReady(AdvertKind::RewardedVideo));
  stepped.Seconds(0.3f);
  EXPECT_EQ(ironSource.Take(), Names{"loaded:R"});

  for (const auto& id : admob.threads()) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(LocalAdvertSdkTest, AVideoWatchedToItsEndRewardsOnceThenCloses) {
  sdk.SetFill("admob", {.showSeconds = 1.0f});
  RecordedEvents events(sdk.Network("admob"));
  // Both rounds must give the same three events: first the video runs out its one second, then
  // FinishShowing ends it ahead of time.
  for (bool byDriver : {false, true}) {
    sdk.Network("admob").Load(AdvertKind::RewardedVideo);
    stepped.Frames(1);
    // Drops the loaded event, so the comparison below holds only what showing caused.
    events.Take();
    sdk.Network("admob").Show(AdvertKind::RewardedVideo);
    ASSERT_TRUE(sdk.showing());
    EXPECT_EQ(sdk.showing()->network, "admob");
    EXPECT_EQ(sdk.showing()->kind, AdvertKind::RewardedVideo);
    if (byDriver) {
      EXPECT_TRUE(sdk.FinishShowing());
      // With nothing left showing, a second finish returns false; the list below must still hold a
      // single reward.
      EXPECT_FALSE(sdk.FinishShowing());
      stepped.Frames(1);
    } else {
      stepped.Seconds(1.2f);
    }
    EXPECT_EQ(events.Take(), (Names{"opened:R", "rewarded:R", "closed:R"})) << byDriver;
    EXPECT_FALSE(sdk.showing());
    // Showing uses the loaded video up, which is why each round loads again.
    EXPECT_FALSE(sdk.Network("admob").IsReady(AdvertKind::RewardedVideo));
  }
}

TEST_F(LocalAdvertSdkTest, TheGameStandsStillBehindTheAdvert) {
  // The rows cover a running game that is restored to 1, an already paused game that must stay at
  // 0, and a scale of 0.5 set during the advert, which wins over the saved 1.
  const struct {
    float before;
    float setMeanwhile;  // negative: the game leaves its time scale alone
    float after;
  } cases[] = {{1.0f, -1.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, 0.5f, 0.5f}};
  for (const auto& c : cases) {
    engine::Time::SetTimeScale(c.before);
    sdk.Network("admob").Load(AdvertKind::Interstitial);
    stepped.Frames(1);
    sdk.Network("admob").Show(AdvertKind::Interstitial);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    if (c.setMeanwhile >= 0.0f) engine::Time::SetTimeScale(c.setMeanwhile);
    stepped.Seconds(6.0f);  // it ends by itself on unscaled time
    EXPECT_FALSE(sdk.showing());
    EXPECT_EQ(engine::Time::timeScale(), c.after) << c.before << " " << c.setMeanwhile;
  }
  // The last row leaves the global scale at 0.5, so it is put back for whatever runs next.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(LocalAdvertSdkTest, ClosingEarlyReportsACloseWithoutReward) {
  // The click by object name below goes through this system, so it has to be added before the
  // advert is shown.
  stepped.engine().AddSystem<engine::UiEventSystem>();
  RecordedEvents events(sdk.Network("facebook"));
  for (bool byButton : {false, true}) {
    sdk.Network("facebook").Load(AdvertKind::RewardedVideo);
    stepped.Frames(1);
    events.Take();
    sdk.Network("facebook").Show(AdvertKind::RewardedVideo);
    if (byButton) {
      EXPECT_TRUE(stepped.engine().GetSystem<engine::UiEventSystem>()->Click("AdvertCloseButton"));
    } else {
      EXPECT_TRUE(sdk.CloseShowing());
    }
    // Runs on well past the close, so a reward that came late would turn up in the list.
    stepped.Seconds(10.0f);
    EXPECT_EQ(events.Take(), (Names{"opened:R", "closed:R"})) << byButton;
  }
}

TEST_F(LocalAdvertSdkTest, TheAdvertIsATopMostCanvasWithNameCountDownAndClose) {
  sdk.SetFill("velora", {.showSeconds = 5.0f});
  // A page sorted at 100 competes for the top place, so coming last in the draw order proves that
  // the advert sorts above it.
  engine::GameObject::Create("Page")->AddComponent<engine::Canvas>()->SetSortOrder(100);
  sdk.Network("velora").Load(AdvertKind::Interstitial);
  stepped.Frames(1);
  sdk.Network("velora").Show(AdvertKind::Interstitial);
  stepped.Seconds(1.5f);

  engine::GameObject* canvas = sdk.showingCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(engine::Canvas::DrawOrder().back(), canvas->GetComponent<engine::Canvas>());
  EXPECT_EQ(engine::GameObject::Find("AdvertNetworkName")->GetComponent<engine::Text>()->text(),
            "velora - Interstitial");
  // After 1.5 s of 5 s about 3.5 s are left, and the count-down rounds up to 4.
  EXPECT_EQ(engine::GameObject::Find("AdvertCountDown")->GetComponent<engine::Text>()->text(), "4");
  EXPECT_NE(engine::GameObject::Find("AdvertCloseButton")->GetComponent<engine::Button>(), nullptr);

  sdk.CloseShowing();
  // The canvas is looked up only after another frame, once the close has been carried through.
  stepped.Frames(1);
  EXPECT_EQ(engine::GameObject::Find("AdvertCanvas"), nullptr);
}

// Without a Load before it, Show reports showFailed and no opened event, and nothing counts as
// showing.
TEST_F(LocalAdvertSdkTest, ShowingWithNothingLoadedFails) {
  RecordedEvents events(sdk.Network("ironsource"));
  sdk.Network("ironsource").Show(AdvertKind::Interstitial);
  stepped.Frames(1);
  EXPECT_EQ(events.Take(), Names{"showFailed:I"});
  EXPECT_FALSE(sdk.showing());
}

// A banner needs no Load: it is shown and hidden within the calls, with no frame between. A
// network set not to fill shows none.
TEST_F(LocalAdvertSdkTest, BannersShowAndHideUnlessTheNetworkHasNoFill) {
  sdk.Network("admob").ShowBanner();
  EXPECT_TRUE(sdk.bannerShown("admob"));
  ASSERT_NE(engine::GameObject::Find("AdvertBanner"), nullptr);
  sdk.Network("admob").HideBanner();
  EXPECT_FALSE(sdk.bannerShown("admob"));
  EXPECT_EQ(engine::GameObject::Find("AdvertBanner"), nullptr);  // hidden

  sdk.SetFill("velora", {.fills = false});
  sdk.Network("velora").ShowBanner();
  EXPECT_FALSE(sdk.bannerShown("velora"));
}

}  // namespace
