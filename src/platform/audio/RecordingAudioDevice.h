#pragma once

#include "platform/audio/AudioDevice.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Makes no sound and records every call: what was played, with which pitch and volume, and
/// which voices are paused. For tests and the headless driver's report.
class RecordingAudioDevice : public AudioDevice {
 public:
  enum class Kind { Play, Stop, Pause, Resume, Update, PauseAll, ResumeAll };
  struct Event {
    Kind kind;
    VoiceId voice = 0;
    std::string clip;  ///< clip name (Play and Update)
    VoiceParams params;
  };

  VoiceId Play(const AudioClip& clip, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void PauseAll() override;
  void ResumeAll() override;

  const std::vector<Event>& events() const { return events_; }
  /// The Play events only, in order.
  std::vector<Event> plays() const;
  void Clear() { events_.clear(); }
  /// Started and not stopped (finished voices are stopped by their source).
  bool IsLive(VoiceId voice) const { return voices_.contains(voice); }
  /// Live and audible: neither paused on its own nor held by PauseAll.
  bool IsAudible(VoiceId voice) const;
  bool allPaused() const { return allPaused_; }

 private:
  struct Voice {
    std::string clip;
    VoiceParams params;
    bool paused = false;
  };
  VoiceId last_ = 0;
  bool allPaused_ = false;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<Event> events_;
};

}  // namespace engine
