#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace tambrel_server {

/// The statistics collector "POST /collect": takes the batches the game's queued statistics
/// clients send (a JSON array of event objects) and appends each event as one line to a JSONL
/// file. A batch is stored whole or not at all, and only a stored batch is acknowledged with a
/// 2xx status: the client keeps everything else queued and sends it again.
class StatisticsCollector {
 public:
  struct Outcome {
    /// 200 stored; 400 not a batch (sending it again will not help); 500 not stored.
    int status = 200;
    std::string message;
  };

  explicit StatisticsCollector(std::filesystem::path file);

  Outcome Store(const std::string& body);
  void Mount(httplib::Server& http);

 private:
  /// Appends text; on failure the file is cut back to where it was, so no half batch stays.
  bool Append(const std::string& text, std::string* error);

  const std::filesystem::path file_;
  std::mutex mutex_;
};

}  // namespace tambrel_server
