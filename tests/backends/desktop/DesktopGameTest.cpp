// The real game in a real window: runs under run_under_xvfb.sh (a virtual X server with
// software GL). The screenshot test starts the game program itself; the others build the same
// app in this process so that they can look at the run while they press and type.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Picture.h"
#include "backends/desktop/DesktopApp.h"
#include "backends/desktop/DesktopNativeHooks.h"
#include "backends/openal/OpenAlAudioDevice.h"
#include "content/run/ModelKit.h"
#include "driver/AppHost.h"
#include "driver/Driver.h"
#include "driver/Script.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/native/LocalNativeLibrary.h"
#include "platform/settings/Settings.h"
#include "platform/ui/RectTransform.h"
#include "run/GamePlayManager.h"
#include "support/TestSupport.h"

namespace {

using desktop_test::Near;
using desktop_test::Picture;
using desktop_test::ReadPng;
using desktop_test::SameHue;
using engine::Color;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// Straight into a run: the age page and the tutorial are done, the run scene loads at once.
constexpr const char* kRunScript =
    "set DOB_popup int 1\n"
    "set HelpCompleted str true\n"
    "launch\n"
    "scene GamePlayScene\n";

// The train a fresh install drives, and the colour of its body.
constexpr Color kFirstTrainBody = Color::FromRgb(0xc62828);
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kCounterGold = Color::FromRgb(0xffc83d);

std::vector<driver::ScriptCommand> Parse(const std::string& text) {
  std::istringstream in(text);
  std::vector<driver::ScriptCommand> commands;
  std::string error;
  EXPECT_TRUE(driver::ParseScript(in, commands, &error)) << error;
  return commands;
}

TEST(GameScreenshot, RunAfterTheCountDownShowsRailsTrainAndCounters) {
  testing_support::TempDir dir;
  const std::string script = dir / "run.txt";
  std::ofstream(script) << kRunScript << "bot on\nwait 20\n";
  const std::string shot = dir / "run.png";
  // No sound card is needed to look at a picture.
  const std::string command = std::string("ALSOFT_DRIVERS=null ") + TAMBREL_GAME + " --data " + (dir / "data") +
                              " --script " + script + " --screenshot " + shot + " --after 5 --fixed-step --msaa 0";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const Picture p = ReadPng(shot);
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  EXPECT_GT(p.DistinctColours(), 2000u) << "the frame is close to empty";

  // The camera rides behind and above the train: both lanes' rails run up the lower middle of
  // the frame, the train stands in the middle, low, and nowhere near the sides.
  const auto rail = [](Color c) { return SameHue(c, content::run::palette::Rail, 0.04f); };
  const auto body = [](Color c) { return SameHue(c, kFirstTrainBody, 0.08f); };
  EXPECT_GT(p.Count(0.3f, 0.0f, 0.7f, 0.4f, rail), 1500) << "no rails in the lower middle";
  EXPECT_GT(p.Count(0.42f, 0.0f, 0.58f, 0.5f, body), 2500) << "no train in the lower centre";
  EXPECT_LT(p.Count(0.0f, 0.0f, 0.25f, 1.0f, body) + p.Count(0.75f, 0.0f, 1.0f, 1.0f, body), 300)
      << "train colour at the sides of the frame";

  // The gold counter (top left) and the passenger counter (top middle) hold their texts.
  const auto white = [](Color c) { return Near(c, kWhite, 0.12f); };
  const auto gold = [](Color c) { return Near(c, kCounterGold, 0.12f); };
  EXPECT_GT(p.Count(0.06f, 0.87f, 0.19f, 0.98f, white), 150) << "the gold counter has no number";
  EXPECT_GT(p.Count(0.41f, 0.84f, 0.59f, 0.9f, white), 150) << "the passenger counter has no count";
  EXPECT_GT(p.Count(0.41f, 0.9f, 0.59f, 0.98f, gold), 150) << "the passenger counter has no title";
}

// The last line a program printed, as JSON.
nlohmann::json LastLineOf(const std::string& file) {
  std::ifstream in(file);
  std::string line, last;
  while (std::getline(in, line)) {
    if (!line.empty()) last = line;
  }
  return nlohmann::json::parse(last, nullptr, false);
}

TEST(GameReplay, AWindowSessionAtTheDisplaysPaceReplaysHeadlessToTheSameState) {
  testing_support::TempDir dir;
  const std::string script = dir / "session.txt";
  // Level 5 starts from the run scene's menu once start-up is through.
  std::ofstream(script) << "set DOB_popup int 1\nset HelpCompleted str true\nset TutorialCompleted str true\n"
                           "set Levels int 5\nlaunch\nwait 2\nscene GamePlayScene\nawait MenuStartClick\n"
                           "press MenuStartClick\nwait 4\ntap 640 300\nwait 2\nquit\n";
  const std::string replay = dir / "session.replay";
  // Without --fixed-step every frame takes the time the machine gave it.
  const std::string record = std::string("ALSOFT_DRIVERS=null ") + TAMBREL_GAME + " --data " + (dir / "data") +
                             " --script " + script + " --record " + replay + " --msaa 0 >" + (dir / "recorded.txt");
  ASSERT_EQ(std::system(record.c_str()), 0) << record;
  const std::string play = std::string(TAMBREL_SIM) + " --quiet --replay " + replay + " >" + (dir / "replayed.txt");
  ASSERT_EQ(std::system(play.c_str()), 0) << play;

  const nlohmann::json recorded = LastLineOf(dir / "recorded.txt");
  ASSERT_TRUE(recorded.is_object());
  EXPECT_GT(recorded["run"]["distanceCount"].get<int>(), 0) << "the run did not go";
  EXPECT_EQ(LastLineOf(dir / "replayed.txt"), recorded);
}

// The whole app in this process, as the game program builds it, stepped at a fixed 1/60 s.
class GameWindow : public ::testing::Test {
 protected:
  GameWindow() : GameWindow({.msaa = 0, .fixedStep = true}) {}
  explicit GameWindow(desktop::DesktopOptions options) : app_(std::move(options)) {}

