#include "levelplay/main_game_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/catalogue.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "core/tutorial_guide.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/i18n.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/customer_controller.h"
#include "levelplay/hud/game_msg_controller.h"
#include "levelplay/hud/game_ui_controller.h"
#include "levelplay/hud/score_ticker.h"
#include "levelplay/hud/star_handler.h"
#include "levelplay/hud/target_controller.h"
#include "levelplay/ingredient_manager.h"
#include "levelplay/rush_shift.h"
#include "services/button_sound_controller.h"
#include "services/games_seam.h"
#include "services/screen_helpers.h"

namespace {

// Plain decimal: whole numbers without a fraction, others with as many digits as they need.
std::string plainNumber(float v) {
  char buf[32];
  // Seven significant digits hide float noise: 150 gives "150", 12.5 gives "12.5" and 0.1f gives
  // "0.1".
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

// The score panel may count up to the money by itself (a ScoreTicker); otherwise it is written.
void showMoney(engine::Label* label, float money) {
  // A label without a ScoreTicker is written directly, and a missing label is skipped.
  if (!label) return;
  if (auto* ticker = label->gameObject().getComponent<ScoreTicker>()) {
    ticker->SetTarget(money);
  } else {
    label->text = plainNumber(money);
  }
}

std::string clockText(int minutes, int seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d : %02d", minutes, seconds);
  return buf;
}

void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->setActive(on);
}

// A component on `g` itself or anywhere below it, active or not (panels are hidden when asked).
template <class T>
T* componentOn(engine::GameObject* g) {
  if (!g) return nullptr;
  if (auto* c = g->getComponent<T>()) return c;
  return g->getComponentInChildren<T>(true);
}

// Levels are 1-based. A parameter list too short for the level is a fault of the scene: it is
// reported, and the list's last entry stands in so the level still plays.
size_t levelIndex(size_t size, int level, const char* field) {
  if (level < 1 || static_cast<size_t>(level) > size) {
    std::fprintf(stderr, "%s: MainGameController.%s has %zu entries, level %d has none\n",
                 engine::SceneManager::activeSceneName().c_str(), field, size, level);
  }
  // Level 12 with a list of 10 entries is clamped to 10 and gives index 9, the last entry.
  return static_cast<size_t>(std::clamp(level, 1, static_cast<int>(size)) - 1);
}

template <class T>
T perLevel(const std::vector<T>& list, int level, T fallback, const char* field) {
  // An empty list has no last entry to stand in, so the caller's fallback is used instead.
  if (list.empty()) {
    levelIndex(0, level, field);
    return fallback;
  }
  return list[levelIndex(list.size(), level, field)];
}

bool perLevelFlag(const std::vector<bool>& list, int level, const char* field) {
  if (list.empty()) {
    levelIndex(0, level, field);
    return false;
  }
  return list[levelIndex(list.size(), level, field)];
}

}  // namespace

// Returns an empty string when the data is complete; otherwise the message, with the offending
// member's name in field. Checks stop at the first failure, so a scene with several short lists
// reports them one at a time. Lists longer than maxAllowedLevel pass.
std::string MainGameController::checkLevelData(const MainGameController& c, std::string& field) {
  const size_t levels = static_cast<size_t>(Globals::maxAllowedLevel);
  auto tooShort = [&](const char* name, size_t n) {
    field = name;
    return n == 0 ? "missing: a play scene needs one entry per level (" + std::to_string(levels) + ")"
                  : "has " + std::to_string(n) + " entries, one per level needs " + std::to_string(levels);
  };
  if (c.targetCoin.size() < levels) return tooShort("targetCoin", c.targetCoin.size());
  if (c.availableLevelTime.size() < levels) return tooShort("availableLevelTime", c.availableLevelTime.size());
  if (c.maxCustomerAvailable.size() < levels) return tooShort("maxCustomerAvailable", c.maxCustomerAvailable.size());
  if (c.customerGap.size() < levels) return tooShort("customerGap", c.customerGap.size());
  if (c.isTimeModeList.size() < levels) return tooShort("isTimeModeList", c.isTimeModeList.size());
  if (c.customers.empty()) return field = "customers", "missing: no customer templates, nobody would come";
  if (c.seatPositions.empty()) return field = "seatPositions", "missing: no seats, nobody could sit";
  return {};
}

