#pragma once
// Plays a bakery level through the pointer only, like the restaurant's player: it reads the
// scene (the orders, what waits ready at each station, the tray's and the donuts' stages) and
// answers with taps and drags. In a tutorial it does what the hand shows.

#include <string>

#include "autoplay/autoplayer.h"
#include "engine/math.h"

namespace autoplay {

class BakeryPlayer : public AutoPlayer {
 public:
  using AutoPlayer::AutoPlayer;

 protected:
  bool decide() override;

 private:
  bool followTheHand();
  bool drag(const std::string& key, engine::Vec3 from, engine::Vec3 to);
  // A drag that takes something out of `from` (a box, a pot, a bowl) and carries it to `to`.
  bool take(const std::string& key, engine::GameObject* from, engine::Vec3 to);
  bool tap(const std::string& key, engine::Vec3 at);
};

}  // namespace autoplay
