#pragma once
// Audio sources and the audio system: SDL_mixer output, or a null backend that still keeps
// time (a clip "plays" for its length), so headless runs and tests see the same isPlaying().

#include <memory>
#include <string>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  Sound clip;
  bool loop = false;
  bool mute = false;
  float volume = 1;
  bool playOnAwake = false;

  void play();
  void playOneShot(const Sound& c, float volumeScale = 1);
  void pause();
  void unPause();
  void stop();
  bool isPlaying() const;
  void setMute(bool m);

  void awake() override;
  void onEnable() override;  // playOnAwake: each time the source is enabled, as a shown panel's sound
  void onDisable() override;
  void onDestroy() override;
  void update() override;
  void onApplicationPause(bool paused) override;  // the whole output holds while in the background

  static void reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("volume", &AudioSource::volume, between(0, 1, "a volume"))
        .field("playOnAwake", &AudioSource::playOnAwake);
  }

 private:
  int channel_ = -1;    // mixer channel of the main clip
  double endsAt_ = -1;  // real time at which a non-looping clip ends (null backend and mixer alike)
  bool paused_ = false;
  double pausedLeft_ = 0;
  friend class AudioSystem;
};

class AudioSystem {
 public:
  // `real` opens SDL_mixer; when that fails (no device) it falls back to the null backend.
  explicit AudioSystem(bool real);
  ~AudioSystem();
  bool real() const { return real_; }
  void setGlobalVolume(float v);
  float globalVolume() const { return volume_; }
  // Backend hooks used by AudioSource. Every channel remembers who started it, so a channel
  // that finished and was handed to another sound is not mistaken for the old one: with an
  // `owner`, the channel calls act only on that owner's main clip (not its one-shots).
  int playClip(SoundClip& clip, bool loop, float volume, bool mute, const void* owner = nullptr,
               bool oneShot = false);  // channel or -1
  void stopChannel(int ch, const void* owner = nullptr);
  void pauseChannel(int ch, bool paused, const void* owner = nullptr);
  void setChannelVolume(int ch, float volume, bool mute, const void* owner = nullptr);
  bool channelPlaying(int ch, const void* owner = nullptr) const;
  // Every channel of one owner, its one-shots included.
  bool ownerPlaying(const void* owner) const;
  void stopOwner(const void* owner);
  void pauseOwner(const void* owner, bool paused);
  void setOwnerVolume(const void* owner, float volume, bool mute);  // one-shots keep their scale
  int channelCount() const;
  // Holds every channel (the app went to the background) without touching the sources' own
  // pauses; clips keep their remaining time.
  void setOutputPaused(bool paused);
  bool outputPaused() const { return outputPaused_; }
  // The audio clock: real seconds from the engine clock, standing still while the output is paused.
  double now() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool real_ = false;
  float volume_ = 1;
  bool outputPaused_ = false;
  double outputPausedAt_ = 0;  // engine real time when the output was paused
  double pausedTotal_ = 0;     // real seconds the output spent paused
};

}  // namespace engine
