#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tambrel_server {

class GuardedHttpServer;

/// The statistics collector "POST /collect": takes the batches the game's queued statistics
/// clients send (a JSON array of event objects) and appends each batch as one line, the JSON
/// array of its events, to a file. A line is whole only with its closing newline, and a start
/// cuts a line a crash left unfinished, so every batch is readable whole or not at all. A batch
/// is acknowledged with 200 only once it is on the disk: the client keeps everything else
/// queued and sends it again.
class StatisticsCollector {
 public:
  /// The most events and bytes in one batch; the game's clients send at most 100 events.
  static constexpr std::size_t kMaxBatchEvents = 1000;
  static constexpr std::size_t kMaxBatchBytes = std::size_t{1} << 20;

  struct Settings {
    /// The file batches are appended to. Rotated files lie beside it, "<stem>.1<extension>"
    /// the newest.
    std::filesystem::path file;
    /// A file that the next batch would take past this size is rotated first.
    std::uint64_t rotateBytes = std::uint64_t{64} << 20;
    /// Rotated files kept (at least one); the oldest beyond them is removed.
    int keptFiles = 4;
  };
  struct Outcome {
    /// 200 stored; 400 not a batch and 413 too large (sending it again will not help); 500 not
    /// stored.
    int status = 200;
    std::string message;
  };
  /// A batch as stored: its line (without the newline) and the number of its events.
  struct Batch {
    std::string line;
    std::size_t events = 0;
  };

  explicit StatisticsCollector(Settings settings);

  /// Cuts from the end of the file what a crash left of a batch not stored whole. False with
  /// a reason when the file cannot be read or cut.
  bool Load(std::string* error);
  /// The batch of a request body, or nullopt with the refusal.
  static std::optional<Batch> ReadBatch(std::string_view body, Outcome* refusal);
  /// Reads and stores one batch.
  Outcome Store(std::string_view body);
  /// Mounts "POST /collect" with its body cap.
  void Mount(GuardedHttpServer& http);

  /// The rotated file number n, 1 being the newest.
  std::filesystem::path RotatedFile(int n) const;

 private:
  /// Appends the batch's line and flushes it to the disk; on failure the file is cut back to
  /// where it was.
  bool Append(const Batch& batch, std::string* error);
  /// Moves the file to the first rotated name, the rotated ones one further.
  bool Rotate(std::string* error);

  const Settings settings_;
  std::mutex mutex_;
};

}  // namespace tambrel_server
