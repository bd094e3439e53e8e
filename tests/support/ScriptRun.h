#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/AppHost.h"
#include "driver/Driver.h"
#include "driver/Script.h"

namespace testing_support {

/// Plays whole scripts headless, as tambrel-sim does, on one app with its data folder, and
/// returns every dump each script printed. For test programs that link the driver.
class ScriptRun {
 public:
  explicit ScriptRun(const std::string& dataDir, std::uint64_t seed = 7) : host_({.dataDir = dataDir, .seed = seed}) {}

  /// Files the script names are read relative to folder (the working folder when empty).
  std::vector<nlohmann::json> Play(const std::string& script, std::filesystem::path folder = {}) {
    std::istringstream in(script);
    std::vector<driver::ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(driver::ParseScript(in, commands, &error)) << error;
    std::ostringstream out;
    driver::Driver d(host_, out);
    d.Load(std::move(commands), std::move(folder));
    d.PlayHeadless(1.0f / 60.0f);
    error_ = d.error();
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
    return dumps;
  }
  /// The failing line of the last script, empty when it ran to its end.
  const std::string& error() const { return error_; }
  driver::AppHost& host() { return host_; }

 private:
  driver::AppHost host_;
  std::string error_;
};

/// The words of the first text of this name in a `dump texts`, or "" when none shows.
inline std::string TextNamed(const nlohmann::json& texts, const std::string& name) {
  for (const nlohmann::json& seen : texts) {
    if (seen["name"] == name) return seen["text"].get<std::string>();
  }
  return "";
}

}  // namespace testing_support
