#include "services/config/ServerDataHandler.h"

#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/AssetPath.h"
#include "platform/web/Web.h"
#include "services/hub/PluginManager.h"
#include "services/native/KorvaneLibHandler_Korvane.h"

namespace {

template <typename Record, typename Reader>
bool Replace(std::optional<Record>& slot, std::string_view text, Reader read) {
  auto record = read(text);
  if (!record) return false;
  slot = std::move(record);
  return true;
}

}  // namespace

void ServerDataHandler::Awake() {
  Instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

const BaseData* ServerDataHandler::Base() { return Instance && Instance->BaseData ? &*Instance->BaseData : nullptr; }

const CommonData* ServerDataHandler::Common() {
  return Instance && Instance->CommonData ? &*Instance->CommonData : nullptr;
}

void ServerDataHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::optional<std::string> ServerDataHandler::ReadPackagedText(const std::string& baseName) {
  const auto path = engine::AssetPath("config/" + baseName + ".txt");
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    engine::Debug::LogError("Cannot open the packaged configuration " + path.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    engine::Debug::LogError("Cannot read the packaged configuration " + path.string());
    return std::nullopt;
  }
  return text.str();
}

bool ServerDataHandler::ReadCommonDocument(std::string_view text) {
  return Replace(CommonData, text, ::ReadCommonData);
}

bool ServerDataHandler::ReadBaseDocument(std::string_view text) {
  return Replace(BaseData, text, ::ReadBaseData);
}

bool ServerDataHandler::ReadPackagedCommonDocument() {
  const auto text = ReadPackagedText(CommomDataFileName);
  return text && ReadCommonDocument(*text);
}

bool ServerDataHandler::ReadPackagedBaseDocument() {
  const auto text = ReadPackagedText(BaseDataFileName);
  return text && ReadBaseDocument(*text);
}

bool ServerDataHandler::ReceiveCommonDocument(const std::optional<std::string>& fetched) {
  if (fetched && ReadCommonDocument(*fetched)) return true;
  return ReadPackagedCommonDocument();
}

bool ServerDataHandler::ReceiveBaseDocument(const std::optional<std::string>& fetched) {
  if (fetched && ReadBaseDocument(*fetched)) return true;
  return ReadPackagedBaseDocument();
}


engine::Routine ServerDataHandler::Fetch(std::string url, std::optional<std::string>& fetched) {
  fetched.reset();
  engine::Web* web = engine::Web::Current();
  if (!web || url.empty()) co_return;
  // No time-out: the connectivity check has just shown that the network answers.
  const auto request = web->Get(std::move(url));
  co_await request;
  if (request->error().empty()) {
    fetched = request->text();
  } else {
    engine::Debug::Log("Configuration download failed (" + request->error() + "): " + request->url());
  }
}

engine::Routine ServerDataHandler::LoadServerData() {
  PluginManager* hub = PluginManager::Instance;
  const bool online = hub && hub->isInternetAvailable;
  if (online) {
    const std::string baseURL = hub->BaseDataURL;
    std::optional<std::string> fetched;
    co_await Fetch(hub->CommonDataURL, fetched);
    ReceiveCommonDocument(fetched);
    co_await Fetch(baseURL, fetched);
    ReceiveBaseDocument(fetched);
  } else {
    ReadPackagedCommonDocument();
    ReadPackagedBaseDocument();
  }
  // The hub may have gone while the documents were on their way.
  hub = PluginManager::Instance;
  if (online) {
    if (KorvaneLibHandler_Korvane* bridge = KorvaneLibHandler_Korvane::Instance) bridge->LoadWebView();
  }
  if (hub && BaseData) hub->lastShown = BaseData->AdsDelay.AdToAdDelay;
  isInitilized = true;
  if (hub) hub->OnServerDataLoaded();
}
