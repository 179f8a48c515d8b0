#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/assets.h"
#include "engine/engine.h"

namespace engine {

namespace {

constexpr int kChannels = 32;

AudioSystem* audioSystem() {
  Engine* e = Engine::current();
  return e ? &e->audio() : nullptr;
}

// One mixer channel (or, without a device, one timed voice) and who started it.
struct Slot {
  bool active = false;  // started and not stopped; may have run out since (see slotPlaying)
  const void* owner = nullptr;
  bool oneShot = false;
  bool loop = false;
  bool paused = false;
  bool mute = false;
  float volume = 1;
  double endsAt = 0;      // null backend: audio-clock time a non-looping clip runs out
  double pausedLeft = 0;  // null backend: time left when paused
  uint64_t order = 0;     // start order, to pick the channel that gives way when all are busy
};

}  // namespace

// The channel table.
struct AudioSystem::Impl {
  std::vector<Slot> slots = std::vector<Slot>(kChannels);
  uint64_t nextOrder = 1;
  // Decoded clips, owned here and freed at shutdown (a clip may go before the sound it started).
  std::vector<Mix_Chunk*> chunks;
  std::set<std::string> undecodable;  // reported once, not retried every play
};

AudioSystem::AudioSystem(bool real) : impl_(std::make_unique<Impl>()) {
  if (!real) return;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_Log("audio: no audio subsystem (%s); continuing silent", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_Log("audio: cannot open the device (%s); continuing silent", Mix_GetError());
    return;
  }
  Mix_AllocateChannels(kChannels);
  real_ = true;
}

AudioSystem::~AudioSystem() {
  if (!real_) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : impl_->chunks) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
}

namespace {
double realNow() {
  Engine* e = Engine::current();
  return e ? e->clock().realTime : 0;
}
}  // namespace

double AudioSystem::now() const { return (outputPaused_ ? outputPausedAt_ : realNow()) - pausedTotal_; }

void AudioSystem::setOutputPaused(bool paused) {
  if (paused == outputPaused_) return;
  if (paused) {
    outputPausedAt_ = realNow();
  } else {
    pausedTotal_ += realNow() - outputPausedAt_;
  }
  outputPaused_ = paused;
  if (!real_) return;
  for (int ch = 0; ch < kChannels; ++ch) {
    const Slot& s = impl_->slots[static_cast<size_t>(ch)];
    if (!s.active || s.paused) continue;  // a source's own pause outlasts the background
    if (paused) {
      Mix_Pause(ch);
    } else {
      Mix_Resume(ch);
    }
  }
}

int AudioSystem::channelCount() const { return kChannels; }

namespace {

bool slotPlaying(const Slot& s, bool real, int ch, double now) {
  if (!s.active || s.paused) return false;
  if (real) return Mix_Playing(ch) != 0;
  return s.loop || now < s.endsAt;
}

// Taken: started, and either still sounding or held by a pause.
bool slotTaken(const Slot& s, bool real, int ch, double now) {
  return s.active && (s.paused || slotPlaying(s, real, ch, now));
}

bool ownsMain(const Slot& s, const void* owner) { return owner == nullptr || (s.owner == owner && !s.oneShot); }

}  // namespace

