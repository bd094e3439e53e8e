#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "support/LoopbackServer.h"
#include <nlohmann/json.hpp>

/// A statistics collector on 127.0.0.1 with a port the system picks: keeps every batch posted
/// to /collect and answers with the status the test sets.
class CollectorServer {
 public:
  CollectorServer() {
    server_.http().Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      batches_.push_back(nlohmann::json::parse(request.body, nullptr, false));
      response.status = status_;
      response.set_content("{}", "application/json");
    });
    server_.Start();
  }
  CollectorServer(const CollectorServer&) = delete;
  CollectorServer& operator=(const CollectorServer&) = delete;

  bool bound() const { return server_.bound(); }
  std::string url() const { return server_.url("/collect"); }
  void SetStatus(int status) {
    std::lock_guard lock(mutex_);
    status_ = status;
  }
  std::vector<nlohmann::json> batches() const {
    std::lock_guard lock(mutex_);
    return batches_;
  }
  /// Names of every event posted, in the order they arrived.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& batch : batches()) {
      for (const auto& event : batch) out.push_back(event.value("name", ""));
    }
    return out;
  }

 private:
  mutable std::mutex mutex_;
  int status_ = 200;
  std::vector<nlohmann::json> batches_;
  // Last, so that it stops answering before what its routes use goes.
  testing_support::LoopbackServer server_;
};
