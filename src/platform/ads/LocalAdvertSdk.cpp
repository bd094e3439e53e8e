/*
 * Plays the part of the advert networks on the engine's frame clock. Calls on a network change
 * state under mutex_ and queue their events in outbox_. Frame then advances the clock, answers due
 * loads, counts down the advert on the screen and hands the queued events to the worker, waiting
 * until they are delivered. Receivers run with neither mutex held, so they can call back into a
 * network, and what they queue goes out in a later Frame. Engine objects are built and destroyed
 * outside mutex_ and remembered by id.
 */
#include "platform/ads/LocalAdvertSdk.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// Above every page of the game, toasts included.
constexpr int kAdvertSortOrder = 30000;
// Below the full-screen advert, which therefore covers the banner.
constexpr int kBannerSortOrder = 29000;

// Gives the slot of a kind in the loaded_ and loading_ arrays of a network.
constexpr int KindIndex(AdvertKind kind) { return kind == AdvertKind::Interstitial ? 0 : 1; }

const char* KindName(AdvertKind kind) {
  return kind == AdvertKind::Interstitial ? "Interstitial" : "Rewarded Video";
}

// The pivot is the midpoint of the anchors. The close button's anchors of (1, 1) put its pivot in
// the same corner, so its offset of -40 moves it inward from there.
GameObject* Element(Transform* parent, std::string name, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 size, Vector2 offset) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetPivot({(anchorMin.x + anchorMax.x) * 0.5f, (anchorMin.y + anchorMax.y) * 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(offset);
  return object;
}

Text* Label(GameObject* object, std::string text, float size, Color color) {
  auto* label = object->AddComponent<Text>();
  label->SetText(std::move(text));
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetBold(true);
  return label;
}

// Objects can be destroyed between frames, so callers keep ids and resolve them here at each use;
// null also covers an unset id and a missing engine.
GameObject* FindLive(ObjectId id) {
  Engine* engine = Engine::TryCurrent();
  if (!engine || !id.valid()) return nullptr;
  GameObject* object = engine->FindObject(id);
  return object && !object->destroyed() ? object : nullptr;
}

}  // namespace

/// One named network of the local sdk; its state is guarded by the sdk's mutex.
class LocalAdvertSdk::LocalNetwork final : public AdvertNetwork {
 public:
  LocalNetwork(LocalAdvertSdk& sdk, std::string name) : sdk_(sdk), name_(std::move(name)) {}

  const std::string& name() const override { return name_; }

  void Initialize(const std::string& appId) override {
    std::lock_guard lock(sdk_.mutex_);
    initialized_ = true;
    appId_ = appId;
  }

  void SetEvents(AdvertEvents events) override {
    std::lock_guard lock(sdk_.mutex_);
    // Events already queued go to the new receiver too, because PostLocked looks it up at
    // delivery.
    events_ = std::move(events);
  }

  // Loading, showing and banners need state shared by all networks, such as the clock, the fills
  // and the single screen, so the sdk does the work.
  void Load(AdvertKind kind) override { sdk_.Load(*this, kind); }

  bool IsReady(AdvertKind kind) const override {
    std::lock_guard lock(sdk_.mutex_);
    return loaded_[KindIndex(kind)];
  }

  void Show(AdvertKind kind) override { sdk_.Show(*this, kind); }
  void ShowBanner() override { sdk_.SetBanner(*this, true); }
  void HideBanner() override { sdk_.SetBanner(*this, false); }

 private:
  friend class LocalAdvertSdk;

  LocalAdvertSdk& sdk_;
  std::string name_;
  std::string appId_;
  bool initialized_ = false;
  AdvertEvents events_;
  // Set by Frame when a load fills and cleared by Show, so one load serves one showing.
  bool loaded_[2] = {false, false};
  // True from the request until Frame answers it.
  bool loading_[2] = {false, false};
  bool bannerShown_ = false;
  // Root of the banner, built at the first showing and afterwards only switched on and off.
  ObjectId banner_;
};

