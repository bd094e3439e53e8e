#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localisation/LanguageHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/native/RecordingNativeLibrary.h"
#include "platform/settings/Settings.h"
#include "platform/social/RecordingSocialSdk.h"
#include "services/analytics/SocialEventsHandler_Korvane.h"
#include "services/hub/PluginManager.h"
#include "services/native/KorvaneLibHandler_Korvane.h"
#include "social/login/FacebookHandler_Korvane.h"
#include "social/login/LoginHandler.h"
#include "state/StaticClass.h"
#include "support/TestSupport.h"

namespace social_test {

/// A fresh engine with the service object of the start scene as far as the social login needs
/// it (hub, native bridge on a recording device library, the social handler and the login
/// handler), a recording social network, an in-memory settings store and the log captured.
class SocialTest : public ::testing::Test {
 protected:
  using Kind = engine::RecordingSocialSdk::CallKind;

  SocialTest() : store_(engine::SettingsStore::OpenInMemory()) {
    engine::Settings::Use(store_.get());
    engine::Device::Reset();
    engine::Device::SetPersistentDataPath(dir_.path().string());
    engine::Debug::SetEcho(false);
    engine::Debug::SetSink([this](engine::Debug::Level level, std::string_view line) {
      (level == engine::Debug::Level::Error ? errors : log).emplace_back(line);
    });
    engine::native::NativeLibrary::SetFactory([this] {
      auto library = std::make_unique<testing_support::RecordingNativeLibrary>();
      native = library.get();
      return library;
    });
    engine::SocialSdk::Use(&sdk);
    steps_.emplace();
    engine::GameObject* services = engine::GameObject::Create("PluginManager");
    hub = services->AddComponent<PluginManager>();
    services->AddComponent<KorvaneLibHandler_Korvane>();
    facebook = services->AddComponent<FacebookHandler_Korvane>();
    login = services->AddComponent<LoginHandler>();
    steps().Frames(1);
    // Start-up's own connectivity check has run by now; the test decides.
    hub->isInternetAvailable = true;
  }

  ~SocialTest() override {
    steps_.reset();
    engine::SocialSdk::Use(nullptr);
    SocialEventsHandler_Korvane::SdkInitialized = nullptr;
    engine::native::NativeLibrary::SetFactory(nullptr);
    KorvaneLibHandler_Korvane::hubFlows = {};
    StaticClass::ResetProcessFields();
    LanguageHandler::ResetStatics();
    engine::Debug::SetSink(nullptr);
    engine::Debug::SetEcho(true);
    engine::Device::Reset();
    engine::Settings::Use(nullptr);
  }

  testing_support::SteppedEngine& steps() { return *steps_; }

  /// The toasts shown so far, as the device library got them.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    for (const std::string& call : native->CallsOf("showMessage")) out.push_back(call.substr(12, call.size() - 13));
    return out;
  }

  /// Answers of a logged-in profile: its name and a picture link.
  void AnswerProfile(const std::string& name, const std::string& pictureUrl) {
    sdk.graphAnswers["/me/picture?g&width=128&height=128&redirect=false"] = {
        .rawResult = R"({"data":{"url":")" + pictureUrl + R"(","width":128,"height":128}})"};
    sdk.graphAnswers["me?fields=name"] = {.rawResult = R"({"name":")" + name + R"(","id":"7"})"};
  }

  engine::RecordingSocialSdk sdk;
  testing_support::RecordingNativeLibrary* native = nullptr;
  PluginManager* hub = nullptr;
  FacebookHandler_Korvane* facebook = nullptr;
  LoginHandler* login = nullptr;
  std::vector<std::string> log;
  std::vector<std::string> errors;

 private:
  testing_support::TempDir dir_;
  std::unique_ptr<engine::SettingsStore> store_;
  std::optional<testing_support::SteppedEngine> steps_;
};

}  // namespace social_test
