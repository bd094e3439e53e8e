/*
 * Plays clips through OpenAL with buffers cached by path, sources reused through an idle list, and
 * voices that tie an id to a source. Play finds the buffer, takes a source and returns the id that
 * the other calls look up; they ignore an id that is no longer known. Finished voices are
 * collected when the next sound needs a source. The hold on everything and the pause of a single
 * voice are kept apart, so ending one does not undo the other.
 */
#include "backends/openal/OpenAlAudioDevice.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

#include "al.h"
#include "alc.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// Enough for every sound of a busy run at once; beyond it a new sound is dropped.
constexpr std::size_t kMaxVoices = 32;
// OpenAL refuses a pitch of 0 or below.
constexpr float kLowestPitch = 0.01f;

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

ALint State(ALuint source) {
  // Stays AL_STOPPED if the query writes nothing, so such a source counts as finished.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

void ApplyParams(ALuint source, const VoiceParams& params) {
  // Volume 1.5 plays as 1, and pitch 0 as 0.01.
  alSourcef(source, AL_GAIN, std::clamp(params.volume, 0.0f, 1.0f));
  alSourcef(source, AL_PITCH, std::max(params.pitch, kLowestPitch));
  alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

}  // namespace

// Each failure undoes what was opened and returns a NullAudioDevice, so the caller gets a device
// object either way.
std::unique_ptr<AudioDevice> OpenAlAudioDevice::Create() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Debug::LogError("Audio: no output device could be opened; sound is off");
    return std::make_unique<NullAudioDevice>();
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    Debug::LogError("Audio: the output device could not be set up; sound is off");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return std::make_unique<NullAudioDevice>();
  }
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  Debug::Log(std::string("Audio: playing on ") + (name ? name : "the default output"));
  return std::unique_ptr<AudioDevice>(new OpenAlAudioDevice(device, context));
}

OpenAlAudioDevice::OpenAlAudioDevice(void* device, void* context) : device_(device), context_(context) {}

// Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to a
// source. The context is made not current before it is destroyed.
OpenAlAudioDevice::~OpenAlAudioDevice() {
  for (auto& [id, voice] : voices_) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    idleSources_.push_back(voice.source);
  }
  voices_.clear();
  if (!idleSources_.empty()) alDeleteSources(static_cast<ALsizei>(idleSources_.size()), idleSources_.data());
  for (auto& [path, buffer] : buffers_) {
    if (buffer) alDeleteBuffers(1, &buffer);
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(Ctx(context_));
  alcCloseDevice(Dev(device_));
}

// Returns 0 when the clip cannot be played. The cache goes by path alone, so a file that changes
// later is not read again.
unsigned OpenAlAudioDevice::Buffer(const AudioClip& clip) {
  if (!clip.valid()) return 0;
  if (auto it = buffers_.find(clip.path); it != buffers_.end()) return it->second;
  ALuint buffer = 0;
  // A clip that cannot be read is remembered as silent so it is not read again on every play.
  if (const auto wav = WavFile::Read(clip.path); wav && (wav->channels == 1 || wav->channels == 2)) {
    alGenBuffers(1, &buffer);
    alBufferData(buffer, wav->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, wav->samples.data(),
                 static_cast<ALsizei>(wav->samples.size() * sizeof(std::int16_t)), wav->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      Debug::LogError("Audio: could not load " + clip.path);
      alDeleteBuffers(1, &buffer);
      buffer = 0;
    }
  } else {
    Debug::LogError("Audio: unusable clip " + clip.path);
  }
  buffers_.emplace(clip.path, buffer);
  return buffer;
}

void OpenAlAudioDevice::ReapFinished() {
  // Ids are gathered first, because Release erases from voices_ and would break the loop over it.
  // Paused and waiting voices are not AL_STOPPED and stay.
  std::vector<VoiceId> ended;
  for (const auto& [id, voice] : voices_) {
    if (State(voice.source) == AL_STOPPED) ended.push_back(id);
  }
  for (VoiceId id : ended) Release(id);
}

unsigned OpenAlAudioDevice::FreeSource() {
  ReapFinished();
  if (!idleSources_.empty()) {
    const ALuint source = idleSources_.back();
    idleSources_.pop_back();
    return source;
  }
  // The idle list is empty here, so voices_ accounts for every source made, and no more than
  // kMaxVoices ever exist.
  if (voices_.size() >= kMaxVoices) return 0;
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  // Placed at the listener, so no sound gets a direction or fades with distance. Reused sources
  // keep this setting.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  return source;
}

// Stops first, because the buffer of a playing or paused source cannot be changed. The source is
// kept for the next Play.
void OpenAlAudioDevice::Release(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  alSourceStop(it->second.source);
  alSourcei(it->second.source, AL_BUFFER, 0);
  idleSources_.push_back(it->second.source);
  voices_.erase(it);
}

// Returns 0 when nothing was started: no usable buffer or no source left.
VoiceId OpenAlAudioDevice::Play(const AudioClip& clip, const VoiceParams& params) {
  const ALuint buffer = Buffer(clip);
  if (!buffer) return 0;
  const ALuint source = FreeSource();
  if (!source) {
    Debug::LogError("Audio: too many sounds at once; dropped " + clip.name);
    return 0;
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  ApplyParams(source, params);
  // While everything is held, the voice waits in its initial state for ResumeAll.
  if (!allPaused_) alSourcePlay(source);
  const VoiceId id = ++last_;
  voices_[id] = Voice{source, false};
  return id;
}

void OpenAlAudioDevice::Stop(VoiceId voice) { Release(voice); }

void OpenAlAudioDevice::Pause(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Noted even if the source is not playing, so a voice paused during PauseAll stays silent after
  // ResumeAll.
  it->second.paused = true;
  if (State(it->second.source) == AL_PLAYING) alSourcePause(it->second.source);
}

// During PauseAll this only clears the mark, and ResumeAll starts the voice later. A stopped
// source is left alone, so a finished sound does not start over.
void OpenAlAudioDevice::Resume(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.paused = false;
  const ALint state = State(it->second.source);
  if (!allPaused_ && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(it->second.source);
}

void OpenAlAudioDevice::Update(VoiceId voice, const VoiceParams& params) {
  if (auto it = voices_.find(voice); it != voices_.end()) ApplyParams(it->second.source, params);
}

// Leaves each voice's own paused mark untouched; ResumeAll uses it to tell which voices to start.
void OpenAlAudioDevice::PauseAll() {
  allPaused_ = true;
  for (const auto& [id, voice] : voices_) {
    if (State(voice.source) == AL_PLAYING) alSourcePause(voice.source);
  }
}

void OpenAlAudioDevice::ResumeAll() {
  allPaused_ = false;
  for (const auto& [id, voice] : voices_) {
    const ALint state = State(voice.source);
    if (!voice.paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(voice.source);
  }
}

// Paused and held voices also give false, so false does not mean that the voice has ended.
bool OpenAlAudioDevice::IsSounding(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && State(it->second.source) == AL_PLAYING;
}

}  // namespace engine
