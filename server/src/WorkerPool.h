#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace tambrel_server {

/// The workers that serve the server's connections, one connection each. Workers start as
/// connections arrive, up to maxWorkers, and then stay for the next ones. While every worker is
/// busy a new connection is not taken: enqueue waits for a free worker, and further clients
/// wait in the listen backlog.
class WorkerPool : public httplib::TaskQueue {
 public:
  explicit WorkerPool(std::size_t maxWorkers);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool() override;

  /// Runs job on a free worker; blocks while none is free and no more may start.
  void enqueue(std::function<void()> job) override;
  /// Lets the workers finish the jobs taken and joins them.
  void shutdown() override;

 private:
  void Work();

  const std::size_t maxWorkers_;
  std::mutex mutex_;
  std::condition_variable jobArrived_;
  std::condition_variable workerFreed_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> workers_;
  std::size_t busy_ = 0;
  bool stopping_ = false;
};

}  // namespace tambrel_server
