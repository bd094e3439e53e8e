#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ObjectId.h"
#include "platform/native/NativeLibrary.h"

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace engine::native {

class NativeOverlay;

/// The device library of the desktop and headless programs.
///
/// Implements:
/// - the toast, the busy indicator, the alert and text-entry dialogs and the exit web view as
///   engine UI objects on a top-most canvas "NativeOverlay" that survives scene loads (drawn by
///   the desktop renderer, present as objects headless; the buttons are pressed by name);
/// - dialog and web-view buttons answering with the library's callbacks by name;
/// - scheduled notifications kept in the settings store (kScheduleKey), so that they survive a
///   restart, and shown through hooks.notify when they fall due while the game runs;
/// - the share chooser as a copy to the clipboard (hooks.clipboard); the phone's share target
///   apps are not installed unless SetInstalledApps says so;
/// - a record of every call and of what was shown, for the headless driver's dump (Dump).
class LocalNativeLibrary final : public NativeLibrary {
 public:
  /// What the desktop program supplies; empty members fall back to logging (clipboard) or to
  /// running notify-send (notify).
  struct DesktopHooks {
    std::function<void(std::string_view text)> clipboard;
    std::function<void(const std::string& title, const std::string& message)> notify;
  };
  static inline DesktopHooks hooks;

  struct Call {
    std::string method;
    std::vector<std::string> arguments;
  };
  struct Dialog {
    std::string title;
    std::string message;
    std::string positive;
    std::string negative;
    bool textField = false;
    std::string enteredText;
  };
  struct Notification {
    std::int32_t id = 0;
    /// Wall-clock time it falls due, in milliseconds since the epoch.
    std::int64_t dueMs = 0;
    std::string title;
    std::string message;
    std::string channelId;
  };

  /// Stored-setting key (string, JSON) of the scheduled notifications.
  static constexpr std::string_view kScheduleKey = "NativeScheduledNotifications";
  /// How long a toast stays, in unscaled seconds.
  static constexpr float kToastSeconds = 2.0f;

  /// Reads the stored schedule and builds the overlay in the current engine, if there is one.
  LocalNativeLibrary();
  LocalNativeLibrary(const LocalNativeLibrary&) = delete;
  LocalNativeLibrary& operator=(const LocalNativeLibrary&) = delete;
  ~LocalNativeLibrary() override;

  /// The library made last and not yet destroyed, or null.
  static LocalNativeLibrary* Current();

  void Initilize(std::string_view receiverName) override;
  void createNotificationChannel(std::string_view name, std::string_view description,
                                 std::string_view channelId) override;
  bool isAppInstalled(std::string_view packageId) override;
  void showMessage(std::string_view text) override;
  void showLoading(std::string_view title, std::string_view message) override;
  void dismissLoading() override;
  void showAlertDialog(std::string_view title, std::string_view message, std::string_view positive,
                       std::string_view negative, bool withTextField) override;
  void nativeShare(std::string_view packageId, std::string_view text) override;
  void nativeIntentShare(std::string_view text) override;
  void showWebView(std::string_view url, std::string_view receiverName) override;
  void showWebView() override;
  void hideWebView() override;
  void hideIcon(int hideDelay, int unhideDelay) override;
  void unHideIcon() override;
  void SetNotification(std::int32_t id, std::int64_t timeMs, std::string_view title, std::string_view message,
                       std::string_view largeIcon, std::string_view smallIcon, std::string_view packageId,
                       std::string_view channelId) override;
  void CancelNotification(std::int32_t id) override;
  std::string GetSystemProperty(std::string_view name) override;

  /// Typing into the open text-entry dialog (the desktop's text input; the driver's typing).
  void FeedText(std::string_view utf8);
  /// Removes the last character (a whole UTF-8 sequence) of the entered text.
  void FeedBackspace();
  /// Answers the open dialog as its positive or negative button; nothing when none is open.
  void AnswerDialog(bool positive);
  /// An action of the shown web page ("close", "no", "rateit" or a package identifier).
  void WebViewAction(std::string_view action);
  /// Package identifiers that count as installed.
  void SetInstalledApps(std::set<std::string> packageIds) { installedApps_ = std::move(packageIds); }

  /// Once per frame (the overlay calls it): ends the toast after kToastSeconds and shows the
  /// notifications whose time has come (each once, then forgotten).
  void Tick();

  const std::deque<Call>& calls() const { return calls_; }
  const std::optional<std::string>& visibleToast() const { return visibleToast_; }
  const std::optional<Dialog>& openDialog() const { return dialog_; }
  bool loadingShown() const { return loadingShown_; }
  bool webViewShown() const { return webViewShown_; }
  const std::vector<Notification>& scheduled() const { return scheduled_; }
  /// The state as JSON for the headless driver (see NativeStateDump.h).
  nlohmann::ordered_json Dump() const;

 private:
  void Record(std::string method, std::vector<std::string> arguments);
  void ShowToastText(std::string text);
  void LoadSchedule();
  void SaveSchedule() const;
  void BuildOverlay();
  GameObject* Overlay() const;
  GameObject* Part(std::string_view name) const;
  void ShowPart(std::string_view name, bool shown) const;
  void SetPartText(std::string_view name, const std::string& text) const;
  void Notify(const Notification& notification);

  Engine* engine_ = nullptr;
  ObjectId overlayId_{};
  std::string receiver_;
  std::string webViewReceiver_;
  std::set<std::string> installedApps_;
  std::deque<Call> calls_;
  std::deque<std::string> toasts_;
  std::optional<std::string> visibleToast_;
  float toastShownAt_ = 0.0f;
  bool loadingShown_ = false;
  std::optional<Dialog> dialog_;
  std::deque<Dialog> dialogs_;
  std::optional<std::string> webViewUrl_;
  bool webViewShown_ = false;
  bool iconHidden_ = false;
  std::vector<nlohmann::ordered_json> channels_;
  std::vector<Notification> scheduled_;
  std::deque<Notification> delivered_;
  std::deque<nlohmann::ordered_json> shares_;
  std::optional<std::string> clipboard_;
};

}  // namespace engine::native
