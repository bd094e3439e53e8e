#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localisation/LanguageHandler.h"
#include "localisation/TextReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/native/NativeMessageSystem.h"
#include "platform/native/RecordingNativeLibrary.h"
#include "platform/settings/Settings.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"
#include "services/native/KorvaneLibHandler_Korvane.h"
#include "state/GameConstants_Korvane.h"
#include "state/StaticClass.h"
#include "support/TestSupport.h"

namespace native_test {

/// English and German texts of the toasts and dialogs the bridge shows.
inline constexpr const char* kLanguageTable =
    "KEY\tEnglish\tGerman\n"
    "Gold Added Successfully\tGold Added Successfully\tGold erfolgreich hinzugefügt\n"
    "Diamond Added Successfully\tDiamond Added Successfully\tDiamant erfolgreich hinzugefügt\n"
    "Please Wait Ad Loading\tPlease Wait Ad Loading\tBitte warten, Werbung lädt\n"
    "Internet Not Available\tInternet Not Available\tKein Internet\n";

/// A fresh engine with the "PluginManager" object (hub and bridge) on a recording device
/// library, an in-memory settings store, the device's outward actions recorded, the log
/// captured and every static the bridge touches put back afterwards.
class NativeBridgeTest : public ::testing::Test {
 protected:
  NativeBridgeTest() : store_(engine::SettingsStore::OpenInMemory()) {
    engine::Settings::Use(store_.get());
    engine::Device::Reset();
    engine::Device::SetPersistentDataPath(dir_.path().string());
    GameConstants_Korvane::ResetLocalGameDataPath();
    engine::Device::SetActions({.openUrl = [this](std::string_view url) { opened.emplace_back(url); },
                                .vibrate = nullptr,
                                .quit = [this] { ++quits; }});
    engine::Debug::SetEcho(false);
    engine::Debug::SetSink([this](engine::Debug::Level level, std::string_view line) {
      (level == engine::Debug::Level::Error ? errors : log).emplace_back(line);
    });
    engine::native::NativeLibrary::SetFactory([this] {
      auto library = std::make_unique<testing_support::RecordingNativeLibrary>();
      native = library.get();
      return library;
    });
    engine::Input::Reset();
    steps_.emplace();
  }

  ~NativeBridgeTest() override {
    steps_.reset();
    engine::native::NativeLibrary::SetFactory(nullptr);
    KorvaneLibHandler_Korvane::hubFlows = {};
    PluginManager::toastSink = nullptr;
    StaticClass::ResetProcessFields();
    LanguageHandler::ResetStatics();
    engine::Input::Reset();
    engine::Debug::SetSink(nullptr);
    engine::Debug::SetEcho(true);
    engine::Device::Reset();
    GameConstants_Korvane::ResetLocalGameDataPath();
    engine::Settings::Use(nullptr);
  }

  testing_support::SteppedEngine& steps() { return *steps_; }

  /// The persistent hub object with the bridge, after its first frame (the library is made).
  KorvaneLibHandler_Korvane& StartBridge(bool online = true) {
    engine::GameObject* object = engine::GameObject::Create("PluginManager");
    hub = object->AddComponent<PluginManager>();
    hub->isInternetAvailable = online;
    bridge = object->AddComponent<KorvaneLibHandler_Korvane>();
    steps().Frames(1);
    return *bridge;
  }

  /// The configuration holder with a base record (and a common record when given).
  ServerDataHandler& Configure(const BaseData& base, std::optional<CommonData> common = std::nullopt) {
    auto* holder = engine::GameObject::Create("ServerDataHandler")->AddComponent<ServerDataHandler>();
    holder->BaseData = base;
    holder->CommonData = std::move(common);
    return *holder;
  }

  /// The language table above with German as the current language.
  void UseGerman() {
    engine::GameObject::Create("TextReader")->AddComponent<Localization::TextReader>()->ReadTable(kLanguageTable);
    LanguageHandler::SetCurrentLanguageIndex(1);
  }

  void PressBack() {
    engine::Input::FeedKeyDown(engine::KeyCode::Escape);
    steps().Frames(1);
  }

  /// A callback from the library by method name, delivered the next frame.
  void Callback(const std::string& method, const std::string& argument) {
    engine::native::NativeMessageSystem::Send("PluginManager", method, argument);
    steps().Frames(1);
  }

  std::vector<std::string> opened;
  int quits = 0;
  std::vector<std::string> log;
  std::vector<std::string> errors;
  testing_support::RecordingNativeLibrary* native = nullptr;
  PluginManager* hub = nullptr;
  KorvaneLibHandler_Korvane* bridge = nullptr;

 private:
  testing_support::TempDir dir_;
  std::unique_ptr<engine::SettingsStore> store_;
  std::optional<testing_support::SteppedEngine> steps_;
};

}  // namespace native_test
