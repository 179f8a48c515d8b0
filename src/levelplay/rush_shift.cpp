#include "levelplay/rush_shift.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/catalogue.h"
#include "core/globals.h"
#include "core/level_flags.h"
#include "engine/engine.h"
#include "engine/i18n.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"

const core::Catalogue* RushShift::theme() const {
  const core::Catalogue* c = core::Catalogue::current();
  return c && !c->rushRounds.empty() ? c : nullptr;
}

namespace {
// The theme whose rush this scene is: the scene decides, whatever theme was browsed before.
void playTheRushOfThisScene() {
  if (const core::Catalogue* c = core::Catalogue::rushOf(engine::SceneManager::activeSceneName()))
    Globals::currentTheme = c->theme;
}
}  // namespace

void RushShift::begin() {
  if (begun_) return;
  begun_ = true;
  playTheRushOfThisScene();
  // The rush comes after the last level and is played as it.
  Globals::currentLavel = Globals::maxAllowedLevel;
  Globals::rushShift = true;
  round = 0;
  changing = false;
  const core::Catalogue* c = theme();
  if (!c) {
    std::fprintf(stderr, "%s: theme %d has no rush rounds; nothing will be ordered\n",
                 engine::SceneManager::activeSceneName().c_str(), Globals::currentTheme);
    Globals::rushMenu.clear();
    return;
  }
  Globals::rushMenu = c->rushRounds[0].menu;
  roundEnds = c->rushRounds[0].seconds;
}

void RushShift::awake() { begin(); }

void RushShift::start() {
  standStations();
  fullLooks_.clear();
  for (const auto& life : lives) {
    auto* r = life ? life->getComponent<engine::SpriteRenderer>() : nullptr;
    fullLooks_.push_back(r ? r->sprite : engine::Sprite{});
  }
}

void RushShift::onDestroy() {
  // Whatever is played next draws from its own level's list again.
  Globals::rushShift = false;
  Globals::rushMenu.clear();
}

float RushShift::shiftSeconds() const {
  if (startedAt_ < 0) return 0;
  return static_cast<float>(engine::Time::timeSinceLevelLoad()) - startedAt_;
}

float RushShift::gap() const {
  auto* mgc = getComponent<MainGameController>();
  if (mgc && mgc->customerCount < openingCustomers) return openingGap;
  float minute = std::floor(shiftSeconds() / 60.0f);
  return std::max(minGap, startGap - gapStep * minute);
}

float RushShift::patience(float full) const {
  float minute = std::floor(shiftSeconds() / 60.0f);
  return std::max(std::min(full, minPatience), full - patienceStep * minute);
}

bool RushShift::over() const { return MainGameController::lostCustomers >= lostToEnd; }

void RushShift::standStations() {
  engine::Scene* scene = engine::SceneManager::activeScene();
  if (!scene) return;
  // Copied: standing a station may wake objects, which may make others.
  std::vector<engine::GameObject*> objects = scene->objects();
  for (engine::GameObject* g : objects) {
    if (!g->alive() || g->destroyRequested()) continue;
    for (const auto& c : g->components()) {
      if (auto* station = dynamic_cast<core::MenuStation*>(c.get())) {
        g->setActive(core::menuAsksFor(station->servedProducts()));
        break;
      }
    }
  }
}

bool RushShift::stationsAtWork(const std::vector<int>& menu) const {
  engine::Engine* e = engine::Engine::current();
  engine::Scene* scene = engine::SceneManager::activeScene();
  if (!e || !scene) return false;
  for (engine::GameObject* g : scene->objects()) {
    if (!g->activeInHierarchy() || g->destroyRequested()) continue;
    for (const auto& c : g->components()) {
      auto* station = dynamic_cast<core::MenuStation*>(c.get());
      if (station && !core::menuAsksFor(menu, station->servedProducts()) && e->routinesUnder(g)) return true;
    }
  }
  return false;
}

bool RushShift::someoneWaitsOutside(const std::vector<int>& menu) const {
  // Asked every frame of a change of round: the customers go into a list kept from call to call.
  engine::findAllWithTag("customer", customers_);
  for (engine::GameObject* g : customers_) {
    auto* c = g->getComponent<CustomerController>();
    if (!c || c->isLeaving) continue;
    for (size_t i = 0; i < c->customerNeeds.size(); ++i) {
      if (i < c->servedMark.size() && c->servedMark[i]) continue;
      int product = c->customerNeeds[i] + 1;
      if (std::find(menu.begin(), menu.end(), product) == menu.end()) return true;
    }
  }
  return false;
}

void RushShift::update() {
  auto* mgc = getComponent<MainGameController>();
  if (!hudDone_) {
    // After the score panel's own start, which writes a level's captions.
    hudDone_ = true;
    if (levelCaption) levelCaption->text = engine::Loc::get("Rush.Caption");
    if (levelNumber) levelNumber->text = "";
    if (clock) clock->setActive(true);
    if (customerCounter) customerCounter->setActive(false);
  }
  for (size_t i = 0; i < lives.size() && i < fullLooks_.size(); ++i) {
    auto* r = lives[i] ? lives[i]->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!r) continue;
    bool lost = static_cast<int>(i) >= lostToEnd - MainGameController::lostCustomers;
    const engine::Sprite& look = lost && lifeLost ? lifeLost : fullLooks_[i];
    if (r->sprite != look) r->sprite = look;
  }
  if (!mgc || MainGameController::gameIsFinished) return;
  if (startedAt_ < 0) {
    if (!mgc->startGamePlay) return;
    startedAt_ = static_cast<float>(engine::Time::timeSinceLevelLoad());
  }

  const core::Catalogue* c = theme();
  if (!c || c->rushRounds.size() < 2) return;
  const auto& rounds = c->rushRounds;
  const core::RushRound& next = rounds[static_cast<size_t>(round + 1) % rounds.size()];
  float t = shiftSeconds();
  if (!changing && t >= roundEnds) {
    changing = true;
    changeBegan_ = t;
    Globals::rushMenu = core::Catalogue::sharedMenu(rounds[static_cast<size_t>(round)], next);
  }
  // The stations the next round puts away finish what they are doing first (a routine stopped
  // by putting its station away would never end); a station that never rests is put away after
  // a while all the same.
  if (changing && !core::itemInHand() && !someoneWaitsOutside(next.menu) &&
      (t - changeBegan_ > kMostWaitForStations || !stationsAtWork(next.menu))) {
    changing = false;
    round = (round + 1) % static_cast<int>(rounds.size());
    roundEnds = t + next.seconds;
    Globals::rushMenu = next.menu;
    standStations();
  }
}
