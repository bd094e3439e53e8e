// Runs the tambrel-server program itself: flags, serving, the request log and a clean stop.

#include <gtest/gtest.h>

#include <signal.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <httplib.h>

#include "support/ChildProcess.h"
#include "support/TestSupport.h"

namespace {

using testing_support::ChildProcess;

ChildProcess Server(std::vector<std::string> args) {
  args.insert(args.begin(), TAMBREL_SERVER_PROGRAM);
  return ChildProcess(std::move(args));
}

TEST(ServerProgram, ServesLogsEachRequestAndStopsCleanlyOnASignal) {
  // Each signal gets its own process and data folder, so the second round cannot find the database
  // left by the first.
  for (const int signal : {SIGTERM, SIGINT}) {
    testing_support::TempDir data;
    ChildProcess program = Server({"--port", "0", "--data", data.path().string(), "--fixed-time", "31-12-2026#23:59:59"});
    ASSERT_TRUE(program.started());
    // Port 0 lets the system choose, so the number is known only from the announced line. The
    // captured digits are what the client connects to.
    const auto port = program.WaitForLine(std::regex(R"(listening on http://127\.0\.0\.1:(\d+))"));
    ASSERT_TRUE(port) << program.output();

    httplib::Client client("127.0.0.1", std::stoi(*port));
    const auto time = client.Get("/time.php");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->body, "31-12-2026#23:59:59");
    const auto report = client.Get("/gamedownload/installcount.php?gamesid=com.korvane.tambrel");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->body, "OK");
    // Waited for instead of searched at once, because the client can have its answer before the
    // log line is out.
    EXPECT_TRUE(program.WaitForLine(std::regex(R"(GET /gamedownload/installcount\.php 200)")));

    program.Signal(signal);
    // SIGTERM and SIGINT end a process by default without an exit code of its own, so 0 shows that
    // the program handled the signal.
    EXPECT_EQ(program.Wait(), 0) << program.errors();
    EXPECT_NE(program.output().find("stopping"), std::string::npos) << program.output();
    EXPECT_TRUE(std::filesystem::exists(data.path() / "installcounts.sqlite"));
  }
}

TEST(ServerProgram, RefusesAnAddressThatIsNotLoopback) {
  testing_support::TempDir data;
  ChildProcess program = Server({"--port", "0", "--bind", "0.0.0.0", "--data", data.path().string()});
  ASSERT_TRUE(program.started());
  // The refusal must come before serving starts: the reason names the address and no listening
  // line appears.
  EXPECT_EQ(program.Wait(), 2);
  EXPECT_NE(program.errors().find("0.0.0.0"), std::string::npos) << program.errors();
  EXPECT_EQ(program.output().find("listening"), std::string::npos) << program.output();
}

}  // namespace
