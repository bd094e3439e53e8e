#include "driver/AppHost.h"

#include <cstdlib>
#include <filesystem>

#include "content/SceneSet.h"
#include "platform/ads/LocalAdvertSdk.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/social/LocalSocialSdk.h"
#include "platform/web/Web.h"
#include "services/startup/ServiceAddresses.h"

namespace driver {
namespace {

constexpr std::size_t kLogLinesKept = 200;

void Keep(std::deque<std::string>& lines, std::string_view line) {
  lines.emplace_back(line);
  if (lines.size() > kLogLinesKept) lines.pop_front();
}

}  // namespace

AppHost::AppHost(const AppOptions& options) : engine_(std::make_unique<engine::Engine>()), seed_(options.seed) {
  // Every address of the maker's server is read from the one variable, from here on.
  if (!options.server.empty()) setenv(ServiceAddresses::kServerVariable, options.server.c_str(), 1);
  engine::Debug::SetSink([this](engine::Debug::Level level, std::string_view line) {
    Keep(log_, line);
    if (level == engine::Debug::Level::Error) Keep(errors_, line);
  });
  // Pictures are found by path, and a relative one means the assets folder: the data folder's
  // files are named from the root.
  std::error_code ec;
  const std::filesystem::path dataDir = std::filesystem::absolute(options.dataDir, ec);
  engine::Device::SetPersistentDataPath(dataDir.string());
  std::filesystem::create_directories(dataDir, ec);
  std::string error;
  settings_ = engine::SettingsStore::Open(dataDir / kSettingsFile, &error);
  if (!settings_) {
    engine::Debug::LogError("Settings store unavailable, using memory only: " + error);
    settings_ = engine::SettingsStore::OpenInMemory();
  }
  engine::Settings::Use(settings_.get());
  // Statistics queue on disk in the data folder and go to a collector when one is configured.
  statistics_ = std::make_unique<engine::statistics::LocalClients>(engine::statistics::LocalClients::FromSettings());
  engine::Random::InitState(options.seed);
  content::InstallSystems(*engine_);
  if (options.network == Network::Driver) {
    // A scripted run sees every background result in the same frame on any machine.
    engine_->GetSystem<engine::BackgroundWork>()->SetWaitsEachFrame(true);
    localServices_ = std::make_unique<LocalServices>();
    engine_->GetSystem<engine::Web>()->SetResponder(
        [services = localServices_.get()](const engine::WebRequest& request) { return services->Answer(request); });
  } else {
    realNetwork_ = std::make_unique<RealNetwork>(*engine_, *statistics_);
  }
  // The advert networks answer from this machine: filled at once unless a script says otherwise.
  engine::AdvertSdk::Use(&engine_->AddSystem<engine::LocalAdvertSdk>());
  UseStandIns(options);
  content::RegisterScenes(*engine_);
}

void AppHost::UseStandIns(const AppOptions& options) {
  // The social network and the play-games service are the maker's server's stand-ins, at the
  // server start-up talks to unless a stored setting names another.
  const std::string server = ServiceAddresses::Load().server;
  engine::LocalSocialSdk::Options social = engine::LocalSocialSdk::FromSettings();
  if (!engine::Settings::HasKey(engine::LocalSocialSdk::SOCIAL_SERVER)) social.serverUrl = server + "/social";
  engine::SocialSdk::Use(&engine_->AddSystem<engine::LocalSocialSdk>(social));

  LocalPlayGamesClient::Options playGames = LocalPlayGamesClient::FromSettings();
  if (!engine::Settings::HasKey(LocalPlayGamesClient::PLAYGAMES_SERVER)) playGames.serverUrl = server;
  playGames_ = std::make_unique<LocalPlayGamesClient>(playGames);
  engine::PlayGamesClient::Use(playGames_.get());

  // Scripted runs keep their events queued; the game on the network sends them to the server.
  if (options.network == Network::Real && !engine::Settings::HasKey(engine::statistics::LocalClients::STATISTICS_COLLECTOR)) {
    statistics_->SetCollector(server + "/collect");
  }
}

AppHost::~AppHost() {
  realNetwork_.reset();
  // Objects may store settings as they go; the store outlives them.
  engine_.reset();
  engine::PlayGamesClient::Use(nullptr);
  playGames_.reset();
  engine::SocialSdk::Use(nullptr);
  engine::AdvertSdk::Use(nullptr);
  statistics_.reset();
  engine::Settings::Use(nullptr);
  engine::Debug::SetSink(nullptr);
}

void AppHost::Launch() { engine_->LoadScene(0); }

bool AppHost::NetworkSettled() {
  if (realNetwork_) return realNetwork_->Settled();
  const engine::Web* web = engine_->GetSystem<engine::Web>();
  return !web || web->pending() == 0;
}

void AppHost::PaceHeadlessFrame(float step) {
  if (realNetwork_) realNetwork_->Pace(step);
}

}  // namespace driver
