#include "GuardedHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "support/LoopbackServer.h"

namespace {

using tambrel_server::GuardedHttpServer;

// An upper bound for the server to answer or close, not an expectation.
constexpr std::chrono::seconds kBound{30};
constexpr std::size_t kCap = 1024;

/// A client connection on a raw socket, to send what no well-behaved client would.
class RawClient {
 public:
  explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;
  ~RawClient() { ::close(fd_); }

  bool connected() const { return connected_; }
  /// False once the server no longer takes what is sent.
  bool Send(const std::string& bytes) const {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  /// Whether the server has sent something or closed, waiting up to wait.
  bool Readable(std::chrono::milliseconds wait) const {
    pollfd ready{.fd = fd_, .events = POLLIN, .revents = 0};
    return ::poll(&ready, 1, static_cast<int>(wait.count())) > 0;
  }
  /// Everything the server sends until it closes the connection (or the bound passes).
  std::string ReadToEnd() const {
    std::string text;
    const auto until = std::chrono::steady_clock::now() + kBound;
    while (std::chrono::steady_clock::now() < until && Readable(std::chrono::milliseconds(100))) {
      char buffer[4096];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

 private:
  int fd_;
  bool connected_ = false;
};

/// A guarded server with a capped "/collect" and a probe, counting the bodies its route saw.
class GuardedHttpServerTest : public ::testing::Test {
 protected:
  void Serve(GuardedHttpServer::Limits limits = {}) {
    server_ = std::make_unique<testing_support::BasicLoopbackServer<GuardedHttpServer>>(limits);
    GuardedHttpServer& http = server_->http();
    http.LimitBody("/collect", kCap);
    http.Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
      ++bodies_;
      if (request.body.size() > kCap) ++oversized_;
      response.set_content("stored", "text/plain");
    });
    http.Get("/generate_204", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    ASSERT_TRUE(server_->Start());
  }
  int port() const { return server_->port(); }

  std::unique_ptr<testing_support::BasicLoopbackServer<GuardedHttpServer>> server_;
  std::atomic<int> bodies_{0};
  std::atomic<int> oversized_{0};
};

TEST_F(GuardedHttpServerTest, ABodyOverItsRoutesCapIsRefusedBeforeAnyOfItIsSent) {
  Serve();
  for (const char* expect : {"", "Expect: 100-continue\r\n"}) {
    SCOPED_TRACE(expect);
    RawClient client(port());
    ASSERT_TRUE(client.connected());
    // 100 MB announced; none of it is sent, and the answer comes all the same.
    ASSERT_TRUE(client.Send(std::string("POST /collect HTTP/1.1\r\nHost: local\r\nContent-Type: application/json\r\n") +
                            expect + "Content-Length: 104857600\r\n\r\n"));
    const std::string answer = client.ReadToEnd();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
  }
  // At the cap it is taken, on the same routes.
  EXPECT_EQ(server_->client().Post("/collect", std::string(kCap, 'x'), "text/plain")->status, 200);
  EXPECT_EQ(bodies_, 1);
}

TEST_F(GuardedHttpServerTest, ABodyOfNoDeclaredLengthIsCutAtTheCap) {
  Serve();
  RawClient client(port());
  ASSERT_TRUE(client.connected());
  ASSERT_TRUE(client.Send("POST /collect HTTP/1.1\r\nHost: local\r\nTransfer-Encoding: chunked\r\n\r\n"));
  const std::string chunk = "400\r\n" + std::string(0x400, 'x') + "\r\n";
  for (int i = 0; i < 64 && client.Send(chunk); ++i) {
  }
  client.Send("0\r\n\r\n");
  const std::string answer = client.ReadToEnd();
  EXPECT_FALSE(answer.starts_with("HTTP/1.1 200")) << answer;
  EXPECT_EQ(oversized_, 0);
}

TEST_F(GuardedHttpServerTest, SixtyFourSlowClientsDoNotKeepTheProbeFromBeingAnswered) {
  Serve();
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < 64; ++i) {
    slow.push_back(std::make_unique<RawClient>(port()));
    ASSERT_TRUE(slow.back()->connected());
    ASSERT_TRUE(slow.back()->Send("GET /generate_204 HTTP/1.1\r\nHost: "));
  }
  // Each keeps its request going, a byte at a time, while the probe is made.
  std::atomic<bool> probing{true};
  std::thread trickle([&] {
    while (probing) {
      for (const auto& client : slow) client->Send("x");
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  auto probe = server_->client();
  probe.set_read_timeout(kBound);
  const auto answer = probe.Get("/generate_204");
  probing = false;
  trickle.join();
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->status, 204);
}

TEST_F(GuardedHttpServerTest, ARequestStillArrivingAtItsDeadlineIsCutOff) {
  Serve({.requestTime = std::chrono::milliseconds(200)});
  RawClient client(port());
  ASSERT_TRUE(client.connected());
  ASSERT_TRUE(client.Send("GET /generate_204 HTTP/1.1\r\nHost: "));
  // A byte every 20 ms never leaves the connection idle; only the deadline ends it.
  const auto until = std::chrono::steady_clock::now() + kBound;
  bool cut = false;
  while (!cut && std::chrono::steady_clock::now() < until) {
    cut = !client.Send("x") || client.Readable(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(cut);
  EXPECT_FALSE(client.ReadToEnd().starts_with("HTTP/1.1 204"));
}

}  // namespace
