/*
 * Writes a session as one JSON object per line, the first holding the state it began from.
 * Listeners on input, web answers, background work, entropy and driver commands then add lines as
 * things happen, and PreUpdate adds changes of frame time and clock. Each of these lines gets its
 * frame number from Between or During, which places it in the run for ReplayPlayer. Finish writes
 * the closing state and closes the file, after which Write drops whatever still arrives.
 */
#include "driver/ReplayRecorder.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "BuildInfo.h"
#include "driver/GameClock.h"
#include "driver/ReplayInput.h"
#include "driver/StateDump.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/device/EntropyHex.h"
#include "platform/serialization/Base64.h"
#include "platform/web/Web.h"

namespace driver {
namespace {

using Json = nlohmann::ordered_json;
using SystemClock = std::chrono::system_clock;

// Script commands that change the game by themselves. Taps, presses, keys, pauses and screen
// sizes reach the game as inputs and are recorded as such; waits, the bot (whose taps are
// inputs), screenshots and dumps change nothing.
const std::set<std::string, std::less<>> kRecordedVerbs = {
    "clock", "online", "language", "set", "delete", "seed", "launch", "scene",
    "video", "interstitial", "fill", "config", "quit", "levelfail"};

// The clock is set right when it is further than this from the wall clock.
constexpr auto kClockSlack = std::chrono::seconds(1);

std::int64_t Nanoseconds(SystemClock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// Without an indent the object stays on one line, which the format needs. Bytes that are not valid
// UTF-8 are replaced, where the library's default would throw in the middle of a session.
std::string Dumped(const Json& line) { return line.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Session tokens in an answer ("token", "access_token") are secrets: the replay keeps that one
// came, not what it was.
bool HideTokens(nlohmann::json& value) {
  bool hidden = false;
  if (value.is_object()) {
    for (auto& [key, field] : value.items()) {
      // Only text is replaced, and the name must be "token" or end in "_token"; a field called
      // "tokens" is searched like any other value.
      if (field.is_string() && (key == "token" || key.ends_with("_token"))) {
        field = kHiddenSecret;
        hidden = true;
      } else {
        // The call stands before the "or" on purpose: the other way round, the first hit would
        // stop the search and leave later tokens in the file.
        hidden = HideTokens(field) || hidden;
      }
    }
  } else if (value.is_array()) {
    for (auto& item : value) hidden = HideTokens(item) || hidden;
  }
  return hidden;
}

std::string WithoutTokens(std::string body) {
  nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
  // A body that is not JSON or holds no token goes back byte for byte. Only a changed one is
  // written anew, which loses its spacing and sorts its keys.
  if (parsed.is_discarded() || !HideTokens(parsed)) return body;
  return parsed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty string, not an error.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ReplayRecorder::ReplayRecorder(AppHost& host, ReplayStart start, Options options)
    : host_(host), options_(std::move(options)) {
  std::error_code ec;
  if (options_.file.has_parent_path()) std::filesystem::create_directories(options_.file.parent_path(), ec);
  out_.open(options_.file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    engine::Debug::LogError("Replay: cannot write " + options_.file.string());
    // Leaving here means that no listener is installed, so the game runs on without a recording.
    return;
  }
  const SystemClock::time_point now = engine::Device::Now();
  // From here on the clock moves with the game, so that the replay reads the same times.
  FollowGameTime(now, engine::Time::unscaledTimeAsDouble());
  start.version = std::string(engine::kGameVersion);
  start.seed = host_.seed();
  start.clockNanoseconds = Nanoseconds(now);
  start.screenWidth = engine::Screen::width();
  start.screenHeight = engine::Screen::height();
  start.language = engine::Device::systemLanguage();
  start.online = engine::Device::internetReachable();
  // The start line goes out before any listener is set, because the player takes the first line of
  // the file for it.
  Write(start.ToJson());

  engine::InputJournal::SetListener([this](const engine::InputEvent& event) { OnInput(event); });
  engine::Engine& engine = host_.engine();
  if (auto* web = engine.GetSystem<engine::Web>()) {
    web->SetDeliveryListener(
        [this](const engine::WebRequest& request, const engine::WebAnswer& answer) { OnWebAnswer(request, answer); });
  }
  if (auto* work = engine.GetSystem<engine::BackgroundWork>()) {
    work->SetDoneListener([this](std::uint64_t order) {
      Json line = During();
      line["work"] = order;
      Write(std::move(line));
    });
  }
  engine::SetEntropySource([this](std::size_t bytes, engine::EntropyUse use) {
    // The game gets real random text in both cases; the use only decides whether the draw is
    // written down.
    std::string drawn = engine::SystemEntropyHex(bytes);
    // A secret stays out of the file; the replay draws a stand-in of its own.
    if (use == engine::EntropyUse::Identifier) {
      Json line = During();
      line["id"] = drawn;
      Write(std::move(line));
    }
    return drawn;
  });
}

ReplayRecorder::~ReplayRecorder() {
  // These two hooks are set through static and free functions, not on the host's engine, and their
  // lambdas point to this object, so they are taken back here.
  engine::InputJournal::SetListener(nullptr);
  engine::SetEntropySource(nullptr);
}

void ReplayRecorder::Watch(Driver& driver) {
  driver.SetCommandObserver(
      [this](const ScriptCommand& cmd, const std::filesystem::path& folder) { OnCommand(cmd, folder); });
}

nlohmann::ordered_json ReplayRecorder::Finish() {
  // The state is taken even when nothing is being recorded, so the caller gets its dump either
  // way, also on a second call.
  Json dump = DumpState(host_, "");
  if (finished_ || !recording()) return dump;
  WritePendingMove();
  Json line = During();
  line["quit"] = host_.engine().quitRequested();
  line["end"] = dump;
  Write(std::move(line));
  // Set after the end line, since Write refuses lines once this is true.
  finished_ = true;
  out_.close();
  return dump;
}

void ReplayRecorder::PreUpdate() {
  if (!recording() || finished_) return;
  WritePendingMove();
  const float dt = engine::Time::unscaledDeltaTime();
  // A steady frame rate costs one line in all, as the player keeps the last time it read.
  if (lastFrameTime_ != dt) {
    lastFrameTime_ = dt;
    Json line = During();
    line["dt"] = dt;
    Write(std::move(line));
  }
  if (options_.followWallClock) KeepClockNearTheWall();
  // Flushing once a frame leaves a usable file if the process dies; the player accepts a torn last
  // line.
  out_.flush();
}

void ReplayRecorder::KeepClockNearTheWall() {
  const SystemClock::time_point wall = SystemClock::now();
  const auto drift = engine::Device::Now() - wall;
  // A drift of 0.4 s either way is left alone, while one of exactly a second or more sets the
  // clock to the wall time.
  if (drift < kClockSlack && drift > -kClockSlack) return;
  const double since = engine::Time::unscaledTimeAsDouble();
  FollowGameTime(wall, since);
  Json line = During();
  line["clock"] = Nanoseconds(wall);
  // The same pair that went to FollowGameTime is written, so the player can make the identical
  // call in that frame.
  line["since"] = since;
  Write(std::move(line));
}

void ReplayRecorder::Write(nlohmann::ordered_json line) {
  if (!recording() || finished_) return;
  out_ << Dumped(line) << '\n';
}

// After frame 41 has run, a tap gets 42, and the player applies it just before it runs frame 42.
nlohmann::ordered_json ReplayRecorder::Between() const { return Json{{"f", engine::Time::frameCount() + 1}}; }

// For things that happen inside a running frame, such as an answer's delivery or finished work.
nlohmann::ordered_json ReplayRecorder::During() const { return Json{{"f", engine::Time::frameCount()}}; }

void ReplayRecorder::OnInput(const engine::InputEvent& event) {
  if (event.kind == engine::InputEvent::Kind::PointerMove) {
    // Only the newest position is kept: moves to 10, 20 and 30 followed by a release leave one
    // move to 30 and the release. Any other input writes the waiting move first, so that it still
    // comes after the move.
    pendingMove_ = event;
    return;
  }
  WritePendingMove();
  Json line = Between();
  line.update(InputToJson(event));
  Write(std::move(line));
}

void ReplayRecorder::WritePendingMove() {
  if (!pendingMove_) return;
  Json line = Between();
  line.update(InputToJson(*pendingMove_));
  pendingMove_.reset();
  Write(std::move(line));
}

void ReplayRecorder::OnCommand(const ScriptCommand& cmd, const std::filesystem::path& folder) {
  if (cmd.verb == "dump") {
    // A dump looks at the screen, which starts the controls of a scene that has just come in
    // before the next frame would.
    Json line = Between();
    line["look"] = true;
    Write(std::move(line));
    return;
  }
  if (!kRecordedVerbs.contains(cmd.verb)) return;
  WritePendingMove();
  Json line = Between();
  std::vector<std::string> words = cmd.args;
  // The value is the third word. It is replaced, not removed, so the replayed command has as many
  // words as the session's.
  if (cmd.verb == "set" && words.size() == 3 && IsSecretSetting(words[0])) words[2] = kHiddenSecret;
  if (cmd.verb == "config" && words.size() == 2) {
    // The document itself goes into the file; the replay may run anywhere.
    line["document"] = engine::Base64Encode(FileBytes(folder / words[1]));
    // The path makes way for the document; the player writes that to a file of its own and appends
    // the new path as the last word.
    words.pop_back();
  }
  // The player reads the verb from the first place of "do" and the arguments from the rest.
  words.insert(words.begin(), cmd.verb);
  line["do"] = words;
  Write(std::move(line));
}

void ReplayRecorder::OnWebAnswer(const engine::WebRequest& request, const engine::WebAnswer& answer) {
  std::string body = answer.body;
  // A download that succeeded has its content in the file it was saved to, so the bytes are read
  // from there.
  if (!request.downloadPath().empty() && answer.error.empty()) body = FileBytes(request.downloadPath());
  Json line = During();
  line["web"] = request.order();
  line["url"] = request.url();
  line["status"] = answer.statusCode;
  if (!answer.error.empty()) line["error"] = answer.error;
  // Base64 lets pictures and other binary content fit into a JSON string. An empty body is left
  // out, and the player reads a missing one as empty.
  if (!body.empty()) line["body"] = engine::Base64Encode(WithoutTokens(std::move(body)));
  Write(std::move(line));
}

// Makes room among the old sessions and returns a free name for the next one; the file itself is
// created by the constructor. Folder errors go into ec and are not reported.
std::filesystem::path ReplayRecorder::SessionFile(const std::filesystem::path& dataDir, int kept) {
  const std::filesystem::path folder = dataDir / "replays";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::vector<std::filesystem::path> old;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".replay") old.push_back(entry.path());
  }
  // The names hold the time they were made, so the order of names is the order of sessions.
  std::sort(old.begin(), old.end());
  // The count includes the session about to start. With kept at 5 and six old files, four may stay
  // and the two oldest go; with 1 or less, all old ones go.
  const std::size_t keepOld = kept > 1 ? static_cast<std::size_t>(kept - 1) : 0;
  // Adding on the left avoids an unsigned subtraction that would wrap when there are fewer old
  // files than may stay.
  for (std::size_t i = 0; i + keepOld < old.size(); ++i) std::filesystem::remove(old[i], ec);

  const std::time_t now = SystemClock::to_time_t(SystemClock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
  std::filesystem::path file = folder / ("session-" + std::string(stamp) + ".replay");
  // A second session within the same second gets "-2", the next "-3", so that no recording
  // overwrites another.
  for (int n = 2; std::filesystem::exists(file, ec); ++n) {
    file = folder / ("session-" + std::string(stamp) + "-" + std::to_string(n) + ".replay");
  }
  return file;
}

}  // namespace driver
