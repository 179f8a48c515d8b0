#pragma once
// The players of the stations that only the rush and the last levels stand, each beside its
// theme's player: it makes and hands over those families' products first, then plays the rest
// of the kitchen as the theme's player does. Where no customer orders them and none stands ready,
// it does nothing, so a level without them plays exactly as before.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/autoplayer.h"
#include "autoplay/bakery_player.h"
#include "autoplay/home_player.h"
#include "autoplay/orders.h"
#include "autoplay/sea_player.h"

namespace autoplay {

// The player of a theme's kitchen, these families included.
std::unique_ptr<AutoPlayer> makePlayer(int theme, game::Harness& h, const Pace& pace, uint64_t seed);

// The restaurant's coffee: a cup from the stack onto the coffee machine, then to the customer.
class RestaurantFullPlayer : public AutoPlayer {
 public:
  using AutoPlayer::AutoPlayer;

 protected:
  bool decide() override;
};

// The beach's other stations: the milk crate, the tea machine, the apple and pomegranate juicers,
// the lollipop stand, the rose-berry tray and the batch cart's caramel corn (the fried lobster is
// seafood its player knows).
class SeaFullPlayer : public SeaPlayer {
 public:
  using SeaPlayer::SeaPlayer;

 protected:
  bool decide() override;
};

// The home kitchen's breakfast corner: the sandwich and the omelette stacked on a plate from
// their baskets (the omelette on its egg, griddled first) and the fried egg from its pan.
class HomeFullPlayer : public HomePlayer {
 public:
  using HomePlayer::HomePlayer;

 protected:
  bool decide() override;
};

// The bakery's donut rack: a glazed donut off its peg to the customer, a tap to hang more.
class BakeryFullPlayer : public BakeryPlayer {
 public:
  using BakeryPlayer::BakeryPlayer;

 protected:
  bool decide() override;
};

// What a side station has standing ready for a product (its items at rest, free to be picked
// up), and whether one more is on its way.
std::vector<engine::GameObject*> readyItems(int product);

}  // namespace autoplay
