#include "content/StartScene.h"

#include "localisation/LanguageHandler.h"
#include "localisation/TextReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/AssetPath.h"
#include "services/analytics/AdjustHandler_Korvane.h"
#include "services/analytics/AnalyticsHandler_Korvane.h"
#include "services/analytics/EngineStatsHandler_Korvane.h"
#include "services/analytics/FirebaseHandler_Korvane.h"
#include "services/analytics/FlurryHandler_Korvane.h"
#include "services/analytics/GameAnalyticsHandler_Korvane.h"
#include "services/analytics/SocialEventsHandler_Korvane.h"
#include "platform/device/Device.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/StackManager.h"
#include "services/ads/AdmobHandler_Korvane.h"
#include "services/ads/BridgeManager_Korvane.h"
#include "services/ads/FacebookAdsHandler.h"
#include "services/ads/IronSourceHandler.h"
#include "services/ads/MainThread.h"
#include "services/ads/VeloraAdsHandler_Korvane.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"
#include "services/native/KorvaneLibHandler_Korvane.h"
#include "services/native/ToastPopupScript.h"
#include "services/promotion/KorvaneAdHandler_Korvane.h"
#include "services/startup/InternetHandler.h"
#include "services/startup/ServiceAddresses.h"
#include "services/startup/TrackInstallsHandler.h"
#include "social/login/FacebookHandler_Korvane.h"
#include "social/login/LoginHandler.h"
#include "social/notifications/LocalNotificationHandler_Korvane.h"
#include "social/notifications/OneSignalHandler_Korvane.h"
#include "social/playgames/GooglePlayGamesHandler.h"
#include "state/AccessibilityOptions.h"
#include "state/GameDataHandler.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace content {
namespace {

// The statistics services' app keys are configuration, packaged beside the other documents.
nlohmann::json AnalyticsKeys() {
  std::ifstream file(engine::AssetPath("config/AnalyticsKeys.json"));
  nlohmann::json keys = nlohmann::json::parse(file, nullptr, false);
  if (!keys.is_object()) {
    engine::Debug::LogError("config/AnalyticsKeys.json is missing or not a JSON object");
    return nlohmann::json::object();
  }
  return keys;
}

// The toast panel: a dark rounded strip that slides up from the bottom edge of the screen.
void BuildToastPanel(engine::Transform& parent) {
  engine::GameObject* canvasObject = engine::GameObject::Create("ToastCanvas", &parent);
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetSortOrder(900);

  engine::GameObject* panel = engine::GameObject::Create("ToastPanel", &canvasObject->transform());
  auto* rect = panel->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  rect->SetSizeDelta({560.0f, 56.0f});
  rect->SetAnchoredPosition({0.0f, ToastPopupScript::kHiddenY});
  auto* backplate = panel->AddComponent<engine::Image>();
  backplate->SetColor({0.08f, 0.1f, 0.14f, 0.88f});
  backplate->SetCornerRadius(24.0f);

  engine::GameObject* label = engine::GameObject::Create("ToastText", &panel->transform());
  auto* labelRect = label->AddComponent<engine::RectTransform>();
  labelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  labelRect->SetSizeDelta({-32.0f, 0.0f});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(26.0f);
  text->SetBold(true);
  text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  text->SetAlignment(engine::Text::Alignment::MiddleCenter);
  panel->AddComponent<ToastPopupScript>()->toastText = text;
}

}  // namespace

void StartScene::Build() {
  // The service hub and everything it fronts live on one object for the whole app run; the
  // native library answers this object by name.
  engine::GameObject* services = engine::GameObject::Create("PluginManager");
  engine::DontDestroyOnLoad(services);
  services->AddComponent<GameDataHandler>();
  // The player's options hold from the first frame on.
  AccessibilityOptions::Apply();
  // The language table, read once; the handler picks the language at start-up.
  services->AddComponent<Localization::TextReader>();
  services->AddComponent<LanguageHandler>();
  const ServiceAddresses addresses = ServiceAddresses::Load();
  auto* config = services->AddComponent<ServerDataHandler>();
  // The documents' picture and page links name the maker's server the way the addresses do.
  config->serverAddress = addresses.server;
  // Until the start-up sequence fetches the documents, the packaged copies are the configuration.
  config->ReadPackagedCommonDocument();
  config->ReadPackagedBaseDocument();
  auto* hub = services->AddComponent<PluginManager>();
  // The device's own answer stands until the connectivity check has its own.
  hub->isInternetAvailable = engine::Device::internetReachable();
  hub->CommonDataURL = addresses.commonData;
  hub->BaseDataURL = addresses.baseData;
  hub->TimeServiceHost = addresses.timeService;
  // The menu sends a new player on to the run scene and its tutorial.
  hub->NextScene = "MenuScene";
  // The game is played on a landscape screen.
  hub->isPotraitGame = false;
  services->AddComponent<InternetHandler>()->checkURL = addresses.internetCheck;
  services->AddComponent<TrackInstallsHandler>()->TrackServer = addresses.trackServer;
  services->AddComponent<KorvaneLibHandler_Korvane>();
  services->AddComponent<BridgeManager_Korvane>();
  services->AddComponent<MainThread>();
  services->AddComponent<AdmobHandler_Korvane>();
  services->AddComponent<VeloraAdsHandler_Korvane>();
  services->AddComponent<IronSourceHandler>();
  services->AddComponent<FacebookAdsHandler>();
  services->AddComponent<LocalNotificationHandler_Korvane>();
  services->AddComponent<OneSignalHandler_Korvane>();
  services->AddComponent<KorvaneAdHandler_Korvane>();
  services->AddComponent<FacebookHandler_Korvane>();
  services->AddComponent<LoginHandler>();
  services->AddComponent<GooglePlayGamesHandler>();

  engine::GameObject* analytics = engine::GameObject::Create("Analytics", &services->transform());
  analytics->AddComponent<AnalyticsHandler_Korvane>();
  analytics->AddComponent<FirebaseHandler_Korvane>();
  analytics->AddComponent<SocialEventsHandler_Korvane>();
  analytics->AddComponent<EngineStatsHandler_Korvane>();
  analytics->AddComponent<GameAnalyticsHandler_Korvane>();
  const nlohmann::json keys = AnalyticsKeys();
  analytics->AddComponent<FlurryHandler_Korvane>()->APIKey = keys.value("FlurryAPIKey", "");
  analytics->AddComponent<AdjustHandler_Korvane>()->AppToken = keys.value("AdjustAppToken", "");

  BuildToastPanel(services->transform());
  engine::GameObject::Create("StackManager")->AddComponent<engine::StackManager>();
}

}  // namespace content
