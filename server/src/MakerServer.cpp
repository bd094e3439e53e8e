/*
 * Builds the maker's services from one settings object, restores their stored state and puts their
 * routes on a shared HTTP server. Load should succeed before requests are served, since install
 * reports are refused until the counts are open.
 */
#include "MakerServer.h"

#include <system_error>
#include <utility>

#include <httplib.h>

#include "GuardedHttpServer.h"

namespace tambrel_server {

// Members are initialized in the order of their declaration; settings_ comes first because the
// services are built from it, not from the moved-from parameter.
MakerServer::MakerServer(Settings settings)
    : settings_(std::move(settings)),
      documents_(settings_.config),
      time_(settings_.fixedTime, settings_.clock),
      installCounts_({.database = settings_.data / kInstallCountsFile,
                      .legacyFile = settings_.data / kLegacyInstallCountsFile}),
      files_(settings_.files),
      page_(settings_.page, kPageRoute),
      statistics_({.file = settings_.data / kStatisticsFile}) {}

bool MakerServer::Load(std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(settings_.data, ec);
  if (ec) {
    *error = "cannot make the data folder " + settings_.data.string() + ": " + ec.message();
    return false;
  }
  // Statistics are not loaded when the install counts fail, so error keeps the first reason.
  return installCounts_.Load(error) && statistics_.Load(error);
}

void MakerServer::Mount(GuardedHttpServer& http) {
  http.Get("/generate_204", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
  documents_.Mount(http);
  time_.Mount(http);
  installCounts_.Mount(http);
  files_.Mount(http);
  statistics_.Mount(http);
  if (!settings_.page.empty()) {
    // The bare folder opens the game; registered first, as the folder's own route takes "/play/" too.
    http.Get("/play/?", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect(std::string(kPageRoute) + kPageFile);
    });
    page_.Mount(http);
  }
}

}  // namespace tambrel_server
