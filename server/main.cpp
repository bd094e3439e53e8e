// tambrel-server: the maker's services on loopback, for the desktop game and the tests.

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "GuardedHttpServer.h"
#include "MakerServer.h"
#include "ServerOptions.h"

#include "playgames/PlayGamesStandIn.h"
#include "social/SocialStandIn.h"

namespace {

using tambrel_server::MakerServer;
using tambrel_server::ServerOptions;

/// One line per request. The query is left out: stand-in requests may carry access tokens.
void LogRequest(const httplib::Request& request, const httplib::Response& response) {
  static std::mutex mutex;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char clock[16];
  std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
  std::lock_guard lock(mutex);
  std::printf("%s %s %s %s %d %zu\n", clock, request.remote_addr.c_str(), request.method.c_str(),
              request.path.c_str(), response.status, response.body.size());
  std::fflush(stdout);
}

void MountStandIns(tambrel_server::GuardedHttpServer& http, const ServerOptions& options) {
  tambrel_server::MountSocialStandIn(http, options.data / "social");
  tambrel_server::MountPlayGamesStandIn(http, options.data / "playgames");
}

bool Bind(httplib::Server& http, const ServerOptions& options, int* port) {
  if (options.port == 0) {
    *port = http.bind_to_any_port(options.bind);
    return *port > 0;
  }
  *port = options.port;
  return http.bind_to_port(options.bind, options.port);
}

std::string Address(const std::string& host, int port) {
  const bool v6 = host.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace

int main(int argc, char** argv) {
  const engine::CommandLineSyntax syntax = ServerOptions::Syntax();
  engine::CommandLine line = engine::CommandLine::Parse(syntax, argc, argv);
  const std::optional<ServerOptions> options = ServerOptions::Read(line);
  if (const auto exit = line.Answer(syntax)) return *exit;
  std::string error;

  // The stop signals go to one waiting thread rather than to a handler, since a handler may not
  // stop the server. They are blocked before any thread starts, so every thread inherits the
  // mask. An inherited "ignore" (a job started in the background) is undone first: an ignored
  // signal is discarded before anyone can wait for it.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  MakerServer maker({.data = options->data,
                     .config = options->config,
                     .files = options->files,
                     .page = options->page,
                     .fixedTime = options->fixedTime});
  if (!maker.Load(&error)) {
    std::fprintf(stderr, "tambrel-server: %s\n", error.c_str());
    return 1;
  }

  tambrel_server::GuardedHttpServer http;
  maker.Mount(http);
  MountStandIns(http, *options);
  http.set_logger(LogRequest);

  int port = 0;
  if (!Bind(http, *options, &port)) {
    std::fprintf(stderr, "tambrel-server: cannot listen on %s\n", Address(options->bind, options->port).c_str());
    return 1;
  }
  std::printf("tambrel-server listening on %s (data %s, config %s, files %s)\n", Address(options->bind, port).c_str(),
              options->data.c_str(), options->config.c_str(), options->files.c_str());
  std::fflush(stdout);

  std::atomic<bool> listenEnded{false};
  std::thread stopper([&] {
    int received = 0;
    sigwait(&stopSignals, &received);
    if (listenEnded) return;
    // A stop before the accept loop runs would be lost and leave the server running.
    while (!http.is_running() && !listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::printf("tambrel-server stopping (%s)\n", received == SIGINT ? "SIGINT" : "SIGTERM");
    std::fflush(stdout);
    http.stop();
  });

  const bool listened = http.listen_after_bind();
  listenEnded = true;
  // Wakes the stopper when the server ended by itself.
  kill(getpid(), SIGTERM);
  stopper.join();
  return listened ? 0 : 1;
}
