#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

#include "MakerServer.h"

/// A MakerServer on 127.0.0.1 with a port the system picks, serving until destroyed.
class LoopbackMakerServer {
 public:
  explicit LoopbackMakerServer(tambrel_server::MakerServer::Settings settings) : maker_(std::move(settings)) {
    loaded_ = maker_.Load(&loadError_);
    maker_.Mount(http_);
    port_ = http_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http_.listen_after_bind(); });
  }
  LoopbackMakerServer(const LoopbackMakerServer&) = delete;
  LoopbackMakerServer& operator=(const LoopbackMakerServer&) = delete;
  ~LoopbackMakerServer() {
    // Stopping before the accept loop runs would leave it running for ever.
    for (int i = 0; i < 5000 && !http_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_.stop();
    thread_.join();
  }

  /// Bound and its state read.
  bool ready() const { return port_ > 0 && loaded_; }
  const std::string& loadError() const { return loadError_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  httplib::Client client() const { return httplib::Client("127.0.0.1", port_); }
  const tambrel_server::MakerServer& maker() const { return maker_; }

 private:
  tambrel_server::MakerServer maker_;
  httplib::Server http_;
  std::thread thread_;
  int port_ = -1;
  bool loaded_ = false;
  std::string loadError_;
};
