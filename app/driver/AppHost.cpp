#include "driver/AppHost.h"

#include <filesystem>

#include "content/SceneSet.h"
#include "platform/ads/LocalAdvertSdk.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"

namespace driver {
namespace {

constexpr std::size_t kLogLinesKept = 200;

void Keep(std::deque<std::string>& lines, std::string_view line) {
  lines.emplace_back(line);
  if (lines.size() > kLogLinesKept) lines.pop_front();
}

}  // namespace

AppHost::AppHost(const AppOptions& options) : engine_(std::make_unique<engine::Engine>()) {
  engine::Debug::SetSink([this](engine::Debug::Level level, std::string_view line) {
    Keep(log_, line);
    if (level == engine::Debug::Level::Error) Keep(errors_, line);
  });
  engine::Device::SetPersistentDataPath(options.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  std::string error;
  settings_ = engine::SettingsStore::Open(std::filesystem::path(options.dataDir) / "settings.db", &error);
  if (!settings_) {
    engine::Debug::LogError("Settings store unavailable, using memory only: " + error);
    settings_ = engine::SettingsStore::OpenInMemory();
  }
  engine::Settings::Use(settings_.get());
  // Statistics queue on disk in the data folder and go to a collector when one is configured.
  statistics_ = std::make_unique<engine::statistics::LocalClients>(engine::statistics::LocalClients::FromSettings());
  engine::Random::InitState(options.seed);
  content::InstallSystems(*engine_);
  // The advert networks answer from this machine: filled at once unless a script says otherwise.
  engine::AdvertSdk::Use(&engine_->AddSystem<engine::LocalAdvertSdk>());
  content::RegisterScenes(*engine_);
}

AppHost::~AppHost() {
  // Objects may store settings as they go; the store outlives them.
  engine_.reset();
  engine::AdvertSdk::Use(nullptr);
  statistics_.reset();
  engine::Settings::Use(nullptr);
  engine::Debug::SetSink(nullptr);
}

void AppHost::Launch() { engine_->LoadScene(0); }

}  // namespace driver
