#include "services/config/ServerDataHandler.h"

#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/AssetPath.h"

namespace {

std::optional<std::string> ReadPackagedText(const std::string& baseName) {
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

void ServerDataHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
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

