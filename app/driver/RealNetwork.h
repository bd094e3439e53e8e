#pragma once

#include <chrono>

namespace engine {
class Engine;
namespace statistics {
class LocalClients;
}
}  // namespace engine

namespace driver {

/// The game on the real network: its web requests, the social and play-games clients and the
/// statistics queues talk to the maker's server (tambrel-server at TAMBREL_SERVER). The device's
/// reachability still rules: while it is offline every request fails as an unreachable network
/// would, and the statistics queues hold their events.
class RealNetwork {
 public:
  /// Takes the engine's web system over until destroyed; both must outlive this.
  RealNetwork(engine::Engine& engine, engine::statistics::LocalClients& statistics);
  RealNetwork(const RealNetwork&) = delete;
  RealNetwork& operator=(const RealNetwork&) = delete;
  ~RealNetwork();

  /// True when no web request of the game is in flight, no answer is being read on a worker,
  /// and every statistics queue holding
  /// events has made one attempt to send them, successful or not. The attempt is made here
  /// and now, blocking for at most a few seconds, so that nothing waits for the queues' own
  /// send delay.
  bool Settled();

  /// For a run on a fixed step that is faster than the clock (headless): holds the frame about
  /// to run until step seconds have passed since the last one while the network is busy,
  /// so that the game's time-outs count the network's real seconds. Frames run free otherwise.
  void Pace(float step);

 private:
  /// A transfer in flight, or an answer being read on a worker.
  bool Busy() const;

  engine::Engine& engine_;
  engine::statistics::LocalClients& statistics_;
  std::chrono::steady_clock::time_point lastFrame_;
};

}  // namespace driver
