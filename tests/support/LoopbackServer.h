#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include <httplib.h>

namespace testing_support {

/// An HTTP server of a test on 127.0.0.1, answering on its own thread from Start() until
/// Stop() or its end. Routes go on http() before Start(). Http is an httplib::Server or one
/// derived from it, made from the constructor's arguments.
template <class Http = httplib::Server>
class BasicLoopbackServer {
 public:
  template <class... Args>
  explicit BasicLoopbackServer(Args&&... args) : http_(std::forward<Args>(args)...) {}
  BasicLoopbackServer(const BasicLoopbackServer&) = delete;
  BasicLoopbackServer& operator=(const BasicLoopbackServer&) = delete;
  ~BasicLoopbackServer() { Stop(); }

  Http& http() { return http_; }

  /// Binds port (0: one the system picks) and starts answering; false when it cannot bind.
  bool Start(int port = 0) {
    if (port == 0) {
      port_ = http_.bind_to_any_port("127.0.0.1");
    } else if (http_.bind_to_port("127.0.0.1", port)) {
      port_ = port;
    }
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    return true;
  }
  void Stop() {
    if (!thread_.joinable()) return;
    // Stopping before the accept loop runs would leave it running for ever.
    for (int i = 0; i < 5000 && !http_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_.stop();
    thread_.join();
  }

  bool bound() const { return port_ > 0; }
  int port() const { return port_; }
  std::string url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  httplib::Client client() const { return httplib::Client("127.0.0.1", port_); }

 private:
  Http http_;
  std::thread thread_;
  int port_ = -1;
};

using LoopbackServer = BasicLoopbackServer<>;

}  // namespace testing_support
