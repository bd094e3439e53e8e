/*
 * Turns a recorded session back into a running app. Read sorts the lines of the file into tables
 * by frame, request order or work order, and the app then draws on them: BeforeFrame applies what
 * came ahead of a frame, while the hooks set by Attach serve web answers, background work,
 * identifiers and the clock as the app asks for them. Requests and work are matched by their order
 * number and identifiers by their turn, so the replay holds only while the app asks in the same
 * sequence as the session did.
 */
#include "driver/ReplayPlayer.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <utility>

#include "driver/GameClock.h"
#include "driver/ReplayInput.h"
#include "driver/StateDump.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/device/EntropyHex.h"
#include "platform/serialization/AtomicFile.h"
#include "platform/serialization/Base64.h"

namespace driver {
namespace {

using Json = nlohmann::json;

// The system clock's tick differs between standard libraries, so the cast is needed; where the
// tick is coarser than a nanosecond, the remainder is cut off.
std::chrono::system_clock::time_point FromNanoseconds(std::int64_t ns) {
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(ns)));
}

// The path of an address, without its scheme, server and query: a replay may run where the
// maker's server has another address, and what the game asks in a query may hold its clock.
std::string PathOf(const std::string& url) {
  std::string rest = url;
  if (const auto scheme = rest.find("://"); scheme != std::string::npos) {
    const auto path = rest.find('/', scheme + 3);
    rest = path == std::string::npos ? "/" : rest.substr(path);
  }
  return rest.substr(0, rest.find('?'));
}

// A replayed answer that never came in the session is never delivered.
constexpr long kNever = std::numeric_limits<long>::max();

}  // namespace

/// Sets the clock in the frame the session set it, at the same point of the frame.
class ReplayPlayer::ClockSettings : public engine::EngineSystem {
 public:
  // Keeps a reference to the player's own table, so the player has to outlive the engine's use of
  // this system.
  explicit ClockSettings(const std::map<long, std::vector<std::pair<std::int64_t, double>>>& settings)
      : settings_(settings) {}
  void PreUpdate() override {
    const auto at = settings_.find(engine::Time::frameCount());
    if (at == settings_.end()) return;
    // Several settings in one frame are made in file order, and the last one stands.
    for (const auto& [base, since] : at->second) FollowGameTime(FromNanoseconds(base), since);
  }

 private:
  const std::map<long, std::vector<std::pair<std::int64_t, double>>>& settings_;
};

std::unique_ptr<ReplayPlayer> ReplayPlayer::Open(const std::filesystem::path& file, std::string* why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return *why = "cannot read '" + file.string() + "'", nullptr;
  std::unique_ptr<ReplayPlayer> player(new ReplayPlayer());
  if (!player->Read(in, why)) {
    *why = "'" + file.string() + "' cannot be replayed: " + *why;
    return nullptr;
  }
  return player;
}

bool ReplayPlayer::Read(std::istream& in, std::string* why) {
  std::string text;
  if (!std::getline(in, text)) return *why = "it is empty", false;
  // Parsing without exceptions turns a broken first line into a discarded value, which is left to
  // FromJson to judge.
  const Json first = Json::parse(text, nullptr, false);
  std::optional<ReplayStart> start = ReplayStart::FromJson(first, why);
  if (!start) return false;
  start_ = std::move(*start);
  std::uint64_t place = 0;
  // Counting starts at 2 because the start line was the first. Blank lines are counted too, so the
  // number in a message matches the file, but they take no place.
  for (int number = 2; std::getline(in, text); ++number) {
    if (text.empty()) continue;
    const Json line = Json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object() || !line.contains("f") || !line["f"].is_number_integer()) {
      // A session cut short may leave half a line at the end; anything else is damage.
      if (in.peek() == std::char_traits<char>::eof()) break;
      return *why = "line " + std::to_string(number) + " is damaged", false;
    }
    // The place is the line's rank among the events, and web answers keep it so that several due
    // in one frame can be told apart by order.
    Take(line, place++);
  }
  return true;
}

