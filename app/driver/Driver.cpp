/*
 * Plays a script against the running app, one engine frame at a time. Before each step BeforeFrame
 * takes commands in order, and Execute finds each one's verb in a table, checks its word count and
 * calls the matching member. A verb that needs time to pass only sets waiting state (a frame
 * count, seconds or an awaited name), which TakeWaitingFrame then uses up frame by frame before
 * the next command runs. Errors of either kind, a bad command or an await that runs out, end in
 * Fail, which stores the message and moves the script to its end.
 */
#include "driver/Driver.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <type_traits>

#include "driver/GameClock.h"
#include "driver/StateDump.h"
#include "driver/Verb.h"
#include "platform/ads/LocalAdvertSdk.h"
#include "outcome/PopupsHandler.h"
#include "services/config/ServerDataHandler.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/native/LocalNativeLibrary.h"
#include "platform/settings/Settings.h"

namespace driver {
namespace {

// How long await holds the script when its line names no time, in game seconds.
constexpr double kAwaitSeconds = 120.0;
// `await network` ends once the network has been quiet for this many frames in a row, so that
// a request the game makes on the answer of the last one counts as still in flight.
constexpr int kQuietFrames = 5;
// What `await network` waits for, in place of a control's name.
constexpr const char* kNetwork = "network";

// Succeeds only when the number takes up the whole text: "12" passes for an int, while "12px" and
// "3.5" do not.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    // The browser build's standard library reads only whole numbers with from_chars.
    std::istringstream in(text);
    in >> value;
    // Reaching the end of the text shows that nothing was left over after the number.
    return in && in.eof();
  } else {
    // from_chars skips no leading spaces and takes no plus sign; for an unsigned type it refuses a
    // minus as well.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
  }
}

// Zero is a valid time, a negative one is not. The value may be overwritten even on failure, so a
// default placed in it holds only if this isn't called or succeeds.
bool ParseSeconds(const std::string& text, double& value) {
  std::istringstream in(text);
  in >> value;
  return in && in.eof() && value >= 0.0;
}

// The comma operator stores the setting and then returns true, so the result says whether the word
// was understood, not whether it was "on".
bool ParseOnOff(const std::string& text, bool& value) {
  if (text == "on") return value = true, true;
  if (text == "off") return value = false, true;
  return false;
}

// "2026-12-23T10:00:00", local time.
bool ParseClock(const std::string& text, std::chrono::system_clock::time_point& out) {
  std::tm tm{};
  std::istringstream in(text);
  in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%S");
  if (in.fail()) return false;
  // Lets mktime work out whether daylight saving applies on that date; the zero left by the
  // initialiser would mean standard time and move a summer clock by an hour.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return false;
  out = std::chrono::system_clock::from_time_t(t);
  return true;
}

// Null when the engine has no such system, so both callers check before use.
engine::LocalAdvertSdk* LocalAdverts() {
  return engine::Engine::Current().GetSystem<engine::LocalAdvertSdk>();
}

// video finish|close|none, interstitial close: what the player does with the advert on screen.
bool AnswerAdvert(const std::string& kind, const std::string& answer, std::string* why) {
  engine::LocalAdvertSdk* sdk = LocalAdverts();
  // Here and below, the comma operator writes the reason and then returns false in one statement.
  if (!sdk) return *why = "the app has no local advert networks", false;
  const auto showing = sdk->showing();
  const engine::AdvertKind wanted =
      kind == "video" ? engine::AdvertKind::RewardedVideo : engine::AdvertKind::Interstitial;
  // "video none" is a check rather than an action: it fails if an advert of either kind is
  // showing, an interstitial included.
  if (kind == "video" && answer == "none") {
    if (showing) return *why = "an advert from " + showing->network + " is on screen", false;
    return true;
  }
  // The kind must match too, so "interstitial close" can't dismiss a video. This comes before the
  // answer word is looked at, so with nothing showing a misspelt answer is reported as a missing
  // advert.
  if (!showing || showing->kind != wanted) return *why = "no " + kind + " is on screen", false;
  if (answer == "finish" && kind == "video") return sdk->FinishShowing();
  if (answer == "close") return sdk->CloseShowing();
  // "interstitial finish" also ends here, since only a video can be finished.
  return *why = kind == "video" ? "expected finish, close or none" : "expected close", false;
}