#if defined(__EMSCRIPTEN__)
// The browser page has no worker threads; its events are delivered on the main thread.
LocalAdvertSdk::LocalAdvertSdk() = default;
#else
// worker_ is the last member declared, so the mutexes, the condition variable and the flags exist
// before the loop starts using them.
LocalAdvertSdk::LocalAdvertSdk() : worker_([this] { WorkerLoop(); }) {}
#endif

LocalAdvertSdk::~LocalAdvertSdk() {
  // Another sdk may have been put in use since, and that one must stay.
  if (AdvertSdk::current() == this) AdvertSdk::Use(nullptr);
  {
    // Setting the flag under the lock keeps the worker from missing the wake-up between testing
    // its condition and going to sleep.
    std::lock_guard lock(workMutex_);
    stopping_ = true;
  }
  workChanged_.notify_all();
  // Without a worker thread there is nothing to join.
  if (worker_.joinable()) worker_.join();
}

AdvertNetwork& LocalAdvertSdk::Network(std::string_view name) {
  std::lock_guard lock(mutex_);
  return NetworkLocked(name);
}

LocalAdvertSdk::LocalNetwork& LocalAdvertSdk::NetworkLocked(std::string_view name) {
  auto found = networks_.find(name);
  if (found == networks_.end()) {
    // Pending loads, queued events and the showing keep plain pointers to networks. The unique_ptr
    // keeps each address fixed while the map grows, and entries are not removed before the sdk
    // goes.
    found = networks_.emplace(std::string(name), std::make_unique<LocalNetwork>(*this, std::string(name))).first;
  }
  return *found->second;
}

void LocalAdvertSdk::SetFill(std::string_view network, Fill fill) {
  std::lock_guard lock(mutex_);
  fills_.insert_or_assign(std::string(network), fill);
}

LocalAdvertSdk::Fill LocalAdvertSdk::fill(std::string_view network) const {
  std::lock_guard lock(mutex_);
  const auto found = fills_.find(network);
  // A network never configured fills at once and shows for 5 seconds.
  return found == fills_.end() ? Fill{} : found->second;
}

std::optional<LocalAdvertSdk::Showing> LocalAdvertSdk::showing() const {
  std::lock_guard lock(mutex_);
  if (!onScreen_) return std::nullopt;
  return Showing{onScreen_->kind, onScreen_->network->name(), onScreen_->secondsLeft};
}

bool LocalAdvertSdk::FinishShowing() { return End(true); }

bool LocalAdvertSdk::CloseShowing() { return End(false); }

bool LocalAdvertSdk::bannerShown(std::string_view network) const {
  std::lock_guard lock(mutex_);
  const auto found = networks_.find(network);
  return found != networks_.end() && found->second->bannerShown_;
}

GameObject* LocalAdvertSdk::showingCanvas() const {
  ObjectId canvas;
  {
    std::lock_guard lock(mutex_);
    if (!onScreen_) return nullptr;
    canvas = onScreen_->canvas;
  }
  // The id is copied under the lock and resolved after it, so no engine call runs while mutex_ is
  // held.
  return FindLive(canvas);
}

void LocalAdvertSdk::PostLocked(LocalNetwork& network, std::function<void(const AdvertEvents&)> call) {
  LocalNetwork* target = &network;
  // The receiver is copied under the lock when the event is delivered and called after the lock is
  // released. Since mutex_ is not recursive, a receiver calling Load or Show would otherwise
  // deadlock.
  outbox_.push_back([this, target, call = std::move(call)] {
    AdvertEvents events;
    {
      std::lock_guard lock(mutex_);
      events = target->events_;
    }
    call(events);
  });
}

