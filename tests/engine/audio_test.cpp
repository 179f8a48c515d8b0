// Audio sources on the timed null backend (what headless runs and the game's "only when idle"
// checks see), and on the real mixer through SDL's dummy output device.
#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "synth.h"

using namespace engine;

namespace {

// A short sine tone as WAV bytes, so the real mixer has something to decode.
std::string toneWav(double seconds) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * synth::kSampleRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000 * std::sin(i * 0.06));
  return synth::wavBytes(s);
}

Sound clipOf(float seconds, const std::string& name = "test/tone") {
  auto c = std::make_shared<SoundClip>();
  c->name = name;
  c->path = name + ".wav";
  c->length = seconds;
  c->data = toneWav(seconds);
  return c;
}

class AudioTest : public ::testing::Test {
 protected:
  void boot(bool realAudio = false) {
    EngineConfig cfg;
    cfg.assetsDir = COUNTERTOP_ASSETS;
    cfg.fixedDt = 0.02f;
    cfg.audio = realAudio;
    if (realAudio) SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng = std::make_unique<Engine>(cfg);
  }
  AudioSource* source(const std::string& name, Sound clip = nullptr) {
    GameObject* g = eng->activeScene()->createObject(name);
    auto* a = g->addComponent<AudioSource>();
    a->clip = std::move(clip);
    return a;
  }
  void seconds(double s) {
    for (int i = 0, n = static_cast<int>(std::lround(s / 0.02)); i < n; ++i) eng->step();
  }
  std::unique_ptr<Engine> eng;
};

TEST_F(AudioTest, ClipPlaysForItsLengthOfRealTimeEvenWhenTheGameIsPaused) {
  // The pause panel slows game time to almost nothing; sounds keep real time.
  for (float scale : {1.0f, 1e-7f}) {
    SCOPED_TRACE(scale);
    boot();
    Time::setTimeScale(scale);
    AudioSource* a = source("Speaker", clipOf(0.5f));
    EXPECT_FALSE(a->isPlaying());
    a->play();
    EXPECT_TRUE(a->isPlaying());
    seconds(0.48);
    EXPECT_TRUE(a->isPlaying());
    seconds(0.04);
    EXPECT_FALSE(a->isPlaying());
    eng.reset();
  }
}

