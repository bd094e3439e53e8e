#pragma once

#include "platform/audio/AudioDevice.h"

namespace engine {

/// Makes no sound; hands out voice ids so that sources behave as with a real device.
class NullAudioDevice : public AudioDevice {
 public:
  VoiceId Play(const AudioClip& /*clip*/, const VoiceParams& /*params*/) override { return ++last_; }
  void Stop(VoiceId) override {}
  void Pause(VoiceId) override {}
  void Resume(VoiceId) override {}
  void Update(VoiceId, const VoiceParams&) override {}
  void PauseAll() override {}
  void ResumeAll() override {}

 private:
  VoiceId last_ = 0;
};

}  // namespace engine
