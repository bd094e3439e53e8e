#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/settings/Settings.h"
#include "services/ads/AdmobHandler_Korvane.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "services/ads/FacebookAdsHandler.h"
#include "services/ads/IronSourceHandler.h"
#include "services/ads/MainThread.h"
#include "services/ads/VeloraAdsHandler_Korvane.h"
#include "services/ads/FakeAdvertSdk.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"
#include "state/StaticClass.h"
#include "support/TestSupport.h"

namespace testing_support {

/// The start scene's advert services on one object, over a scripted sdk, online, with a base
/// record and no pacing in the way. Captures toasts and log lines.
class AdvertWorld {
 public:
  AdvertWorld() {
    StaticClass::ResetProcessFields();
    engine::Settings::Use(store_.get());
    PluginManager::RotationInterstitialAdsPreference = -1;
    PluginManager::RotationRewardedAdsPreference = -1;
    MainThread::ClearPending();
    PluginManager::toastSink = [this](const std::string& text) { toasts.push_back(text); };
    // Gold toasts, which the native bridge routes while it exists.
    StaticClass::toastHook = [this](const std::string& text) { toasts.push_back(text); };
    previousSink_ = engine::Debug::SetSink([this](engine::Debug::Level, std::string_view line) {
      logLines.emplace_back(line);
    });
    engine::Debug::SetEcho(false);

    services = engine::GameObject::Create("PluginManager");
    config = services->AddComponent<ServerDataHandler>();
    config->BaseData = ::BaseData{};
    config->BaseData->AdsDelay.AdToAdDelay = 30.0f;
    hub = services->AddComponent<PluginManager>();
    router = services->AddComponent<BridgeManager_Korvane>();
    services->AddComponent<MainThread>();
    admob = services->AddComponent<AdmobHandler_Korvane>();
    velora = services->AddComponent<VeloraAdsHandler_Korvane>();
    ironSource = services->AddComponent<IronSourceHandler>();
    facebook = services->AddComponent<FacebookAdsHandler>();
    hub->isInternetAvailable = true;
    hub->lastShown = 100.0f;
  }

  ~AdvertWorld() {
    engine::Debug::SetSink(previousSink_);
    engine::Debug::SetEcho(true);
    PluginManager::toastSink = nullptr;
    MainThread::ClearPending();
    engine::Settings::Use(nullptr);
    StaticClass::ResetProcessFields();
  }

  ::BaseData& base() { return *config->BaseData; }

  /// Delivers the networks' events and runs what they handed to the game thread, until
  /// nothing is left.
  void Settle() {
    for (int round = 0; round < 100; ++round) {
      const int delivered = fake.DeliverAll();
      const bool queued = MainThread::pendingCount() > 0;
      MainThread::RunPending();
      if (delivered == 0 && !queued) return;
    }
  }

  bool Logged(std::string_view line) const {
    for (const auto& l : logLines) {
      if (l.find(line) != std::string::npos) return true;
    }
    return false;
  }

  FakeAdvertSdk fake;  // first: the adapters find it when they are made, and it outlives them
  SteppedEngine stepped;
  engine::GameObject* services = nullptr;
  ServerDataHandler* config = nullptr;
  PluginManager* hub = nullptr;
  BridgeManager_Korvane* router = nullptr;
  AdmobHandler_Korvane* admob = nullptr;
  VeloraAdsHandler_Korvane* velora = nullptr;
  IronSourceHandler* ironSource = nullptr;
  FacebookAdsHandler* facebook = nullptr;
  std::vector<std::string> toasts;
  std::vector<std::string> logLines;

 private:
  std::unique_ptr<engine::SettingsStore> store_ = engine::SettingsStore::OpenInMemory();
  engine::Debug::Sink previousSink_;
};

}  // namespace testing_support
