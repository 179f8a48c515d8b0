#pragma once
// Plays a restaurant level through the pointer only: it looks at the scene (orders in the
// bubbles, what lies on the plates and grills, stocks, pop-ups) and answers with presses, drags
// and releases, like a person holding the phone. Nothing in the game is called or set directly.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "autoplay/orders.h"
#include "engine/math.h"

class PlateController;
namespace engine {
class GameObject;
}
namespace game {
class Harness;
}

namespace autoplay {

// How a player moves: the pause before each gesture and the speed of a drag.
struct Pace {
  std::string name;
  float reactionSeconds = 0;  // mean pause before every gesture
  float reactionJitter = 0;   // +- this fraction of the pause, drawn from the seed
  float dragUnitsPerSecond = 0;
  float holdSeconds = 0;         // press held before the finger starts to move
  int platesAtOnce = 3;          // dishes worked on side by side
  float dragSeconds = 0;         // a drag lasts at least this long, however short
  bool oneOrderAtATime = false;  // one customer's order is finished before the next is looked at
  // Slips, each a chance per occasion (0: never):
  float wrongPickChance = 0;   // a take from a dispenser reaches into its neighbour instead
  float latePickupChance = 0;  // a cooked piece is seen only some seconds after it is done
  float lateMinSeconds = 0, lateMaxSeconds = 0;
  float shortDropChance = 0;  // a dish for a customer is let go short of them
};

Pace expertPace();
Pace casualPace();
Pace novicePace();
// "expert", "casual" or "novice"; throws std::invalid_argument for any other name.
Pace paceByName(const std::string& name);

// What a pace's slips did in one level.
struct Slips {
  int wrongPicks = 0;
  int latePickups = 0;
  int shortDrops = 0;
};

// The level of a result that is a rush shift (the CSV says "rush").
constexpr int kRushLevel = 0;

struct LevelResult {
  int level = 0;  // kRushLevel for a rush shift
  std::string pace;
  uint64_t seed = 0;
  bool finished = false;  // the level reached its end before the frame budget ran out
  bool won = false;
  float coins = 0;  // coins made in the level
  float target = 0;
  int stars = 0;  // 0 when lost
  int customers = 0;
  int served = 0;
  int lost = 0;        // customers who came and paid nothing
  int waste = 0;       // the level's waste counter at its end
  int trashed = 0;     // items and plates the player threw away
  int bought = 0;      // stock bought in the purchase panel
  double seconds = 0;  // game time played
  Slips slips;         // not in the CSV: what the pace's slips did (none at expert and casual)
};

struct PlayOptions {
  int level = 1;
  Pace pace = expertPace();
  uint64_t seed = 1;
  bool idle = false;       // press nothing at all
  float maxSeconds = 600;  // frame budget, in game seconds
  std::string assets;      // empty: the harness default
  float startCoins = 200;  // the player's balance, for the purchase panel
  // A picture of the kitchen at this game time (software rendering); empty path: none.
  std::string screenshot;
  // Game seconds; kAtEnd: once the results panel has settled; kAtPurchase: when the purchase
  // panel first opens.
  float screenshotAt = 0;
  static constexpr float kAtEnd = -1, kAtPurchase = -2;
  int theme = 1;                  // 1 the restaurant, 2 the sea beach, 3 the home kitchen, 4 the bakery
  int width = 854, height = 480;  // the screen's size in pixels (the picture's, and the pointer's)
  // The theme's rush instead of a level: played to the shift's end, `seconds` its length, `won`
  // a new best, `target` the best before it.
  bool rush = false;
};

// The rush scene of a theme; throws std::invalid_argument for a theme without one.
std::string rushScene(int theme);

// Loads the theme's play scene at the level (or its rush) in a fresh harness and plays it to its
// end.
LevelResult playLevel(const PlayOptions& o);

// The player itself, for callers that bring their own harness (the level already loaded).
class AutoPlayer {
 public:
  AutoPlayer(game::Harness& h, Pace pace, uint64_t seed);
  virtual ~AutoPlayer() = default;
  // One frame: continues the gesture in progress or picks the next one; steps the engine once.
  void frame();
  int trashed() const { return trashed_; }
  int bought() const { return bought_; }
  const Slips& slips() const { return slips_; }