void MainGameController::awake() {
  setActive(gameWinPanel, false);
  setActive(gameLoosePanel, false);
  setActive(wall, true);
  buttonSoundObject = engine::findObject("ButtonSoundObject");
  // A rush is played as the last level: set up before anything reads the level.
  if (RushShift* r = rush()) r->begin();
  // The level end writes its score there too; the file is opened now, not in the middle of it.
  openGamesProfile();

  TutorialCheck();

  serverPlates.clear();
  for (engine::GameObject* p : engine::findAllWithTag("serverPlate")) serverPlates.emplace_back(p);
  ingredientsUnused = 0;
  satisfiedCustomers = 0;
  allCustomer = 0;

  // A tutorial is played on one plate: the theme's record names it.
  const core::Catalogue* theme = core::Catalogue::current();
  if (isTutorial && theme && !theme->tutorialPlatePrefix.empty()) {
    int plates = static_cast<int>(serverPlates.size());
    for (int n = 1; n <= plates; ++n) {
      if (n == theme->tutorialPlateKeep) continue;
      if (auto* g = engine::findObject(theme->tutorialPlatePrefix + std::to_string(n))) g->setActive(false);
    }
  }

  Init();
}

// The scene's reference wins; otherwise the object is searched by name on each call. Callers must
// handle null.
engine::GameObject* MainGameController::findHelpHand() const {
  if (helpHand) return helpHand.get();
  return engine::findObject("HelpHand");
}

