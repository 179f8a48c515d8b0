#pragma once
// The kitchen interior screen ("KitchenInteriorUpgrade"): buys the next model of the television,
// the chair and the speaker for coins, and leads on to Play (the level list), the equipment
// screen, and back (`closeScene`, also the back key).

#include <string>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class FurnishingController;

class KitchenInteriorController : public engine::Component {
 public:
  static constexpr float kTvPrice = 500;
  static constexpr float kChairPrice = 500;
  static constexpr float kSpeakerPrice = 200;

  engine::Ref<engine::GameObject> objectTv;
  engine::Ref<engine::GameObject> objectChair;
  engine::Ref<engine::GameObject> objectSpeaker;
  engine::Ref<engine::Label> coinText;
  engine::Ref<engine::Label> gemsText;
  engine::Ref<engine::GameObject> notice;  // "not enough coins", shown briefly after a refused purchase
  engine::Sound buySfx;
  engine::Sound refuseSfx;
  std::string closeScene = "UpgradeScene";

  void OnTvIsClicked();
  void OnChairIsClicked();
  void OnSpeakerIsClicked();
  bool CheckForEnoughMoney(int price);
  void RefreshScorePanel();
  void OnPlayClicked();
  void OnKitchenClicked();
  void OnCloseClicked();
  void HideNotice();

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<KitchenInteriorController>& t) {
    t.field("objectTv", &KitchenInteriorController::objectTv)
        .field("objectChair", &KitchenInteriorController::objectChair)
        .field("objectSpeaker", &KitchenInteriorController::objectSpeaker)
        .field("coinText", &KitchenInteriorController::coinText)
        .field("gemsText", &KitchenInteriorController::gemsText)
        .field("notice", &KitchenInteriorController::notice)
        .field("buySfx", &KitchenInteriorController::buySfx)
        .field("refuseSfx", &KitchenInteriorController::refuseSfx)
        .field("closeScene", &KitchenInteriorController::closeScene)
        .method("OnTvIsClicked", &KitchenInteriorController::OnTvIsClicked)
        .method("OnChairIsClicked", &KitchenInteriorController::OnChairIsClicked)
        .method("OnSpeakerIsClicked", &KitchenInteriorController::OnSpeakerIsClicked)
        .method("OnPlayClicked", &KitchenInteriorController::OnPlayClicked)
        .method("OnKitchenClicked", &KitchenInteriorController::OnKitchenClicked)
        .method("OnCloseClicked", &KitchenInteriorController::OnCloseClicked)
        .method("HideNotice", &KitchenInteriorController::HideNotice);
  }

 private:
  // Pays `price` and advances the furnishing on `holder`, in one batch of writes.
  void buyNext(engine::GameObject* holder, float price);
};
