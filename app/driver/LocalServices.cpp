/*
 * Answers the game's web requests on this machine: the URL is compared with the service addresses
 * loaded at construction, and the match decides between fixed text, a configuration document, the
 * time or a file.
 */
#include "driver/LocalServices.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/device/AssetPath.h"
#include "platform/device/Device.h"
#include "TimeService.h"
#include "services/config/ServerDataHandler.h"

namespace driver {
namespace {

// An empty prefix matches nothing, not everything.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

// Status 0 with an error stands for no reply at all, unlike the 404 a missing file gets.
engine::WebAnswer Unreachable() { return {.statusCode = 0, .body = {}, .error = "Could not resolve host"}; }

engine::WebAnswer Ok(std::string body, long status = 200) { return {.statusCode = status, .body = std::move(body)}; }

}  // namespace

// A packaged document that can't be read becomes empty text.
LocalServices::LocalServices()
    : addresses_(ServiceAddresses::Load()),
      common_(ServerDataHandler::ReadPackagedText(ServerDataHandler::kPackagedCommonDataName).value_or("")),
      base_(ServerDataHandler::ReadPackagedText(ServerDataHandler::kPackagedBaseDataName).value_or("")),
      files_(engine::AssetPath("server-files")) {}

std::optional<engine::WebAnswer> LocalServices::File(const std::string& relative) const {
  std::filesystem::path file;
  if (files_.Resolve(relative, &file) != tambrel_server::FileHost::Lookup::Found) return Ok("no such file", 404);
  std::ifstream in(file, std::ios::binary);
  return Ok({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

std::optional<engine::WebAnswer> LocalServices::Answer(const engine::WebRequest& request) const {
  // Checked first, so going offline cuts off every address.
  if (!engine::Device::internetReachable()) return Unreachable();
  const std::string& url = request.url();
  if (url == addresses_.internetCheck) return Ok({}, 204);
  if (url == addresses_.commonData) return Ok(common_);
  if (url == addresses_.baseData) return Ok(base_);
  // Uses the device's clock, so a time set by the script is what the game is told.
  if (url == addresses_.timeService + "/time.php") return Ok(tambrel_server::TimeService::Format(engine::Device::Now()));
  if (StartsWith(url, addresses_.trackServer + "/gamedownload/installcount.php?")) return Ok("OK");
  // Only the part after the route is looked up.
  if (StartsWith(url, addresses_.server + kFileRoute)) return File(url.substr(addresses_.server.size() + kFileRoute.size()));
  return Unreachable();
}

}  // namespace driver