// fill NETWORK yes|no [DELAY]: whether a network fills its requests, and after how long.
bool SetAdvertFill(const std::vector<std::string>& a, std::string* why) {
  engine::LocalAdvertSdk* sdk = LocalAdverts();
  if (!sdk) return *why = "the app has no local advert networks", false;
  static const char* const kNetworks[] = {"admob", "velora", "ironsource", "facebook"};
  if (std::find(std::begin(kNetworks), std::end(kNetworks), a[0]) == std::end(kNetworks)) {
    return *why = "no network '" + a[0] + "' (admob, velora, ironsource, facebook)", false;
  }
  // Starts from the network's present setting, so leaving out the delay keeps the one already in
  // force.
  engine::LocalAdvertSdk::Fill fill = sdk->fill(a[0]);
  if (a[1] != "yes" && a[1] != "no") return *why = "expected yes or no", false;
  fill.fills = a[1] == "yes";
  if (a.size() == 3) {
    double delay;
    if (!ParseSeconds(a[2], delay)) return *why = "expected a delay in seconds", false;
    fill.delaySeconds = static_cast<float>(delay);
  }
  // Reached only after every word has been checked, so a bad delay leaves the network as it was.
  sdk->SetFill(a[0], fill);
  return true;
}

// Hands a configuration document to the holder as if downloaded: false when it is not one.
bool ApplyConfiguration(ServerDataHandler& holder, const std::string& which, const std::string& text) {
  // Anything but "common" is taken as base; TakeConfiguration lets only those two words through.
  return which == "common" ? holder.ReadCommonDocument(text) : holder.ReadBaseDocument(text);
}

}  // namespace

// Both are kept as references, so the host and the stream must outlive the driver.
Driver::Driver(AppHost& host, std::ostream& out) : host_(host), out_(out) {}

// Replaces the script and rewinds it, but leaves an earlier error, a wait in progress and the
// configuration documents as they are.
void Driver::Load(std::vector<ScriptCommand> commands, std::filesystem::path folder) {
  commands_ = std::move(commands);
  folder_ = std::move(folder);
  next_ = 0;
}

// config common|base FILE: the document the maker's server hands out from now on; a holder
// that exists already takes it at once.
bool Driver::TakeConfiguration(const std::string& which, const std::string& path, std::string* why) {
  if (which != "common" && which != "base") return *why = "expected common or base", false;
  std::ifstream file(path);
  if (!file) return *why = "cannot read '" + path + "'", false;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Parsed once just to judge it, before anything is changed, so a bad file leaves the documents
  // in use untouched.
  const bool valid = which == "common" ? ReadCommonData(text).has_value() : ReadBaseData(text).has_value();
  if (!valid) return *why = "'" + path + "' is not a " + which + " document", false;
  if (ServerDataHandler* holder = ServerDataHandler::Instance) ApplyConfiguration(*holder, which, text);
  // Null when requests go to the real network; then only the live holder and documents_ take the
  // text.
  if (LocalServices* services = host_.localServices()) {
    if (which == "common") {
      services->SetCommonDocument(text);
    } else {
      services->SetBaseDocument(text);
    }
  }
  // Moved last because the steps above still read text. A later document of the same kind replaces
  // this one.
  documents_[which] = std::move(text);
  return true;
}

// Start-up reads the packaged copies when offline, and a download may have been on its way
// when the script gave its documents: once start-up has its configuration, the script's
// documents are put back on top.
void Driver::ReapplyConfigurationAfterStartup() {
  ServerDataHandler* holder = ServerDataHandler::Instance;
  // Happens at most once, and waits until the holder reports its configuration ready. While there
  // are no documents the flag stays clear, so a first one given after start-up is applied at once
  // and again on the next frame.
  if (reapplied_ || documents_.empty() || !holder || !holder->isInitilized) return;
  reapplied_ = true;
  for (const auto& [which, text] : documents_) ApplyConfiguration(*holder, which, text);
}

