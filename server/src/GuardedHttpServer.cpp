/*
 * Extends httplib's server with limits on time, request size, requests per connection, workers and
 * backlog. Each accepted socket is served by process_and_close_socket, which wraps it in a
 * ConnectionStream and runs one exchange after another. Once the headers are read, the library
 * calls Admit, which refuses the request or sets how much body the stream may read. The
 * thread-local tConnection links the two, since the library's handlers are not given the stream.
 */
#include "GuardedHttpServer.h"

#include <sys/socket.h>

#include <charconv>
#include <cstdint>
#include <utility>

#include "ConnectionStream.h"
#include "WorkerPool.h"

namespace tambrel_server {
namespace {

// The connection a worker is serving, for the handlers that run inside its exchange.
thread_local ConnectionStream* tConnection = nullptr;

// The refused body may remain unread and would be taken for the next request, so the connection
// has to end with this answer.
void Refuse(httplib::Response& response, int status, const std::string& reason) {
  response.status = status;
  response.set_content(reason, "text/plain");
  response.set_header("Connection", "close");
  if (tConnection) tConnection->CloseAfterAnswer();
}

}  // namespace

GuardedHttpServer::GuardedHttpServer() : GuardedHttpServer(Limits{}) {}

GuardedHttpServer::GuardedHttpServer(Limits limits) : limits_(limits) {
  // The library's own settings say the same, for the socket options it sets and the
  // Keep-Alive header it sends.
  const auto idleSeconds = std::chrono::duration_cast<std::chrono::seconds>(limits_.idle).count();
  set_read_timeout(idleSeconds);
  set_write_timeout(idleSeconds);
  set_keep_alive_timeout(idleSeconds);
  set_keep_alive_max_count(limits_.requestsPerConnection);
  // Runs before the library reads the body. Handled stops it there with the refusal; Unhandled
  // lets normal routing go on.
  set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    return Admit(request, response) ? HandlerResponse::Unhandled : HandlerResponse::Handled;
  });
  // A client that asks before sending its body is told of the cap before sending any of it.
  set_expect_100_continue_handler([this](const httplib::Request& request, httplib::Response& response) {
    return Admit(request, response) ? 100 : response.status;
  });
  // The library takes ownership of the returned queue and deletes it when listening ends.
  new_task_queue = [this] { return new WorkerPool(limits_.workers); };
}

GuardedHttpServer::~GuardedHttpServer() = default;

bool GuardedHttpServer::bind_to_port(const std::string& host, int port, int socket_flags) {
  return httplib::Server::bind_to_port(host, port, socket_flags) && RaiseBacklog();
}

int GuardedHttpServer::bind_to_any_port(const std::string& host, int socket_flags) {
  const int port = httplib::Server::bind_to_any_port(host, socket_flags);
  return port > 0 && RaiseBacklog() ? port : -1;
}

bool GuardedHttpServer::listen(const std::string& host, int port, int socket_flags) {
  return bind_to_port(host, port, socket_flags) && listen_after_bind();
}

// Binding has already put the socket into listening with the library's own backlog; a second
// listen on the same socket replaces that value.
bool GuardedHttpServer::RaiseBacklog() { return ::listen(svr_sock_, limits_.backlog) == 0; }

// Setting the same prefix again replaces its limit. Workers read the map without a lock, so limits
// must be set before the server starts listening.
void GuardedHttpServer::LimitBody(std::string pathPrefix, std::size_t bytes) {
  bodyLimits_[std::move(pathPrefix)] = bytes;
}

std::size_t GuardedHttpServer::BodyLimit(std::string_view path) const {
  std::size_t longest = 0;
  std::size_t limit = limits_.bodyBytes;
  for (const auto& [prefix, bytes] : bodyLimits_) {
    // The longest matching prefix wins: with "/a" at 10 and "/a/b" at 20, "/a/b/c" gets 20. The >=
    // lets an empty prefix, whose length is 0, match too.
    if (path.starts_with(prefix) && prefix.size() >= longest) {
      longest = prefix.size();
      limit = bytes;
    }
  }
  return limit;
}

bool GuardedHttpServer::Admit(const httplib::Request& request, httplib::Response& response) const {
  const std::size_t limit = BodyLimit(request.path);
  if (request.has_header("Content-Length")) {
    const std::string text = request.get_header_value("Content-Length");
    std::uint64_t length = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), length);
    // The whole text must be a number: "12x" stops early, and a minus sign, an empty value or one
    // too large for 64 bits sets problem.
    if (problem != std::errc{} || end != text.data() + text.size()) {
      Refuse(response, 400, "bad Content-Length");
      return false;
    }
    if (length > limit) {
      Refuse(response, 413, "a request body here is at most " + std::to_string(limit) + " bytes");
      return false;
    }
  }
  // Also holds a body sent without Content-Length to the limit, as the stream stops reading there.
  // A second call before the body is read sets the same allowance again.
  if (tConnection) tConnection->AllowBody(limit);
  return true;
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
  ConnectionStream connection(sock, {.idle = limits_.idle,
                                     .request = limits_.requestTime,
                                     .answer = limits_.answerTime,
                                     .headerBytes = limits_.headerBytes});
  const auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
  bool answered = false;
  // On the last permitted request left is 1, which tells the library to close the connection after
  // the answer.
  for (std::size_t left = limits_.requestsPerConnection; left > 0; --left) {
    if (!connection.WaitForRequest(limits_.idle, stopping)) break;
    connection.BeginExchange();
    bool clientClosed = false;
    tConnection = &connection;
    answered = process_request(connection, left == 1, clientClosed, nullptr);
    // Cleared at once, as the worker thread outlives this connection and must not keep a pointer
    // to it.
    tConnection = nullptr;
    if (!answered || clientClosed || connection.closeAfterAnswer()) break;
  }
  connection.Close();
  return answered;
}

}  // namespace tambrel_server
