#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "support/LoopbackServer.h"

/// A file host on 127.0.0.1 with a port the system picks: answers every path it was given
/// with that path's bytes, paths marked broken with 500, anything else with 404, and
/// records the paths asked for in order.
class PictureServer {
 public:
  PictureServer() {
    server_.http().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      requested_.push_back(request.path);
      if (broken_.contains(request.path)) {
        response.status = 500;
        response.set_content("server error", "text/plain");
      } else if (const auto found = files_.find(request.path); found != files_.end()) {
        response.set_content(found->second, "application/octet-stream");
      } else {
        response.status = 404;
        response.set_content("not here", "text/plain");
      }
    });
    server_.Start();
  }
  PictureServer(const PictureServer&) = delete;
  PictureServer& operator=(const PictureServer&) = delete;

  bool bound() const { return server_.bound(); }
  std::string url(const std::string& path) const { return server_.url(path); }

  void Serve(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(bytes);
  }
  void Break(const std::string& path) {
    std::lock_guard lock(mutex_);
    broken_.insert(path);
  }
  std::vector<std::string> requested() const {
    std::lock_guard lock(mutex_);
    return requested_;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::set<std::string> broken_;
  std::vector<std::string> requested_;
  // Last, so that it stops answering before what its routes use goes.
  testing_support::LoopbackServer server_;
};
