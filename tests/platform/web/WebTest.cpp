/*
 * Runs the web system against a real loopback server and checks when and how answers, failures,
 * downloads and aborts reach the game. Worker threads carry out the transfers, but outcomes are
 * handed over only while a frame runs, so the tests start a request and then step the engine until
 * it is done. The server can hold a request back, which lets a test dispose of it or destroy the
 * engine while the transfer is certain to be under way. The last test replaces the network with a
 * responder that fixes the frame and place of each answer.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "WebTestServer.h"
#include "platform/core/Engine.h"
#include "platform/web/Web.h"
#include "support/TestSupport.h"

namespace {

using engine::Web;
using engine::WebOptions;
using engine::WebRequest;

// Generous bounds for work on loopback; they only keep a broken build from hanging the run.
constexpr auto kWaitBound = std::chrono::seconds(30);
// Far below the minute for which the server holds a stalled request, so the client's time-out ends
// the transfer first.
constexpr float kShortTimeout = 0.2f;

/// A loopback port that nothing listens on: bound for a moment to learn a free number.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port stays zero from the initialiser, which asks the system to choose a free one;
  // getsockname then writes the chosen number back into the same structure.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  // The port is stored in network byte order and must be converted before it goes into a URL.
  return ntohs(address.sin_port);
}

// Counts direct entries only; a subfolder counts as one. The download tests use it to prove that
// no partial file is left beside the target.
std::size_t EntriesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

// Records what a coroutine sees at the moment it resumes, so that the test can tell whether the
// request was already complete by then.
class Fetcher : public engine::Component {
 public:
  bool resumed = false;
  bool doneWhenResumed = false;
  std::string text;

  // The request is taken by value: the coroutine frame then shares ownership and keeps it alive
  // while suspended, even if the caller lets go of it.
  engine::Routine Fetch(std::shared_ptr<WebRequest> request) {
    co_await request;
    resumed = true;
    doneWhenResumed = request->isDone();
    text = request->text();
  }
};

// Gives each test its own server, temporary folder and stepped engine with a web system. Members
// are destroyed in reverse order, so the engine goes first, then the folder its downloads write
// to, and the server last.
class WebTest : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body, so no test runs against a server that has no port.
  void SetUp() override { ASSERT_TRUE(server.bound()); }

  // Waiting has to step frames: a loop that only slept would never see a request become done.
  bool StepUntil(const std::function<bool()>& pred) { return run.FramesUntil(pred); }
  bool StepUntilDone(const std::shared_ptr<WebRequest>& request) {
    return StepUntil([&] { return request->isDone(); });
  }
  std::string ClosedUrl() const { return "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/file"; }

  // Declared first so that it outlives the engine and its transfers.
  WebTestServer server;
  testing_support::TempDir dir;
  testing_support::SteppedEngine run;
  // Refers to a system owned by the engine in run, so it must be declared after run.
  Web& web = run.engine().AddSystem<Web>();
};

TEST_F(WebTest, AnErrorStatusStillDeliversItsBodyAndIsNoError) {
  auto request = web.Get(server.url("/missing"));
  EXPECT_EQ(Web::Current(), &web);
  EXPECT_EQ(request->method(), WebRequest::Method::Get);
  ASSERT_TRUE(StepUntilDone(request));
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->statusCode(), 404);
  EXPECT_EQ(request->text(), "no such page");
  // The text and the raw bytes are two views of one answer, so their sizes must agree.
  EXPECT_EQ(request->bytes().size(), request->text().size());
  EXPECT_EQ(request->progress(), 1.0f);
}

TEST_F(WebTest, PostSendsItsBodyAndContentType) {
  // The server joins the content type and the body with a bar, so one comparison proves that both
  // arrived unchanged.
  auto request = web.Post(server.url("/echo"), R"({"a":1})", "application/json");
  EXPECT_EQ(request->method(), WebRequest::Method::Post);
  ASSERT_TRUE(StepUntilDone(request));
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->statusCode(), 200);
  EXPECT_EQ(request->text(), R"(application/json|{"a":1})");
}

TEST_F(WebTest, NetworkFailuresAreErrorsWithNoAnswer) {
  struct Case {
    const char* name;
    std::string url;
    WebOptions options;
  };
  // Each row ends the transfer at a different point. The size row allows 5 bytes while the body of
  // /file has 19, and the redirect row shows that a server cannot lead a request to a local file.
  const Case cases[] = {
      {"refused connection", ClosedUrl(), {}},
      {"stalled server past the time-out", server.url("/stall"), {.timeout = kShortTimeout}},
      {"connection dropped mid-answer", server.url("/truncated"), {}},
      {"answer above the size limit", server.url("/file"), {.maxBytes = 5}},
      {"redirect to a local file", server.url("/to-file"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = web.Get(c.url, c.options);
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_NE(request->error(), "");
    // A status of zero tells a failed transfer from an HTTP error such as 404, which keeps its
    // status and body and has an empty error.
    EXPECT_EQ(request->statusCode(), 0);
    EXPECT_EQ(request->text(), "");
  }
  // The time-out came from our side: the server was still holding the request.
  EXPECT_EQ(server.stallsLeft(), 0);
}

TEST_F(WebTest, OnlyHttpAndHttpsAddressesAreFetched) {
  // Covers a scheme in capitals, a nested scheme, another network protocol, a bare path and an
  // empty string, so a check for one exact prefix would not be enough.
  const std::string refused[] = {"file:///etc/hostname", "FILE:///etc/hostname",
                                 "jar:file:///game.apk!/assets/BaseData.txt", "ftp://127.0.0.1/file",
                                 "/etc/hostname", ""};
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    bool called = false;
    auto request = web.Get(url, {.onDone = [&](WebRequest&) { called = true; }});
    // Even an address refused outright reports its failure in the next frame, so callers see one
    // order of events whatever the outcome.
    EXPECT_FALSE(request->isDone());
    run.Frames(1);
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(called);
    EXPECT_NE(request->error(), "");
    EXPECT_EQ(request->text(), "");
  }
  const auto target = dir.path() / "hostname";
  auto download = web.Download("file:///etc/hostname", target);
  run.Frames(1);
  EXPECT_NE(download->error(), "");
  EXPECT_FALSE(std::filesystem::exists(target));

  // Changes only the four letters of the scheme; a scheme is not case-sensitive, so this address
  // must be fetched like any other.
  std::string upperCaseUrl = server.url("/file");
  upperCaseUrl.replace(0, 4, "HTTP");
  auto upperCase = web.Get(upperCaseUrl);
  ASSERT_TRUE(StepUntilDone(upperCase));
  EXPECT_EQ(upperCase->text(), WebTestServer::kFileBody);
}

TEST_F(WebTest, DownloadReplacesTheFileOnlyWhenTheWholeAnswerArrived) {
  const auto target = dir.path() / "AD0.jpg";
  // The temporary stream is closed at the end of the statement, so "old" is on disk before the
  // download starts.
  std::ofstream(target) << "old";
  auto request = web.Download(server.url("/file"), target);
  EXPECT_EQ(request->downloadPath(), target);
  ASSERT_TRUE(StepUntilDone(request));
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->statusCode(), 200);
  EXPECT_EQ(testing_support::ReadText(target), WebTestServer::kFileBody);
  EXPECT_EQ(request->text(), "");  // the answer went to the file, not to memory
  // One entry means that the target was replaced and no working file stayed beside it.
  EXPECT_EQ(EntriesIn(dir.path()), 1u);

  // The folder "icons" does not exist yet, so the download has to create it.
  const auto nested = dir.path() / "icons" / "AD0_I.png";
  auto intoNewFolder = web.Download(server.url("/file"), nested);
  ASSERT_TRUE(StepUntilDone(intoNewFolder));
  EXPECT_EQ(testing_support::ReadText(nested), WebTestServer::kFileBody);
}

TEST_F(WebTest, AFailedDownloadLeavesTheOldFileAndNoLeftovers) {
  struct Case {
    const char* name;
    std::string url;
    WebOptions options;
  };
  // Unlike Get, a download treats an error status as a failure: the 500 page of /broken must not
  // end up in the picture file.
  const Case cases[] = {
      {"server error page", server.url("/broken"), {}},
      {"connection dropped mid-answer", server.url("/truncated"), {}},
      {"stalled server past the time-out", server.url("/stall"), {.timeout = kShortTimeout}},
      {"refused connection", ClosedUrl(), {}},
      {"answer above the size limit", server.url("/file"), {.maxBytes = 5}},
  };
  // All cases share one target. Each must leave "old" in place, which is also what the next case
  // starts from.
  const auto target = dir.path() / "korvane_ad.jpg";
  std::ofstream(target) << "old";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = web.Download(c.url, target, c.options);
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_NE(request->error(), "");
    EXPECT_EQ(testing_support::ReadText(target), "old");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
  }
}

TEST_F(WebTest, OutcomesAreDeliveredOnlyInAFrameOnTheMainThread) {
  std::vector<std::thread::id> callbackThreads;
  // Declared outside the callback, which runs in a later frame and stores the second request here;
  // the test goes on using it afterwards.
  std::shared_ptr<WebRequest> followUp;
  auto request = web.Get(server.url("/file"), {.onDone = [&](WebRequest& done) {
                                                 callbackThreads.push_back(std::this_thread::get_id());
                                                 EXPECT_TRUE(done.isDone());
                                                 // A callback may start the next request.
                                                 followUp = web.Get(server.url("/missing"));
                                               }});

  // A full progress bar means the worker has finished; still nothing is delivered between frames.
  const auto end = std::chrono::steady_clock::now() + kWaitBound;
  // Sleeps instead of stepping, because a frame would deliver the answer and hide what is being
  // checked: finished on the worker, yet not done for the game.
  while (request->progress() < 1.0f && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(request->progress(), 1.0f);
  EXPECT_FALSE(request->isDone());
  EXPECT_TRUE(callbackThreads.empty());

  run.Frames(1);
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->text(), WebTestServer::kFileBody);
  ASSERT_EQ(callbackThreads.size(), 1u);
  EXPECT_EQ(callbackThreads[0], std::this_thread::get_id());

  ASSERT_TRUE(followUp);
  ASSERT_TRUE(StepUntilDone(followUp));
  EXPECT_EQ(followUp->statusCode(), 404);
  EXPECT_EQ(callbackThreads.size(), 1u);  // the callback ran once
}

TEST_F(WebTest, DisposingDuringTheTransferRunsNoCallback) {
  bool called = false;
  auto request = web.Get(server.url("/stall"), {.onDone = [&](WebRequest&) { called = true; }});
  // Waits until the server holds the request, so Dispose meets a running transfer and not one
  // still in the queue.
  ASSERT_TRUE(server.WaitForStalls(1));

  request->Dispose();
  // Dispose takes effect at once, without a frame.
  EXPECT_TRUE(request->isDone());
  EXPECT_TRUE(request->isDisposed());
  EXPECT_EQ(request->error(), "aborted");

  // The worker gives the transfer up without the server answering, and nothing is delivered.
  ASSERT_TRUE(StepUntil([&] { return web.pending() == 0; }));
  EXPECT_FALSE(called);
  EXPECT_EQ(request->error(), "aborted");
  // The server has still answered nothing, so the transfer ended because of the abort and not
  // because an answer came.
  EXPECT_EQ(server.stallsLeft(), 0);
}

TEST_F(WebTest, ARoutineAwaitingARequestResumesWhenItIsDone) {
  auto* fetcher = engine::GameObject::Create("fetcher")->AddComponent<Fetcher>();
  auto request = web.Get(server.url("/file"));
  fetcher->StartCoroutine(fetcher->Fetch(request));
  // The coroutine has run up to its co_await at most; without a frame nothing can have resumed it.
  EXPECT_FALSE(fetcher->resumed);
  ASSERT_TRUE(StepUntil([&] { return fetcher->resumed; }));
  EXPECT_TRUE(fetcher->doneWhenResumed);
  EXPECT_EQ(fetcher->text, WebTestServer::kFileBody);
}

TEST_F(WebTest, DestroyingTheEngineAbortsStalledTransfersAndReturns) {
  // More than the pool holds, so some wait in the queue when the engine goes.
  constexpr int kRequests = static_cast<int>(Web::kWorkers) + 2;
  bool called = false;
  std::vector<std::shared_ptr<WebRequest>> requests;
  {
    // A second engine in its own scope, so the closing brace destroys it while the fixture's
    // engine and the server live on. The requests and the flag are declared outside and outlive
    // it.
    engine::Engine doomed;
    Web& doomedWeb = doomed.AddSystem<Web>();
    for (int i = 0; i < kRequests; ++i) {
      requests.push_back(doomedWeb.Get(server.url("/stall"), {.onDone = [&](WebRequest&) { called = true; }}));
    }
    // Once every worker is held by a stall, the other two requests must be waiting in the queue;
    // pending counts both kinds.
    ASSERT_TRUE(server.WaitForStalls(static_cast<int>(Web::kWorkers)));
    EXPECT_EQ(doomedWeb.pending(), static_cast<std::size_t>(kRequests));
  }
  // The engine went while the server still held every request.
  EXPECT_EQ(server.stallsLeft(), 0);
  EXPECT_FALSE(called);
  for (auto& request : requests) {
    // No frame ran after the abort, so the requests were never marked done; Dispose has to do that
    // without a web system.
    EXPECT_FALSE(request->isDone());
    request->Dispose();  // still safe with its web system gone
    EXPECT_TRUE(request->isDone());
  }
}

TEST_F(WebTest, AnswersHeldForAFrameComeInThatFrameInTheirPlaceAndAreHeard) {
  // As a replay hands back a session's answers: the second request answered first.
  web.SetResponder([](const WebRequest& request) {
    // The first request (order 0) is due in frame 4, the later ones in frame 3, so b and the
    // download overtake a. Returning the URL as the body shows which request each answer belongs
    // to.
    return engine::WebAnswer{.statusCode = 200,
                             .body = request.url(),
                             .deliverOnFrame = request.order() == 0 ? 4 : 3,
                             .place = request.order() == 0 ? 1u : 0u};
  });
  std::vector<std::string> heard;
  web.SetDeliveryListener(
      [&](const WebRequest& request, const engine::WebAnswer& answer) { heard.push_back(answer.body + "@" +
                                                                               std::to_string(request.order())); });
  std::vector<std::string> delivered;
  // The .invalid domain is reserved and never resolves, so these answers can only come from the
  // responder.
  const auto a = web.Get("http://example.invalid/a", {.onDone = [&](WebRequest&) { delivered.push_back("a"); }});
  const auto b = web.Get("http://example.invalid/b", {.onDone = [&](WebRequest&) { delivered.push_back("b"); }});
  const auto file = web.Download("http://example.invalid/f", dir.path() / "f.txt");
  run.Frames(2);
  EXPECT_FALSE(a->isDone());
  EXPECT_FALSE(b->isDone());
  // An answer to a download is saved only when it is delivered.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "f.txt"));
  // The third frame, for which b and the download are held; a has to wait for the fourth.
  run.Frames(1);
  EXPECT_TRUE(b->isDone());
  EXPECT_FALSE(a->isDone());
  run.Frames(1);
  EXPECT_EQ(delivered, (std::vector<std::string>{"b", "a"}));
  // A download's answer is in its file by the time it is heard.
  EXPECT_EQ(heard, (std::vector<std::string>{"http://example.invalid/b@1", "@2", "http://example.invalid/a@0"}));
  EXPECT_EQ(testing_support::ReadText(dir.path() / "f.txt"), "http://example.invalid/f");
}

}  // namespace