 protected:
  struct Op {
    enum Kind { None, Press, Move, Release, PressUi } kind = None;
    engine::Vec3 at;
    std::string ui;
  };

  // The next gesture, queued; false when there is nothing to do now. A theme's player
  // overrides it.
  virtual bool decide();
  // A hint bubble, the purchase panel or the chef's message, answered first (each holds the
  // kitchen still); true when one was.
  bool answerPopUps(const std::string& purchasePanel);
  void queueTap(engine::Vec3 at);
  void queueUiTap(const std::string& path);
  // Press, carry at the pace's speed, hold at the end for `holdFrames`, release.
  void queueDrag(engine::Vec3 from, engine::Vec3 to, int holdFrames = 0);
  void queueWait();
  int reactionFrames();

  struct Job {
    std::string customer;  // object name of the customer
    int entry = 0;         // index into its order
    std::vector<int> recipe;
  };
  // The job a plate is built for, or null.
  Job* jobOf(const std::string& plate);
  // Drops the jobs whose order entry is no longer open (served, or the customer gone).
  void dropClosedJobs(const std::vector<OrderEntry>& orders);
  // Whether a plate is already built for the entry.
  bool taken(const OrderEntry& o) const;
  // Gives each plate without a job the first order (in the given order) that what lies on it
  // can still become, by the theme's `fits(onPlate, recipe)`; an empty plate takes only an
  // order whose customer has time left, and only while fewer plates than the pace allows are
  // at work.
  void assignPlates(const std::vector<std::pair<engine::GameObject*, PlateController*>>& plates,
                    const std::vector<OrderEntry>& orders,
                    bool (*fits)(const std::vector<int>& onPlate, const std::vector<int>& recipe));
  // Gestures that change nothing are tried a few times, then left alone for a while (a locked
  // dispenser in a tutorial, a grill that does not take the piece).
  bool banned(const std::string& key) const;
  void note(const std::string& key);
  // A drag or a tap named `key`, queued unless that gesture is banned for now; true when queued.
  bool tryDrag(const std::string& key, engine::Vec3 from, engine::Vec3 to, int holdFrames = 0);
  bool tryTap(const std::string& key, engine::Vec3 at);
  // With AUTOPLAY_TRACE set, one line on the standard error at the game time.
  void trace(const std::string& what) const;

  // With a pace that keeps to one order at a time: `orders` (least patient first) cut down to
  // those of the customer being served, who stays so until served or gone.
  void keepToOneOrder(std::vector<OrderEntry>& orders);
  // A first-time player's slips, drawn from a stream of their own so that a pace without them
  // plays exactly as it would without this code.
  // Before a take from `meant`: now and then the hand lands on the nearest other dispenser
  // instead, and what it took is carried to the bin; true when that was queued.
  bool slipWrongPick(engine::GameObject* meant);
  // Whether a cooked piece lying ready has been seen yet: now and then it is noticed only a few
  // seconds late (and may burn meanwhile).
  bool noticed(const engine::GameObject* ready);
  // Where a dish carried from `from` to a customer at `to` is let go: now and then short of
  // them, out of their reach (it goes back to its place).
  engine::Vec3 dropPoint(engine::Vec3 from, engine::Vec3 to);

  game::Harness& h_;
  Pace pace_;
  std::vector<std::pair<std::string, Job>> jobs_;  // plate name -> the order it is built for
  std::string lastKey_;
  int repeats_ = 0;
  std::vector<std::pair<std::string, long>> bans_;  // key -> frame it is allowed again
  long frame_ = 0;
  std::mt19937_64 rng_;
  std::vector<Op> queue_;
  size_t next_ = 0;
  int trashed_ = 0, bought_ = 0;

 private:
  bool slip(float chance);
  std::mt19937_64 slipRng_;
  std::vector<std::pair<std::string, long>> seen_;  // ready piece -> frame it is noticed
  std::string serving_;                             // the customer of a one-order-at-a-time pace
  Slips slips_;
};

}  // namespace autoplay
