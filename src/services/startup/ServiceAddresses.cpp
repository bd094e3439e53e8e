/*
 * Turns the packaged JSON file into the addresses start-up uses. Load settles the server first,
 * from the environment or the file, and then expands the other addresses with it, so that order
 * has to stay. A key that is absent or not a string gives an empty address.
 */
#include "services/startup/ServiceAddresses.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/AssetPath.h"

namespace {

std::string Expand(const nlohmann::json& document, const char* key, const std::string& server) {
  const auto it = document.find(key);
  if (it == document.end() || !it->is_string()) return {};
  return ServiceAddresses::WithServer(it->get<std::string>(), server);
}

}  // namespace

std::string ServiceAddresses::WithServer(std::string text, std::string_view server) {
  // The search resumes behind the inserted text, so a server value that itself contains the mark
  // is not expanded again and the loop ends.
  for (std::size_t at = text.find(kServerMark); at != std::string::npos; at = text.find(kServerMark, at + server.size())) {
    text.replace(at, kServerMark.size(), server);
  }
  return text;
}

ServiceAddresses ServiceAddresses::Load() { return Load(engine::AssetPath(kFile)); }

ServiceAddresses ServiceAddresses::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  // With exceptions turned off, bad JSON yields a discarded value instead of a throw. A file that
  // could not be opened ends the same way, and both fail the object test below.
  const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (!document.is_object()) {
    engine::Debug::LogError(file.string() + " is missing or not a JSON object");
    return {};
  }
  ServiceAddresses addresses;
  const char* override = std::getenv(kServerVariable);
  // An empty variable counts as unset. The file's own value is expanded with an empty server, so a
  // mark inside it is simply removed.
  addresses.server = override && *override ? std::string(override) : Expand(document, "server", {});
  // A trailing slash would double the one every path starts with.
  while (!addresses.server.empty() && addresses.server.back() == '/') addresses.server.pop_back();
  addresses.internetCheck = Expand(document, "internetCheck", addresses.server);
  addresses.commonData = Expand(document, "commonData", addresses.server);
  addresses.baseData = Expand(document, "baseData", addresses.server);
  addresses.timeService = Expand(document, "timeService", addresses.server);
  addresses.trackServer = Expand(document, "trackServer", addresses.server);
  addresses.privacyPolicy = Expand(document, "privacyPolicy", addresses.server);
  addresses.userAgreement = Expand(document, "userAgreement", addresses.server);
  return addresses;
}
