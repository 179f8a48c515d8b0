#pragma once
// The grill (tag "grill"), and the boil machine (a grill tagged "BoilMachine", with a lid).
// Items write its status; every frame it shows that status with the fire, the lid and the
// light.

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "stations/station_processor.h"

class GrillController : public StationProcessor {
 public:
  // Seconds to cook on any grill, and seconds a cooked burger ingredient stays warm.
  static inline float grillTimer = 3;
  static inline float grillKeepWarmTimer = 5;

  engine::Ref<engine::GameObject> stoveFire;
  engine::Sprite BoilCap_Open, BoilCap_Close;
  engine::Ref<engine::GameObject> cap;
  engine::Sound capSfx;  // the lid's clank as it opens or closes

  float cookTime() const override { return grillTimer; }
  void OpenCap() override;
  void CloseCap() override;

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<GrillController>& t) {
    reflectStatus(t);
    t.field("stoveFire", &GrillController::stoveFire)
        .field("BoilCap_Open", &GrillController::BoilCap_Open)
        .field("BoilCap_Close", &GrillController::BoilCap_Close)
        .field("cap", &GrillController::cap)
        .field("capSfx", &GrillController::capSfx)
        .method("OpenCap", &GrillController::OpenCap)
        .method("CloseCap", &GrillController::CloseCap);
  }

 private:
  void showFire(bool on);
  void setCap(const engine::Sprite& look);
};
