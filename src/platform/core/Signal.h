#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// A connection that can be cut; cutting twice or after the signal is gone is harmless.
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> cut) : cut_(std::move(cut)) {}
  void Disconnect() {
    if (cut_) std::exchange(cut_, nullptr)();
  }
  bool connected() const { return static_cast<bool>(cut_); }

 private:
  std::function<void()> cut_;
};

/// A connection cut when it goes out of scope.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : connection_(std::move(c)) {}  // NOLINT: implicit on purpose
  ScopedConnection(ScopedConnection&&) = default;
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      connection_.Disconnect();
      connection_ = std::move(o.connection_);
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { connection_.Disconnect(); }
  void Disconnect() { connection_.Disconnect(); }
  bool connected() const { return connection_.connected(); }

 private:
  Connection connection_;
};

/// A typed multicast notification. Handlers added or removed while it is raised take effect
/// from the next raise.
template <typename... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() : slots_(std::make_shared<Slots>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  Connection Connect(Handler handler) {
    const std::uint64_t id = ++slots_->next;
    slots_->entries.push_back({id, std::move(handler)});
    std::weak_ptr<Slots> weak = slots_;
    return Connection([weak, id] {
      if (auto s = weak.lock()) {
        std::erase_if(s->entries, [id](const Entry& e) { return e.id == id; });
      }
    });
  }

  void operator()(Args... args) const {
    const auto snapshot = slots_->entries;
    for (const auto& e : snapshot) {
      const bool stillConnected = std::any_of(slots_->entries.begin(), slots_->entries.end(),
                                              [&](const Entry& x) { return x.id == e.id; });
      if (stillConnected) e.handler(args...);
    }
  }

  bool empty() const { return slots_->entries.empty(); }
  std::size_t size() const { return slots_->entries.size(); }
  void Clear() { slots_->entries.clear(); }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
  };
  struct Slots {
    std::uint64_t next = 0;
    std::vector<Entry> entries;
  };
  std::shared_ptr<Slots> slots_;
};

}  // namespace engine
