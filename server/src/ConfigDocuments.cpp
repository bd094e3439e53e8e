/*
 * Serves two JSON documents from a folder, reading and checking the file anew for each request, so
 * nothing is cached and no state changes between requests.
 */
#include "ConfigDocuments.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/serialization/AtomicFile.h"

namespace tambrel_server {
namespace {

// 16 MiB, the size limit handed to the file reader.
constexpr std::size_t kLargestDocument = 16u << 20;

}  // namespace

ConfigDocuments::ConfigDocuments(std::filesystem::path folder) : folder_(std::move(folder)) {}

void ConfigDocuments::Answer(std::string_view fileName, httplib::Response& response) const {
  const std::filesystem::path file = folder_ / fileName;
  std::string error;
  const auto bytes = engine::AtomicFile::Read(file, kLargestDocument, &error);
  if (!bytes) {
    response.status = 404;
    response.set_content("no configuration document " + std::string(fileName), "text/plain");
    return;
  }
  std::string text(bytes->begin(), bytes->end());
  // accept only checks the syntax and builds no document; the client gets the file's own text, not
  // a re-formatted copy.
  if (!nlohmann::json::accept(text)) {
    std::fprintf(stderr, "tambrel-server: %s is not valid JSON\n", file.c_str());
    response.status = 500;
    response.set_content(std::string(fileName) + " is not valid JSON", "text/plain");
    return;
  }
  response.set_content(std::move(text), "application/json");
}

void ConfigDocuments::Mount(httplib::Server& http) const {
  // The handlers capture this, so the ConfigDocuments object must outlive the routes of http.
  http.Get("/config/common.json", [this](const httplib::Request&, httplib::Response& response) {
    Answer(kCommonFile, response);
  });
  http.Get("/config/base.json", [this](const httplib::Request&, httplib::Response& response) {
    Answer(kBaseFile, response);
  });
}

}  // namespace tambrel_server
