#pragma once
// Loads the scene named in `LevelName`; also holds the advert flag and counter of the app run.

#include <string>

#include "engine/object.h"
#include "engine/reflect.h"

class LevelLoad : public engine::Component {
 public:
  std::string LevelName;
  bool buttonSound = false;  // a menu button plays the tap sound before it leaves
  // True: the next return to the foreground may show an app-open advert.
  static bool appInBackground;
  // Replays started from the pause panel in this run.
  static int AdsCounter;

  void Level2Load();

  static void reflect(engine::TypeBuilder<LevelLoad>& t) {
    t.field("LevelName", &LevelLoad::LevelName)
        .field("buttonSound", &LevelLoad::buttonSound)
        .method("Level2Load", &LevelLoad::Level2Load);
  }
};