// A command that fails ends the loop before another step, whereas the last command, or a quit, is
// still followed by one step of the engine.
void Driver::PlayHeadless(float step) {
  while (!done() && !failed() && !host_.engine().quitRequested()) {
    BeforeFrame(step);
    if (failed()) break;
    host_.PaceHeadlessFrame(step);
    host_.engine().Step(step);
  }
}

// The order matters: documents are put back first, then a held pointer is released, then a wait
// takes the frame, and only if none does do new commands run.
void Driver::BeforeFrame(float dt) {
  if (failed()) return;
  ReapplyConfigurationAfterStartup();
  // A tap in frame N feeds the press and waits one frame, so the engine runs N with the pointer
  // down. The release comes at the start of N+1, and the next command may run in that same frame.
  if (releasePointer_) {
    const engine::Vector3 p = engine::Input::mousePosition();
    engine::Input::FeedPointerUp(p.x, p.y);
    releasePointer_ = false;
  }
  // The bot plays the frames that the script lets pass.
  if (TakeWaitingFrame(dt)) {
    bot_.BeforeFrame();
    return;
  }
  while (next_ < commands_.size()) {
    // The position moves on before the command runs, so that Fail can set it to the end without it
    // being advanced again.
    if (!Execute(commands_[next_++])) return;
    // Drops the rest of the script, so no command runs against an app that is closing.
    if (host_.engine().quitRequested()) {
      next_ = commands_.size();
      return;
    }
    // A command that waits takes the frame about to run as its first.
    if (TakeWaitingFrame(dt)) {
      bot_.BeforeFrame();
      return;
    }
  }
}

// Returns true when a wait claims this frame. With a step of 0.25, "wait 1" claims four frames (1,
// 0.75, 0.5 and 0.25 left) and the fifth call lets the script go on.
bool Driver::TakeWaitingFrame(float dt) {
  if (awaiting_) return StillAwaiting(dt);
  if (framesToWait_ > 0) {
    --framesToWait_;
    return true;
  }
  // The small margin keeps a rounding remainder from costing an extra frame; done() uses the same
  // one.
  if (secondsToWait_ > 1e-9) {
    secondsToWait_ -= dt;
    return true;
  }
  // Clears what is left, which is below zero when the last frame was longer than the time
  // remaining.
  secondsToWait_ = 0.0;
  return false;
}

bool Driver::AwaitedHasArrived() {
  if (awaiting_->args[0] != kNetwork) return PressableNow(awaiting_->args[0]);
  // One unsettled frame starts the count again. The first look is in the frame that ran the await,
  // so on a quiet network four frames pass and the fifth look ends the wait.
  quietFrames_ = host_.NetworkSettled() ? quietFrames_ + 1 : 0;
  return quietFrames_ >= kQuietFrames;
}

bool Driver::StillAwaiting(float dt) {
  // Arrival is tested before the time limit, so "await X 0" still gets one look and a control that
  // appears at the last moment counts.
  if (AwaitedHasArrived()) {
    awaiting_.reset();
    return false;
  }
  if (awaitSecondsLeft_ <= 1e-9) {
    // A copy, because the reset destroys the stored command while the message and Fail still need
    // it.
    const ScriptCommand cmd = *awaiting_;
    awaiting_.reset();
    const std::string limit = cmd.args.size() > 1 ? cmd.args[1] : std::to_string(static_cast<int>(kAwaitSeconds));
    const std::string what = cmd.args[0] == kNetwork ? "the network did not settle" : "'" + cmd.args[0] + "' did not appear";
    Fail(cmd, what + " within " + limit + " seconds");
    // False means no wait holds the frame, yet nothing more runs, as Fail has moved the script to
    // its end.
    return false;
  }
  awaitSecondsLeft_ -= dt;
  return true;
}

bool Driver::Fail(const ScriptCommand& cmd, const std::string& message) {
  error_ = "line " + std::to_string(cmd.line) + ": " + cmd.verb + ": " + message;
  next_ = commands_.size();
  framesToWait_ = 0;
  secondsToWait_ = 0.0;
  awaiting_.reset();
  return false;
}

void Driver::PressPointer(engine::Vector2 at) {
  engine::Input::FeedPointerDown(at.x, at.y);
  releasePointer_ = true;
  // Lets the engine run a frame with the pointer down before another command can act.
  framesToWait_ = 1;
}

