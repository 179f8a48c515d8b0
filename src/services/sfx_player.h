#pragma once
// Plays one of a list of clips on its own audio source.

#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"

class SfxPlayer : public engine::Component {
 public:
  std::vector<engine::Sound> Sfx;

  void playSfx(int index);

  static void reflect(engine::TypeBuilder<SfxPlayer>& t) { t.field("Sfx", &SfxPlayer::Sfx); }
};
