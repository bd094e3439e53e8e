#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

#include <utility>
#include <vector>

namespace engine {

class AudioSystem;

/// A sound emitter on an object. It keeps its own playback model on unscaled time (a clip of
/// length L at pitch p plays for L / p seconds, a looping one until stopped), so isPlaying
/// answers the same with every device; the current AudioSystem's device makes the sound.
/// Hiding the object stops it; with playOnAwake it plays each time it becomes active. Playback
/// time moves on only where the engine has an AudioSystem.
class AudioSource : public Component {
 public:
  /// Which of the player's volumes a source follows.
  enum class Group { Effects = 0, Music = 1 };

  ~AudioSource() override;

  const AudioClip& clip() const { return clip_; }
  /// Takes effect at the next Play.
  void SetClip(AudioClip clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void SetVolume(float v);
  /// Applies to the sound already playing too (one-shots keep the pitch they started with).
  float pitch() const { return pitch_; }
  void SetPitch(float p);
  Group group() const { return group_; }
  void SetGroup(Group group);
  bool loop() const { return loop_; }
  void SetLoop(bool l);
  bool mute() const { return mute_; }
  void SetMute(bool m);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

  /// Plays the clip from its start, replacing what this source played with Play before.
  /// Does nothing without a clip.
  void Play();
  /// Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  /// Plays a clip over whatever the source plays, at the source's volume × volumeScale and
  /// pitch; Play does not cut it, Stop does.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  /// Playing its clip and not paused (a global pause does not count).
  bool isPlaying() const { return playing_ && !paused_; }
  /// Seconds into the clip.
  float time() const { return position_; }
  VoiceId voice() const { return voice_; }

  /// Holds every sound of the current engine, as a global listener pause; sounds started
  /// during it start held.
  static void PauseAll();
  static void ResumeAll();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    VoiceId voice = 0;
    float remaining = 0.0f;  ///< seconds of real time
    float volumeScale = 1.0f;
    float pitch = 1.0f;
  };

  /// Moves the playback model on by dt seconds of real time; stops what has ended.
  void Advance(float dt);
  void PushParams();
  VoiceParams Params(float volumeScale, float pitch, bool loop) const;
  void Register();
  void UnregisterIfSilent();
  AudioDevice& Device() const;

  AudioClip clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  Group group_ = Group::Effects;
  bool mute_ = false;
  bool playOnAwake_ = false;

  VoiceId voice_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  float position_ = 0.0f;
  std::vector<OneShot> oneShots_;
  AudioSystem* registeredWith_ = nullptr;
};

}  // namespace engine