// Files one event under the first field it recognises. Anything unrecognised is an input, command
// or look and goes to between_, to be read only when its frame comes, so a new kind of line needs
// its own branch ahead of that.
void ReplayPlayer::Take(const nlohmann::json& line, std::uint64_t place) {
  const long frame = line["f"].get<long>();
  lastEventFrame_ = std::max(lastEventFrame_, frame);
  if (line.contains("end")) {
    end_ = line["end"];
    endFrame_ = frame;
    quit_ = line.value("quit", false);
  } else if (line.contains("dt")) {
    // Only changes are in the file: with entries at frames 1 and 40, frames 2 to 39 run with the
    // time of frame 1.
    frameTimes_[frame] = line["dt"].get<float>();
  } else if (line.contains("clock")) {
    clocks_[frame].emplace_back(line["clock"].get<std::int64_t>(), line.value("since", 0.0));
  } else if (line.contains("web")) {
    Answer& answer = answers_[line["web"].get<std::uint64_t>()];
    answer.frame = frame;
    answer.place = place;
    answer.url = line.value("url", "");
    answer.answer.statusCode = line.value("status", 0L);
    answer.answer.error = line.value("error", "");
    answer.answer.body = engine::Base64Decode(line.value("body", ""));
  } else if (line.contains("work")) {
    workDone_[line["work"].get<std::uint64_t>()] = frame;
  } else if (line.contains("id")) {
    identifiers_.push_back(line["id"].get<std::string>());
  } else {
    between_[frame].push_back(line);
  }
}

std::optional<AppOptions> ReplayPlayer::Prepare(const std::filesystem::path& dataDir, std::string* why) {
  // The folder is filled first, so a failure here leaves the device settings as they were.
  if (!start_.WriteDataFolder(dataDir, why)) return std::nullopt;
  folder_ = dataDir;
  engine::Device::SetInternetReachable(start_.online);
  engine::Device::SetSystemLanguage(start_.language);
  engine::Screen::SetSize(start_.screenWidth, start_.screenHeight);
  // The driver's own answers stand in for the network, which the recorded ones then replace.
  return AppOptions{.dataDir = dataDir.string(), .seed = start_.seed, .network = Network::Driver};
}

// Has to run before BeforeFrame, PlayHeadless or Finish, since host_ and driver_ are null until
// then. The hooks capture this object, so it must stay alive while the engine can still call them.
void ReplayPlayer::Attach(AppHost& host) {
  host_ = &host;
  engine::Engine& engine = host.engine();
  FollowGameTime(FromNanoseconds(start_.clockNanoseconds), engine::Time::unscaledTimeAsDouble());
  if (auto* web = engine.GetSystem<engine::Web>()) {
    web->SetResponder([this](const engine::WebRequest& request) { return AnswerFor(request); });
  }
  if (auto* work = engine.GetSystem<engine::BackgroundWork>()) {
    work->SetSchedule([this](std::uint64_t order) -> std::optional<long> {
      const auto at = workDone_.find(order);
      return at == workDone_.end() ? std::nullopt : std::optional<long>(at->second);
    });
  }
  engine::SetEntropySource(
      [this](std::size_t bytes, engine::EntropyUse use) { return NextIdentifier(bytes, use); });
  engine.AddSystem<ClockSettings>(clocks_);
  driver_ = std::make_unique<Driver>(host, driverOutput_);
}

std::optional<engine::WebAnswer> ReplayPlayer::AnswerFor(const engine::WebRequest& request) {
  const auto at = answers_.find(request.order());
  // The recorder writes an answer when it is delivered, so an order without one was still open
  // when recording stopped, or the replay has asked for more than the session did.
  if (at == answers_.end()) return engine::WebAnswer{.deliverOnFrame = kNever};
  const Answer& recorded = at->second;
  // A different path is reported, yet the recorded answer is still handed over, so the replay goes
  // on and the log shows where it first parted from the session.
  if (PathOf(recorded.url) != PathOf(request.url())) {
    engine::Debug::LogError("Replay: request " + std::to_string(request.order()) + " goes to " + request.url() +
                            ", where the session's went to " + recorded.url + "; the replay has left the session");
  }
  engine::WebAnswer answer = recorded.answer;
  answer.deliverOnFrame = recorded.frame;
  answer.place = recorded.place;
  return answer;
}

