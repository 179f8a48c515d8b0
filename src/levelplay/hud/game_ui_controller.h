#pragma once
// A results panel (panelId 1: win, 2: loss): a header that matches the stars, what each star
// was given for, every source of coins on a row of its own with the count-up of the total, the
// social meter with what moves it, and the way on (home, replay, next, watch video, shop).

#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/routine.h"

class GameUIController : public engine::Component {
 public:
  int panelId = 1;
  engine::Ref<engine::Label> level;
  engine::Ref<engine::Label> total;
  engine::Ref<engine::Label> rewardPenalty;
  engine::Ref<engine::Label> rewardPenaltyText;
  engine::Ref<engine::Label> leveCoinLable;
  engine::Ref<engine::Label> targetLable;  // optional: "/ " and the level's target, beside the level coins
  engine::Ref<engine::Label> totalCoinLable;
  engine::Ref<engine::Label> panelName;
  engine::Ref<engine::Label> fbInviteText;
  engine::Ref<engine::Label> fbShareText;
  engine::Ref<engine::Label> shopText;
  engine::Ref<engine::Label> watchVideoText;
  engine::Ref<engine::GameObject> BlackShadow;
  engine::Ref<engine::GameObject> socialMeter;
  engine::Ref<engine::GameObject> pausebutton;
  engine::Ref<engine::GameObject> scorepanel;
  engine::Ref<engine::GameObject> coptrighttxt;
  bool watchvideobool = false;
  engine::Ref<engine::GameObject> buttonSoundObject;
  // The coin rows in order (the level's, reward or penalty, the meter's prize, the video's, the
  // total), laid out top down from the first's place; rows hidden take no room.
  std::vector<engine::Ref<engine::GameObject>> coinRows;
  float rowStep = 0.105f;
  engine::Ref<engine::GameObject> meterBonusRow;  // caption and amount children; shown once paid
  engine::Ref<engine::GameObject> videoBonusRow;
  engine::Ref<engine::Label> meterHelp;  // what moved the meter this level, and what a full one pays
  // One row per star (a "Mark" picture and a "Text" label): what earned or lost it.
  std::vector<engine::Ref<engine::GameObject>> starReasons;
  engine::Sprite starOn, starOff;
  engine::Ref<engine::GameObject> watchVideoButton;  // shown while a video is there to watch
  engine::Ref<engine::GameObject> shopButton;        // takes the video's place without it

  // `totalCoin` is not used: the balance is re-read from the store.
  void SetText(float totalCoin, float levelCoin);
  // The end of a rush shift: its best (the panel's "Body/RushBest", in the stars' place, which a
  // shift does not earn) says whether this one is the new best.
  void ShowRushBest(float best, bool isNew);
  void SetSocialMeterValue(int Value);
  // The rating shown (StarHandler): the header and the stars' reasons follow it.
  void OnStarsShown(int stars);
  // The heart meter filled and paid `coins` into the balance, now `balance`.
  void OnMeterPrize(float balance, float coins);
  // Coin count-up on `totalCoinLable` from tCoint - lCoin to tCoint.
  engine::Routine TextAnim(float tCoint, float lCoin);
  // Starts TextAnim, replacing a count-up still running so two never fight over the label.
  void StartTextAnim(float tCoint, float lCoin);

  void OnHomeButtonClicked();
  void OnReplayButtonClicked();
  // Moves on to the next level, or to the theme choice after the last allowed one.
  void OnNextButtonClicked();
  void OnWatchVideoClicked();
  void OnShopButtonClicked();
  // This and the share button only play the click sound.
  void OnFbLikeClicked();
  void OnFbShareClicked();

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onDisable() override;

  static void reflect(engine::TypeBuilder<GameUIController>& t) {
    t.field("panelId", &GameUIController::panelId, engine::between(1, 2, "1 the win panel, 2 the loss panel"))
        .field("level", &GameUIController::level)
        .field("total", &GameUIController::total)
        .field("rewardPenalty", &GameUIController::rewardPenalty)
        .field("rewardPenaltyText", &GameUIController::rewardPenaltyText)
        .field("leveCoinLable", &GameUIController::leveCoinLable)
        .field("targetLable", &GameUIController::targetLable)
        .field("totalCoinLable", &GameUIController::totalCoinLable)
        .field("panelName", &GameUIController::panelName)
        .field("fbInviteText", &GameUIController::fbInviteText)
        .field("fbShareText", &GameUIController::fbShareText)
        .field("shopText", &GameUIController::shopText)
        .field("watchVideoText", &GameUIController::watchVideoText)
        .field("BlackShadow", &GameUIController::BlackShadow)
        .field("socialMeter", &GameUIController::socialMeter)
        .field("pausebutton", &GameUIController::pausebutton)
        .field("scorepanel", &GameUIController::scorepanel)
        .field("coptrighttxt", &GameUIController::coptrighttxt)
        .field("watchvideobool", &GameUIController::watchvideobool)
        .field("buttonSoundObject", &GameUIController::buttonSoundObject)
        .field("coinRows", &GameUIController::coinRows)
        .field("rowStep", &GameUIController::rowStep, engine::positive("units", 10))
        .field("meterBonusRow", &GameUIController::meterBonusRow)
        .field("videoBonusRow", &GameUIController::videoBonusRow)
        .field("meterHelp", &GameUIController::meterHelp)
        .field("starReasons", &GameUIController::starReasons)
        .field("starOn", &GameUIController::starOn)
        .field("starOff", &GameUIController::starOff)
        .field("watchVideoButton", &GameUIController::watchVideoButton)
        .field("shopButton", &GameUIController::shopButton)
        .method("OnHomeButtonClicked", &GameUIController::OnHomeButtonClicked)
        .method("OnReplayButtonClicked", &GameUIController::OnReplayButtonClicked)
        .method("OnNextButtonClicked", &GameUIController::OnNextButtonClicked)
        .method("OnWatchVideoClicked", &GameUIController::OnWatchVideoClicked)
        .method("OnShopButtonClicked", &GameUIController::OnShopButtonClicked)
        .method("OnFbLikeClicked", &GameUIController::OnFbLikeClicked)
        .method("OnFbShareClicked", &GameUIController::OnFbShareClicked);
  }

 private:
  void PlayButtonSound();
  void explainStars(int stars);
  void layOutRows();
  void showSideButtons();
  engine::RoutineId countUp_ = 0;
  bool counting_ = false;
  float coinsBeforeVideo_ = 0;
  float sideTopY_ = 0, shopY_ = 0, rowTopY_ = 0;
  bool sideTopKnown_ = false;
};