void MainGameController::TutorialCheck() {
  engine::GameObject* hand = findHelpHand();
  if (hand) {
    if (auto* r = hand->getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
  }
  engine::Loc::setLanguage(engine::Prefs::getString(keys::currentLanguage));

  isTutorial = false;
  currentTutorialItem.clear();
  gameMsg.clear();
  if (const keys::TutorialEntry* t = keys::tutorialFor(Globals::currentTheme, Globals::currentLavel)) {
    currentTutorialItem = t->flagKey;
    isTutorial = true;
    gameMsg = engine::Loc::get(t->messageKey);
    // A tutorial that opens its dispensers one step at a time starts with them closed.
    if (auto* guide = componentOn<TutorialGuide>(hand)) guide->setUpTutorial(t->handMethod);
  }
  HelpHandControllerStatics::isThisTutorial = isTutorial;
}

void MainGameController::Init() {
  engine::Time::setTargetFrameRate(50);
  int level = Globals::currentLavel;
  nextCustomer = customers.empty() ? 0 : engine::Random::range(0, static_cast<int>(customers.size()));
  isTimeMode = perLevelFlag(isTimeModeList, level, "isTimeModeList");
  totalMoneyMade = 0;
  gameIsFinished = false;
  ended_ = false;
  seconds = minutes = 0;
  gameTime = 0;

  currentLevel = level;
  delay = perLevel(customerGap, level, 5, "customerGap");
  canCreateNewCustomer = false;
  maxCustomer = perLevel(maxCustomerAvailable, level, 1, "maxCustomerAvailable") - 1;
  customerCount = 0;
  deadCustomerCount = 0;
  activeCustomers.clear();

  lostCustomers = 0;
  RushShift* r = rush();
  // A rush's target is its best shift so far; its customers never run out, and it ends on lost
  // customers, not on its time.
  float target = r ? rushBestSoFar() : perLevel(targetCoin, level, 0.0f, "targetCoin");
  if (r) {
    isTimeMode = false;
    maxCustomer = std::numeric_limits<int>::max() - 1;
  }
  // A rush's card shows the best shift to beat (none yet: 0).
  if (TargetPopUp) {
    if (auto* t = componentOn<TargetController>(TargetPopUp.get()))
      t->AnimateInto(plainNumber(target), r ? "Rush.Best" : "GameScene.Target");
  }

  availableSeatForCustomers.assign(seatPositions.size(), true);
  if (customers.empty() || seatPositions.empty()) {
    // Without templates or seats nobody comes, and a customer-count level would never end.
    std::fprintf(stderr, "%s: MainGameController needs customer templates and seat positions (%zu, %zu)\n",
                 engine::SceneManager::activeSceneName().c_str(), customers.size(), seatPositions.size());
  }

  gameMode = engine::Prefs::hasKey(keys::gameMode) ? engine::Prefs::getString(keys::gameMode) : keys::modeFreeplay;
  requiredBalance = target;
  if (gameMode == keys::modeCareer) {
    availableTime = perLevel(availableLevelTime, level, 0, "availableLevelTime");
    canUseCandy = engine::Prefs::getInt(keys::canUseCandy) == 1;
  } else {
    // "FREEPLAY", "LIMITED_CUSTOMER", and any value an older build may have stored.
    canUseCandy = true;
  }
  if ((gameMode == keys::modeCareer || gameMode == keys::modeLimitedCustomer) && customerCounterLable && !r) {
    customerCounterLable->text = std::to_string(maxCustomer - customerCount + 1);
  }
}

void MainGameController::start() { startRoutine(StartRoutine()); }

// Fills the labels at once, then holds back both the end test and the first customer for one gap.
// Until startGamePlay is set, update leaves the clock and score alone.
engine::Routine MainGameController::StartRoutine() {
  setActive(gameCharacter, false);
  UpdateClock();
  showMoney(scoreLable.get(), totalMoneyMade);
  if (targetLable) targetLable->text = plainNumber(requiredBalance);
  if (levelNoLable) levelNoLable->text = std::to_string(currentLevel);
  co_await engine::seconds(delay);
  startGamePlay = true;
  canCreateNewCustomer = true;
}

void MainGameController::update() {
  // The back key pauses a running level; the panels on top (pause, purchase, results) answer it
  // themselves, so it is taken only when this pause would act.
  if (!gameIsFinished && enablePauseButton && pausePanel && !pausePanel->activeSelf() && screens::takeBackKey()) {
    OnPauseButtonClicked();
  }

  if (!gameIsFinished && startGamePlay) {
    UpdateClock();
    showMoney(scoreLable.get(), totalMoneyMade);
    if (targetLable) targetLable->text = plainNumber(requiredBalance);
    CheckGameEnd();
  }

  if (!engine::Input::anyPointerDown()) core::setItemInHand(false);

  if (canCreateNewCustomer && !gameIsFinished && customerCount <= maxCustomer && !customers.empty()) {
    // A tutorial is played at seat 1, beside its one plate: the next customer walks in only
    // once the one before has left it, so the bubble shows one order at a time.
    if (isTutorial && seatPositions.size() > 1) {
      if (availableSeatForCustomers[1]) CreateCustomer(1);
    } else {
      freeSeatIndex.clear();
      for (size_t i = 0; i < availableSeatForCustomers.size(); ++i) {
        if (availableSeatForCustomers[i]) freeSeatIndex.push_back(static_cast<int>(i));
      }
      if (!freeSeatIndex.empty()) {
        int pick = engine::Random::range(0, static_cast<int>(freeSeatIndex.size()));
        CreateCustomer(freeSeatIndex[static_cast<size_t>(pick)]);
      }
    }
  }
}

void MainGameController::CreateCustomer(int seat) {
  canCreateNewCustomer = false;
  startRoutine(ReArmSpawn());

  const engine::Prefab& tmpl = customers[static_cast<size_t>(nextCustomer) % customers.size()];
  availableSeatForCustomers[static_cast<size_t>(seat)] = false;

  // Customers walk in at their theme's height.
  const core::Catalogue* theme = core::Catalogue::current();
  float y = theme ? theme->walkInHeight : 2.0f;
  engine::GameObject* g = engine::instantiate(tmpl, engine::Vec3{-11, y, 0.1f}, engine::Vec3{0, 180, 0});
  allCustomer += 1;

  if (auto* c = g ? g->getComponent<CustomerController>() : nullptr) {
    c->mySeat = seat;
    c->destination = seatPositions[static_cast<size_t>(seat)];
    // A rush's customers grow less patient by the minute.
    if (const RushShift* r = rush()) {
      c->customerPatience = r->patience(c->customerPatience);
      c->currentCustomerPatience = c->customerPatience;
    }
  }

  customerCount += 1;
  nextCustomer += 1;
  if (customerCounterLable && !rush()) customerCounterLable->text = std::to_string(maxCustomer - customerCount + 1);
}

engine::Routine MainGameController::ReArmSpawn() {
  const RushShift* r = rush();
  co_await engine::seconds(r ? r->gap() : delay);
  if (gameMode == keys::modeLimitedCustomer) {
    if (customerCount <= maxCustomer) canCreateNewCustomer = true;
  } else {
    canCreateNewCustomer = true;
  }
}

void MainGameController::FreeSeat(int seat) {
  // An index outside the list is ignored, so a customer that was never given a valid seat does no
  // harm here.
  if (seat >= 0 && seat < static_cast<int>(availableSeatForCustomers.size())) {
    availableSeatForCustomers[static_cast<size_t>(seat)] = true;
  }
}

void MainGameController::UpdateClock() {
  double t = engine::Time::timeSinceLevelLoad();
  if (const RushShift* shift = rush()) {
    // The shift's length so far, counting up.
    gameTime = static_cast<int>(shift->shiftSeconds());
    seconds = gameTime % 60;
    minutes = gameTime / 60;
  } else if (gameMode == keys::modeFreeplay) {
    gameTime = static_cast<int>(t) + 5;
    int up = static_cast<int>(std::ceil(t));
    seconds = up % 60;
    minutes = up / 60;
  } else if (gameMode == keys::modeCareer && !core::isTutorial()) {
    double r = availableTime - t;
    gameTime = static_cast<int>(r);  // toward zero: the level ends once r reaches -1
    int left = static_cast<int>(std::ceil(r));
    seconds = left % 60;
    minutes = left / 60;
    if (gameTime < 0) return;
  }
  remainingTime = clockText(minutes, seconds);
  if (timeTextLable) timeTextLable->text = remainingTime;
}

int MainGameController::StarRating() const {
  if (core::isTutorial()) return 3;
  // With 10 customers come and 10 satisfied, no waste gives 3 stars and any waste gives 2; with 9
  // satisfied it is 1.
  if (allCustomer == satisfiedCustomers) return ingredientsUnused <= 0 ? 3 : 2;
  return 1;
}

void MainGameController::CheckGameEnd() {
  if (gameIsFinished || ended_) return;
  RushShift* r = rush();
  bool over = r ? r->over() : isTimeMode ? gameTime < 0 : deadCustomerCount > maxCustomer;
  if (!over) return;
  if (r) {
    EndRushShift();
    return;
  }

  gameIsFinished = true;
  ended_ = true;
  setActive(IngredientPurchasePanel, false);

  int meter = ingredientsUnused <= 0 ? 20 : -10;
  bool won = totalMoneyMade >= requiredBalance;
  engine::GameObject* panel = won ? gameWinPanel.get() : gameLoosePanel.get();
  bool newBest = false;
  int stars = 0;
  {
    // Everything the level end keeps goes to the disk in one transaction: a game killed on the way
    // keeps all of it or none (never a theme unlocked without the star of the level that did it).
    engine::PrefsBatch levelEnd(engine::Prefs::store());
    engine::Prefs::setInt(keys::wasteIngredient, engine::Prefs::getInt(keys::wasteIngredient) + ingredientsUnused);
    if (won) {
      SaveCareerProgress();
      SaveClassicCareerProgress();
      newBest = SaveLevelScore();
    }
    if (panel) panel->setActive(true);
    if (won && gameWinParticle) engine::instantiate(gameWinParticle, transform().position());
    if (auto* ui = componentOn<GameUIController>(panel)) {
      ui->SetText(totalMoneyMade + Globals::_totalGameCoin, totalMoneyMade);
      ui->SetSocialMeterValue(meter);
    }
    if (won) {
      stars = StarRating();
      std::string key = keys::star(Globals::currentTheme, Globals::currentLavel);
      engine::Prefs::setInt(key, std::max(engine::Prefs::getInt(key), stars));
    }
  }
  // A copy to fall back on if the save is ever damaged, and the score for the leaderboard, once
  // the level end is on disk.
  engine::Prefs::keepGoodCopy();
  if (newBest) submitLevelScore(Globals::currentTheme, Globals::currentLavel, std::trunc(totalMoneyMade));

  if (won) {
    if (panel && panel->childCount() > 2) {
      if (auto* sh = panel->child(2)->getComponent<StarHandler>()) sh->SetStarHere(stars);
    }
    playSound(winSfx);
  } else {
    playSound(loseSfx);
  }
}

void MainGameController::SaveCareerProgress() {
  int theme = Globals::currentTheme;
  int level = Globals::currentLavel;
  // Winning the last level of the newest theme opens the one after it, when there is one.
  const core::Catalogue* record = core::Catalogue::forTheme(theme);
  if (level == Globals::maxAllowedLevel && theme == engine::Prefs::getInt(keys::maxUnlockTheme) && record &&
      record->unlocksNext()) {
    ThemeSelectionControllerStatics::isNewThemeUnlocked = true;
    engine::Prefs::setInt(keys::maxUnlockTheme, theme + 1);
  }
  // The mirror is loaded by the level map; a level entered another way (the next-level button
  // after a theme switch, a direct start) must never write an unlock below the stored one.
  std::string key = keys::maxUnlockLevel(theme);
  int stored = engine::Prefs::hasKey(key) ? engine::Prefs::getInt(key) : 1;
  Globals::_maxUnlockedLevel = std::max(Globals::_maxUnlockedLevel, stored);
  if (level >= Globals::_maxUnlockedLevel) Globals::_maxUnlockedLevel += 1;
  engine::Prefs::setInt(key, Globals::_maxUnlockedLevel);
}

void MainGameController::SaveClassicCareerProgress() {
  // Free play is started from the older menu, not from the map: it advances nothing.
  if (!classicCareer || gameMode == keys::modeFreeplay) return;
  int won = engine::Prefs::hasKey(keys::careerLevelID) ? engine::Prefs::getInt(keys::careerLevelID) : 1;
  if (won > engine::Prefs::getInt(keys::userLevelAdvance)) engine::Prefs::setInt(keys::userLevelAdvance, won);
}

RushShift* MainGameController::rush() const { return getComponent<RushShift>(); }

float MainGameController::rushBestSoFar() {
  std::string key = keys::rushBest(Globals::currentTheme);
  return engine::Prefs::hasKey(key) ? engine::Prefs::getFloat(key) : 0.0f;
}

void MainGameController::EndRushShift() {
  gameIsFinished = true;
  ended_ = true;
  setActive(IngredientPurchasePanel, false);

  int meter = ingredientsUnused <= 0 ? 20 : -10;
  float best = rushBestSoFar();
  // The best is never lowered: only a shift that made more is kept, and shown as won.
  bool newBest = totalMoneyMade > best;
  engine::GameObject* panel = newBest ? gameWinPanel.get() : gameLoosePanel.get();
  {
    // The shift's end in one transaction, as a level's: its best with the coins of its reward.
    engine::PrefsBatch shiftEnd(engine::Prefs::store());
    engine::Prefs::setInt(keys::wasteIngredient, engine::Prefs::getInt(keys::wasteIngredient) + ingredientsUnused);
    if (newBest) engine::Prefs::setFloat(keys::rushBest(Globals::currentTheme), totalMoneyMade);
    if (panel) panel->setActive(true);
    if (newBest && gameWinParticle) engine::instantiate(gameWinParticle, transform().position());
    if (auto* ui = componentOn<GameUIController>(panel)) {
      ui->SetText(totalMoneyMade + Globals::_totalGameCoin, totalMoneyMade);
      ui->SetSocialMeterValue(meter);
      ui->ShowRushBest(std::max(best, totalMoneyMade), newBest);
    }
  }
  engine::Prefs::keepGoodCopy();
  if (newBest) submitRushScore(Globals::currentTheme, std::trunc(totalMoneyMade));
  playSound(newBest ? winSfx : loseSfx);
}

bool MainGameController::SaveLevelScore() {
  std::string key = keys::levelScore(Globals::currentTheme, Globals::currentLavel);
  // Equalling the stored score is not a new best, so it is neither written nor submitted.
  if (engine::Prefs::hasKey(key) && engine::Prefs::getFloat(key) >= totalMoneyMade) return false;
  engine::Prefs::setFloat(key, totalMoneyMade);
  return true;
}

void MainGameController::IntroduceCharacter() {
  // Once per level: a later tutorial customer must not restart a tutorial already under way.
  if (auto* h = componentOn<TutorialGuide>(findHelpHand()); h && !h->tutorialItem().empty()) return;
  // The character is shown before its message is set; OnClickedToStart hides it again.
  setActive(gameCharacter, true);
  if (auto* msg = componentOn<GameMsgController>(gameCharacter.get())) msg->SetMsg(gameMsg);
}

void MainGameController::OnClickedToStart() {
  if (isTutorial) {
    // Where the ingredient manager sets the dispensers out, it opens them one by one as the hand
    // moves on; a kitchen whose stations stand in the scene starts the hand itself.
    const core::Catalogue* theme = core::Catalogue::current();
    auto* im = getComponent<IngredientManager>();
    if (im && theme && theme->dispensers != core::DispenserPlacing::InScene) {
      im->EnableCurrentIngredient();
    } else if (theme) {
      StartTutorial();
    }
  }
  setActive(gameCharacter, false);
}

void MainGameController::StartTutorial() {
  const keys::TutorialEntry* t = keys::tutorialFor(Globals::currentTheme, Globals::currentLavel);
  engine::GameObject* hand = findHelpHand();
  // Without a table entry or a hand object the call does nothing, and the level goes on without
  // guidance.
  if (!t || !hand) return;
  if (auto* r = hand->getComponent<engine::SpriteRenderer>()) r->setEnabled(true);
  if (auto* h = hand->getComponent<TutorialGuide>()) {
    h->beginTutorial(t->handItem, t->handMethod);
  }
}

void MainGameController::MarkTutorialDone() {
  // The key is empty outside a tutorial, so a call from an ordinary level stores nothing.
  if (!currentTutorialItem.empty()) engine::Prefs::setInt(currentTutorialItem, 1);
}

void MainGameController::OnPauseButtonClicked() {
  // Without a pause panel nothing could undo the frozen time: a scene that pauses another way
  // (the older play scene's PauseManager) leaves the field empty.
  if (gameIsFinished || !enablePauseButton || !pausePanel) return;
  ButtonSoundController::playButtonSoundOn(buttonSoundObject.get());
  setActive(pausePanel, true);
  // Time is slowed almost to a stop, and nothing in this class sets it back, so whatever closes
  // the pause panel has to restore the scale.
  engine::Time::setTimeScale(1e-7f);
}

void MainGameController::playSound(const engine::Sound& clip) {
  auto* src = getComponent<engine::AudioSource>();
  // A clip still playing on this source is not cut off; the new one is dropped.
  if (!clip || !src || !Globals::isSoundOn || src->isPlaying()) return;
  src->clip = clip;
  src->play();
}