void LocalAdvertSdk::Load(LocalNetwork& network, AdvertKind kind) {
  std::lock_guard lock(mutex_);
  const int k = KindIndex(kind);
  // A repeated request is dropped; the answer to the first one serves both.
  if (network.loading_[k]) return;
  // An advert still waiting to be shown is reported again rather than loaded anew.
  if (network.loaded_[k]) {
    PostLocked(network, [kind](const AdvertEvents& e) {
      if (e.loaded) e.loaded(kind);
    });
    return;
  }
  network.loading_[k] = true;
  const auto found = fills_.find(network.name());
  const Fill answer = found == fills_.end() ? Fill{} : found->second;
  // With the clock at 12.0 and a delay of 1.5 the answer falls due at 13.5. Whether it fills is
  // fixed here, so a later SetFill does not change it.
  pendingLoads_.push_back({&network, kind, clock_ + answer.delaySeconds, answer.fills});
}

void LocalAdvertSdk::Show(LocalNetwork& network, AdvertKind kind) {
  OnScreen screen;
  {
    std::lock_guard lock(mutex_);
    const int k = KindIndex(kind);
    // One advert at a time holds the screen, across all networks. A refusal leaves loaded_ as it
    // was, so an advert turned away by another can still be shown later.
    if (onScreen_ || !network.loaded_[k]) {
      const std::string error = onScreen_ ? "another advert is on the screen" : "no advert loaded";
      PostLocked(network, [kind, error](const AdvertEvents& e) {
        if (e.showFailed) e.showFailed(kind, error);
      });
      return;
    }
    network.loaded_[k] = false;
    const auto found = fills_.find(network.name());
    const float seconds = found == fills_.end() ? Fill{}.showSeconds : found->second.showSeconds;
    // As on a phone, where the advert takes the screen from the game, the game stands still
    // (its time scale is held at zero) until the advert closes.
    onScreen_ = OnScreen{&network, kind, seconds, false, Time::timeScale(), {}, {}};
    Time::SetTimeScale(0.0f);
    // The canvas is built from this copy, because onScreen_ may only be touched under the lock.
    screen = *onScreen_;
    PostLocked(network, [kind](const AdvertEvents& e) {
      if (e.opened) e.opened(kind);
    });
  }
  // Built outside the lock: making controls runs engine hooks.
  BuildCanvas(screen, network.name());
  std::lock_guard lock(mutex_);
  // Only the two ids go back into the shared state, where End needs them to remove the canvas and
  // Frame to update the number.
  if (onScreen_ && onScreen_->network == &network) {
    onScreen_->canvas = screen.canvas;
    onScreen_->countDown = screen.countDown;
  }
}

// Both the count-down and the closing calls end a showing here. Rewarded is queued ahead of
// closed, and outbox_ keeps that order up to the receiver.
bool LocalAdvertSdk::End(bool watched) {
  ObjectId canvas;
  {
    std::lock_guard lock(mutex_);
    // A second end for the same showing stops here, so closed is reported once.
    if (!onScreen_) return false;
    OnScreen& screen = *onScreen_;
    const AdvertKind kind = screen.kind;
    if (watched && kind == AdvertKind::RewardedVideo && !screen.rewardReported) {
      screen.rewardReported = true;
      PostLocked(*screen.network, [](const AdvertEvents& e) {
        if (e.rewarded) e.rewarded();
      });
    }
    PostLocked(*screen.network, [kind](const AdvertEvents& e) {
      if (e.closed) e.closed(kind);
    });
    // Taken before the reset below discards the showing.
    canvas = screen.canvas;
    // A game that set its own time scale meanwhile keeps it.
    if (Time::timeScale() == 0.0f) Time::SetTimeScale(screen.timeScaleBefore);
    onScreen_.reset();
  }
  // Destroying can run engine hooks, so it waits until the lock is released.
  if (GameObject* object = FindLive(canvas)) Engine::Current().Destroy(object);
  return true;
}

