/*
 * Runs the app with its real network client against a server on loopback that can hold back its
 * configuration documents. The server answers on threads of its own while the test steps the
 * engine, so waits are bounded and checks rest on request counts and final errors rather than on
 * exact frames. A host outlives a single Play, which lets one script end in a timeout and the next
 * carry on from the same state. The last test needs no server and checks where the data folder
 * ends up.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "driver/AppHost.h"
#include "driver/Driver.h"
#include "driver/Script.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/web/Web.h"
#include "services/startup/ServiceAddresses.h"
#include "state/StaticClass.h"
#include "support/LoopbackServer.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

namespace {

/// A maker's server on loopback that counts what it is asked; its documents answer only once
/// released, as a slow server's would.
class SlowServer {
 public:
  SlowServer() {
    server_.http().Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
      // Counted before any waiting, so a request that is being held already shows in asked().
      ++asked_;
      if (request.path.starts_with("/config/")) {
        std::unique_lock lock(mutex_);
        // The condition on open_ covers both a release that came before the request and a wake-up
        // without cause.
        released_.wait(lock, [this] { return open_; });
      }
      response.set_content("{}", "application/json");
    });
    EXPECT_TRUE(server_.Start());
  }
  // Lets held handlers finish before the members go. One still waiting would keep the server's
  // thread from ending.
  ~SlowServer() { Release(); }

  // Opens the gate for good: open_ is never cleared, so later requests pass straight through and a
  // second call does no harm.
  void Release() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    released_.notify_all();
  }
  int asked() const { return asked_; }
  std::string url() const { return server_.url(); }

 private:
  // Written by the server's threads and read by the test's, hence atomic.
  std::atomic<int> asked_{0};
  std::mutex mutex_;
  std::condition_variable released_;
  bool open_ = false;
  // Declared last and so destroyed first, while the mutex, condition and counter its handler uses
  // still exist.
  testing_support::LoopbackServer server_;
};

class RealNetworkTest : public ::testing::Test {
 protected:
  RealNetworkTest() { StaticClass::ResetProcessFields(); }
  // Reachability and the data path are kept by Device for the whole process, so they are put back
  // for whichever test runs next.
  ~RealNetworkTest() override {
    StaticClass::ResetProcessFields();
    engine::Device::Reset();
  }

  // Runs a whole script on the given host at 60 frames a second and returns the driver's error,
  // empty if all of it succeeded. Dumped output is dropped.
  std::string Play(driver::AppHost& host, const std::string& script) {
    std::istringstream in(script);
    std::vector<driver::ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(driver::ParseScript(in, commands, &error)) << error;
    std::ostringstream out;
    driver::Driver d(host, out);
    d.Load(std::move(commands));
    d.PlayHeadless(1.0f / 60.0f);
    return d.error();
  }

  testing_support::TempDir data;
  SlowServer server;
};

TEST_F(RealNetworkTest, OnlineOffFailsEveryRequestAsAnUnreachableNetworkAndOnlineOnReachesTheServer) {
  server.Release();
  driver::AppHost host({.dataDir = data.path().string(), .network = driver::Network::Real});
  engine::Web* web = host.engine().GetSystem<engine::Web>();
  const struct {
    bool online;
    bool reached;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.online ? "online" : "offline");
    engine::Device::SetInternetReachable(c.online);
    const int before = server.asked();
    const auto request = web->Get(server.url() + "/time.php");
    // Bounded by real time, since the answer comes from another thread: no timing check.
    for (int i = 0; i < 10000 && !request->isDone(); ++i) {
      host.engine().Step(1.0f / 60.0f);
      // Gives the server's thread real time to answer. With 10000 rounds of at least a
      // millisecond, the loop waits ten seconds or more before giving up.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error().empty(), c.reached) << request->error();
    // Offline, the request has to fail without ever arriving at the server, so its count must not
    // move.
    EXPECT_EQ(server.asked() - before, c.reached ? 1 : 0);
  }
}

TEST_F(RealNetworkTest, AwaitNetworkHoldsTheScriptWhileTheServerHasNotAnsweredAndUntilStartUpIsDone) {
  // Set before the host is made, so the app starts with this address, and restored only after the
  // host is gone.
  const testing_support::ScopedEnv address(ServiceAddresses::kServerVariable, server.url());
  driver::AppHost host({.dataDir = data.path().string(), .network = driver::Network::Real});
  // The documents are still held, so start-up cannot finish and await has to run out.
  EXPECT_EQ(Play(host, "online on\nlaunch\nawait network 0.5\n"),
            "line 3: await: the network did not settle within 0.5 seconds");

  server.Release();
  // Continues on the same host: the launch from the first script completes now that the documents
  // are answered.
  EXPECT_EQ(Play(host, "await network 30\n"), "");
  // Probe, time and both documents: what start-up asks before it goes on without the server.
  EXPECT_GE(server.asked(), 4);
}

TEST_F(RealNetworkTest, ARelativeDataFolderIsKeptFromTheRoot) {
  const std::filesystem::path relative = std::filesystem::relative(data.path() / "device");
  driver::AppHost host({.dataDir = relative.string()});
  const std::filesystem::path kept = engine::Device::persistentDataPath();
  EXPECT_TRUE(kept.is_absolute()) << kept;
  // Asks the file system whether both paths lead to the same folder, since their spelling may
  // differ.
  EXPECT_TRUE(std::filesystem::equivalent(kept, data.path() / "device")) << kept;
  // The settings file is made there with the first value stored.
  engine::Settings::SetInt("probe", 1);
  EXPECT_TRUE(std::filesystem::exists(data.path() / "device" / "settings.db"));
}

}  // namespace
