/*
 * Builds the surroundings the advert tests share: process-wide engine state is pointed at objects
 * the test owns and put back on destruction. The constructor prepares settings, device, library
 * factory and statics before the engine exists, then fills common with links to the loopback host.
 * A test changes common and base before StartServices, which copies them onto live components and
 * runs a frame. After that, changes go through the pointers to those components.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/native/NativeLibrary.h"
#include "platform/native/RecordingNativeLibrary.h"
#include "platform/settings/Settings.h"
#include "platform/web/Web.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"
#include "services/native/KorvaneLibHandler_Korvane.h"
#include "services/promotion/DownloadMiniGamesTask.h"
#include "services/promotion/KorvaneAdHandler_Korvane.h"
#include "services/promotion/MenuAdHandler_Korvane.h"
#include "services/promotion/PictureServer.h"
#include "state/GameConstants_Korvane.h"
#include "state/GameDataHandler.h"
#include "support/TestSupport.h"

namespace promotion_test {

inline constexpr const char* kApp = "com.korvane.tambrel";
inline constexpr const char* kAdvertised = "com.korvane.citybus";

/// Local midnight of 23 December 2026, plus hours.
inline std::chrono::system_clock::time_point LocalDay(int dayOfMonth, int hour = 10) {
  // The tm structure counts years from 1900 and months from 0, so month 11 is December. With
  // tm_isdst at -1, mktime works out summer time itself. LocalDay(22) gives ten in the morning of
  // the 22nd.
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = dayOfMonth;
  local.tm_hour = hour;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// A file that cannot be opened gives an empty string, so a comparison with the expected text fails
// instead of throwing.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// A fresh engine with web transfers, an in-memory settings store, a temporary data folder,
/// an injected clock, a recording device library and a loopback picture host. StartServices
/// makes the persistent service object (game data, configuration, a hub whose own start-up is
/// switched off, the native bridge, the advert downloader) from the records in common and base.
class PromotionTest : public ::testing::Test {
 protected:
  PromotionTest() : store_(engine::SettingsStore::OpenInMemory()) {
    engine::Settings::Use(store_.get());
    engine::Device::Reset();
    engine::Device::SetPersistentDataPath(dir_.path().string());
    engine::Device::SetIdentity(kApp, "1.0", "Tambrel - Running Game");
    engine::Device::SetInternetReachable(true);
    // The clock reads now at the time of the call, so a later change to now takes effect at once.
    engine::Device::SetClock([this] { return now; });
    engine::Device::SetActions({.openUrl = [this](std::string_view url) { opened.emplace_back(url); },
                                .vibrate = nullptr,
                                .quit = nullptr});
    GameConstants_Korvane::ResetLocalGameDataPath();
    engine::Debug::SetEcho(false);
    // The caller of the factory owns the library; native just points at it and is null until one
    // is made. The installed set is copied here, so later changes to it do not reach a library
    // that already exists.
    engine::native::NativeLibrary::SetFactory([this] {
      auto library = std::make_unique<testing_support::RecordingNativeLibrary>();
      library->installedApps = installed;
      native = library.get();
      return library;
    });
    engine::Input::Reset();
    engine::Random::InitState(7);
    MenuAdHandler_Korvane::isAdLoaded = false;
    DownloadMiniGamesTask::count = 0;
    steps_.emplace();
    steps().engine().AddSystem<engine::Web>();

    common.MenuAd.KorvaneAd.PackageName = kAdvertised;
    common.MenuAd.KorvaneAd.Landscape_Link = server.url("/main/ads/citybus_L.jpg");
    common.MenuAd.KorvaneAd.Portrait_Link = server.url("/main/ads/citybus.jpg");
    common.MiniMoreGames.folderLocation = server.url("/allicons/");
  }

  ~PromotionTest() override {
    // The engine goes first, while the settings, device and library factory that its objects may
    // use are still in place.
    steps_.reset();
    engine::native::NativeLibrary::SetFactory(nullptr);
    MenuAdHandler_Korvane::isAdLoaded = false;
    DownloadMiniGamesTask::count = 0;
    engine::Input::Reset();
    engine::Debug::SetEcho(true);
    engine::Device::Reset();
    GameConstants_Korvane::ResetLocalGameDataPath();
    // The store belongs to this fixture and is about to be destroyed, so it is detached here.
    engine::Settings::Use(nullptr);
  }

  testing_support::SteppedEngine& steps() { return *steps_; }

  void StartServices(bool online = true) {
    services = engine::GameObject::Create("PluginManager");
    engine::DontDestroyOnLoad(services);
    gameData = services->AddComponent<GameDataHandler>();
    config = services->AddComponent<ServerDataHandler>();
    config->CommonData = common;
    config->BaseData = base;
    hub = services->AddComponent<PluginManager>();
    // The hub is disabled before its first frame, so that its own start-up does not run and the
    // test decides what happens next.
    hub->SetEnabled(false);
    hub->isInternetAvailable = online;
    hub->NextScene = "MenuScene";
    bridge = services->AddComponent<KorvaneLibHandler_Korvane>();
    downloader = services->AddComponent<KorvaneAdHandler_Korvane>();
    steps().Frames(1);
  }

  bool StepUntil(const std::function<bool()>& done) { return steps().FramesUntil(done); }

  std::string DataFile(const std::string& name) const { return (dir_.path() / name).string(); }

  // Declared first so that it outlives the engine and its transfers.
  PictureServer server;
  std::chrono::system_clock::time_point now = LocalDay(23);
  CommonData common;
  BaseData base;
  std::set<std::string> installed;
  std::vector<std::string> opened;

  // These pointers are null until StartServices and own nothing. Another call to it points them at
  // the new components.
  engine::GameObject* services = nullptr;
  GameDataHandler* gameData = nullptr;
  ServerDataHandler* config = nullptr;
  PluginManager* hub = nullptr;
  KorvaneLibHandler_Korvane* bridge = nullptr;
  KorvaneAdHandler_Korvane* downloader = nullptr;
  testing_support::RecordingNativeLibrary* native = nullptr;

 private:
  // The folder and the store are declared ahead of the engine, so they are destroyed after it.
  testing_support::TempDir dir_;
  std::unique_ptr<engine::SettingsStore> store_;
  std::optional<testing_support::SteppedEngine> steps_;
};

}  // namespace promotion_test