// The flag and the id are handled under the lock; the objects are switched or built after it.
void LocalAdvertSdk::SetBanner(LocalNetwork& network, bool shown) {
  ObjectId banner;
  {
    std::lock_guard lock(mutex_);
    const auto found = fills_.find(network.name());
    // A network without fill has no banner to show.
    if (shown && found != fills_.end() && !found->second.fills) return;
    // Recorded even when no engine runs, so bannerShown still answers correctly.
    network.bannerShown_ = shown;
    banner = network.banner_;
  }
  GameObject* object = FindLive(banner);
  if (object) {
    object->SetActive(shown);
    return;
  }
  // Hiding a banner that was never built needs no objects.
  if (!shown || !Engine::TryCurrent()) return;
  GameObject* root = GameObject::Create("AdvertBanner");
  // Keeps the banner through scene changes, so the stored id stays usable.
  DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortOrder(kBannerSortOrder);
  GameObject* strip = Element(&root->transform(), "AdvertBannerStrip", {0.0f, 0.0f}, {1.0f, 0.0f},
                              {0.0f, 90.0f}, {0.0f, 0.0f});
  strip->AddComponent<Image>()->SetColor(Color::FromRgb(0x20242c, 0.95f));
  Label(Element(&strip->transform(), "AdvertBannerText", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                {0.0f, 0.0f}),
        network.name() + " banner", 26.0f, Color{1.0f, 1.0f, 1.0f, 1.0f});
  std::lock_guard lock(mutex_);
  network.banner_ = root->id();
}

void LocalAdvertSdk::BuildCanvas(OnScreen& screen, const std::string& networkName) {
  // Without an engine both ids keep their defaults, and the advert still counts down and ends
  // without a picture.
  if (!Engine::TryCurrent()) return;
  GameObject* root = GameObject::Create("AdvertCanvas");
  // A scene change while the advert runs must not take it away.
  DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortOrder(kAdvertSortOrder);

  GameObject* backdrop =
      Element(&root->transform(), "AdvertBackdrop", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  auto* shade = backdrop->AddComponent<Image>();
  shade->SetColor(Color::FromRgb(0x0b0d12, 0.97f));
  // The game below takes no presses while an advert covers it.
  shade->SetRaycastTarget(true);

  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  Label(Element(&root->transform(), "AdvertNetworkName", {0.5f, 1.0f}, {0.5f, 1.0f}, {900.0f, 90.0f},
                {0.0f, -120.0f}),
        networkName + " - " + KindName(screen.kind), 44.0f, white);
  GameObject* countDown =
      Element(&root->transform(), "AdvertCountDown", {0.5f, 0.5f}, {0.5f, 0.5f}, {600.0f, 200.0f}, {0.0f, 0.0f});
  Label(countDown, "", 120.0f, Color::FromRgb(0xffc83d));

  GameObject* close = Element(&root->transform(), "AdvertCloseButton", {1.0f, 1.0f}, {1.0f, 1.0f},
                              {90.0f, 90.0f}, {-40.0f, -40.0f});
  close->AddComponent<Image>()->SetColor(Color::FromRgb(0x3a3f4b));
  // Pressing it counts as closing early, so a rewarded video closed this way pays nothing.
  close->AddComponent<Button>()->onClick().Connect([this] { CloseShowing(); });
  Label(Element(&close->transform(), "AdvertCloseLabel", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}),
        "X", 48.0f, white);

  screen.canvas = root->id();
  screen.countDown = countDown->id();
  // Fills in the number now, so the label is not blank until the next Frame.
  UpdateCountDown(screen);
}

void LocalAdvertSdk::UpdateCountDown(const OnScreen& screen) const {
  GameObject* object = FindLive(screen.countDown);
  if (!object) return;
  if (auto* text = object->GetComponent<Text>()) {
    // Rounding up shows 5 for 4.2 seconds and 1 for 0.3, so 0 appears only when the time is up.
    text->SetText(std::to_string(static_cast<int>(std::ceil(std::max(screen.secondsLeft, 0.0f)))));
  }
}

