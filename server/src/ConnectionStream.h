#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include <httplib.h>

namespace tambrel_server {

/// One client connection as a worker of the server reads and writes it. Reads are buffered.
/// Each exchange (a request and its answer) has deadlines and a cap on the bytes it may read,
/// so that a client sending slowly or endlessly holds its worker only so long.
class ConnectionStream : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;

  /// The server's limits for one exchange.
  struct ExchangeLimits {
    /// Longest wait for any one read or write.
    std::chrono::milliseconds idle;
    /// From the first byte of a request to its last.
    std::chrono::milliseconds request;
    /// From the end of the request time to the last byte of the answer.
    std::chrono::milliseconds answer;
    /// Bytes of the request line and headers.
    std::size_t headerBytes;
  };

  /// Takes over socket; Close() ends it.
  ConnectionStream(socket_t socket, ExchangeLimits limits);
  ConnectionStream(const ConnectionStream&) = delete;
  ConnectionStream& operator=(const ConnectionStream&) = delete;
  ~ConnectionStream() override;

  /// Waits up to wait for the next request to begin (its first byte, or the client closing).
  /// False when none began, or as soon as stopping() says so.
  bool WaitForRequest(std::chrono::milliseconds wait, const std::function<bool()>& stopping);
  /// Starts an exchange: its deadlines run from now, and it may read the header bytes.
  void BeginExchange();
  /// Lets the exchange read bytes more than it has read so far: the request's body.
  void AllowBody(std::size_t bytes);
  /// Ends the connection after this exchange's answer: what the client still sends is unread.
  void CloseAfterAnswer() { closeAfterAnswer_ = true; }
  bool closeAfterAnswer() const { return closeAfterAnswer_; }
  /// Ends the connection. After a refused request the client's sending is drained a little
  /// first, so that closing does not reset the connection before the client reads the answer.
  void Close();

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, std::size_t size) override;
  ssize_t write(const char* ptr, std::size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return socket_; }

 private:
  /// Waits until the socket has events, up to the idle time and the deadline.
  bool Wait(short events, Clock::time_point deadline) const;
  /// Reads more into the buffer: bytes read, 0 at the end of the stream, -1 on failure.
  ssize_t Fill();
  void Drain();

  socket_t socket_;
  const ExchangeLimits limits_;
  std::array<char, 4096> buffer_{};
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  Clock::time_point readDeadline_;
  Clock::time_point writeDeadline_;
  std::size_t consumed_ = 0;
  std::size_t allowance_ = 0;
  bool closeAfterAnswer_ = false;
};

}  // namespace tambrel_server
