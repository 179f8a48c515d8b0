#pragma once
// The home kitchen's pan (tag "pan"), shared by the dosa, the shakshuka and the squid. It is a
// processor: items write its status, and it shows it with its gas flames, its steam, the knob of
// its hob and the cooking cue. A sweep of the batter spoon lays a dosa on it (AddObject).

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "stations/station_processor.h"

class KitchenPanController : public StationProcessor {
 public:
  // Seconds a squid fries, and a shakshuka sets once its egg is in.
  static inline float grillTimer = 3;

  engine::Ref<engine::GameObject> newDosa;  // the dosa lying on it
  engine::Prefab Dosa;                      // what the batter spoon lays
  bool isReadyOnPan = false;
  engine::Ref<engine::GameObject> stoveFire;

  float cookTime() const override { return grillTimer; }
  // Fire and steam together.
  void ActivateSmoke() override;
  void DeActivateSmoke() override;
  void ActivateSMOKE() { ActivateSmoke(); }
  void DeactivateSmoke() { DeActivateSmoke(); }
  // Lays a fresh dosa on the pan: a copy of `Dosa`, its waste counted.
  void AddObject();

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<KitchenPanController>& t) {
    reflectStatus(t);
    t.field("Smoke", &StationProcessor::smoke)
        .field("Dosa", &KitchenPanController::Dosa)
        .field("stoveFire", &KitchenPanController::stoveFire)
        .method("ActivateSMOKE", &KitchenPanController::ActivateSMOKE)
        .method("DeactivateSmoke", &KitchenPanController::DeactivateSmoke)
        .method("AddObject", &KitchenPanController::AddObject);
  }
};
