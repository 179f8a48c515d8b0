#pragma once
// The endless rush of a theme, on its scene's "GameController" beside the level controller. The
// customers order from the theme's rush rounds (its catalogue's `rush`), never run out and come
// faster by the minute; the shift ends once `lostToEnd` customers have left unserved, and its
// coins are its score. A rush of several rounds changes its kitchen between them: while the
// customers still seated wait for something the next round puts away, only what both rounds make
// is ordered; once nobody waits for it and nothing is in hand, the stations that stand only where
// the menu asks for them (core::MenuStation) are stood or put away for the next round's menu.
//
// The shift is played as the theme's last level: its stocks, two-product orders and power-ups
// are level 30's.

#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace core {
class Catalogue;
}

class RushShift : public engine::Component {
 public:
  // The shift opens with a queue: its first customers come `openingGap` apart. Then one comes
  // every `startGap` seconds in the first minute, `gapStep` sooner each minute after it, never
  // sooner than `minGap`; and each minute's customers have `patienceStep` seconds less patience
  // than the minute's before, never less than `minPatience`.
  int openingCustomers = 3;
  float openingGap = 6;
  float startGap = 12;
  float gapStep = 1;
  float minGap = 2;
  float patienceStep = 0;
  float minPatience = 12;
  int lostToEnd = 3;  // customers lost before the shift is over
  // One picture per customer that may be lost, shown `lifeLost` once that one is.
  std::vector<engine::Ref<engine::GameObject>> lives;
  engine::Sprite lifeLost;
  // The HUD's level chip, which says "Rush" instead of a level, and the chips shown instead of
  // the level's: the shift's clock, counting up, rather than its customers.
  engine::Ref<engine::Label> levelCaption;
  engine::Ref<engine::Label> levelNumber;
  engine::Ref<engine::GameObject> clock;
  engine::Ref<engine::GameObject> customerCounter;

  // The rush's state: which round orders now, and whether the kitchen is changing to the next.
  int round = 0;
  bool changing = false;
  float roundEnds = 0;  // shift seconds at which the round under way gives way

  // Sets the shift up (the menu of its first round, played as the last level); the level
  // controller asks for it before its own start, whichever of the two wakes first.
  void begin();
  // Seconds since the first customer could come (0 before that).
  float shiftSeconds() const;
  // Seconds until the next customer after one came now.
  float gap() const;
  // Of a customer's patience `full`, what a customer coming now has.
  float patience(float full) const;
  bool over() const;
  // Stands the stations the menu now asks for and puts the others away.
  void standStations();
  const core::Catalogue* theme() const;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  static void reflect(engine::TypeBuilder<RushShift>& t) {
    t.field("openingCustomers", &RushShift::openingCustomers, engine::between(0, 100, "customers"))
        .field("openingGap", &RushShift::openingGap, engine::positive("seconds between customers", 600))
        .field("startGap", &RushShift::startGap, engine::positive("seconds between customers", 600))
        .field("gapStep", &RushShift::gapStep, engine::notNegative("seconds"))
        .field("minGap", &RushShift::minGap, engine::positive("seconds between customers", 600))
        .field("patienceStep", &RushShift::patienceStep, engine::notNegative("seconds"))
        .field("minPatience", &RushShift::minPatience, engine::positive("seconds of patience", 600))
        .field("lostToEnd", &RushShift::lostToEnd, engine::between(1, 100, "lost customers"))
        .field("lives", &RushShift::lives)
        .field("lifeLost", &RushShift::lifeLost)
        .field("levelCaption", &RushShift::levelCaption)
        .field("levelNumber", &RushShift::levelNumber)
        .field("clock", &RushShift::clock)
        .field("customerCounter", &RushShift::customerCounter);
  }

 private:
  bool begun_ = false;
  bool hudDone_ = false;
  float startedAt_ = -1;                   // scene time at which the shift's clock started
  std::vector<engine::Sprite> fullLooks_;  // the lives' looks before any is lost
  // Whether a customer still waits for something the next round does not order.
  bool someoneWaitsOutside(const std::vector<int>& menu) const;
  // Whether a station that `menu` does not ask for is at work (a routine of its own under way).
  bool stationsAtWork(const std::vector<int>& menu) const;
  static constexpr float kMostWaitForStations = 20;
  mutable std::vector<engine::GameObject*> customers_;
  float changeBegan_ = 0;
};
