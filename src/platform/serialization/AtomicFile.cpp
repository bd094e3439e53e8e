/*
 * Replaces whole files by way of a temporary neighbour: the bytes are written and flushed under a
 * fresh name, then one rename puts them in place of the target. The temporary name carries the
 * writer's process id, which the orphan sweep parses back to tell a dead writer's leavings from a
 * write in progress. Reading goes chunk by chunk under a byte limit. Failures come back as false
 * or nullopt with an optional reason, and open descriptors are closed on each early return by
 * their owner object.
 */
#include "platform/serialization/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// The result is false in every case, so a caller can record a reason and leave in one statement; a
// null error drops the reason.
bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// The error number comes in as a value because building the text may itself change errno.
std::string Reason(std::string_view what, const std::filesystem::path& file, int err) {
  return std::string(what) + " " + file.string() + ": " + std::strerror(err);
}

// Owns one file descriptor; a negative one stands for a failed open and is not closed. Not
// copyable, since two owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now so that a failing close (a late write error) is seen.
  bool Close() {
    // Gives the number up before closing, so the destructor cannot close it again, even after a
    // failed close, when another thread may already have been handed the same number.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// A function-local static is built on first use, so it is ready whatever the order in which other
// static objects are initialised.
std::function<void(const std::filesystem::path&)>& WrittenHook() {
  static std::function<void(const std::filesystem::path&)> hook;
  return hook;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// The writer's process id in a name of the TemporaryBeside form, or 0.
pid_t WriterOf(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  // Searches from the end because the target's own name may hold the mark: ".a.tmp-b.tmp-120-3"
  // leaves "120-3", so the writer is 120. A mark before index 2 would leave no target name after
  // the leading dot.
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark < 2) return 0;
  const std::string_view numbers = name.substr(mark + kTemporaryMark.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos) return 0;
  const std::string_view pid = numbers.substr(0, dash);
  const std::string_view count = numbers.substr(dash + 1);
  auto digits = [](std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
  };
  if (!digits(pid) || !digits(count)) return 0;
  pid_t value = 0;
  // All digits can still be too large for pid_t; from_chars then reports an error and the name
  // counts as not ours.
  const auto [end, ec] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
  return ec == std::errc() && end == pid.data() + pid.size() ? value : 0;
}

// Signal 0 delivers nothing and only checks that the process exists. Any error but ESRCH, such as
// EPERM for another user's process, counts as still running.
bool ProcessEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::filesystem::path AtomicFile::TemporaryBeside(const std::filesystem::path& file) {
  static std::atomic<unsigned> counter{0};
  // A bare file name has an empty parent, hence ".". The temporary must share the target's folder
  // because rename does not work across file systems.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  return folder / ("." + file.filename().string() + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                   std::to_string(counter.fetch_add(1)));
}

int AtomicFile::RemoveOrphans(const std::filesystem::path& folder) {
  std::error_code ec;
  int removed = 0;
  // An iteration error, such as a missing folder, ends the sweep with the count so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Never followed: a link is not one of our files.
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    const pid_t writer = WriterOf(it->path().filename().string());
    // This process's own files may be writes in flight on another thread.
    if (writer <= 0 || writer == ::getpid() || !ProcessEnded(writer)) continue;
    // A failed removal is merely not counted; the sweep goes on.
    std::error_code gone;
    if (std::filesystem::remove(it->path(), gone)) ++removed;
  }
  return removed;
}

bool AtomicFile::Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string* error) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Fail(error, "cannot make folder " + folder.string() + ": " + ec.message());

  // A name of our own per write, so that two writers never share a temporary file.
  const std::filesystem::path temporary = TemporaryBeside(file);

  // O_TRUNC matters when an earlier process with the same id left a file of this name behind.
  Descriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (out.get() < 0) return Fail(error, Reason("cannot create", temporary, errno));
  // Callers build the reason from errno before this runs, so removing the temporary file cannot
  // change the error reported.
  auto abandon = [&](std::string reason) {
    std::filesystem::remove(temporary, ec);
    return Fail(error, std::move(reason));
  };

  std::size_t written = 0;
  while (written < bytes.size()) {
    // A write may take fewer bytes than asked, so each round goes on from the count already
    // written; an interrupted call is simply repeated.
    const ssize_t n = ::write(out.get(), bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon(Reason("cannot write", temporary, errno));
    }
    written += static_cast<std::size_t>(n);
  }
  // Flush and close must both succeed before the rename; otherwise the target's name could come to
  // point at data that never reached the disk.
  if (::fsync(out.get()) != 0) return abandon(Reason("cannot flush", temporary, errno));
  if (!out.Close()) return abandon(Reason("cannot close", temporary, errno));
  if (::rename(temporary.c_str(), file.c_str()) != 0) return abandon(Reason("cannot replace", file, errno));

  // The rename itself is durable only once the folder is flushed; a failure here leaves a
  // complete file, so it is not reported.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  if (WrittenHook()) WrittenHook()(file);
  return true;
}

void AtomicFile::SetWrittenHook(std::function<void(const std::filesystem::path&)> hook) {
  WrittenHook() = std::move(hook);
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view text, std::string* error) {
  return Write(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

std::optional<std::vector<std::uint8_t>> AtomicFile::Read(const std::filesystem::path& file, std::size_t maxBytes,
                                                          std::string* error) {
  Descriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) {
    Fail(error, Reason("cannot open", file, errno));
    return std::nullopt;
  }
  struct stat info {};
  // Asks the open descriptor rather than the path, so the check and the reads concern the same
  // file even if the path is replaced meanwhile.
  if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    Fail(error, file.string() + " is not a regular file");
    return std::nullopt;
  }
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    Fail(error, file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  // The size only sets the reservation; the loop below decides the real length.
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t chunk[8192];
  for (;;) {
    const ssize_t n = ::read(in.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(error, Reason("cannot read", file, errno));
      return std::nullopt;
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      Fail(error, file.string() + " grew past " + std::to_string(maxBytes) + " bytes");
      return std::nullopt;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

}  // namespace engine
