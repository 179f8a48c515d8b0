// Background music, button sounds and the saved sound state across the real scenes, and the
// smaller music and clip players on a bare scene.
#include <gtest/gtest.h>

#include <string>

#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "frontend/main_panel_controller.h"
#include "levelplay/hud/star_handler.h"
#include "levelplay/main_game_controller.h"
#include "services/audio_music.h"
#include "services/bg_sound_controller.h"
#include "services/button_sound_controller.h"
#include "services/music_class.h"
#include "services/sfx_player.h"

namespace {

// These tests drive the sound code through real scenes and compare three things that must agree:
// the saved sound state, the global sound flag and what the audio sources are doing. One fixture
// loads playable levels and works the actual buttons; a smaller one loads a bare scene in which
// each test builds its own player from components. The saved state reads backwards: 1 is off, 0 or
// no key is on. Effects of a scene load or a component's start show only after a step, so checks
// usually follow one, while button clicks and direct calls are checked at once.
constexpr int kFps = 50;

// The globals are static and outlive a test, so they are reset on the way in and on the way out;
// otherwise a sound flag switched off in one test would reach the next.
struct Game {
  game::Harness h;
  Game() { Globals::reset(); }
  ~Game() {
    // The time scale is shared by the whole process too, so it goes back to 1 whatever the test
    // left behind.
    engine::Time::setTimeScale(1);
    Globals::reset();
  }
  // Mode and level are written before the load, so the scene already finds them when it starts.
  void play(int level) {
    h.prefs().setString(keys::gameMode, keys::modeCareer);
    h.setLevel(1, level);
    h.load("ThemeRestaurent");
  }
  // Looked up afresh on each call, so no pointer is held across a scene load. Null when there is
  // no controller, which is why tests assert on it before the first use.
  engine::AudioSource* music() {
    BgSoundController* bg = BgSoundController::_instance.get();
    return bg ? bg->bgAudioSource.get() : nullptr;
  }
  // Waits up to 10 * 50 = 500 frames for the level to enable its pause button, and only then
  // clicks. A failed ASSERT here leaves this helper alone; the calling test runs on.
  void openPause() {
    auto* mgc = h.find("GameController")->getComponent<MainGameController>();
    ASSERT_TRUE(h.stepUntil([&] { return mgc->enablePauseButton; }, 10 * kFps));
    h.clickButton("LevelHUD/PauseButton");
    ASSERT_TRUE(h.find("LevelHUD/PausePanel")->activeSelf());
  }
  engine::Sprite soundButtonLook() {
    return h.find("LevelHUD/PausePanel/SoundButton")->getComponent<engine::SpriteRenderer>()->sprite;
  }
  // Counts over all loaded scenes, not just the active one. An object already marked for
  // destruction can still be listed, so it is left out.
  int liveNamed(const std::string& name) {
    int n = 0;
    for (engine::Scene* s : h.engine().scenes()) {
      for (engine::GameObject* g : s->objects()) {
        if (g->name() == name && !g->destroyRequested()) ++n;
      }
    }
    return n;
  }
};

TEST(Sound, AbsentStateMeansSoundOnAndTheMusicPlays) {
  Game g;
  g.play(2);
  g.h.step();
  EXPECT_FALSE(g.h.prefs().hasKey(keys::soundState));
  EXPECT_TRUE(Globals::isSoundOn);
  ASSERT_NE(g.music(), nullptr);
  EXPECT_TRUE(g.music()->isPlaying());
  EXPECT_FALSE(g.music()->mute);
}

TEST(Sound, SavedOffMutesTheMusicFromTheStart) {
  Game g;
  // Saved before the level loads, so the mute has to come from start-up and not from a button.
  g.h.prefs().setInt(keys::soundState, 1);
  g.play(2);
  g.h.step();
  EXPECT_FALSE(Globals::isSoundOn);
  ASSERT_NE(g.music(), nullptr);
  EXPECT_TRUE(g.music()->mute);
  EXPECT_TRUE(g.music()->isPlaying()) << "muted music keeps playing silently";
}

TEST(Sound, PauseSoundButtonSwitchesTheSavedStateForEveryScene) {
  Game g;
  g.play(2);
  g.openPause();
  engine::Sprite on = g.h.engine().assets().sprite("ui/btn_sound_on");
  engine::Sprite off = g.h.engine().assets().sprite("ui/btn_sound_off");
  EXPECT_EQ(g.soundButtonLook(), on);

  g.h.clickButton("LevelHUD/PausePanel/SoundButton");
  // The default of -1 tells a missing key from a saved 0 or 1.
  EXPECT_EQ(g.h.prefs().getInt(keys::soundState, -1), 1);
  EXPECT_FALSE(Globals::isSoundOn);
  EXPECT_TRUE(g.music()->mute);
  EXPECT_EQ(g.soundButtonLook(), off);

  // A replay builds a new pause panel: it reads the same state.
  g.h.clickButton("LevelHUD/PausePanel/ReplayButton");
  g.h.step();
  g.openPause();
  EXPECT_EQ(g.soundButtonLook(), off);
  EXPECT_TRUE(g.music()->mute);

  // The panel applies the saved state whenever it opens, whoever changed it meanwhile.
  g.h.clickButton("LevelHUD/PausePanel/ResumeButton");
  // Written behind the panel's back: the flag and the mute still say off until the pause button
  // opens the panel again.
  g.h.prefs().setInt(keys::soundState, 0);
  g.h.clickButton("LevelHUD/PauseButton");
  EXPECT_TRUE(Globals::isSoundOn);
  EXPECT_FALSE(g.music()->mute);
  EXPECT_EQ(g.soundButtonLook(), on);

  // Two clicks go 0 to 1 and back to 0, so the state must end where it began.
  g.h.clickButton("LevelHUD/PausePanel/SoundButton");
  g.h.clickButton("LevelHUD/PausePanel/SoundButton");
  EXPECT_EQ(g.h.prefs().getInt(keys::soundState, -1), 0);
  EXPECT_TRUE(Globals::isSoundOn);
  EXPECT_FALSE(g.music()->mute);
}

TEST(Sound, PauseAndMainMenuSoundButtonsAgree) {
  Game g;
  g.play(2);
  g.openPause();
  g.h.clickButton("LevelHUD/PausePanel/SoundButton");  // off
  g.h.clickButton("LevelHUD/PausePanel/HomeButton");
  g.h.step();
  ASSERT_EQ(g.h.sceneName(), "MainScene");
  auto* menu = g.h.find("MainPanel")->getComponent<MainPanelController>();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->soundOn);
  EXPECT_TRUE(g.music()->mute);

