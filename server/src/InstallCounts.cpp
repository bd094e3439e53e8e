#include "InstallCounts.h"

#include <cstddef>
#include <cstdio>
#include <system_error>
#include <utility>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/serialization/AtomicFile.h"

namespace tambrel_server {
namespace {

constexpr std::size_t kLargestFile = 64u << 20;

}  // namespace

InstallCounts::InstallCounts(std::filesystem::path file) : file_(std::move(file)) {}

bool InstallCounts::Load(std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    if (!ec) return true;
    *error = "cannot look for " + file_.string() + ": " + ec.message();
    return false;
  }
  std::string reason;
  const auto bytes = engine::AtomicFile::Read(file_, kLargestFile, &reason);
  if (!bytes) {
    *error = "cannot read " + file_.string() + ": " + reason;
    return false;
  }
  const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (!json.is_object()) {
    *error = file_.string() + " is not a JSON object of install counts";
    return false;
  }
  std::map<std::string, std::int64_t> counts;
  for (const auto& [package, count] : json.items()) {
    if (!count.is_number_integer()) {
      *error = file_.string() + ": the count of " + package + " is not a whole number";
      return false;
    }
    counts[package] = count.get<std::int64_t>();
  }
  std::lock_guard lock(mutex_);
  counts_ = std::move(counts);
  return true;
}

bool InstallCounts::Increase(const std::string& package, std::string* error) {
  std::lock_guard lock(mutex_);
  auto counts = counts_;
  ++counts[package];
  if (!Store(counts, error)) return false;
  counts_ = std::move(counts);
  return true;
}

std::int64_t InstallCounts::count(const std::string& package) const {
  std::lock_guard lock(mutex_);
  const auto found = counts_.find(package);
  return found == counts_.end() ? 0 : found->second;
}

bool InstallCounts::Store(const std::map<std::string, std::int64_t>& counts, std::string* error) const {
  const nlohmann::json json(counts);
  return engine::AtomicFile::Write(file_, json.dump(2) + "\n", error);
}

void InstallCounts::Mount(httplib::Server& http) {
  http.Get("/gamedownload/installcount.php", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string package = request.get_param_value("gamesid");
    if (package.empty()) {
      response.status = 400;
      response.set_content("missing gamesid", "text/plain");
      return;
    }
    std::string error;
    if (!Increase(package, &error)) {
      std::fprintf(stderr, "tambrel-server: install of %s not counted: %s\n", package.c_str(), error.c_str());
      response.status = 500;
      response.set_content("install not counted", "text/plain");
      return;
    }
    response.set_content("OK", "text/plain");
  });
}

}  // namespace tambrel_server