// The clock reads base at this moment and moves on with unscaled game time.
void Driver::SetClock(std::chrono::system_clock::time_point base) {
  FollowGameTime(base, engine::Time::unscaledTimeAsDouble());
}

bool Driver::Execute(const ScriptCommand& cmd) {
  const Verb* verb = FindVerb(cmd.verb);
  if (!verb) return Fail(cmd, "unknown command");
  // A replay's recorded commands come here without the parser's check.
  if (const std::string problem = WordCountProblem(*verb, static_cast<int>(cmd.args.size())); !problem.empty()) {
    return Fail(cmd, problem);
  }
  // The verb has already reported its own failure through Fail.
  if (!(this->*verb->run)(cmd)) return false;
  // Called once the verb returns, so for a waiting command this is before its frames have passed;
  // an await seen here may still time out.
  if (observer_) observer_(cmd, folder_);
  return true;
}

// clock 2026-12-23T10:00:00: the game's clock, local time.
bool Driver::VerbClock(const ScriptCommand& cmd) {
  std::chrono::system_clock::time_point base;
  if (!ParseClock(cmd.args[0], base)) return Fail(cmd, "expected a time like 2026-12-23T10:00:00");
  SetClock(base);
  return true;
}

bool Driver::VerbOnline(const ScriptCommand& cmd) {
  bool on;
  if (!ParseOnOff(cmd.args[0], on)) return Fail(cmd, "expected on or off");
  // LocalServices reads this same flag and answers every request as unreachable while it is off.
  engine::Device::SetInternetReachable(on);
  return true;
}

bool Driver::VerbLanguage(const ScriptCommand& cmd) {
  engine::Device::SetSystemLanguage(cmd.args[0]);
  return true;
}

bool Driver::VerbScreen(const ScriptCommand& cmd) {
  int w, h;
  if (!ParseNumber(cmd.args[0], w) || !ParseNumber(cmd.args[1], h) || w <= 0 || h <= 0) {
    return Fail(cmd, "expected a width and a height in pixels");
  }
  engine::Screen::SetSize(w, h);
  return true;
}

// set KEY int|str VALUE: a stored setting.
bool Driver::VerbSet(const ScriptCommand& cmd) {
  const auto& a = cmd.args;
  if (a[1] == "int") {
    int v;
    // Parsed before storing, so a bad value leaves the setting as it was.
    if (!ParseNumber(a[2], v)) return Fail(cmd, "'" + a[2] + "' is not a whole number");
    engine::Settings::SetInt(a[0], v);
  } else if (a[1] == "str") {
    engine::Settings::SetString(a[0], a[2]);
  } else {
    return Fail(cmd, "expected int or str");
  }
  return true;
}

bool Driver::VerbDelete(const ScriptCommand& cmd) {
  engine::Settings::DeleteKey(cmd.args[0]);
  return true;
}

bool Driver::VerbSeed(const ScriptCommand& cmd) {
  std::uint64_t seed;
  if (!ParseNumber(cmd.args[0], seed)) return Fail(cmd, "expected a whole number");
  // Restarts the random source only; AppHost::seed() still reports the seed the app was started
  // with.
  engine::Random::InitState(seed);
  return true;
}

bool Driver::VerbLaunch(const ScriptCommand&) {
  host_.Launch();
  // The scene is loaded at the end of a frame, so one must pass before the next command can find
  // it.
  framesToWait_ = 1;
  return true;
}

bool Driver::VerbScene(const ScriptCommand& cmd) {
  if (!host_.engine().LoadScene(cmd.args[0])) return Fail(cmd, "no scene named '" + cmd.args[0] + "'");
  framesToWait_ = 1;
  return true;
}

bool Driver::VerbWait(const ScriptCommand& cmd) {
  double s;
  if (!ParseSeconds(cmd.args[0], s)) return Fail(cmd, "expected seconds");
  // "wait 0" costs no frame, as the next command follows at once.
  secondsToWait_ = s;
  return true;
}

