#pragma once
// Plays a sea beach level through the pointer only, the way AutoPlayer plays the restaurant: it
// reads the orders, the plates, the grills and the pot, the racks and machines, and answers
// with taps, drags and holds. In a tutorial it does what the hand shows.

#include <map>
#include <string>

#include "autoplay/autoplayer.h"
#include "autoplay/orders.h"

namespace autoplay {

class SeaPlayer : public AutoPlayer {
 public:
  using AutoPlayer::AutoPlayer;

 protected:
  bool decide() override;

 private:
  bool followHand();
  // Side requests: a ready one to its customer, else one more made when fewer are ready or on
  // their way than customers wait for.
  bool serveOrMakeSides(const std::vector<OrderEntry>& orders);
  bool platesAndSeafood(std::vector<OrderEntry> orders);
  bool act(const std::string& key, engine::Vec3 from, engine::Vec3 to, int hold = 0);
  bool tap(const std::string& key, engine::Vec3 at);
};

}  // namespace autoplay
