#pragma once
// The cupcake tray: six cups filled with batter, carried into the bakery oven (tag
// "BakeryMachine"), baked, carried back to its table, topped with cream and then with gems;
// then each press takes out one finished cupcake, and the press after the last starts a new,
// empty batch. The component sits on the part of the tray that is pressed (tag "cupCakeTray");
// what moves is that part's parent, the tray itself.
//
// The oven is any object with the tag; its first child is the picture shown while a batch bakes.

#include <vector>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class CupCakeController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> cups;  // in fill order
  int maxAvailable = 6;                               // cupcakes left in the batch
  engine::Ref<engine::GameObject> tray;               // the tray picture
  engine::Prefab cupCake;                             // a served cupcake
  engine::Sprite cupEmpty, cupAtta, cupCooked, cupCream, cupFinal;
  bool isEmpty = true;
  float processTime = 3;
  bool canMoveToMachine = false;
  bool isDragging = false;
  bool isOnMachine = false;
  bool isReadyForCream = false, isReadyForGems = false, isReadyToServe = false;
  bool isProssesing = false, isProssesed = false;
  engine::Ref<engine::GameObject> _machine;
  engine::Sound _cakeBakeSound;
  engine::Vec3 initPos;
  engine::Vec3 inMachine{0.5f, 0, 0};  // where the tray stands in the oven (local)
  engine::Ref<engine::GameObject> helpingHand;

  void ManageClicke();
  void ManageServe();
  engine::Routine FollowToMachihne();
  engine::Routine ProcessThis();
  engine::Routine FollowBackToTable();
  engine::Routine ChangeSprite(engine::Sprite _sprite);
  void FillAtta();
  void FillCream();
  void FillGems();
  void CreateToServe();
  void ResetTray();
  void ResetPosition();
  void ResetToTable();
  void ResetToMachine();
  void ShowAllItems(bool show);
  void RefreshCupCake();
  // A cupcake of this batch left (-1) or came back (+1).
  void OnCupCakeServe(int x);
  void DoHelpingStuff();
  void HideHelpHand();
  void playSfx(const engine::Sound& _sfx);

  // The tray itself: the object that is carried.
  engine::GameObject* trayObject();

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<CupCakeController>& t);

 private:
  engine::Routine carry();  // under the pointer until released
};
