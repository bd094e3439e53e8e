#include "StatisticsCollector.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "GuardedHttpServer.h"
#include "JsonBody.h"

namespace tambrel_server {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string Problem(const std::string& doing, const std::filesystem::path& file, int code) {
  return "cannot " + doing + " " + file.string() + ": " + std::strerror(code);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool ReadAllAt(int fd, char* into, std::size_t size, off_t at) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, into, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    into += n;
    size -= static_cast<std::size_t>(n);
    at += n;
  }
  return true;
}

/// Makes the folder's entries (a file made or renamed) survive a power cut.
void SyncFolder(const std::filesystem::path& folder) {
  const Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

constexpr off_t kNone = -1;
constexpr off_t kFailed = -2;

/// The position of the last newline before end, kNone when there is none, kFailed when the
/// file cannot be read.
off_t LastNewline(int fd, off_t end) {
  std::array<char, 64 * 1024> chunk;
  while (end > 0) {
    const off_t from = std::max<off_t>(0, end - static_cast<off_t>(chunk.size()));
    const auto size = static_cast<std::size_t>(end - from);
    if (!ReadAllAt(fd, chunk.data(), size, from)) return kFailed;
    for (std::size_t i = size; i-- > 0;) {
      if (chunk[i] == '\n') return from + static_cast<off_t>(i);
    }
    end = from;
  }
  return kNone;
}

/// The length of the file's longest start that ends with a whole line: one closed by its
/// newline that reads as JSON. A crash leaves at most the last batch unfinished, torn or (after
/// a power cut) with blocks that never reached the disk; neither reads as JSON, since no part
/// of an array is an array. Files of earlier versions hold one event object per line.
off_t WholeLength(int fd, off_t size) {
  off_t newline = LastNewline(fd, size);
  while (newline >= 0) {
    const off_t previous = LastNewline(fd, newline);
    if (previous == kFailed) return kFailed;
    const off_t start = previous + 1;
    std::string line(static_cast<std::size_t>(newline - start), '\0');
    if (!ReadAllAt(fd, line.data(), line.size(), start)) return kFailed;
    if (!line.empty() && nlohmann::json::accept(line)) return newline + 1;
    newline = previous;
  }
  return newline == kFailed ? kFailed : 0;
}

}  // namespace

StatisticsCollector::StatisticsCollector(Settings settings) : settings_(std::move(settings)) {}

std::filesystem::path StatisticsCollector::RotatedFile(int n) const {
  const std::filesystem::path& file = settings_.file;
  return file.parent_path() / (file.stem().string() + "." + std::to_string(n) + file.extension().string());
}

bool StatisticsCollector::Load(std::string* error) {
  std::lock_guard lock(mutex_);
  const Descriptor fd(::open(settings_.file.c_str(), O_RDWR | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return true;
    *error = Problem("open", settings_.file, errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    *error = settings_.file.string() + " is not a file";
    return false;
  }
  const off_t whole = WholeLength(fd.get(), info.st_size);
  if (whole == kFailed) {
    *error = Problem("read", settings_.file, errno);
    return false;
  }
  if (whole == info.st_size) return true;
  if (::ftruncate(fd.get(), whole) != 0 || ::fsync(fd.get()) != 0) {
    *error = Problem("cut the unfinished batch from", settings_.file, errno);
    return false;
  }
  std::fprintf(stderr, "tambrel-server: cut %lld bytes of a statistics batch not stored whole from %s\n",
               static_cast<long long>(info.st_size - whole), settings_.file.c_str());
  return true;
}

std::optional<StatisticsCollector::Batch> StatisticsCollector::ReadBatch(std::string_view body, Outcome* refusal) {
  if (body.size() > kMaxBatchBytes) {
    *refusal = {413, "a batch is at most " + std::to_string(kMaxBatchBytes) + " bytes"};
    return std::nullopt;
  }
  const nlohmann::json batch = ParseJsonBody(body);
  if (!batch.is_array()) {
    *refusal = {400, "a batch is a JSON array of events"};
    return std::nullopt;
  }
  if (batch.size() > kMaxBatchEvents) {
    *refusal = {413, "a batch is at most " + std::to_string(kMaxBatchEvents) + " events"};
    return std::nullopt;
  }
  for (const auto& event : batch) {
    if (!event.is_object()) {
      *refusal = {400, "every event of a batch is a JSON object"};
      return std::nullopt;
    }
  }
  // Written out again, the batch is one line whatever the layout of the body.
  return Batch{.line = batch.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), .events = batch.size()};
}

StatisticsCollector::Outcome StatisticsCollector::Store(std::string_view body) {
  Outcome refusal;
  const auto batch = ReadBatch(body, &refusal);
  if (!batch) return refusal;
  std::string error;
  if (batch->events > 0 && !Append(*batch, &error)) {
    std::fprintf(stderr, "tambrel-server: statistics batch not stored: %s\n", error.c_str());
    return {500, "batch not stored"};
  }
  return {200, "{\"stored\":" + std::to_string(batch->events) + "}"};
}

bool StatisticsCollector::Append(const Batch& batch, std::string* error) {
  std::lock_guard lock(mutex_);
  const std::filesystem::path& file = settings_.file;
  struct stat info {};
  const bool existed = ::stat(file.c_str(), &info) == 0;
  const std::uint64_t line = batch.line.size() + 1;
  if (existed && S_ISREG(info.st_mode) && info.st_size > 0 &&
      static_cast<std::uint64_t>(info.st_size) + line > settings_.rotateBytes) {
    if (!Rotate(error)) return false;
  }

  const Descriptor fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
    *error = Problem("open", file, errno);
    return false;
  }
  const off_t before = info.st_size;
  std::string text = batch.line;
  text += '\n';
  if (!WriteAll(fd.get(), text) || ::fdatasync(fd.get()) != 0) {
    *error = Problem("append to", file, errno);
    // What was written of the batch goes again, so that the next batch starts a line of its own.
    if (::ftruncate(fd.get(), before) == 0) ::fdatasync(fd.get());
    return false;
  }
  if (before == 0) SyncFolder(file.parent_path());
  return true;
}

bool StatisticsCollector::Rotate(std::string* error) {
  std::error_code ec;
  const auto move = [&](const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0 || errno == ENOENT) return true;
    *error = Problem("rotate", from, errno);
    return false;
  };
  const int kept = std::max(settings_.keptFiles, 1);
  std::filesystem::remove(RotatedFile(kept), ec);
  for (int n = kept - 1; n >= 1; --n) {
    if (!move(RotatedFile(n), RotatedFile(n + 1))) return false;
  }
  if (!move(settings_.file, RotatedFile(1))) return false;
  SyncFolder(settings_.file.parent_path());
  return true;
}

void StatisticsCollector::Mount(GuardedHttpServer& http) {
  http.LimitBody("/collect", kMaxBatchBytes);
  http.Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
    const Outcome outcome = Store(request.body);
    response.status = outcome.status;
    response.set_content(outcome.message, outcome.status == 200 ? "application/json" : "text/plain");
  });
}

}  // namespace tambrel_server
