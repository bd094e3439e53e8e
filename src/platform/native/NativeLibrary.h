#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::native {

/// The maker's device library: toasts, the busy indicator, alert and text-entry dialogs, the
/// exit web view, sharing into other apps, the installed-app check, launcher-icon hiding and
/// local notifications. Methods carry the library's own names. Answers come back as messages
/// (NativeMessageSystem::Send) to the object named in Initilize or showWebView:
/// "AlertCallback" ("yes"/"no"), "PromoCallback" (the entered text), "WebViewCallback"
/// ("close", "no", "rateit" or a package identifier) and "OnShareAppNotFound" (a package
/// identifier). Called on the main thread only.
class NativeLibrary {
 public:
  using Factory = std::function<std::unique_ptr<NativeLibrary>()>;

  virtual ~NativeLibrary() = default;

  /// A new library object from the installed factory; the local library when none is installed.
  static std::unique_ptr<NativeLibrary> Create();
  /// Replaces the factory (tests and the driver); an empty one restores the local library.
  static void SetFactory(Factory factory);

  /// Names the object that receives the callbacks.
  virtual void Initilize(std::string_view receiverName) = 0;
  virtual void createNotificationChannel(std::string_view name, std::string_view description,
                                         std::string_view channelId) = 0;
  virtual bool isAppInstalled(std::string_view packageId) = 0;
  /// A short toast, shown for about two seconds.
  virtual void showMessage(std::string_view text) = 0;
  virtual void showLoading(std::string_view title, std::string_view message) = 0;
  virtual void dismissLoading() = 0;
  /// Answers with "AlertCallback"; with a text field, positive also sends "PromoCallback" first.
  virtual void showAlertDialog(std::string_view title, std::string_view message, std::string_view positive,
                               std::string_view negative, bool withTextField) = 0;
  /// Shares text into the app of this package; "OnShareAppNotFound" when it is not installed.
  virtual void nativeShare(std::string_view packageId, std::string_view text) = 0;
  /// Offers the text to the system's share chooser.
  virtual void nativeIntentShare(std::string_view text) = 0;
  /// Loads the exit web page (not shown yet); its actions go to receiverName.
  virtual void showWebView(std::string_view url, std::string_view receiverName) = 0;
  /// Shows the loaded web page.
  virtual void showWebView() = 0;
  virtual void hideWebView() = 0;
  virtual void hideIcon(int hideDelay, int unhideDelay) = 0;
  virtual void unHideIcon() = 0;
  /// Schedules notification id timeMs milliseconds from now (a later one of the same id replaces it).
  virtual void SetNotification(std::int32_t id, std::int64_t timeMs, std::string_view title, std::string_view message,
                               std::string_view largeIcon, std::string_view smallIcon, std::string_view packageId,
                               std::string_view channelId) = 0;
  virtual void CancelNotification(std::int32_t id) = 0;
  /// A system property of the device's runtime ("os.arch"); empty when unknown.
  virtual std::string GetSystemProperty(std::string_view name) = 0;
};

}  // namespace engine::native