// await CONTROL|network [SECONDS]
bool Driver::VerbAwait(const ScriptCommand& cmd) {
  double s = kAwaitSeconds;
  if (cmd.args.size() > 1 && !ParseSeconds(cmd.args[1], s)) return Fail(cmd, "expected seconds");
  awaiting_ = cmd;
  awaitSecondsLeft_ = s;
  // Quiet frames counted for an earlier await must not count towards this one.
  quietFrames_ = 0;
  return true;
}

bool Driver::VerbFrames(const ScriptCommand& cmd) {
  int n;
  if (!ParseNumber(cmd.args[0], n) || n < 0) return Fail(cmd, "expected a frame count");
  framesToWait_ = n;
  return true;
}

bool Driver::VerbTap(const ScriptCommand& cmd) {
  float x, y;
  if (!ParseNumber(cmd.args[0], x) || !ParseNumber(cmd.args[1], y)) return Fail(cmd, "expected pixel coordinates");
  PressPointer({x, y});
  return true;
}

bool Driver::VerbKey(const ScriptCommand& cmd) {
  if (cmd.args[0] == "space") {
    engine::Input::FeedKeyDown(engine::KeyCode::Space);
  } else if (cmd.args[0] == "back") {
    engine::Input::FeedKeyDown(engine::KeyCode::Escape);
  } else {
    return Fail(cmd, "expected space or back");
  }
  framesToWait_ = 1;
  return true;
}

// A player's press: at the centre of what shows of the control, through the same events as a
// tap, so that nothing hidden, covered or out of view can be pressed.
bool Driver::VerbPress(const ScriptCommand& cmd) {
  engine::Vector2 at;
  std::string why;
  if (!FindPressPoint(cmd.args[0], &at, &why)) return Fail(cmd, why);
  PressPointer(at);
  return true;
}

bool Driver::VerbBot(const ScriptCommand& cmd) {
  bool on;
  if (!ParseOnOff(cmd.args[0], on)) return Fail(cmd, "expected on or off");
  // The bot acts only in frames taken by a wait, so the script must let some pass for it to play.
  bot_.SetEnabled(on);
  return true;
}

bool Driver::VerbAdvertAnswer(const ScriptCommand& cmd) {
  std::string why;
  // Serves both "video" and "interstitial"; the verb itself names the kind of advert.
  if (!AnswerAdvert(cmd.verb, cmd.args[0], &why)) return Fail(cmd, why);
  return true;
}

bool Driver::VerbFill(const ScriptCommand& cmd) {
  std::string why;
  if (!SetAdvertFill(cmd.args, &why)) return Fail(cmd, why);
  return true;
}

bool Driver::VerbConfig(const ScriptCommand& cmd) {
  std::string why;
  // An absolute path in the script replaces the folder instead of being joined to it.
  if (!TakeConfiguration(cmd.args[0], (folder_ / cmd.args[1]).string(), &why)) return Fail(cmd, why);
  return true;
}

bool Driver::VerbPause(const ScriptCommand& cmd) {
  bool on;
  if (!ParseOnOff(cmd.args[0], on)) return Fail(cmd, "expected on or off");
  host_.engine().SetApplicationPaused(on);
  return true;
}

bool Driver::VerbQuit(const ScriptCommand&) {
  host_.engine().Quit();
  return true;
}

// Nothing in the game opens the level-fail page (a crash reloads the run instead), so pictures
// and page checks open it here, as the page manager would.
bool Driver::VerbLevelFail(const ScriptCommand& cmd) {
  if (!PopupsHandler::Instance) return Fail(cmd, "no run scene pages (load GamePlayScene first)");
  PopupsHandler::Instance->ShowLevelFailPopup();
  return true;
}

bool Driver::VerbType(const ScriptCommand& cmd) {
  engine::native::LocalNativeLibrary* library = engine::native::LocalNativeLibrary::Current();
  // A dialog without a text field is refused as well, since it has nowhere to put the text.
  if (!library || !library->openDialog() || !library->openDialog()->textField) {
    return Fail(cmd, "no text-entry dialog is open");
  }
  library->FeedText(cmd.args[0]);
  return true;
}

bool Driver::VerbScreenshot(const ScriptCommand& cmd) {
  const std::string file = (folder_ / cmd.args[0]).string();
  if (pictureTaker_) {
    pictureTaker_(file);
    // The picture is of the next frame drawn, so that frame must pass before later commands change
    // the scene. Without a picture taker no frame is used.
    framesToWait_ = 1;
  } else {
    engine::Debug::Log("No window: the screenshot " + file + " is skipped");
  }
  return true;
}