  g.h.clickButton("MainPanel/LeftBar/SoundButton");  // on again, from the menu
  EXPECT_EQ(g.h.prefs().getInt(keys::soundState, -1), 0);
  g.play(2);
  g.openPause();
  EXPECT_TRUE(Globals::isSoundOn);
  EXPECT_FALSE(g.music()->mute);
  EXPECT_EQ(g.soundButtonLook(), g.h.engine().assets().sprite("ui/btn_sound_on"));
}

TEST(Sound, ButtonSoundsAreSilentWhileSoundIsOff) {
  struct Case {
    bool soundOn;
    bool levelLock;
  };
  // Each case gets a new game, so a clip started by one case cannot still be playing in the next.
  for (Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
    SCOPED_TRACE(std::string(c.soundOn ? "on" : "off") + (c.levelLock ? ", level locked" : ", button"));
    Game g;
    g.play(2);
    g.h.step();
    ButtonSoundController* b = ButtonSoundController::_instance.get();
    ASSERT_NE(b, nullptr);
    // The source must be idle first, or the final check could pass on an earlier sound.
    ASSERT_FALSE(b->buttonAudioSource->isPlaying());
    // Only the flag is changed, after the scene has started; the saved state stays untouched.
    Globals::isSoundOn = c.soundOn;
    if (c.levelLock) {
      b->PlayLevelUnlockSOund();
    } else {
      b->PlayButtonSound();
    }
    EXPECT_EQ(b->buttonAudioSource->isPlaying(), c.soundOn);
  }
}

TEST(Sound, OneLiveMusicAndButtonSoundAcrossSceneLoads) {
  Game g;
  g.play(2);
  g.h.step();
  // The ids prove that the same object survives; a count of one would also accept a replacement.
  uint64_t musicId = g.h.find("BG_SoundObject")->id();
  uint64_t buttonsId = g.h.find("ButtonSoundObject")->id();
  ASSERT_NE(g.music()->clip, nullptr);
  std::string levelMusic = g.music()->clip->name;

  // The menu carries its own copies (with the menu's tune); the first ones stay and play on.
  for (const char* scene : {"MainScene", "ThemeRestaurent", "SelectTheme"}) {
    SCOPED_TRACE(scene);
    g.h.setLevel(1, 2);
    g.h.load(scene);
    g.h.step(3);
    EXPECT_EQ(g.liveNamed("BG_SoundObject"), 1);
    EXPECT_EQ(g.liveNamed("ButtonSoundObject"), 1);
    EXPECT_EQ(g.h.find("BG_SoundObject")->id(), musicId);
    EXPECT_EQ(g.h.find("ButtonSoundObject")->id(), buttonsId);
    EXPECT_EQ(g.music()->clip->name, levelMusic);
    EXPECT_TRUE(g.music()->isPlaying());
  }
}

