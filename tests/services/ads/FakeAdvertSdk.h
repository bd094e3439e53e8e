#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/ads/AdvertSdk.h"

namespace testing_support {

/// A scripted advert sdk for unit tests. Every call is recorded in one log as
/// "<network>:<call>[:<kind>]". Events are queued, never delivered inside the call that
/// caused them; the test delivers them on its own thread (DeliverAll) or on a fresh one
/// (DeliverOnForeignThread).
class FakeAdvertSdk : public engine::AdvertSdk {
 public:
  class FakeNetwork : public engine::AdvertNetwork {
   public:
    FakeNetwork(FakeAdvertSdk& sdk, std::string name) : sdk_(sdk), name_(std::move(name)) {}

    /// How a load is answered: true fills, false fails, nothing leaves it unanswered.
    std::optional<bool> answer[2] = {true, true};
    bool ready[2] = {false, false};
    bool bannerShown = false;

    const std::string& name() const override { return name_; }
    void Initialize(const std::string&) override { sdk_.Record(name_ + ":Initialize"); }
    void SetEvents(engine::AdvertEvents events) override { events_ = std::move(events); }
    void Load(engine::AdvertKind kind) override {
      sdk_.Record(name_ + ":Load:" + KindName(kind));
      const int k = Index(kind);
      if (!answer[k]) return;
      const bool fills = *answer[k];
      Queue([this, kind, k, fills] {
        ready[k] = fills;
        if (fills && events_.loaded) events_.loaded(kind);
        if (!fills && events_.loadFailed) events_.loadFailed(kind, "no fill");
      });
    }
    bool IsReady(engine::AdvertKind kind) const override { return ready[Index(kind)]; }
    void Show(engine::AdvertKind kind) override {
      sdk_.Record(name_ + ":Show:" + KindName(kind));
      ready[Index(kind)] = false;
      Queue([this, kind] {
        if (events_.opened) events_.opened(kind);
      });
    }
    void ShowBanner() override {
      sdk_.Record(name_ + ":ShowBanner");
      bannerShown = true;
    }
    void HideBanner() override {
      sdk_.Record(name_ + ":HideBanner");
      bannerShown = false;
    }

    /// The advert on the screen was watched to its end (a video reports its reward), then closed.
    void Finish(engine::AdvertKind kind = engine::AdvertKind::RewardedVideo) {
      if (kind == engine::AdvertKind::RewardedVideo) Reward();
      Close(kind);
    }
    void Reward() {
      Queue([this] {
        if (events_.rewarded) events_.rewarded();
      });
    }
    void Close(engine::AdvertKind kind = engine::AdvertKind::RewardedVideo) {
      Queue([this, kind] {
        if (events_.closed) events_.closed(kind);
      });
    }

   private:
    static int Index(engine::AdvertKind kind) { return kind == engine::AdvertKind::Interstitial ? 0 : 1; }
    static std::string KindName(engine::AdvertKind kind) {
      return kind == engine::AdvertKind::Interstitial ? "Interstitial" : "RewardedVideo";
    }
    void Queue(std::function<void()> event) { sdk_.pending_.push_back(std::move(event)); }

    FakeAdvertSdk& sdk_;
    std::string name_;
    engine::AdvertEvents events_;
  };

  FakeAdvertSdk() { engine::AdvertSdk::Use(this); }
  ~FakeAdvertSdk() override {
    if (engine::AdvertSdk::current() == this) engine::AdvertSdk::Use(nullptr);
  }

  engine::AdvertNetwork& Network(std::string_view name) override { return network(name); }
  FakeNetwork& network(std::string_view name) {
    auto found = networks_.find(name);
    if (found == networks_.end()) {
      found = networks_.emplace(std::string(name), std::make_unique<FakeNetwork>(*this, std::string(name))).first;
    }
    return *found->second;
  }

  /// Runs queued events on this thread, also those they queue; answers how many ran.
  int DeliverAll() {
    int count = 0;
    while (!pending_.empty()) {
      auto event = std::move(pending_.front());
      pending_.pop_front();
      event();
      ++count;
    }
    return count;
  }
  /// Runs the queued events on a thread of their own and waits for it.
  std::thread::id DeliverOnForeignThread() {
    std::thread::id id;
    std::thread worker([&] {
      id = std::this_thread::get_id();
      DeliverAll();
    });
    worker.join();
    return id;
  }

  const std::vector<std::string>& log() const { return log_; }
  /// The log entries that contain the text, e.g. ":Load:" for every load of any network.
  std::vector<std::string> calls(std::string_view containing) const {
    std::vector<std::string> out;
    for (const auto& entry : log_) {
      if (entry.find(containing) != std::string::npos) out.push_back(entry);
    }
    return out;
  }
  void ClearLog() { log_.clear(); }

 private:
  void Record(std::string entry) { log_.push_back(std::move(entry)); }

  std::map<std::string, std::unique_ptr<FakeNetwork>, std::less<>> networks_;
  std::deque<std::function<void()>> pending_;
  std::vector<std::string> log_;
};

}  // namespace testing_support
