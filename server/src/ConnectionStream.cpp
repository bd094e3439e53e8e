/*
 * Reads and writes one client socket under deadlines and a byte allowance that are renewed for
 * each exchange. The caller waits with WaitForRequest, calls BeginExchange, lets the library read
 * the headers, and then raises the allowance with AllowBody before the body is read. read hands
 * out bytes from a buffer that Fill refills, while write goes straight to the socket; both wait
 * through Wait first. Close ends the socket once, draining it beforehand if the answer was a
 * refusal.
 */
#include "ConnectionStream.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tambrel_server {
namespace {

// Slices of a wait for the next request, so that a stopping server is noticed soon.
constexpr std::chrono::milliseconds kStopCheck{50};
// After a refused request: how much of the client's sending is read away, and for how long.
constexpr std::size_t kMostDrained = 1u << 20;
constexpr std::chrono::milliseconds kDrainTime{1000};

// Leaves ip and port as they were on failure. The numeric flags avoid a name lookup, which could
// hold up the worker, and make service a number that atoi can read.
void NameOf(const sockaddr_storage& address, socklen_t length, std::string& ip, int& port) {
  char host[NI_MAXHOST];
  char service[NI_MAXSERV];
  if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                  NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
    return;
  }
  ip = host;
  port = std::atoi(service);
}

}  // namespace

ConnectionStream::ConnectionStream(socket_t socket, ExchangeLimits limits) : socket_(socket), limits_(limits) {
  // An answer goes out as its head and then its body; held back until the head is acknowledged,
  // the body would wait out the client's delayed acknowledgement on every request.
  const int on = 1;
  ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  BeginExchange();
}

ConnectionStream::~ConnectionStream() { Close(); }

bool ConnectionStream::WaitForRequest(std::chrono::milliseconds wait, const std::function<bool()>& stopping) {
  // Bytes of the next request may already have arrived with the last one; poll would not report
  // them, since they have left the socket.
  if (begin_ < end_) return true;
  const Clock::time_point until = Clock::now() + wait;
  for (;;) {
    if (stopping()) return false;
    const Clock::time_point now = Clock::now();
    if (now >= until) return false;
    pollfd ready{.fd = socket_, .events = POLLIN, .revents = 0};
    const auto slice = std::min(std::chrono::duration_cast<std::chrono::milliseconds>(until - now), kStopCheck);
    // The cast to milliseconds rounds down, so one is added: with 0.4 ms left, poll waits 1 ms
    // instead of spinning with a timeout of 0.
    const int n = ::poll(&ready, 1, static_cast<int>(slice.count()) + 1);
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

// The buffer is left alone, because it may already hold the start of this request. The write
// deadline counts from the read deadline, so a request that ends early leaves more time for its
// answer.
void ConnectionStream::BeginExchange() {
  readDeadline_ = Clock::now() + limits_.request;
  writeDeadline_ = readDeadline_ + limits_.answer;
  consumed_ = 0;
  allowance_ = limits_.headerBytes;
}

// Counts from what read has handed out, not from what was received: after 300 header bytes,
// AllowBody(1000) sets the allowance to 1300.
void ConnectionStream::AllowBody(std::size_t bytes) { allowance_ = consumed_ + bytes; }

void ConnectionStream::Close() {
  // Makes a second call harmless, such as the destructor's after an explicit Close.
  if (socket_ == INVALID_SOCKET) return;
  if (closeAfterAnswer_) {
    ::shutdown(socket_, SHUT_WR);
    Drain();
  } else {
    ::shutdown(socket_, SHUT_RDWR);
  }
  ::close(socket_);
  socket_ = INVALID_SOCKET;
}

void ConnectionStream::Drain() {
  const Clock::time_point until = Clock::now() + kDrainTime;
  std::size_t drained = 0;
  while (drained < kMostDrained && Wait(POLLIN, until)) {
    // Overwrites the buffer without moving begin_ and end_, so nothing may be read from this
    // stream afterwards.
    const ssize_t n = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    drained += static_cast<std::size_t>(n);
  }
}

bool ConnectionStream::Wait(short events, Clock::time_point deadline) const {
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return false;
    const auto left = std::min(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now), limits_.idle);
    pollfd ready{.fd = socket_, .events = events, .revents = 0};
    const int n = ::poll(&ready, 1, static_cast<int>(left.count()) + 1);
    // A hang-up or error counts as ready, so that the recv or send that follows reports it.
    if (n > 0) return (ready.revents & (events | POLLHUP | POLLERR)) != 0;
    if (n == 0) return false;
    if (errno != EINTR) return false;
  }
}

bool ConnectionStream::is_readable() const { return begin_ < end_ || Wait(POLLIN, readDeadline_); }

bool ConnectionStream::is_writable() const { return Wait(POLLOUT, writeDeadline_); }

ssize_t ConnectionStream::Fill() {
  if (!Wait(POLLIN, readDeadline_)) return -1;
  for (;;) {
    const ssize_t n = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n > 0) {
      begin_ = 0;
      end_ = static_cast<std::size_t>(n);
    }
    return n;
  }
}

ssize_t ConnectionStream::read(char* ptr, std::size_t size) {
  // The exchange has read all it may: a longer request is cut here rather than held in memory.
  if (consumed_ >= allowance_) return -1;
  if (begin_ == end_) {
    const ssize_t filled = Fill();
    if (filled <= 0) return filled;
  }
  // May give less than asked: with size 100, 4096 bytes buffered and 30 left of the allowance, n
  // is 30.
  const std::size_t n = std::min({size, end_ - begin_, allowance_ - consumed_});
  std::memcpy(ptr, buffer_.data() + begin_, n);
  begin_ += n;
  consumed_ += n;
  return static_cast<ssize_t>(n);
}

ssize_t ConnectionStream::write(const char* ptr, std::size_t size) {
  if (!is_writable()) return -1;
  for (;;) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE, which
    // would by default end the process. Fewer bytes than size may be sent, and the caller has to
    // send the rest.
    const ssize_t n = ::send(socket_, ptr, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) NameOf(address, length, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) NameOf(address, length, ip, port);
}

}  // namespace tambrel_server
