/*
 * Owns the device and the list of sources that are sounding. Sources add and remove themselves;
 * each frame passes the unscaled time to the listed ones, and volume changes are pushed to them at
 * once. A global pause stops both the device and the clocks, so the two stay in step.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {}

AudioSystem::~AudioSystem() {
  // A source may outlive the system; without this its destructor would call Remove on a destroyed
  // object.
  for (AudioSource* s : sounding_) s->registeredWith_ = nullptr;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  for (AudioSource* s : sounding_) {
    // Ids of the old device could name other voices on the new one. The sources' clocks run on
    // without a voice.
    s->voice_ = 0;
    for (auto& shot : s->oneShots_) shot.voice = 0;
  }
  device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
  if (allPaused_) device_->PauseAll();
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (AudioSource* s : sounding_) s->PushParams();
}

void AudioSystem::SetGroupVolume(AudioSource::Group group, float volume) {
  groupVolumes_[static_cast<int>(group)] = std::clamp(volume, 0.0f, 1.0f);
  for (AudioSource* s : sounding_) s->PushParams();
}

void AudioSystem::PauseAll() {
  if (allPaused_) return;
  allPaused_ = true;
  device_->PauseAll();
}

void AudioSystem::ResumeAll() {
  if (!allPaused_) return;
  allPaused_ = false;
  device_->ResumeAll();
}

void AudioSystem::Frame() {
  if (allPaused_) return;
  const float dt = Time::unscaledDeltaTime();
  // Sources that end leave the list while it is walked.
  const std::vector<AudioSource*> sounding = sounding_;
  for (AudioSource* s : sounding) {
    // The copy may hold a source that has since left, so the live list is asked before the pointer
    // is followed.
    if (std::find(sounding_.begin(), sounding_.end(), s) != sounding_.end()) s->Advance(dt);
  }
}

AudioSystem* AudioSystem::Current() {
  const Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Add(AudioSource& source) {
  if (std::find(sounding_.begin(), sounding_.end(), &source) == sounding_.end()) sounding_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) { std::erase(sounding_, &source); }

}  // namespace engine
