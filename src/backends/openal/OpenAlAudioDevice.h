#pragma once

// OpenAL Soft audio device. Implements: AudioDevice (voices with pitch, volume and looping,
// per-voice pause, pause all / resume all), 16-bit PCM WAV clips cached by path. No OpenAL
// header leaks out of this file.

#include "platform/audio/AudioDevice.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class OpenAlAudioDevice : public AudioDevice {
 public:
  /// Opens the default output; when no output can be opened, logs it and gives a silent device.
  static std::unique_ptr<AudioDevice> Create();

  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;
  /// Stops every voice and closes the output.
  ~OpenAlAudioDevice() override;

  VoiceId Play(const AudioClip& clip, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void PauseAll() override;
  void ResumeAll() override;

  /// Whether the output still sounds the voice (it may have run to its end).
  bool IsSounding(VoiceId voice) const;

 private:
  struct Voice {
    unsigned source = 0;
    bool paused = false;
  };
  OpenAlAudioDevice(void* device, void* context);
  unsigned Buffer(const AudioClip& clip);
  unsigned FreeSource();
  void Release(VoiceId voice);
  void ReapFinished();

  void* device_;   // ALCdevice*
  void* context_;  // ALCcontext*
  VoiceId last_ = 0;
  bool allPaused_ = false;
  std::unordered_map<std::string, unsigned> buffers_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<unsigned> idleSources_;
};

}  // namespace engine
