/*
 * Fills the shared holder with the two configuration records that Base and Common hand out.
 * LoadServerData drives the work: online, Download fetches each document and has a worker insert
 * the server address and parse it, and the Receive methods store the record or fall back to the
 * packaged file; offline, the packaged files are read directly. Both downloads draw on one timer,
 * so time spent on the common document is lost to the base document. The hub is told last, after
 * both documents have been tried.
 */
#include "services/config/ServerDataHandler.h"

#include "platform/core/BackgroundWork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/AssetPath.h"
#include "platform/web/Web.h"
#include "services/hub/PluginManager.h"
#include "services/native/KorvaneLibHandler_Korvane.h"
#include "services/startup/InternetHandler.h"
#include "services/startup/ServiceAddresses.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

template <typename Record, typename Reader>
bool Replace(std::optional<Record>& slot, std::string_view text, Reader read) {
  // Parsing goes into a local first, so a text that cannot be read leaves the earlier record in
  // the slot.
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

// The pointer leads into the holder's own storage: it must not outlive the holder, and a later
// document changes what it points to.
const BaseData* ServerDataHandler::Base() { return Instance && Instance->BaseData ? &*Instance->BaseData : nullptr; }

const CommonData* ServerDataHandler::Common() {
  return Instance && Instance->CommonData ? &*Instance->CommonData : nullptr;
}

void ServerDataHandler::OnDestroy() {
  // An older holder destroyed after a newer one has woken must not clear the newer one's
  // registration.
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

std::string ServerDataHandler::WithServer(std::string_view text, const std::string& serverAddress) {
  if (serverAddress.empty()) return std::string(text);
  // Written as it would be between quotes, so that no address can change the document's shape.
  const std::string quoted = nlohmann::json(serverAddress).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The dump includes its surrounding quotes, which are cut off here: a"b is dumped as the six
  // characters "a\"b", and substr(1, 4) leaves a\"b.
  return ServiceAddresses::WithServer(std::string(text), std::string_view(quoted).substr(1, quoted.size() - 2));
}

bool ServerDataHandler::ReadCommonDocument(std::string_view text) {
  return Replace(CommonData, WithServer(text, serverAddress), ::ReadCommonData);
}

bool ServerDataHandler::ReadBaseDocument(std::string_view text) {
  return Replace(BaseData, WithServer(text, serverAddress), ::ReadBaseData);
}

bool ServerDataHandler::ReadPackagedCommonDocument() {
  const auto text = ReadPackagedText(CommomDataFileName);
  return text && ReadCommonDocument(*text);
}

bool ServerDataHandler::ReadPackagedBaseDocument() {
  const auto text = ReadPackagedText(BaseDataFileName);
  return text && ReadBaseDocument(*text);
}

bool ServerDataHandler::ReceiveCommonDocument(std::optional<::CommonData> fetched) {
  // If the packaged copy fails too, the answer is false and any earlier record stays.
  if (!fetched) return ReadPackagedCommonDocument();
  CommonData = std::move(fetched);
  return true;
}

bool ServerDataHandler::ReceiveBaseDocument(std::optional<::BaseData> fetched) {
  if (!fetched) return ReadPackagedBaseDocument();
  BaseData = std::move(fetched);
  return true;
}


// Each path that runs to its end calls receive once; an empty optional, whether from a skipped,
// failed or unparsable download, makes it use the packaged copy.
template <typename Record>
engine::Routine ServerDataHandler::Download(std::string url, std::optional<Record> (*read)(std::string_view),
                                            bool (ServerDataHandler::*receive)(std::optional<Record>)) {
  engine::Web* web = engine::Web::Current();
  const float timeOut = InternetHandler::RequestTimeOut();
  if (timer > timeOut) {
    // The documents share one time-out; once the first has used it up the second is not asked.
    engine::Debug::Log("Configuration download skipped, start-up has waited long enough: " + url);
    (this->*receive)(std::nullopt);
    co_return;
  }
  // Without a web object or a url there is no request, so the fallback follows at once without
  // waiting.
  std::shared_ptr<engine::WebRequest> request = web && !url.empty() ? web->Get(std::move(url)) : nullptr;
  if (request) co_await InternetHandler::AwaitWithin(request, timeOut, timer);
  if (!request || !request->error().empty()) {
    if (request) engine::Debug::Log("Configuration download failed (" + request->error() + "): " + request->url());
    (this->*receive)(std::nullopt);
    co_return;
  }
  // A large document would stall the frames while it is read, so it is read on a worker; the
  // holder takes the record once it is ready.
  auto record = std::make_shared<std::optional<Record>>();
  // The worker gets its own copies of the text and address and shares only record, so it touches
  // no field of the holder; record is not read until the work is done.
  const auto reading = engine::BackgroundWork::Run(
      [text = request->TakeText(), server = serverAddress, read, record] { *record = read(WithServer(text, server)); });
  if (!reading->isDone()) co_await reading;
  (this->*receive)(std::move(*record));
}

engine::Routine ServerDataHandler::LoadServerData() {
  PluginManager* hub = PluginManager::Instance;
  const bool online = hub && hub->isInternetAvailable;
  if (online) {
    // Copied before the first wait, because the hub may be gone when the second download starts.
    const std::string baseURL = hub->BaseDataURL;
    timer = 0.0f;
    co_await Download(hub->CommonDataURL, ::ReadCommonData, &ServerDataHandler::ReceiveCommonDocument);
    co_await Download(baseURL, ::ReadBaseData, &ServerDataHandler::ReceiveBaseDocument);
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
  // Set before the hub is called, so code run from OnServerDataLoaded already sees it.
  isInitilized = true;
  if (hub) hub->OnServerDataLoaded();
}
