#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The two full-screen advert kinds a network serves.
enum class AdvertKind : int {
  Interstitial = 0,
  RewardedVideo = 1,
};

/// What a network reports. Every event may arrive on the network's own thread, never inside
/// the call that caused it. For one showing the order is opened, then rewarded (rewarded
/// videos watched to the end only, at most once), then closed.
struct AdvertEvents {
  std::function<void(AdvertKind)> loaded;
  std::function<void(AdvertKind, const std::string& error)> loadFailed;
  std::function<void(AdvertKind)> opened;
  std::function<void(AdvertKind, const std::string& error)> showFailed;
  /// The rewarded video being shown was watched to its end.
  std::function<void()> rewarded;
  std::function<void(AdvertKind)> closed;
};

/// One advert network: loads, ready checks and shows interstitials and rewarded videos, and
/// shows or hides its banner.
class AdvertNetwork {
 public:
  virtual ~AdvertNetwork() = default;

  virtual const std::string& name() const = 0;
  /// Starts the network with the game's application identifier.
  virtual void Initialize(const std::string& appId) = 0;
  /// Replaces the receiver of the network's events; empty members are not called.
  virtual void SetEvents(AdvertEvents events) = 0;

  /// Asks for an advert of this kind; answered by loaded or loadFailed.
  virtual void Load(AdvertKind kind) = 0;
  /// Whether an advert of this kind is loaded and not yet shown.
  virtual bool IsReady(AdvertKind kind) const = 0;
  /// Shows the loaded advert of this kind; answered by showFailed when none is ready.
  virtual void Show(AdvertKind kind) = 0;

  /// The small banner at the bottom of the screen, loaded on first use.
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
};

/// The advert networks the program offers, each reached by name ("admob", "velora",
/// "ironsource", "facebook").
class AdvertSdk {
 public:
  virtual ~AdvertSdk() = default;

  /// The network of this name, made on first use; it lives as long as the sdk.
  virtual AdvertNetwork& Network(std::string_view name) = 0;

  /// Makes this sdk the one the game uses (not owned); null detaches.
  static void Use(AdvertSdk* sdk);
  /// The sdk in use, or null: the game then shows no adverts.
  static AdvertSdk* current();
};

}  // namespace engine
