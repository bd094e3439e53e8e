#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/native/NativeLibrary.h"
#include "platform/native/NativeMessageSystem.h"
#include "services/native/NativeDialogType.h"
#include "services/native/NativeShare.h"

namespace engine {
class StackManager;
}

/// The bridge to the device library: toasts, the loading indicator, alert and text-entry
/// dialogs, the exit web view, sharing, installed-app checks, icon hiding and notifications.
/// It also owns the back key (Escape), the app's pause and quit reactions and the current
/// scene's back-button stack. Sits on the persistent "PluginManager" object, which receives
/// the library's callbacks by method name (AlertCallback, PromoCallback, WebViewCallback,
/// OnShareAppNotFound).
///
/// While it exists it is Instance, hears every StackManager made, shows StaticClass's gold
/// toasts and the hub's toasts (PluginManager::toastSink) through ShowHubToast.
class KorvaneLibHandler_Korvane : public engine::Component, public engine::native::NativeMessageReceiver {
 public:
  /// Hub flows that the bridge's answers lead to and that other parts of the hub provide;
  /// an empty one is skipped (OnPromoCodeSuccess: the gold is granted here instead).
  struct HubFlows {
    std::function<bool()> isPotraitGame;
    std::function<void()> ExitPage;
    std::function<void()> OnUpdateVersionCancel;
    std::function<void(int gift)> OnPromoCodeSuccess;
  };
  static inline HubFlows hubFlows;

  static inline KorvaneLibHandler_Korvane* Instance = nullptr;
  /// Raised, while the device library is up, with true when the app goes to the background and
  /// with false when it comes back, and once with false when the library starts (for reminders
  /// left from an earlier run); the local notifications follow it.
  static engine::Signal<bool>& appInBackground();
  /// Name of the marker object handed to back-button entries that take an object.
  static constexpr std::string_view BACKBUTONCODE = "BTN_BACK";
  /// The object that receives the library's callbacks.
  static constexpr std::string_view kReceiverName = "PluginManager";

  /// The device library, made before the first frame; absent until then.
  std::unique_ptr<engine::native::NativeLibrary> nativeFunctionalities;
  bool isWebViewShown = false;
  /// The current scene's back-button stack; null until a scene registers one.
  engine::StackManager* StackManager = nullptr;
  NativeDialogType nativeDialogType = NativeDialogType::NONE;

  /// The native toast, text unchanged.
  void ShowToast(const std::string& text);
  void ShowLoading();
  void DismissLoading();
  /// The native alert (title: the product name); the answer comes back through AlertCallback.
  void ShowAlertDialog(const std::string& message, const std::string& positive, const std::string& negative,
                       NativeDialogType type);
  /// The text-entry dialog "Enter PromoCode" with "Apply" and "Cancel".
  void ShowAlertPromoCode(NativeDialogType type);
  void ShowAlertPromoCode(const std::string& message, const std::string& positive, const std::string& negative,
                          NativeDialogType type);
  /// Shares the configured text (or the store link for COMMON); offline only a toast.
  void NativeSharing(NativeShare target);
  bool IsGameAlreadyInstalled(const std::string& packageId);
  /// Loads the exit web page named by the common document (portrait or landscape link).
  void LoadWebView();
  void ShowWebView();
  void HideWebView();
  /// What the back key does: the top entry of the stack, else the configured exit behaviour.
  void OnBackButton();
  void HideIcon(int hideDelay, int unhideDelay);
  void UnHideIcon();
  /// Schedules a notification timeMs milliseconds from now, titled with the product name.
  void SetLocalNotification(std::int32_t id, std::int64_t timeMs, const std::string& message);
  void CancelNotification(std::int32_t id);
  void CreateNotificationChannel(const std::string& name, const std::string& description, const std::string& id);
  /// The first three characters of the runtime's "os.arch", upper case.
  std::string GetArchitecture();

  // Callbacks of the device library.
  void AlertCallback(const std::string& answer);
  void PromoCallback(const std::string& enteredText);
  void WebViewCallback(const std::string& action);
  void OnShareAppNotFound(const std::string& packageId);

  /// Runs the callback of this name; an unknown name is logged as an error.
  void ReceiveNativeMessage(std::string_view method, const std::string& argument) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  engine::StackManager* CurrentStack();
  static bool InternetAvailable();
  void OpenOwnStorePage();
  void QuitGame();
  void GrantPromoCode(int gift);
};
