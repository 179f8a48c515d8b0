#pragma once
// The back button of a level map.

#include "engine/object.h"
#include "engine/reflect.h"

class LevelSlot : public engine::Component {
 public:
  engine::Ref<engine::GameObject> buttonSoundObject;
  void OnBackClicked();
  void awake() override;
  static void reflect(engine::TypeBuilder<LevelSlot>& t) { t.method("OnBackClicked", &LevelSlot::OnBackClicked); }
};
