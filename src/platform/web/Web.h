#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/web/WebRequest.h"

#if defined(__EMSCRIPTEN__)
struct emscripten_fetch_t;
#endif

namespace engine {

/// How one request is made.
struct WebOptions {
  /// Seconds the whole transfer may take before it fails with a time-out; 0 waits for ever.
  float timeout = 0.0f;
  /// Runs on the main thread in the frame the answer is delivered; never after Dispose.
  std::function<void(WebRequest&)> onDone;
  /// Extra request headers, each "Name: value".
  std::vector<std::string> headers;
  /// Largest answer taken; a longer one fails (a configured address must not fill memory or disk).
  std::size_t maxBytes = std::size_t{64} << 20;
};

/// What a responder answers in place of the network, taken as the outcome of a transfer.
struct WebAnswer {
  long statusCode = 0;
  std::string body;
  /// Non-empty for a failure at the network level.
  std::string error;
  /// The frame (Time::frameCount) in which to deliver it, for a session played again as it
  /// went; 0 delivers it in the next frame. Answers due in one frame go in order of place.
  long deliverOnFrame = 0;
  std::uint64_t place = 0;
};

/// Web requests of the game: text, pictures and files over http:// and https://.
///
/// Added to the engine once (`engine.AddSystem<Web>()`) and reached with `Web::Current()`.
/// Each call returns at once with a request handle; the transfer runs on a small pool of
/// worker threads (in the browser page: the browser's own fetch, answering on the main thread),
/// and its outcome is delivered on the main thread during the engine's frame,
/// when isDone() turns true and onDone runs. A routine waits for one with `co_await request;`:
///
///     auto request = Web::Current()->Get(url, {.timeout = 10});
///     co_await request;
///     if (request->error().empty()) Parse(request->text());
///
/// Addresses of any other scheme (file://, jar:, ftp://, ...) are refused with an error and never
/// read, since configuration downloaded from the network names addresses; redirects are held to
/// the same two schemes. Download writes the answer to a temporary file beside the target and
/// renames it over the target only when the whole answer arrived with a 2xx status, so a failed
/// download leaves an existing file untouched. Destroying the system (with the engine) aborts
/// every transfer and joins the workers; undelivered answers are dropped.
class Web : public EngineSystem {
 public:
  /// Most transfers in flight at once; further requests wait their turn.
  static constexpr std::size_t kWorkers = 4;

  Web();
  Web(const Web&) = delete;
  Web& operator=(const Web&) = delete;
  ~Web() override;

  /// The current engine's web system, or null when it has none.
  static Web* Current();

  std::shared_ptr<WebRequest> Get(std::string url, WebOptions options = {});
  /// POST of body; contentType (e.g. "application/json") goes in the Content-Type header when set.
  std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType,
                                   WebOptions options = {});
  /// GET whose answer goes to the file at path (folders made as needed) instead of memory.
  std::shared_ptr<WebRequest> Download(std::string url, std::filesystem::path path, WebOptions options = {});

  /// Delivers every finished transfer: done flags, then onDone callbacks, on the main thread.
  void Frame() override;

  /// Transfers queued, running, or finished and waiting for the next frame.
  std::size_t pending() const;

  /// Answers requests in place of the network, for runs that must not leave the machine (the
  /// headless driver). Consulted on the main thread for every request of an allowed scheme when
  /// it is made; an answer is delivered in the next frame as a network one would be (a download
  /// saved as one would be) and nothing is sent. Nothing lets the request go out.
  using Responder = std::function<std::optional<WebAnswer>(const WebRequest& request)>;
  void SetResponder(Responder responder) { responder_ = std::move(responder); }

  /// Hears every answer as it is delivered, on the main thread, just before the request takes
  /// it (a download's body is then in its file); answers to disposed requests are not heard.
  using DeliveryListener = std::function<void(const WebRequest& request, const WebAnswer& answer)>;
  void SetDeliveryListener(DeliveryListener listener) { deliveryListener_ = std::move(listener); }

 private:
  struct Job {
    std::shared_ptr<WebRequest> request;
    std::string body;
    std::string contentType;
    WebOptions options;
  };
  struct Outcome {
    std::shared_ptr<WebRequest> request;
    long statusCode = 0;
    std::string body;
    std::string error;
    /// A responder's answer, saved to a download's file when it is delivered.
    bool answered = false;
    long dueFrame = 0;
    std::uint64_t place = 0;
  };

  std::shared_ptr<WebRequest> Submit(std::shared_ptr<WebRequest> request, std::string body, std::string contentType,
                                     WebOptions options);
  /// Starts the transfer of an allowed request: a worker with libcurl, or the browser's fetch in
  /// the page, which has no threads.
  void Start(Job job);
  /// Main thread, first thing in a frame: ends the browser transfers of disposed requests.
  void PollTransfers();
#if defined(__EMSCRIPTEN__)
  struct Fetching;
  /// The browser's callback for a transfer that ended, however it ended.
  void Finish(emscripten_fetch_t* fetch);
#else
  void RunWorker();
  Outcome Perform(Job& job) const;
#endif
  static Outcome Answered(std::shared_ptr<WebRequest> request, WebAnswer answer);
  /// Saves a responder's answer to a download's file by the rules of a real download.
  static void SaveAnswered(Outcome& outcome);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<Outcome> finished_;
  std::size_t idleWorkers_ = 0;
  std::size_t running_ = 0;
  bool stop_ = false;
  // Read by the transfers without the lock.
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;
#if defined(__EMSCRIPTEN__)
  std::vector<std::unique_ptr<Fetching>> fetching_;
#endif
  Responder responder_;
  DeliveryListener deliveryListener_;
  std::uint64_t requestsMade_ = 0;
};

}  // namespace engine