  void SetUp() override {
    ASSERT_TRUE(app_.Open(host_.engine()));
    hooks_.Install();
    app_.SetEventFilter([this](const SDL_Event& e) { return hooks_.Handle(e); });
  }

  void Frame() {
    driver_.BeforeFrame(kFrame);
    ASSERT_FALSE(driver_.failed()) << driver_.error();
    hooks_.Sync();
    ASSERT_TRUE(app_.RunFrame(kFrame));
  }
  void Play(const std::string& script) {
    driver_.Load(Parse(script));
    while (!driver_.done() && !HasFailure()) Frame();
  }
  void Push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  void Click(Vector3 at) {
    int w = 0, h = 0;
    SDL_GetWindowSize(app_.window(), &w, &h);
    SDL_Event e{};
    e.button.windowID = SDL_GetWindowID(app_.window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = h - static_cast<int>(at.y);
    e.button.clicks = 1;
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.state = SDL_PRESSED;
    Push(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    Push(e);
  }
  static Vector3 CentreOf(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return {};
    const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
  }

  testing_support::TempDir dir_;
  driver::AppHost host_{driver::AppOptions{.dataDir = dir_ / "data", .seed = 7}};
  desktop::DesktopApp app_;
  desktop::DesktopNativeHooks hooks_;
  std::ostringstream out_;
  driver::Driver driver_{host_, out_};
};

TEST_F(GameWindow, PressOnARunButtonIsNoLaneSwitchTap) {
  Play(kRunScript);
  GamePlayManager* run = GamePlayManager::Instance;
  ASSERT_NE(run, nullptr);
  // Wait, with no player, until the run offers a lane switch.
  for (int i = 0; i < 60 * 30 && !(run->state().startGame && run->state().spawnCurvedPath) && !HasFailure(); ++i) Frame();
  ASSERT_TRUE(run->state().spawnCurvedPath) << "no lane switch offered in 30 s";
  const bool onLeft = run->state().currentRunningOnLeftTrack;

  // The horn button lies inside the band of the screen where a press is a tap; only the button
  // taking the press keeps the offer from being used.
  Click(CentreOf("Horn_Click"));
  Frame();
  Frame();
  EXPECT_TRUE(run->state().spawnCurvedPath) << "the horn's press was also taken as a tap";
  EXPECT_EQ(run->state().currentRunningOnLeftTrack, onLeft);

  // The same press over the track is a tap: the lanes switch.
  Click({640.0f, 300.0f});
  for (int i = 0; i < 60 * 5 && run->state().currentRunningOnLeftTrack == onLeft && !HasFailure(); ++i) Frame();
  ASSERT_NE(run->state().currentRunningOnLeftTrack, onLeft) << "a press over the track did not switch lanes";

  // The pause button stops the run and opens the pause page; the lane stays.
  Click(CentreOf("Pause_Click"));
  for (int i = 0; i < 45; ++i) Frame();
  EXPECT_TRUE(run->state().inPauseState) << "the pause page did not open";
  EXPECT_FALSE(run->state().startGame);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_NE(run->state().currentRunningOnLeftTrack, onLeft);
}

// Records the tap key as the game would see it.
class SpaceSpy : public engine::Component {
 public:
  int taps = 0;
  int backs = 0;

 protected:
  void Update() override {
    taps += engine::Input::GetKeyDown(engine::KeyCode::Space) ? 1 : 0;
    backs += engine::Input::GetKeyDown(engine::KeyCode::Escape) ? 1 : 0;
  }
};

TEST_F(GameWindow, TypingGoesToTheOpenTextFieldAndOnlyThere) {
  // The device library as the start scene makes it, without the rest of the start-up.
  auto library = std::make_unique<engine::native::LocalNativeLibrary>();
  Frame();
  auto* spy = engine::GameObject::Create("Spy")->AddComponent<SpaceSpy>();
  const auto key = [this](SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(app_.window());
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = code;
    Push(e);
  };
  const auto text = [this](const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(app_.window());
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    Push(e);
  };

  library->showAlertDialog("Promo Code", "Enter the code", "OK", "Cancel", true);
  Frame();
  EXPECT_TRUE(SDL_IsTextInputActive());
  key(SDLK_a);
  text("a");
  key(SDLK_SPACE);
  text(" b");
  text("\xc3\xa9");  // one character, two bytes
  key(SDLK_BACKSPACE);
  Frame();
  ASSERT_TRUE(library->openDialog().has_value());
  EXPECT_EQ(library->openDialog()->enteredText, "a b");
  EXPECT_EQ(spy->taps, 0) << "a space typed into the field was also a tap";

  library->AnswerDialog(true);
  Frame();
  EXPECT_FALSE(SDL_IsTextInputActive());
  key(SDLK_SPACE);
  Frame();
  EXPECT_EQ(spy->taps, 1) << "with no field open, space is the tap again";

  // The share chooser's copy lands on the system clipboard.
  library->nativeIntentShare("https://example.org/tambrel");
  char* clipboard = SDL_GetClipboardText();
  EXPECT_STREQ(clipboard, "https://example.org/tambrel");
  SDL_free(clipboard);
}

// A game controller of SDL's own making: buttons and axes as the game-controller layer
// numbers them, pressed and pushed by the test.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
    desc.name = "Test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
  }
  ~VirtualPad() {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }
  void Set(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Stick(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

// The app as the game program builds it, with the pause control that Start presses.
class PadWindow : public GameWindow {
 protected:
  PadWindow() : GameWindow({.msaa = 0, .fixedStep = true, .padPauseControl = "Pause_Click"}) {}
  // A button pressed in one frame and let go in the next, as a thumb does.
  void Tap(VirtualPad& pad, SDL_GameControllerButton button) {
    pad.Set(button, true);
    Frame();
    pad.Set(button, false);
    Frame();
  }
  void Frames(int n) {
    for (int i = 0; i < n && !HasFailure(); ++i) Frame();
  }
  // Pixels of the focus ring's colour around a point of the window (origin bottom left).
  int RingPixelsAround(Vector3 at) {
    Frame();
    const std::string shot = dir_ / "ring.png";
    EXPECT_TRUE(app_.SaveScreenshot(shot));
    const Picture p = ReadPng(shot);
    const auto ring = [](Color c) { return Near(c, Color::FromRgb(0xffe066), 0.06f); };
    const float x = at.x / static_cast<float>(p.width), y = at.y / static_cast<float>(p.height);
    return p.Count(x - 0.16f, y - 0.1f, x + 0.16f, y + 0.1f, ring);
  }
};

TEST_F(PadWindow, APadPlaysTheRunAndReachesThePageButtons) {
  Play(kRunScript);
  auto* spy = engine::GameObject::Create("Spy")->AddComponent<SpaceSpy>();
  // Plugged in while the game runs.
  VirtualPad pad;
  Frames(2);
  GamePlayManager* run = GamePlayManager::Instance;
  ASSERT_NE(run, nullptr);
  for (int i = 0; i < 60 * 30 && !(run->state().startGame && run->state().spawnCurvedPath) && !HasFailure(); ++i) Frame();
  ASSERT_TRUE(run->state().spawnCurvedPath) << "no lane switch offered in 30 s";

  // A is the tap: the lanes switch.
  const bool onLeft = run->state().currentRunningOnLeftTrack;
  Tap(pad, SDL_CONTROLLER_BUTTON_A);
  for (int i = 0; i < 60 * 5 && run->state().currentRunningOnLeftTrack == onLeft && !HasFailure(); ++i) Frame();
  EXPECT_NE(run->state().currentRunningOnLeftTrack, onLeft) << "A did not switch lanes";
  EXPECT_EQ(spy->taps, 1);

  // Start opens the pause page.
  Tap(pad, SDL_CONTROLLER_BUTTON_START);
  Frames(45);
  ASSERT_TRUE(run->state().inPauseState) << "Start did not pause the run";

  // The first move shows the focus on the button nearest the middle (Exit); down goes on to
  // the sound switch, which A presses.
  EXPECT_EQ(RingPixelsAround(CentreOf("Pause_SoundOnOff_Click")), 0) << "a ring before the pad moved the focus";
  Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_GT(RingPixelsAround(CentreOf("Pause_SoundOnOff_Click")), 400) << "no focus ring on the sound switch";
  const std::string soundBefore = engine::Settings::GetString("SoundStatus");
  Tap(pad, SDL_CONTROLLER_BUTTON_A);
  Frames(2);
  EXPECT_NE(engine::Settings::GetString("SoundStatus"), soundBefore) << "A did not press the focused switch";
  EXPECT_EQ(spy->taps, 1) << "the press on the focused switch was also a tap";

  // The stick moves the focus too: up from the sound switch to Exit.
  pad.Stick(SDL_CONTROLLER_AXIS_LEFTY, -30000);
  Frame();
  pad.Stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_GT(RingPixelsAround(CentreOf("Pause_Exit_Click")), 400) << "the stick did not move the focus up";

  // The mouse takes the focus away, and the ring with it.
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = SDL_GetWindowID(app_.window());
  move.motion.x = 100;
  move.motion.y = 100;
  Push(move);
  EXPECT_EQ(RingPixelsAround(CentreOf("Pause_Exit_Click")), 0) << "the ring stayed after the mouse moved";

  // B is the back key, which closes the pause page.
  Tap(pad, SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(spy->backs, 1);
  Frames(30);
  EXPECT_FALSE(run->state().inPauseState) << "B did not close the pause page";
}

TEST_F(PadWindow, LeftAndRightOnAFocusedSliderStepItsValue) {
  Play("set DOB_popup int 1\nset HelpCompleted str true\nset TutorialCompleted str true\nset Levels int 5\n"
       "launch\nwait 2\nscene GamePlayScene\nawait MenuSettingsClick\npress MenuSettingsClick\nwait 1\n");
  VirtualPad pad;
  Frames(2);
  // From the middle of the page: Terms of Use, right to the high-contrast switch, up past the
  // reduced-motion switch to the effects volume, then two steps down from full.
  for (auto button : {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_UP,
                      SDL_CONTROLLER_BUTTON_DPAD_UP}) {
    Tap(pad, button);
  }
  EXPECT_GT(RingPixelsAround(CentreOf("EffectsVolumeSlider")), 300) << "the focus is not on the effects volume";
  Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(engine::Settings::GetInt("EffectsVolume", 100), 80);
  EXPECT_EQ(engine::Settings::GetInt("MusicVolume", 100), 100);
}

// OpenAL Soft's wave-file output stands in for a sound card; it mixes in real time, so the run
// is stepped at the wall clock's pace and the moment of the pickup maps to a place in the file.
TEST(GameSound, CoinPickupIsHeard) {
  testing_support::TempDir dir;
  const std::string wave = dir / "out.wav";
  const std::string conf = dir / "alsoft.conf";
  constexpr int kRate = 22050;
  std::ofstream(conf) << "[general]\nchannels = mono\nsample-type = int16\nfrequency = " << kRate << "\n"
                      << "[wave]\nfile = " << wave << "\n";
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_CONF", conf.c_str(), 1);

  using Clock = std::chrono::steady_clock;
  double pickupAt = -1.0;
  double runningAt = -1.0;
  {
    driver::AppHost host(driver::AppOptions{.dataDir = dir / "data", .seed = 3});
    engine::AudioClipLibrary::SetRoot(testing_support::AssetsDir() / "audio");
    auto* audio = host.engine().GetSystem<engine::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    auto device = engine::OpenAlAudioDevice::Create();
    ASSERT_NE(dynamic_cast<engine::OpenAlAudioDevice*>(device.get()), nullptr) << "the wave output should open";
    audio->SetDevice(std::move(device));
    const Clock::time_point opened = Clock::now();
    const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - opened).count(); };

    std::ostringstream out;
    driver::Driver driver(host, out);
    driver.Load(Parse(kRunScript));
    Clock::time_point due = Clock::now();
    for (int frame = 0; frame < 60 * 30 && pickupAt < 0.0; ++frame) {
      std::this_thread::sleep_until(due);
      due += std::chrono::microseconds(16667);
      driver.BeforeFrame(kFrame);
      ASSERT_FALSE(driver.failed()) << driver.error();
      const int goldBefore = GamePlayManager::Instance ? GamePlayManager::Instance->state().GoldCount : 0;
      host.engine().Step(kFrame);
      GamePlayManager* run = GamePlayManager::Instance;
      if (!run) continue;
      // The run's music would drown the question; the coin is to be heard on its own.
      if (run->gamePlayBgsound && run->gamePlayBgsound->isPlaying()) run->gamePlayBgsound->Stop();
      if (run->state().startGame && runningAt < 0.0) runningAt = seconds();
      if (run->state().GoldCount > goldBefore) pickupAt = seconds();
    }
    ASSERT_GT(pickupAt, 0.0) << "no coin picked up in 30 s";
    // Let the mixer write the coin's sound before the device closes.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
  }

  const auto wav = engine::WavFile::Read(wave);
  ASSERT_TRUE(wav);
  const auto peak = [&](double from, double to) {
    const auto at = [&](double t) {
      return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0.0, t) * kRate), 0, wav->samples.size());
    };
    int p = 0;
    for (std::size_t i = at(from); i < at(to); ++i) p = std::max(p, std::abs(static_cast<int>(wav->samples[i])));
    return p;
  };
  // The mixer runs a little behind the game; give it a tenth of a second either way.
  EXPECT_GT(peak(pickupAt - 0.1, pickupAt + 0.4), 1500) << "the pickup at " << pickupAt << " s is silent";
  // And the sound is the pickup's: with the music stopped, the run before it was quiet.
  ASSERT_LT(runningAt + 0.3, pickupAt - 0.15);
  EXPECT_LT(peak(runningAt + 0.3, pickupAt - 0.15), 300) << "sound before the pickup";
}

}  // namespace
