/*
 * Checks how audio sources turn playing, pausing, volume and passing time into calls on a device
 * that only records them. The fixture adds an audio system with that device to a stepped engine
 * and creates one source holding a half-second clip. Tests act on a source, step time, and then
 * read what the device was told: plays() lists the started voices, while events() also holds later
 * updates, so its last entry is the newest parameter change.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using Kind = engine::RecordingAudioDevice::Kind;

// Clips by value: the recording device never opens their files.
const AudioClip kCoin{"coin", "/sounds/coin.wav", 0.5f};
const AudioClip kMusic{"game_play_bg", "/sounds/game_play_bg.wav", 4.0f};

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    auto recording = std::make_unique<engine::RecordingAudioDevice>();
    // The raw pointer is taken before the system takes ownership; it stays usable only while the
    // system keeps the device.
    device = recording.get();
    system = &scene.engine().AddSystem<engine::AudioSystem>(std::move(recording));
    source = engine::GameObject::Create("coinSound")->AddComponent<AudioSource>();
    source->SetClip(kCoin);
  }

  testing_support::SteppedEngine scene;
  engine::RecordingAudioDevice* device = nullptr;
  engine::AudioSystem* system = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysWithPitchAndEndsAfterTheClipAtThatPitch) {
  source->SetPitch(2.0f);
  source->Play();
  ASSERT_EQ(device->plays().size(), 1u);
  EXPECT_EQ(device->plays()[0].clip, "coin");
  EXPECT_FLOAT_EQ(device->plays()[0].params.pitch, 2.0f);

  scene.Seconds(0.2f);  // 0.5 s of clip at pitch 2 lasts 0.25 s
  EXPECT_TRUE(source->isPlaying());
  // 0.3 s in all is past the 0.25 s that the clip lasts at this pitch.
  scene.Seconds(0.1f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(device->IsLive(device->plays()[0].voice)) << "the finished voice is released";
}

TEST_F(AudioSourceTest, PitchChangesReachThePlayingVoiceAndPlayRestarts) {
  source->Play();
  // The new pitch has to reach the voice already playing as an update, not wait for the next Play.
  source->SetPitch(0.84f);
  EXPECT_EQ(device->events().back().kind, Kind::Update);
  EXPECT_FLOAT_EQ(device->events().back().params.pitch, 0.84f);

  // Remembers the old voice, because Play gives the source a new one. The old voice must be
  // released and the new one must start with the pitch set earlier.
  const auto first = source->voice();
  source->Play();
  EXPECT_FALSE(device->IsLive(first));
  EXPECT_TRUE(device->IsLive(source->voice()));
  EXPECT_FLOAT_EQ(device->plays().back().params.pitch, 0.84f);
}

TEST_F(AudioSourceTest, PlaybackRunsOnWhileTheTimeScaleIsZero) {
  engine::Time::SetTimeScale(0.0f);
  source->Play();
  // 0.6 s outlasts the 0.5 s clip, so the sound ends although scaled time stands still.
  scene.Seconds(0.6f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseAllHoldsEverySoundAndResumeAllLetsThemGoOn) {
  auto* music = engine::GameObject::Create("gamePlayBgsound")->AddComponent<AudioSource>();
  music->SetClip(kMusic);
  music->SetLoop(true);
  music->Play();
  source->Play();
  source->Pause();  // paused on its own before the global pause

  AudioSource::PauseAll();
  EXPECT_TRUE(device->allPaused());
  // Five seconds would outlast either clip, so a music position still at 0 shows that the pause
  // holds the clock as well as the output.
  scene.Seconds(5.0f);
  auto* timer = engine::GameObject::Create("timerSound")->AddComponent<AudioSource>();
  timer->SetClip(kCoin);
  timer->Play();  // started during the pause: held
  EXPECT_FALSE(device->IsAudible(timer->voice()));
  EXPECT_NEAR(music->time(), 0.0f, 1e-6f) << "held sounds do not move on";

  AudioSource::ResumeAll();
  EXPECT_TRUE(device->IsAudible(music->voice()));
  EXPECT_TRUE(device->IsAudible(timer->voice()));
  EXPECT_FALSE(device->IsAudible(source->voice())) << "its own pause outlasts the global one";
  // 4.5 s goes past the end of both the 4 s music and the 0.5 s coin, so only the loop may still
  // be playing.
  scene.Seconds(4.5f);
  EXPECT_TRUE(music->isPlaying()) << "a looping clip goes on";
  EXPECT_FALSE(timer->isPlaying());

  source->UnPause();
  EXPECT_TRUE(device->IsAudible(source->voice()));
}

TEST_F(AudioSourceTest, HidingStopsAndPlayOnAwakePlaysOnEachShow) {
  auto* cheer = engine::GameObject::Create("WinCheerSound");
  auto* s = cheer->AddComponent<AudioSource>();
  s->SetClip(kMusic);
  s->Play();
  cheer->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(device->IsLive(device->plays().back().voice));

  s->Play();  // hidden: refused
  // The count is still one, so the refused Play never reached the device. Showing the object again
  // with play on awake set makes the second.
  EXPECT_EQ(device->plays().size(), 1u);
  s->SetPlayOnAwake(true);
  cheer->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(device->plays().size(), 2u);
}

TEST_F(AudioSourceTest, OneShotsOutlivePlayButNotStop) {
  source->Play();
  // A one-shot gets a voice of its own beside the main one. Play replaces only the main voice, so
  // the shot lives on; Stop releases the shot too.
  source->PlayOneShot(AudioClip{"star1", "/sounds/star1.wav", 1.0f}, 0.5f);
  const auto shot = device->plays().back();
  EXPECT_EQ(shot.clip, "star1");
  EXPECT_FLOAT_EQ(shot.params.volume, 0.5f);

  source->Play();
  EXPECT_TRUE(device->IsLive(shot.voice));
  source->Stop();
  EXPECT_FALSE(device->IsLive(shot.voice));
}

TEST_F(AudioSourceTest, MuteAndMasterVolumeReachTheDevice) {
  source->SetVolume(0.8f);
  source->Play();
  system->SetMasterVolume(0.5f);
  // Volumes multiply: 0.8 * 0.5 = 0.4. Muting sends volume 0 to the voice, and a Play after
  // unmuting starts at 0.4 again.
  EXPECT_FLOAT_EQ(device->events().back().params.volume, 0.4f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(device->events().back().params.volume, 0.0f);
  source->SetMute(false);
  source->Play();
  EXPECT_FLOAT_EQ(device->plays().back().params.volume, 0.4f);
}

TEST_F(AudioSourceTest, EachGroupFollowsItsOwnVolume) {
  auto* music = engine::GameObject::Create("music")->AddComponent<AudioSource>();
  music->SetClip(kMusic);
  music->SetLoop(true);
  music->SetGroup(AudioSource::Group::Music);
  music->Play();
  source->Play();
  // Walks the whole event log and keeps the last volume sent for this source's current voice; -1
  // would mean that the device got none for it.
  const auto volumeOf = [&](const AudioSource& s) {
    float volume = -1.0f;
    for (const auto& e : device->events()) {
      if (e.voice == s.voice() && (e.kind == Kind::Play || e.kind == Kind::Update)) volume = e.params.volume;
    }
    return volume;
  };
  // The music turned down does not turn down the effects, and the other way about.
  system->SetGroupVolume(AudioSource::Group::Music, 0.25f);
  EXPECT_FLOAT_EQ(volumeOf(*music), 0.25f);
  EXPECT_FLOAT_EQ(volumeOf(*source), 1.0f);
  // The source never chose a group, yet it follows this volume, so Effects is the default.
  system->SetGroupVolume(AudioSource::Group::Effects, 0.5f);
  system->SetMasterVolume(0.5f);
  // Group times master: 0.25 * 0.5 = 0.125 for the music and 0.5 * 0.5 = 0.25 for the effects.
  EXPECT_FLOAT_EQ(volumeOf(*music), 0.125f);
  EXPECT_FLOAT_EQ(volumeOf(*source), 0.25f);
  // A sound started later takes its group's volume at once.
  source->PlayOneShot(kCoin, 0.8f);
  // One-shot scale, group and master multiply: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(device->plays().back().params.volume, 0.2f);
}

// No audio system is added here, so there is no device to play on; the source must still count as
// playing, and PauseAll must cope with the missing system.
TEST(AudioSourceWithoutSystem, PlaysSilentlyWithoutFailing) {
  testing_support::SteppedEngine scene;
  auto* s = engine::GameObject::Create("coinSound")->AddComponent<AudioSource>();
  s->SetClip(kCoin);
  s->Play();
  AudioSource::PauseAll();
  scene.Frames(2);
  EXPECT_TRUE(s->isPlaying());
}

// Covers a source that was never given a clip and a one-shot of an empty clip: neither may start a
// voice.
TEST_F(AudioSourceTest, NoClipPlaysNothing) {
  auto* s = engine::GameObject::Create("empty")->AddComponent<AudioSource>();
  s->Play();
  s->PlayOneShot(AudioClip{});
  EXPECT_TRUE(device->plays().empty());
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