void LocalAdvertSdk::PreUpdate() {
  if (!Input::GetKeyDown(KeyCode::Escape) || !showing()) return;
  // Consumed so that pages reading the key later in the frame do not react to it as well.
  Input::ConsumeKeyDown(KeyCode::Escape);
  CloseShowing();
}

void LocalAdvertSdk::Frame() {
  // Show holds the time scale at zero, so scaled time would never bring the count-down to its end.
  const float dt = Time::unscaledDeltaTime();
  bool ended = false;
  std::optional<OnScreen> screen;
  {
    std::lock_guard lock(mutex_);
    clock_ += dt;
    std::vector<PendingLoad> waiting;
    for (const PendingLoad& load : pendingLoads_) {
      // A load without delay is due at the clock value of its request, so the next Frame answers
      // it.
      if (load.due > clock_) {
        waiting.push_back(load);
        continue;
      }
      const int k = KindIndex(load.kind);
      // The flags change before the event is delivered, so IsReady is already true when a receiver
      // hears loaded.
      load.network->loading_[k] = false;
      load.network->loaded_[k] = load.fills;
      const AdvertKind kind = load.kind;
      if (load.fills) {
        PostLocked(*load.network, [kind](const AdvertEvents& e) {
          if (e.loaded) e.loaded(kind);
        });
      } else {
        PostLocked(*load.network, [kind](const AdvertEvents& e) {
          if (e.loadFailed) e.loadFailed(kind, "no fill");
        });
      }
    }
    // Nothing can be added to the list during the loop, since Load needs mutex_ too; the swap
    // therefore loses no request.
    pendingLoads_ = std::move(waiting);
    if (onScreen_) {
      onScreen_->secondsLeft -= dt;
      // Only noted here, because End takes mutex_ itself.
      ended = onScreen_->secondsLeft <= 0.0f;
      screen = onScreen_;
    }
  }
  if (ended) {
    // Runs before outbox_ is emptied, so the reward and the closing go out in this same frame.
    End(true);
  } else if (screen) {
    UpdateCountDown(*screen);
  }

  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Events that receivers queue during delivery land in the emptied outbox_ and wait for the
    // next Frame, so a receiver that keeps loading cannot hold this one forever.
    batch.swap(outbox_);
  }
  if (!batch.empty()) DeliverOnWorker(std::move(batch));
}

void LocalAdvertSdk::DeliverOnWorker(std::vector<std::function<void()>> batch) {
  // With no worker the events run on the calling thread, in the same order.
  if (!worker_.joinable()) {
    for (const auto& call : batch) call();
    return;
  }
  std::unique_lock lock(workMutex_);
  work_ = std::move(batch);
  // Set together with work_ under the lock; it tells the worker that a batch is ready and this
  // thread that it is not finished.
  busy_ = true;
  workChanged_.notify_all();
  // Waiting releases workMutex_, which the worker needs to take the batch. Both sides share one
  // condition variable, so each tests its own condition after a wake-up.
  workChanged_.wait(lock, [this] { return !busy_; });
}

void LocalAdvertSdk::WorkerLoop() {
  std::unique_lock lock(workMutex_);
  for (;;) {
    workChanged_.wait(lock, [this] { return busy_ || stopping_; });
    // Stopping ends the loop only when no batch is pending; one already handed over is delivered
    // first.
    if (!busy_) return;
    std::vector<std::function<void()>> batch = std::move(work_);
    work_.clear();
    // Receivers run without workMutex_, so their code never holds up a thread that needs it.
    lock.unlock();
    for (const auto& call : batch) call();
    lock.lock();
    // Cleared after the last call has returned, since this is what lets the waiting frame go on.
    busy_ = false;
    workChanged_.notify_all();
  }
}

}  // namespace engine
