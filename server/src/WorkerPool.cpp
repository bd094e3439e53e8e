#include "WorkerPool.h"

#include <algorithm>
#include <utility>

namespace tambrel_server {

WorkerPool::WorkerPool(std::size_t maxWorkers) : maxWorkers_(std::max<std::size_t>(maxWorkers, 1)) {}

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::enqueue(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  workerFreed_.wait(lock, [&] { return busy_ + jobs_.size() < maxWorkers_ || stopping_; });
  jobs_.push_back(std::move(job));
  // A worker that is not busy is waiting for this job; otherwise one more starts.
  if (busy_ + jobs_.size() > workers_.size()) workers_.emplace_back([this] { Work(); });
  jobArrived_.notify_one();
}

void WorkerPool::shutdown() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    workers.swap(workers_);
  }
  jobArrived_.notify_all();
  workerFreed_.notify_all();
  for (std::thread& worker : workers) worker.join();
}

void WorkerPool::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    jobArrived_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
    if (jobs_.empty()) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    ++busy_;
    lock.unlock();
    job();
    lock.lock();
    --busy_;
    workerFreed_.notify_one();
  }
}

}  // namespace tambrel_server
