#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace tambrel_server {

/// The maker's time service "/time.php": the server clock's local date and time as
/// "dd-mm-yyyy#HH:MM:SS" (24-hour clock), or one fixed answer for repeatable runs.
class TimeService {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  /// fixedAnswer, when given, must pass IsAnswer; it is then the only answer.
  explicit TimeService(std::optional<std::string> fixedAnswer = std::nullopt,
                       Clock now = [] { return std::chrono::system_clock::now(); });

  /// Whether text is a real calendar instant written exactly as "dd-mm-yyyy#HH:MM:SS".
  static bool IsAnswer(std::string_view text);
  /// The local date and time of when, in the answer's form.
  static std::string Format(std::chrono::system_clock::time_point when);

  std::string Answer() const;
  void Mount(httplib::Server& http) const;

 private:
  std::optional<std::string> fixedAnswer_;
  Clock now_;
};

}  // namespace tambrel_server
