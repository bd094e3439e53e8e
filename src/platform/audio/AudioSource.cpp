/*
 * Runs a source's playback clock and mirrors it to a device through voice ids. Starting a sound
 * registers the source with the current AudioSystem, whose Frame then calls Advance; once the clip
 * and the one-shots have ended, the source takes itself off that list. Ends are decided by the
 * clock here and not by the device, so Advance is what stops finished voices. Setters store the
 * value first and then push it to live voices.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A pitch of 0 would hold a sound forever; the model treats it as very slow.
constexpr float kSlowestPitch = 1e-3f;

// Playing time goes by the size of the pitch, not its sign: a 2 s clip lasts 4 s at pitch 0.5 or
// -0.5, and 2000 s at pitch 0.
float Seconds(const AudioClip& clip, float pitch) {
  return clip.length / std::max(std::fabs(pitch), kSlowestPitch);
}

}  // namespace

AudioSource::~AudioSource() {
  if (registeredWith_) registeredWith_->Remove(*this);
}

AudioDevice& AudioSource::Device() const {
  if (registeredWith_) return registeredWith_->device();
  if (AudioSystem* system = AudioSystem::Current()) return system->device();
  static NullAudioDevice silent;
  return silent;
}

VoiceParams AudioSource::Params(float volumeScale, float pitch, bool loop) const {
  // Master and group volume count only while registered. With volume 0.5, scale 1, master 0.5 and
  // group 0.5 the device gets 0.125.
  const float master = registeredWith_ ? registeredWith_->masterVolume() * registeredWith_->groupVolume(group_) : 1.0f;
  const float volume = mute_ ? 0.0f : std::clamp(volume_ * volumeScale, 0.0f, 1.0f) * master;
  return {volume, pitch, loop};
}

void AudioSource::PushParams() {
  if (voice_) Device().Update(voice_, Params(1.0f, pitch_, loop_));
  for (const OneShot& shot : oneShots_) {
    if (shot.voice) Device().Update(shot.voice, Params(shot.volumeScale, shot.pitch, false));
  }
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  PushParams();
}

void AudioSource::SetGroup(Group group) {
  group_ = group;
  PushParams();
}

void AudioSource::SetPitch(float p) {
  pitch_ = p;
  if (voice_) Device().Update(voice_, Params(1.0f, pitch_, loop_));
}

void AudioSource::SetLoop(bool l) {
  loop_ = l;
  if (voice_) Device().Update(voice_, Params(1.0f, pitch_, loop_));
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  PushParams();
}

void AudioSource::Register() {
  AudioSystem* system = AudioSystem::Current();
  if (system == registeredWith_) return;
  if (registeredWith_) registeredWith_->Remove(*this);
  registeredWith_ = system;
  if (system) system->Add(*this);
}

void AudioSource::UnregisterIfSilent() {
  if (playing_ || !oneShots_.empty() || !registeredWith_) return;
  registeredWith_->Remove(*this);
  registeredWith_ = nullptr;
}

void AudioSource::Play() {
  if (clip_.name.empty() || !isActiveAndEnabled()) return;
  // The old voice is stopped before Register, which may move the source to another system and so
  // to another device.
  if (voice_) Device().Stop(voice_);
  Register();
  voice_ = Device().Play(clip_, Params(1.0f, pitch_, loop_));
  playing_ = true;
  paused_ = false;
  position_ = 0.0f;
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (clip.name.empty() || !isActiveAndEnabled()) return;
  Register();
  const VoiceId id = Device().Play(clip, Params(volumeScale, pitch_, false));
  // The time left is fixed here from the present pitch, so a later SetPitch must not touch running
  // one-shots.
  oneShots_.push_back({id, Seconds(clip, pitch_), volumeScale, pitch_});
}

void AudioSource::Stop() {
  if (voice_) Device().Stop(voice_);
  for (const OneShot& shot : oneShots_) {
    if (shot.voice) Device().Stop(shot.voice);
  }
  // Must come before UnregisterIfSilent, which keeps the source registered while one-shots remain.
  oneShots_.clear();
  voice_ = 0;
  playing_ = false;
  paused_ = false;
  position_ = 0.0f;
  UnregisterIfSilent();
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  if (voice_) Device().Pause(voice_);
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  if (voice_) Device().Resume(voice_);
}

void AudioSource::Advance(float dt) {
  if (playing_ && !paused_) {
    position_ += dt * std::max(std::fabs(pitch_), kSlowestPitch);
    if (position_ >= clip_.length) {
      if (loop_ && clip_.length > 0.0f) {
        // Keeps the overshoot, even over several rounds: a 2 s clip at position 4.5 goes on from
        // 0.5. A clip of length 0 never gets here and ends even when looping.
        position_ = std::fmod(position_, clip_.length);
      } else {
        if (voice_) Device().Stop(voice_);
        voice_ = 0;
        playing_ = false;
        position_ = 0.0f;
      }
    }
  }
  for (OneShot& shot : oneShots_) {
    // No pitch factor here, as the remaining time was already divided by it. One-shots also run on
    // while the clip is paused.
    shot.remaining -= dt;
    if (shot.remaining <= 0.0f && shot.voice) Device().Stop(shot.voice);
  }
  std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0.0f; });
  UnregisterIfSilent();
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::PauseAll() {
  if (AudioSystem* system = AudioSystem::Current()) system->PauseAll();
}

void AudioSource::ResumeAll() {
  if (AudioSystem* system = AudioSystem::Current()) system->ResumeAll();
}

}  // namespace engine
