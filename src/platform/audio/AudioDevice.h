#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>

namespace engine {

/// Names one playing sound on a device; 0 names none.
using VoiceId = std::uint32_t;

struct VoiceParams {
  float volume = 1.0f;  ///< 0..1, already including mute and the master volume
  float pitch = 1.0f;   ///< playback speed factor
  bool loop = false;
};

/// Backends: implement this and install it with AudioSystem::SetDevice (or pass it to the
/// AudioSystem constructor).
///
/// What an audio backend implements. The engine's AudioSource keeps the playback model (what
/// plays, for how long); the device only makes the sound. All calls come from the main thread;
/// calls with an unknown or finished voice do nothing.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  /// Starts a voice; a voice started while all are paused starts paused. 0 when it cannot play.
  virtual VoiceId Play(const AudioClip& clip, const VoiceParams& params) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  /// Changes the volume, pitch and looping of a playing voice.
  virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
  /// Holds every voice (a global listener pause); voices paused one by one stay paused after
  /// ResumeAll.
  virtual void PauseAll() = 0;
  virtual void ResumeAll() = 0;
};

}  // namespace engine
