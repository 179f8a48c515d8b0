/*
 * Adds the sound, scrolling, level-loading and other service components to the one shared
 * TypeRegistry, each under a string equal to its class name. SaveNotice takes another path: its
 * own source file does the add, and this function only calls it.
 */
#include "engine/reflect.h"
#include "services/ad_just_screen.h"
#include "services/audio_music.h"
#include "services/bg_sound_controller.h"
#include "services/button_animator.h"
#include "services/button_sound_controller.h"
#include "services/game_back_ground_script.h"
#include "services/level_load.h"
#include "services/music_class.h"
#include "services/path_layer.h"
#include "services/save_notice.h"
#include "services/plane_scroller.h"
#include "services/sfx_on_enable.h"
#include "services/sfx_player.h"
#include "services/texture_scroller.h"

void registerServicesComponents() {
  auto& r = engine::TypeRegistry::instance();
  r.add<LevelLoad>("LevelLoad");
  r.add<BgSoundController>("BgSoundController");
  r.add<ButtonSoundController>("ButtonSoundController");
  r.add<SfxPlayer>("SfxPlayer");
  r.add<SfxOnEnable>("SfxOnEnable");
  r.add<Audio>("Audio");
  r.add<MusicClass>("MusicClass");
  r.add<AdJustScreen>("AdJustScreen");
  r.add<GameBackGroundScript>("GameBackGroundScript");
  r.add<PlaneScroller>("PlaneScroller");
  r.add<TextureScroller>("TextureScroller");
  r.add<ButtonAnimator>("ButtonAnimator");
  r.add<path_layer>("path_layer");
  // The notice's prefab, services/SaveNotice, is expected to carry this component when watchSave
  // shows it.
  registerSaveNotice();
}