TEST(Sound, StarsAndTheTargetPopUpChimeOnlyWithSoundOn) {
  for (bool savedOff : {false, true}) {
    SCOPED_TRACE(savedOff ? "sound off" : "sound on");
    Game g;
    if (savedOff) g.h.prefs().setInt(keys::soundState, 1);
    g.play(2);
    auto playing = [&](const std::string& path) {
      return g.h.find("LevelHUD/" + path)->getComponent<engine::AudioSource>()->isPlaying();
    };
    // 14 frames at 50 a second are 0.28 s.
    g.h.step(14);  // the pop-up chimes as it starts to grow
    EXPECT_EQ(playing("TargetPopUp"), !savedOff);

    engine::GameObject* stars = g.h.find("LevelHUD/GameWinPanel")->child(2);
    g.h.find("LevelHUD/GameWinPanel")->setActive(true);
    stars->getComponent<StarHandler>()->SetStarHere(2);
    // After 2 frames only the first star may have chimed; 15 frames (0.3 s) later the second has,
    // and the third is still silent.
    g.h.step(2);
    EXPECT_EQ(playing("GameWinPanel/Stars/Star1"), !savedOff);
    EXPECT_FALSE(playing("GameWinPanel/Stars/Star2")) << "each star chimes as it pops";
    g.h.step(15);
    EXPECT_EQ(playing("GameWinPanel/Stars/Star2"), !savedOff);
    EXPECT_FALSE(playing("GameWinPanel/Stars/Star3"));
  }
}

// ---------------------------------------------------------------------------- small players

// A bare scene to hang the players on.
struct Bare {
  game::Harness h;
  Bare() {
    Globals::reset();
    h.load("HelperScene");
  }
  ~Bare() { Globals::reset(); }
  engine::GameObject* make(const std::string& name) { return h.engine().activeScene()->createObject(name); }
  engine::Sound sound(const std::string& n) { return h.engine().assets().sound(n); }
};

TEST(Sound, MusicClassFollowsTheSavedStateAndItsButtonsWriteIt) {
  for (bool savedOff : {false, true}) {
    SCOPED_TRACE(savedOff ? "saved off" : "absent");
    Bare b;
    if (savedOff) b.h.prefs().setInt(keys::soundState, 1);
    engine::GameObject* on = b.make("SoundOn");
    engine::GameObject* off = b.make("SoundOff");
    engine::GameObject* g = b.make("Music");
    auto* src = g->addComponent<engine::AudioSource>();
    src->clip = b.sound("music/menu");
    auto* m = g->addComponent<MusicClass>();
    m->soundon = on;
    m->soundoff = off;
    // The clip and both button objects are assigned before this first step, which lets the
    // component start and apply the saved state.
    b.h.step();
    EXPECT_EQ(MusicClass::instance.get(), m);
    EXPECT_EQ(src->isPlaying(), !savedOff);
    EXPECT_EQ(on->activeSelf(), !savedOff);
    EXPECT_EQ(off->activeSelf(), savedOff);

    // In the saved-off pass the music is already stopped, so this also shows that stopping twice
    // does no harm.
    m->StopMusic1();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(b.h.prefs().getInt(keys::soundState, -1), 1);
    EXPECT_FALSE(Globals::isSoundOn);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());

    m->PlayMusic1();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(b.h.prefs().getInt(keys::soundState, -1), 0);
    EXPECT_TRUE(Globals::isSoundOn);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
  }
}

TEST(Sound, AudioPlayerStopsAndStartsWithTheSavedStateEveryFrame) {
  Bare b;
  engine::GameObject* g = b.make("Music");
  auto* src = g->addComponent<engine::AudioSource>();
  src->clip = b.sound("music/level");
  // A looping clip cannot run out by itself, so a silent source can only mean that the player
  // stopped it.
  src->loop = true;
  g->addComponent<Audio>();
  b.h.step();
  EXPECT_TRUE(src->isPlaying());
  b.h.prefs().setInt(keys::soundState, 1);
  b.h.step();
  EXPECT_FALSE(src->isPlaying());
  b.h.prefs().setInt(keys::soundState, 0);
  b.h.step();
  EXPECT_TRUE(src->isPlaying());
}

TEST(Sound, SfxPlayerStartsAClipOnlyWhenIdle) {
  Bare b;
  engine::GameObject* g = b.make("Sfx");
  auto* src = g->addComponent<engine::AudioSource>();
  auto* sfx = g->addComponent<SfxPlayer>();
  sfx->Sfx = {b.sound("sfx/coin"), b.sound("sfx/star")};
  // Without this, two missing clips would compare equal below and prove nothing.
  ASSERT_NE(sfx->Sfx[0], nullptr);
  sfx->playSfx(0);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->clip, sfx->Sfx[0]);
  sfx->playSfx(1);  // busy: the coin sound is not cut off
  EXPECT_EQ(src->clip, sfx->Sfx[0]);
  sfx->playSfx(5);  // no such clip: nothing happens
  EXPECT_EQ(src->clip, sfx->Sfx[0]);
  // The source is made idle so that the refusal below comes from the sound flag and not from a
  // busy source.
  src->stop();
  Globals::isSoundOn = false;
  sfx->playSfx(1);
  EXPECT_FALSE(src->isPlaying());
}

}  // namespace