TEST_F(AudioTest, LoopingClipPlaysUntilStopped) {
  boot();
  AudioSource* a = source("Sizzle", clipOf(0.2f));
  a->loop = true;
  a->play();
  seconds(3);
  EXPECT_TRUE(a->isPlaying());
  a->stop();
  EXPECT_FALSE(a->isPlaying());
  seconds(0.1);
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(AudioTest, PlayRestartsTheClip) {
  boot();
  AudioSource* a = source("Speaker", clipOf(0.5f));
  a->play();
  seconds(0.4);
  a->play();
  seconds(0.3);  // 0.7 s after the first start, 0.3 s after the restart
  EXPECT_TRUE(a->isPlaying());
  seconds(0.3);
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(AudioTest, DestroyingOrDisablingTheSourceStopsEverythingItPlays) {
  boot();
  AudioSource* gone = source("Gone", clipOf(0.3f));
  gone->loop = true;
  gone->play();
  gone->playOneShot(clipOf(2));
  AudioSource* hidden = source("Hidden", clipOf(0.3f));
  hidden->loop = true;
  hidden->play();
  const void* goneId = gone;
  AudioSystem& sys = eng->audio();
  ASSERT_TRUE(sys.ownerPlaying(goneId));

  destroy(&gone->gameObject());
  hidden->gameObject().setActive(false);
  eng->step();
  EXPECT_FALSE(sys.ownerPlaying(goneId));
  EXPECT_FALSE(hidden->isPlaying());
}

// Game code that starts its sound as soon as another source has gone quiet, in its update.
class PlayWhenQuiet : public Component {
 public:
  AudioSource* watch = nullptr;
  AudioSource* next = nullptr;
  void update() override {
    if (watch && !watch->isPlaying()) {
      next->play();
      watch = nullptr;
    }
  }
};

TEST_F(AudioTest, FinishedChannelHandedToAnotherSourceIsNotMistakenForTheOldOne) {
  boot();
  // The trigger updates before the first source, so in the frame the first clip ends its
  // channel goes to the second source before the first source has looked at it again.
  auto* trigger = eng->activeScene()->createObject("Trigger")->addComponent<PlayWhenQuiet>();
  AudioSource* first = source("First", clipOf(0.1f));
  AudioSource* second = source("Second", clipOf(1.0f));
  trigger->watch = first;
  trigger->next = second;
  first->play();
  seconds(0.2);
  ASSERT_EQ(trigger->watch, nullptr);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  // Restarting, stopping, pausing or muting the old owner must not touch the new one.
  first->play();
  EXPECT_TRUE(second->isPlaying());
  first->pause();
  first->stop();
  first->setMute(true);
  EXPECT_TRUE(second->isPlaying());
  seconds(0.5);
  EXPECT_TRUE(second->isPlaying());
}

TEST_F(AudioTest, OneShotCountsAsPlayingWithoutDisturbingTheMainClip) {
  boot();
  AudioSource* a = source("Station", clipOf(0.2f));
  a->playOneShot(clipOf(0.3f));
  EXPECT_TRUE(a->isPlaying());  // the game waits for its own source to be idle
  seconds(0.34);
  EXPECT_FALSE(a->isPlaying());

  // Restarting the main clip leaves a one-shot sounding...
  a->clip = clipOf(0.1f);
  a->play();
  a->playOneShot(clipOf(0.5f));
  a->play();
  seconds(0.3);
  EXPECT_TRUE(a->isPlaying());
  seconds(0.3);
  EXPECT_FALSE(a->isPlaying());

  // ...and a one-shot leaves a looping main clip alone.
  a->loop = true;
  a->play();
  a->playOneShot(clipOf(0.1f));
  seconds(1);
  EXPECT_TRUE(a->isPlaying());
}

TEST_F(AudioTest, PauseHoldsTheRemainingTime) {
  boot();
  AudioSource* a = source("Speaker", clipOf(0.5f));
  a->play();
  seconds(0.2);
  a->pause();
  EXPECT_FALSE(a->isPlaying());
  seconds(1);
  EXPECT_FALSE(a->isPlaying());
  a->unPause();
  EXPECT_TRUE(a->isPlaying());
  seconds(0.26);
  EXPECT_TRUE(a->isPlaying());
  seconds(0.08);
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(AudioTest, BackgroundHoldsEverySoundAndKeepsTheSourcesOwnPauses) {
  boot();
  AudioSource* music = source("Music", clipOf(0.3f));
  music->loop = true;
  music->play();
  AudioSource* held = source("Held", clipOf(1));
  held->play();
  held->pause();
  AudioSource* ding = source("Ding", clipOf(0.5f));
  ding->play();
  seconds(0.2);
  eng->setApplicationPaused(true);
  seconds(3);  // the loop may go on stepping while the app is in the background
  EXPECT_TRUE(ding->isPlaying());
  eng->setApplicationPaused(false);
  EXPECT_FALSE(held->isPlaying());  // paused by the game before: stays paused
  EXPECT_TRUE(music->isPlaying());
  seconds(0.26);
  EXPECT_TRUE(ding->isPlaying());  // 0.2 s before the background, 0.26 s after
  seconds(0.08);
  EXPECT_FALSE(ding->isPlaying());
  held->unPause();
  EXPECT_TRUE(held->isPlaying());
}

TEST_F(AudioTest, MutedSourceKeepsTime) {
  // Muting is not stopping: the music's position and "is playing" carry on silently.
  boot();
  AudioSource* a = source("Music", clipOf(0.5f));
  a->mute = true;
  a->play();
  EXPECT_TRUE(a->isPlaying());
  a->setMute(false);
  seconds(0.54);
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(AudioTest, BusyChannelsGiveWayToTheNewestSoundButKeepTheMusic) {
  boot();
  AudioSource* music = source("Music", clipOf(0.5f));
  music->loop = true;
  music->play();
  eng->step();
  std::vector<AudioSource*> effects;
  Sound longClip = clipOf(5);
  for (int i = 0; i < eng->audio().channelCount(); ++i) {
    effects.push_back(source("S" + std::to_string(i), longClip));
    effects.back()->play();
    eng->step();
  }
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(effects.front()->isPlaying());  // the oldest effect gave its channel away
  for (size_t i = 1; i < effects.size(); ++i) EXPECT_TRUE(effects[i]->isPlaying()) << i;
}

TEST_F(AudioTest, SoundNamedInSceneDataPlaysWhenEnabledForItsFileLength) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("ct-audio-" + std::to_string(::getpid()));
  fs::create_directories(dir / "audio/sfx");
  fs::create_directories(dir / "scenes");
  {
    std::ofstream(dir / "audio/sfx/beep.wav", std::ios::binary) << toneWav(0.4);
    std::ofstream(dir / "scenes/Beeper.yaml") << "objects:\n"
                                                 "  - name: Beeper\n"
                                                 "    components:\n"
                                                 "      AudioSource: {clip: {sound: sfx/beep}, playOnAwake: true}\n"
                                                 "  - name: Quiet\n"
                                                 "    components:\n"
                                                 "      AudioSource: {clip: {sound: sfx/beep}}\n";
  }
  EngineConfig cfg;
  cfg.assetsDir = dir.string();
  eng = std::make_unique<Engine>(cfg);
  eng->loadSceneNow("Beeper");
  auto* beeper = findObject("Beeper")->getComponent<AudioSource>();
  auto* quiet = findObject("Quiet")->getComponent<AudioSource>();
  ASSERT_TRUE(beeper->clip);
  EXPECT_NEAR(beeper->clip->length, 0.4, 1e-3);
  EXPECT_TRUE(beeper->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());
  seconds(0.38);
  EXPECT_TRUE(beeper->isPlaying());
  seconds(0.04);
  EXPECT_FALSE(beeper->isPlaying());
  // Shown again (a panel opened a second time): it plays again.
  beeper->gameObject().setActive(false);
  beeper->gameObject().setActive(true);
  EXPECT_TRUE(beeper->isPlaying());
  eng.reset();
  fs::remove_all(dir);
}

// The mixer's own view of one source's channels.
std::vector<int> mixerVolumes() {
  std::vector<int> v;
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
    if (Mix_Playing(ch)) v.push_back(Mix_Volume(ch, -1));
  }
  return v;
}

TEST_F(AudioTest, RealMixerAppliesMuteVolumesAndBackgroundLive) {
  boot(true);
  if (!eng->audio().real()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
  AudioSource* music = source("Music", clipOf(2));
  music->loop = true;
  music->volume = 0.5f;
  music->play();
  ASSERT_TRUE(music->isPlaying());
  EXPECT_EQ(mixerVolumes(), std::vector<int>{64});
  music->playOneShot(clipOf(3), 0.5f);  // at a quarter: half the source's volume, halved
  EXPECT_EQ(mixerVolumes(), (std::vector<int>{64, 32}));
  music->setMute(true);  // the sound toggle silences one-shots in flight too
  EXPECT_EQ(mixerVolumes(), (std::vector<int>{0, 0}));
  EXPECT_TRUE(music->isPlaying());
  music->setMute(false);
  EXPECT_EQ(mixerVolumes(), (std::vector<int>{64, 32}));
  eng->audio().stopOwner(music);
  music->play();
  eng->audio().setGlobalVolume(0.5f);
  EXPECT_EQ(mixerVolumes(), std::vector<int>{32});
  music->mute = true;  // set as a plain field, as scene data and game code do
  eng->step();
  EXPECT_EQ(mixerVolumes(), std::vector<int>{0});
  eng->setApplicationPaused(true);
  EXPECT_EQ(Mix_Paused(-1), 1);
  AudioSource* late = source("Late", clipOf(1));
  late->play();  // started while in the background: held too
  EXPECT_EQ(Mix_Paused(-1), 2);
  eng->setApplicationPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  late->stop();
  music->stop();
  EXPECT_TRUE(mixerVolumes().empty());
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, RealMixerRefusesUndecodableClipWithoutPlaying) {
  boot(true);
  if (!eng->audio().real()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
  auto broken = std::make_shared<SoundClip>();
  broken->name = "sfx/broken";
  broken->length = 1;
  broken->data = "RIFF not really";
  AudioSource* a = source("Speaker", broken);
  a->play();
  EXPECT_FALSE(a->isPlaying());
  a->play();  // asked again: still refused, not retried into a crash
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(mixerVolumes().empty());
}

}  // namespace