std::string ReplayPlayer::NextIdentifier(std::size_t bytes, engine::EntropyUse use) {
  if (use == engine::EntropyUse::Identifier && !identifiers_.empty()) {
    std::string next = std::move(identifiers_.front());
    identifiers_.pop_front();
    return next;
  }
  // Secrets were never recorded: a stand-in of the right length, different for each draw.
  std::string standIn = std::to_string(++secretsDrawn_);
  // Each byte is two digits of text, so the third draw, asking for 4 bytes, gives 00000003. The
  // inner minimum keeps the unsigned subtraction from wrapping when the counter has more digits
  // than that.
  return std::string(bytes * 2 - std::min(bytes * 2, standIn.size()), '0') + standIn;
}

// A session cut short has no end line, so its last recorded event marks where to stop.
long ReplayPlayer::lastFrame() const { return end_ ? endFrame_ : lastEventFrame_; }

// Carries out one between_ line: an input goes through FeedInput, a look starts the pending
// controls, and a command goes to the driver with the first word as its verb.
void ReplayPlayer::Apply(const nlohmann::json& line) {
  engine::Engine& engine = host_->engine();
  if (const std::optional<engine::InputEvent> input = InputFromJson(line)) {
    FeedInput(*input, engine);
  } else if (line.contains("look")) {
    engine.RunPendingStarts();
  } else if (line.contains("do") && line["do"].is_array() && !line["do"].empty()) {
    ScriptCommand cmd{.verb = line["do"][0].get<std::string>()};
    for (std::size_t i = 1; i < line["do"].size(); ++i) cmd.args.push_back(line["do"][i].get<std::string>());
    std::filesystem::path document;
    if (cmd.verb == "config" && line.contains("document")) {
      // The process id and the counter keep the names apart between replays running side by side
      // and between config commands of one replay.
      document = std::filesystem::temp_directory_path() /
                 ("tambrel-replay-" + std::to_string(::getpid()) + "-" + std::to_string(++configFiles_) + ".json");
      engine::AtomicFile::Write(document, std::string_view(engine::Base64Decode(line["document"].get<std::string>())));
      cmd.args.push_back(document.string());
    }
    if (!driver_->Run(cmd)) engine::Debug::LogError("Replay: " + driver_->error());
    if (!document.empty()) {
      // The file is gone once the command has run, so the command has to read it within Run. The
      // error code keeps a failed removal from throwing.
      std::error_code ec;
      std::filesystem::remove(document, ec);
    }
  }
}

bool ReplayPlayer::BeforeFrame(float* dt) {
  // The frame about to run is one ahead of the counter, which is how the recorder numbers things
  // that happen between frames.
  const long next = engine::Time::frameCount() + 1;
  // The driver's own work between frames (a script's documents put back after start-up).
  driver_->BeforeFrame(frameTime_);
  // These lines are applied before the check for the end: with a last frame of 100, a quit command
  // recorded for 101 still reaches the app. They stay in the table, so a caller must stop at the
  // first false or they would be applied again.
  if (const auto at = between_.find(next); at != between_.end()) {
    for (const Json& line : at->second) Apply(line);
  }
  // The session may have run a frame after its quit (the window's last); the replay runs as
  // many as it did.
  if (next > lastFrame()) return false;
  if (const auto at = frameTimes_.find(next); at != frameTimes_.end()) frameTime_ = at->second;
  *dt = frameTime_;
  return true;
}

void ReplayPlayer::PlayHeadless() {
  float dt = frameTime_;
  while (BeforeFrame(&dt)) host_->engine().Step(dt);
}

nlohmann::ordered_json ReplayPlayer::Finish() {
  engine::Engine& engine = host_->engine();
  // A window closed by the player quit the app between frames.
  if (quit_ && !engine.quitRequested()) engine.Quit();
  return DumpState(*host_, "");
}

}  // namespace driver
