#pragma once
// The bakery's donut: carried raw onto the pan (tag "pan"), fried there, carried onto an empty
// plate, then topped on the plate with cream and with chocolate. The chocolate finishes it: the
// plate then holds ingredient 1 and can be carried to a customer. Nothing burns.
//
// On the plate, before it is finished, the donut takes the presses (tag "targetDonut") and the
// plate none, so the plate cannot leave half decorated. Its steps are the cook-and-serve item's;
// the template gives its places and looks.

#include "engine/asset_types.h"
#include "engine/reflect.h"
#include "stations/cook_and_serve_mover.h"

class BakeryDonutMover : public CookAndServeMover {
 public:
  bool readyForCream = false;     // lies on a plate, waiting for cream
  bool readyForchoklate = false;  // has its cream, waiting for chocolate
  engine::Sprite cookedSprite, creamDonutSprite, chocklateDonutSprite;
  engine::Ref<engine::GameObject> plate;  // the plate it lies on

  BakeryDonutMover();

  void SetPositionOnPlate(PlateController& onto);
  void AddCreamToDonut();
  void AddChocklateToDonut();
  void DoHelpingStuff() { tutorialStep(); }

  void awake() override;

  static void reflect(engine::TypeBuilder<BakeryDonutMover>& t);

 protected:
  // Only an empty plate: one that already holds anything, a donut being decorated included,
  // refuses it.
  bool plateAccepts(const PlateController& onto) const override;
  std::string plateRefusal(const PlateController&) const override { return "GameScene.NeedsEmptyPlate"; }
  void serveOnto(PlateController& onto) override { SetPositionOnPlate(onto); }
};