namespace {

void applyVolume(int ch, const Slot& s, float global) {
  float v = s.mute ? 0 : clamp01(s.volume) * global;
  Mix_Volume(ch, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

}  // namespace

void AudioSystem::setGlobalVolume(float v) {
  volume_ = clamp01(v);
  if (!real_) return;
  for (int ch = 0; ch < kChannels; ++ch) {
    const auto& s = impl_->slots[static_cast<size_t>(ch)];
    if (s.active) applyVolume(ch, s, volume_);
  }
}

int AudioSystem::playClip(SoundClip& clip, bool loop, float volume, bool mute, const void* owner, bool oneShot) {
  const double t = now();
  Mix_Chunk* chunk = nullptr;
  if (real_) {
    if (clip.chunk) {
      chunk = static_cast<Mix_Chunk*>(clip.chunk);
    } else {
      const std::string id = clip.path.empty() ? clip.name : clip.path;
      if (impl_->undecodable.count(id)) return -1;
      SDL_RWops* rw =
          clip.data.empty() ? nullptr : SDL_RWFromConstMem(clip.data.data(), static_cast<int>(clip.data.size()));
      chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
      if (!chunk) {
        SDL_Log("audio: cannot decode %s: %s", id.c_str(), clip.data.empty() ? "no data" : Mix_GetError());
        impl_->undecodable.insert(id);
        return -1;
      }
      clip.chunk = chunk;
      impl_->chunks.push_back(chunk);
      std::string().swap(clip.data);  // the chunk holds the sound, converted: the file's bytes go
    }
  } else if (clip.length <= 0 && !loop) {
    return -1;  // nothing to time: a zero-length clip is over before it starts
  }

  // A free channel, or else the one-shot started longest ago: loops (the music, a machine's
  // hum) give way last, so a burst of effects never silences the music.
  int ch = -1;
  auto older = [](const Slot& a, const Slot& b) { return a.loop != b.loop ? !a.loop : a.order < b.order; };
  int victim = 0;
  for (int i = 0; i < kChannels; ++i) {
    const auto& s = impl_->slots[static_cast<size_t>(i)];
    if (!slotTaken(s, real_, i, t)) {
      ch = i;
      break;
    }
    if (older(s, impl_->slots[static_cast<size_t>(victim)])) victim = i;
  }
  if (ch < 0) ch = victim;

  auto& s = impl_->slots[static_cast<size_t>(ch)];
  s = Slot{};
  s.active = true;
  s.owner = owner;
  s.oneShot = oneShot;
  s.loop = loop;
  s.endsAt = t + clip.length;
  s.order = impl_->nextOrder++;
  s.volume = volume;
  s.mute = mute;
  if (real_) {
    applyVolume(ch, s, volume_);  // before it starts, so a muted clip never blips
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
      SDL_Log("audio: cannot play %s: %s", clip.name.c_str(), Mix_GetError());
      s = Slot{};
      return -1;
    }
    if (outputPaused_) Mix_Pause(ch);  // started in the background: heard once back
  }
  return ch;
}

void AudioSystem::stopChannel(int ch, const void* owner) {
  if (ch < 0 || ch >= kChannels) return;
  auto& s = impl_->slots[static_cast<size_t>(ch)];
  if (!s.active || !ownsMain(s, owner)) return;
  if (real_) Mix_HaltChannel(ch);
  s = Slot{};
}

void AudioSystem::pauseChannel(int ch, bool paused, const void* owner) {
  if (ch < 0 || ch >= kChannels) return;
  auto& s = impl_->slots[static_cast<size_t>(ch)];
  if (!s.active || !ownsMain(s, owner) || s.paused == paused) return;
  const double t = now();
  if (paused) {
    if (!slotPlaying(s, real_, ch, t)) return;  // already over: nothing to hold
    s.pausedLeft = s.endsAt - t;
    if (real_) Mix_Pause(ch);
  } else {
    s.endsAt = t + s.pausedLeft;
    if (real_ && !outputPaused_) Mix_Resume(ch);
  }
  s.paused = paused;
}

void AudioSystem::setChannelVolume(int ch, float volume, bool mute, const void* owner) {
  if (ch < 0 || ch >= kChannels) return;
  auto& s = impl_->slots[static_cast<size_t>(ch)];
  if (!s.active || !ownsMain(s, owner)) return;
  if (s.volume == volume && s.mute == mute) return;  // sources re-send theirs every frame
  s.volume = volume;
  s.mute = mute;
  if (real_) applyVolume(ch, s, volume_);
}

bool AudioSystem::channelPlaying(int ch, const void* owner) const {
  if (ch < 0 || ch >= kChannels) return false;
  const auto& s = impl_->slots[static_cast<size_t>(ch)];
  return ownsMain(s, owner) && slotPlaying(s, real_, ch, now());
}

bool AudioSystem::ownerPlaying(const void* owner) const {
  const double t = now();
  for (int ch = 0; ch < kChannels; ++ch) {
    const auto& s = impl_->slots[static_cast<size_t>(ch)];
    if (s.owner == owner && slotPlaying(s, real_, ch, t)) return true;
  }
  return false;
}

void AudioSystem::stopOwner(const void* owner) {
  for (int ch = 0; ch < kChannels; ++ch) {
    auto& s = impl_->slots[static_cast<size_t>(ch)];
    if (!s.active || s.owner != owner) continue;
    if (real_) Mix_HaltChannel(ch);
    s = Slot{};
  }
}

void AudioSystem::pauseOwner(const void* owner, bool paused) {
  for (int ch = 0; ch < kChannels; ++ch) {
    const auto& s = impl_->slots[static_cast<size_t>(ch)];
    if (s.active && s.owner == owner) {
      // Pass the owner only for its main clip; a one-shot is addressed by channel alone.
      pauseChannel(ch, paused, s.oneShot ? nullptr : owner);
    }
  }
}

void AudioSystem::setOwnerVolume(const void* owner, float volume, bool mute) {
  for (int ch = 0; ch < kChannels; ++ch) {
    const auto& s = impl_->slots[static_cast<size_t>(ch)];
    if (!s.active || s.owner != owner) continue;
    if (s.oneShot) {
      setChannelVolume(ch, s.volume, mute);  // a one-shot keeps its own volume; mute is live
    } else {
      setChannelVolume(ch, volume, mute, owner);
    }
  }
}

// ---------------------------------------------------------------- AudioSource

void AudioSource::play() {
  AudioSystem* sys = audioSystem();
  if (!sys) return;
  sys->stopChannel(channel_, this);
  channel_ = -1;
  paused_ = false;
  endsAt_ = -1;
  if (!clip) return;
  channel_ = sys->playClip(*clip, loop, volume, mute, this, false);
  if (channel_ >= 0 && !loop) endsAt_ = sys->now() + clip->length;
}

void AudioSource::playOneShot(const Sound& c, float volumeScale) {
  AudioSystem* sys = audioSystem();
  if (!sys || !c) return;
  sys->playClip(*c, false, volume * volumeScale, mute, this, true);
}

void AudioSource::pause() {
  AudioSystem* sys = audioSystem();
  if (!sys || paused_) return;
  if (channel_ >= 0 && sys->channelPlaying(channel_, this)) pausedLeft_ = endsAt_ - sys->now();
  sys->pauseOwner(this, true);
  paused_ = true;
}

void AudioSource::unPause() {
  AudioSystem* sys = audioSystem();
  if (!sys || !paused_) return;
  sys->pauseOwner(this, false);
  if (endsAt_ >= 0) endsAt_ = sys->now() + pausedLeft_;
  paused_ = false;
}

void AudioSource::stop() {
  AudioSystem* sys = audioSystem();
  if (sys) sys->stopOwner(this);
  channel_ = -1;
  endsAt_ = -1;
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  AudioSystem* sys = audioSystem();
  return sys && sys->ownerPlaying(this);
}

void AudioSource::setMute(bool m) {
  mute = m;
  if (AudioSystem* sys = audioSystem()) sys->setOwnerVolume(this, volume, mute);
}

// Nothing to prepare: a clip decodes on its first play, and playOnAwake waits for onEnable.
void AudioSource::awake() {}

void AudioSource::onEnable() {
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::onApplicationPause(bool paused) {
  if (AudioSystem* sys = audioSystem()) sys->setOutputPaused(paused);
}

void AudioSource::update() {
  // Fields may be set directly (by scene data or game code); keep the playing channels in step.
  AudioSystem* sys = audioSystem();
  if (!sys) return;
  if (channel_ >= 0 && !paused_ && !sys->channelPlaying(channel_, this)) {
    channel_ = -1;  // the main clip ran out; its channel may already belong to someone else
    endsAt_ = -1;
  }
  sys->setOwnerVolume(this, volume, mute);
}

}  // namespace engine
