// How long the frames stall while start-up reads a large downloaded configuration document:
// read on a background thread (as the game does) against read on the main thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/core/BackgroundWork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/web/Web.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"

namespace {

constexpr const char* kBaseURL = "http://maker.test/config/base.json";

// A base document of about 40 MB: a long advert list the record takes in full.
const std::string& LargeBaseDocument() {
  static const std::string text = [] {
    std::string list;
    list.reserve(41u << 20);
    while (list.size() < (40u << 20)) list += "1, 2, ";
    return R"({"MenuAds": [1], "VideoAds": [)" + list + "1]}";
  }();
  return text;
}

// The longest frame, in milliseconds, from the start of the configuration load to its end.
double LongestFrameWhileLoading(bool onWorker) {
  engine::Engine engine;
  engine.AddSystem<engine::Web>().SetResponder([](const engine::WebRequest& request) -> std::optional<engine::WebAnswer> {
    if (request.url() == kBaseURL) return engine::WebAnswer{.statusCode = 200, .body = LargeBaseDocument()};
    return engine::WebAnswer{.error = "unreachable"};
  });
  if (onWorker) engine.AddSystem<engine::BackgroundWork>();
  engine::GameObject* services = engine.CreateObject("PluginManager");
  auto* holder = services->AddComponent<ServerDataHandler>();
  auto* hub = services->AddComponent<PluginManager>();
  hub->isInternetAvailable = true;
  hub->BaseDataURL = kBaseURL;
  engine.Step(1.0f / 60.0f);
  holder->StartCoroutine(holder->LoadServerData());
  double longest = 0.0;
  while (!holder->isInitilized) {
    const auto start = std::chrono::steady_clock::now();
    engine.Step(1.0f / 60.0f);
    longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return longest;
}

void BM_LongestFrameWhileStartUpReadsA40MBDocument(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  const bool onWorker = state.range(0) == 1;
  double longest = 0.0;
  for (auto _ : state) longest = std::max(longest, LongestFrameWhileLoading(onWorker));
  state.counters["longest_frame_ms"] = longest;
  state.SetLabel(onWorker ? "read on a worker" : "read on the main thread");
}
BENCHMARK(BM_LongestFrameWhileStartUpReadsA40MBDocument)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