bool Driver::VerbDump(const ScriptCommand& cmd) {
  out_ << DumpState(host_, cmd.args.empty() ? "" : cmd.args[0]).dump() << "\n";
  // Flushed so that a program reading the output gets the state while the script is still running.
  out_.flush();
  return true;
}

// A friend of Driver, because the table points at its private members. Verbs index their words
// without checking, so minWords must cover each word a verb reads unconditionally.
const Verb* FindVerb(std::string_view name) {
  // Static, so the pointer handed back stays valid after the call.
  static constexpr Verb kVerbs[] = {
      {.name = "clock", .minWords = 1, .maxWords = 1, .run = &Driver::VerbClock},
      {.name = "online", .minWords = 1, .maxWords = 1, .run = &Driver::VerbOnline},
      {.name = "language", .minWords = 1, .maxWords = 1, .run = &Driver::VerbLanguage},
      {.name = "screen", .minWords = 2, .maxWords = 2, .run = &Driver::VerbScreen},
      {.name = "set", .minWords = 3, .maxWords = 3, .run = &Driver::VerbSet, .restOfLineFrom = 2},
      {.name = "delete", .minWords = 1, .maxWords = 1, .run = &Driver::VerbDelete},
      {.name = "launch", .minWords = 0, .maxWords = 0, .run = &Driver::VerbLaunch},
      {.name = "scene", .minWords = 1, .maxWords = 1, .run = &Driver::VerbScene},
      {.name = "wait", .minWords = 1, .maxWords = 1, .run = &Driver::VerbWait},
      {.name = "frames", .minWords = 1, .maxWords = 1, .run = &Driver::VerbFrames},
      {.name = "tap", .minWords = 2, .maxWords = 2, .run = &Driver::VerbTap},
      {.name = "key", .minWords = 1, .maxWords = 1, .run = &Driver::VerbKey},
      {.name = "press", .minWords = 1, .maxWords = 1, .run = &Driver::VerbPress},
      {.name = "pause", .minWords = 1, .maxWords = 1, .run = &Driver::VerbPause},
      {.name = "quit", .minWords = 0, .maxWords = 0, .run = &Driver::VerbQuit},
      {.name = "dump", .minWords = 0, .maxWords = 1, .run = &Driver::VerbDump},
      {.name = "seed", .minWords = 1, .maxWords = 1, .run = &Driver::VerbSeed},
      {.name = "bot", .minWords = 1, .maxWords = 1, .run = &Driver::VerbBot},
      {.name = "video", .minWords = 1, .maxWords = 1, .run = &Driver::VerbAdvertAnswer},
      {.name = "interstitial", .minWords = 1, .maxWords = 1, .run = &Driver::VerbAdvertAnswer},
      {.name = "fill", .minWords = 2, .maxWords = 3, .run = &Driver::VerbFill},
      {.name = "config", .minWords = 2, .maxWords = 2, .run = &Driver::VerbConfig},
      {.name = "await", .minWords = 1, .maxWords = 2, .run = &Driver::VerbAwait},
      {.name = "screenshot", .minWords = 1, .maxWords = 1, .run = &Driver::VerbScreenshot},
      {.name = "levelfail", .minWords = 0, .maxWords = 0, .run = &Driver::VerbLevelFail},
      {.name = "type", .minWords = 1, .maxWords = 1, .run = &Driver::VerbType, .restOfLineFrom = 0},
  };
  for (const Verb& verb : kVerbs) {
    if (verb.name == name) return &verb;
  }
  return nullptr;
}

// An empty result means the count fits, both limits included. "fill" with one word gives "takes 2
// to 3 word(s), got 1".
std::string WordCountProblem(const Verb& verb, int wordCount) {
  if (wordCount >= verb.minWords && wordCount <= verb.maxWords) return {};
  return "takes " + std::to_string(verb.minWords) +
         (verb.maxWords != verb.minWords ? " to " + std::to_string(verb.maxWords) : "") + " word(s), got " +
         std::to_string(wordCount);
}

}  // namespace driver
