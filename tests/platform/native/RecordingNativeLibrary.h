/*
 * Lets a test see which device calls the code under test makes, without any of them taking effect.
 * The overrides that act on the device turn their arguments into text and pass them to Record,
 * which appends one line to a shared list. Two queries take their answers from containers that the
 * test fills beforehand.
 */
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native/NativeLibrary.h"

namespace testing_support {

/// A device library that records every call as "method(arg,arg,…)" and answers the installed-app
/// check and system properties from what the test put in installedApps and properties.
class RecordingNativeLibrary final : public engine::native::NativeLibrary {
 public:
  // Lines of all methods share one list in call order, so a test can check that one call came
  // before another.
  std::vector<std::string> calls;
  std::set<std::string> installedApps;
  // The transparent comparator std::less<> lets find take a string_view without building a string
  // first.
  std::map<std::string, std::string, std::less<>> properties;

  /// The recorded calls of one method, in order.
  std::vector<std::string> CallsOf(std::string_view method) const {
    std::vector<std::string> out;
    // The bracket makes the whole name count: asking for "show" finds nothing, not showMessage and
    // showLoading. Both forms of showWebView share a name and are returned together.
    const std::string prefix = std::string(method) + "(";
    for (const auto& c : calls) {
      if (c.starts_with(prefix)) out.push_back(c);
    }
    return out;
  }

  void Initilize(std::string_view receiverName) override { Record("Initilize", {receiverName}); }
  void createNotificationChannel(std::string_view name, std::string_view description,
                                 std::string_view channelId) override {
    Record("createNotificationChannel", {name, description, channelId});
  }
  bool isAppInstalled(std::string_view packageId) override {
    Record("isAppInstalled", {packageId});
    // This set uses the default comparator, so the lookup needs a real string.
    return installedApps.contains(std::string(packageId));
  }
  void showMessage(std::string_view text) override { Record("showMessage", {text}); }
  void showLoading(std::string_view title, std::string_view message) override {
    Record("showLoading", {title, message});
  }
  void dismissLoading() override { Record("dismissLoading", {}); }
  void showAlertDialog(std::string_view title, std::string_view message, std::string_view positive,
                       std::string_view negative, bool withTextField) override {
    Record("showAlertDialog", {title, message, positive, negative, withTextField ? "true" : "false"});
  }
  void nativeShare(std::string_view packageId, std::string_view text) override {
    Record("nativeShare", {packageId, text});
  }
  void nativeIntentShare(std::string_view text) override { Record("nativeIntentShare", {text}); }
  void showWebView(std::string_view url, std::string_view receiverName) override {
    Record("showWebView", {url, receiverName});
  }
  void showWebView() override { Record("showWebView", {}); }
  void hideWebView() override { Record("hideWebView", {}); }
  void hideIcon(int hideDelay, int unhideDelay) override {
    // The temporary strings live until the whole call ends, so the views that Record receives stay
    // valid. hideIcon(5, 10) is recorded as "hideIcon(5,10)".
    Record("hideIcon", {std::to_string(hideDelay), std::to_string(unhideDelay)});
  }
  void unHideIcon() override { Record("unHideIcon", {}); }
  void SetNotification(std::int32_t id, std::int64_t timeMs, std::string_view title, std::string_view message,
                       std::string_view largeIcon, std::string_view smallIcon, std::string_view packageId,
                       std::string_view channelId) override {
    Record("SetNotification",
           {std::to_string(id), std::to_string(timeMs), title, message, largeIcon, smallIcon, packageId, channelId});
  }
  void CancelNotification(std::int32_t id) override { Record("CancelNotification", {std::to_string(id)}); }
  // Adds no line to calls. An unknown name gives an empty string, which the caller cannot tell
  // from a property set to empty.
  std::string GetSystemProperty(std::string_view name) override {
    const auto found = properties.find(name);
    return found == properties.end() ? "" : found->second;
  }

 private:
  // Arguments are joined as they are, without quotes or escapes, so a comma inside a text shows up
  // in the expected line too. No arguments gives "name()".
  void Record(std::string_view method, std::vector<std::string_view> args) {
    std::string line(method);
    line += "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i > 0) line += ",";
      line += args[i];
    }
    line += ")";
    calls.push_back(std::move(line));
  }
};

}  // namespace testing_support
