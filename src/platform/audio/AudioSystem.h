#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EngineSystem.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;

/// Holds the audio device of an engine and moves the playback of every sounding AudioSource
/// on each frame by the frame's unscaled time (sound runs on while the time scale is 0; only
/// PauseAll holds it). Without an AudioSystem, sources play on a silent device.
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);
  ~AudioSystem() override;

  AudioDevice& device() { return *device_; }
  /// Swaps the device; do it before anything plays (voices of the old device are dropped).
  void SetDevice(std::unique_ptr<AudioDevice> device);

  /// 0..1, applied on top of every source's volume.
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);
  /// 0..1 for the sources of one group (the player's music and effects volumes), on top of
  /// the master volume; 1 by default.
  float groupVolume(AudioSource::Group group) const { return groupVolumes_[static_cast<int>(group)]; }
  void SetGroupVolume(AudioSource::Group group, float volume);
  bool allPaused() const { return allPaused_; }
  void PauseAll();
  void ResumeAll();

  void Frame() override;

  /// The current engine's audio system, or null.
  static AudioSystem* Current();

 private:
  friend class AudioSource;
  void Add(AudioSource& source);
  void Remove(AudioSource& source);

  std::unique_ptr<AudioDevice> device_;
  float masterVolume_ = 1.0f;
  float groupVolumes_[2] = {1.0f, 1.0f};
  bool allPaused_ = false;
  std::vector<AudioSource*> sounding_;
};

}  // namespace engine
