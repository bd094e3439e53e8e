#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

/// A statistics collector on 127.0.0.1 with a port the system picks: keeps every batch posted
/// to /collect and answers with the status the test sets.
class CollectorServer {
 public:
  CollectorServer() {
    server_.Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      batches_.push_back(nlohmann::json::parse(request.body, nullptr, false));
      response.status = status_;
      response.set_content("{}", "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  CollectorServer(const CollectorServer&) = delete;
  CollectorServer& operator=(const CollectorServer&) = delete;
  ~CollectorServer() {
    // Stopping before the accept loop runs would leave it running for ever.
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_.stop();
    thread_.join();
  }

  bool bound() const { return port_ > 0; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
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
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  int status_ = 200;
  std::vector<nlohmann::json> batches_;
};
