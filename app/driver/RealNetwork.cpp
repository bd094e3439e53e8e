/*
 * Lets web requests through to the network while the device is online and fails them on the spot
 * while it is offline. Settled and Pace both rest on Busy: one sends waiting statistics only once
 * the web is quiet, the other holds frames back only while it is not.
 */
#include "driver/RealNetwork.h"

#include <optional>
#include <thread>

#include "platform/core/BackgroundWork.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/statistics/LocalClients.h"
#include "platform/web/Web.h"

namespace driver {
namespace {

// Bounds one send attempt of a statistics queue; on loopback it takes milliseconds.
constexpr std::chrono::seconds kFlushBound{10};

// Giving nullopt leaves the request to the network; an answer with status 0 and an error text
// takes its place.
std::optional<engine::WebAnswer> CutOffWhileOffline(const engine::WebRequest&) {
  if (engine::Device::internetReachable()) return std::nullopt;
  return engine::WebAnswer{.statusCode = 0, .body = {}, .error = "Could not resolve host: the device is offline"};
}

}  // namespace

bool RealNetwork::Busy() const {
  // A document is read on a worker once it arrived; start-up's time-out runs on meanwhile.
  const auto* web = engine_.GetSystem<engine::Web>();
  const auto* work = engine_.GetSystem<engine::BackgroundWork>();
  return (web && web->pending() > 0) || (work && work->pending() > 0);
}

RealNetwork::RealNetwork(engine::Engine& engine, engine::statistics::LocalClients& statistics)
    : engine_(engine), statistics_(statistics), lastFrame_(std::chrono::steady_clock::now()) {
  if (auto* web = engine_.GetSystem<engine::Web>()) web->SetResponder(CutOffWhileOffline);
}

RealNetwork::~RealNetwork() {
  if (auto* web = engine_.GetSystem<engine::Web>()) web->SetResponder(nullptr);
}

bool RealNetwork::Settled() {
  if (Busy()) return false;
  for (const engine::statistics::Service service : engine::statistics::kAllServices) {
    engine::statistics::QueuedClient& queue = statistics_.client(service);
    // The outcome of the flush is not looked at, so a server that refuses the events cannot keep a
    // run from settling.
    if (queue.pending() > 0) queue.Flush(kFlushBound);
  }
  return true;
}

void RealNetwork::Pace(float step) {
  if (Busy()) {
    // With a step of 0.02 s and a last frame at 1.000 s, a frame reached at 1.004 s waits until
    // 1.020 s; one reached later than that starts at once.
    std::this_thread::sleep_until(lastFrame_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<float>(step)));
  }
  lastFrame_ = std::chrono::steady_clock::now();
}

}  // namespace driver
