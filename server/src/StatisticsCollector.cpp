#include "StatisticsCollector.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <utility>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace tambrel_server {

StatisticsCollector::StatisticsCollector(std::filesystem::path file) : file_(std::move(file)) {}

StatisticsCollector::Outcome StatisticsCollector::Store(const std::string& body) {
  const auto batch = nlohmann::json::parse(body, nullptr, false);
  if (!batch.is_array()) return {400, "a batch is a JSON array of events"};
  std::string lines;
  for (const auto& event : batch) {
    if (!event.is_object()) return {400, "every event of a batch is a JSON object"};
    lines += event.dump();
    lines += '\n';
  }
  std::string error;
  if (!Append(lines, &error)) {
    std::fprintf(stderr, "tambrel-server: statistics batch not stored: %s\n", error.c_str());
    return {500, "batch not stored"};
  }
  return {200, "{\"stored\":" + std::to_string(batch.size()) + "}"};
}

bool StatisticsCollector::Append(const std::string& text, std::string* error) {
  std::lock_guard lock(mutex_);
  std::error_code ec;
  const bool existed = std::filesystem::exists(file_, ec);
  const std::uintmax_t before = existed ? std::filesystem::file_size(file_, ec) : 0;
  if (ec) {
    *error = "cannot look at " + file_.string() + ": " + ec.message();
    return false;
  }
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  out << text;
  out.flush();
  if (out) return true;

  *error = "cannot append to " + file_.string();
  out.close();
  if (existed) {
    std::filesystem::resize_file(file_, before, ec);
  } else {
    std::filesystem::remove(file_, ec);
  }
  return false;
}

void StatisticsCollector::Mount(httplib::Server& http) {
  http.Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
    const Outcome outcome = Store(request.body);
    response.status = outcome.status;
    response.set_content(outcome.message, outcome.status == 200 ? "application/json" : "text/plain");
  });
}

}  // namespace tambrel_server
