/*
 * Keeps two records: a table of live voices with their present state, and a log of calls in order.
 * A call on a voice missing from the table changes neither. Clearing the log leaves the table
 * alone, so voices stay live across it.
 */
#include "platform/audio/RecordingAudioDevice.h"

namespace engine {

VoiceId RecordingAudioDevice::Play(const AudioClip& clip, const VoiceParams& params) {
  // Counting up first makes the first id 1, which keeps 0 free for "no voice".
  const VoiceId id = ++last_;
  voices_[id] = Voice{clip.name, params, false};
  events_.push_back({Kind::Play, id, clip.name, params});
  return id;
}

void RecordingAudioDevice::Stop(VoiceId voice) {
  // The erase count guards the log: a second Stop of the same voice adds no event.
  if (voices_.erase(voice)) events_.push_back({Kind::Stop, voice, {}, {}});
}

void RecordingAudioDevice::Pause(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) {
    it->second.paused = true;
    events_.push_back({Kind::Pause, voice, it->second.clip, it->second.params});
  }
}

void RecordingAudioDevice::Resume(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) {
    it->second.paused = false;
    events_.push_back({Kind::Resume, voice, it->second.clip, it->second.params});
  }
}

void RecordingAudioDevice::Update(VoiceId voice, const VoiceParams& params) {
  if (auto it = voices_.find(voice); it != voices_.end()) {
    it->second.params = params;
    events_.push_back({Kind::Update, voice, it->second.clip, params});
  }
}

void RecordingAudioDevice::PauseAll() {
  // The voices' own paused flags stay as they are, so one paused singly is still inaudible after
  // ResumeAll.
  allPaused_ = true;
  events_.push_back({Kind::PauseAll, 0, {}, {}});
}

void RecordingAudioDevice::ResumeAll() {
  allPaused_ = false;
  events_.push_back({Kind::ResumeAll, 0, {}, {}});
}

std::vector<RecordingAudioDevice::Event> RecordingAudioDevice::plays() const {
  std::vector<Event> out;
  for (const Event& e : events_) {
    if (e.kind == Kind::Play) out.push_back(e);
  }
  return out;
}

bool RecordingAudioDevice::IsAudible(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !it->second.paused && !allPaused_;
}

}  // namespace engine
