#pragma once
// Plays a home-kitchen level through the pointer only, with the restaurant player's hands: it
// reads the orders, the toaster, the cooker and its servings, the oven, the pans and the plates,
// and answers with one gesture at a time.

#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/autoplayer.h"
#include "engine/math.h"

namespace autoplay {

class HomePlayer : public AutoPlayer {
 public:
  HomePlayer(game::Harness& h, Pace pace, uint64_t seed) : AutoPlayer(h, std::move(pace), seed) {}

 protected:
  bool decide() override;

 private:
  // A drag from the first point through the others to the last (the batter spoon goes round the
  // pans it must not touch).
  void queueDragThrough(const std::vector<engine::Vec3>& points);
  bool act(const std::string& key, engine::Vec3 from, engine::Vec3 to);
};

}  // namespace autoplay
