#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

#include "support/LoopbackServer.h"

/// A web server on 127.0.0.1 with a port the system picks, answering the web tests' paths:
///   /missing   404 with a body
///   /echo      POST: answers "<content type>|<body>"
///   /file      200 "fresh picture bytes"
///   /broken    500 with a body
///   /truncated promises 100 bytes, sends 10, then drops the connection
///   /stall     (and any path under it) holds the request until released (or a minute
///              passes), then answers
///   /trickle   answers one byte every 20 ms and never ends, until the client goes or release
///   /to-file   redirects to a file:// address
class WebTestServer {
 public:
  static constexpr const char* kFileBody = "fresh picture bytes";

  WebTestServer() {
    server_.http().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("no such page", "text/plain");
    });
    server_.http().Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
    });
    server_.http().Get("/file", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(kFileBody, "application/octet-stream");
    });
    server_.http().Get("/broken", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("server error page", "text/html");
    });
    server_.http().Get("/truncated", [](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(100, "application/octet-stream",
                                    [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                      sink.write("0123456789", 10);
                                      return false;
                                    });
    });
    server_.http().Get("/stall(/.*)?", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      ++stallsEntered_;
      entered_.notify_all();
      released_.wait_for(lock, std::chrono::minutes(1), [this] { return release_; });
      ++stallsLeft_;
      response.set_content("late", "text/plain");
    });
    server_.http().Get("/trickle", [this](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
        {
          std::unique_lock lock(mutex_);
          if (released_.wait_for(lock, std::chrono::milliseconds(20), [this] { return release_; })) return false;
        }
        // A write to a client that has gone fails, which ends the answer.
        return sink.write(" ", 1);
      });
    });
    server_.http().Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("file:///etc/hostname");
    });
    server_.Start();
  }
  WebTestServer(const WebTestServer&) = delete;
  WebTestServer& operator=(const WebTestServer&) = delete;
  ~WebTestServer() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.Stop();
  }

  bool bound() const { return server_.bound(); }
  std::string url(const std::string& path) const { return server_.url(path); }

  /// Blocks until count requests have reached /stall, or a generous bound passes.
  bool WaitForStalls(int count) {
    std::unique_lock lock(mutex_);
    return entered_.wait_for(lock, std::chrono::seconds(30), [&] { return stallsEntered_ >= count; });
  }
  /// Stalled requests that the server has answered (none until released).
  int stallsLeft() const {
    std::lock_guard lock(mutex_);
    return stallsLeft_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable entered_;
  std::condition_variable released_;
  bool release_ = false;
  int stallsEntered_ = 0;
  int stallsLeft_ = 0;
  // Last, so that it stops answering before what its routes use goes.
  testing_support::LoopbackServer server_;
};
