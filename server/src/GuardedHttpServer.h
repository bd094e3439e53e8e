#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include <httplib.h>

namespace tambrel_server {

/// The HTTP server of tambrel-server, made to hold when clients misbehave:
/// - A request body longer than its route's cap is refused with 413 before any of it is read,
///   and the connection is closed. A body of no declared length is cut at the cap.
/// - A request must arrive whole within a time from its first byte and its answer be taken
///   within another, with no wait longer than the idle time, so a slow client holds a worker
///   only so long; the request line and headers are capped as well.
/// - Connections are served by workers that start as needed up to a bound; beyond it new
///   clients wait in a listen backlog large enough for them.
/// The pre-routing and expect-continue handlers are its own: set no others. Bind through this
/// class, not through an httplib::Server, so that the backlog is set.
class GuardedHttpServer : public httplib::Server {
 public:
  struct Limits {
    /// Connections served at the same time.
    std::size_t workers = 256;
    /// Connections the system holds for a worker to take.
    int backlog = 1024;
    /// The body cap of a route that names none.
    std::size_t bodyBytes = 64u << 10;
    /// Bytes of a request line and its headers.
    std::size_t headerBytes = 64u << 10;
    /// Longest wait for any one read or write, and for the next request on a kept connection.
    std::chrono::milliseconds idle{5000};
    /// From the first byte of a request to its last.
    std::chrono::milliseconds requestTime{10000};
    /// From the end of the request time to the last byte of its answer.
    std::chrono::milliseconds answerTime{30000};
    /// Requests answered on one connection before it is closed.
    std::size_t requestsPerConnection = 100;
  };

  GuardedHttpServer();
  explicit GuardedHttpServer(Limits limits);
  ~GuardedHttpServer() override;

  /// As httplib::Server's, with the listen backlog of the limits.
  bool bind_to_port(const std::string& host, int port, int socket_flags = 0);
  int bind_to_any_port(const std::string& host, int socket_flags = 0);
  bool listen(const std::string& host, int port, int socket_flags = 0);

  /// Caps the bodies of the requests whose path starts with pathPrefix; of several prefixes
  /// the longest applies. Call before serving.
  void LimitBody(std::string pathPrefix, std::size_t bytes);
  /// The body cap for a request to path.
  std::size_t BodyLimit(std::string_view path) const;
  const Limits& limits() const { return limits_; }

 private:
  bool process_and_close_socket(socket_t sock) override;
  /// The library listens with a backlog of 5, which drops clients arriving together; listening
  /// again on the bound socket sets the backlog.
  bool RaiseBacklog();
  /// Whether the request may go on to its route; otherwise the refusal is in response.
  bool Admit(const httplib::Request& request, httplib::Response& response) const;

  const Limits limits_;
  std::map<std::string, std::size_t, std::less<>> bodyLimits_;
};

}  // namespace tambrel_server
