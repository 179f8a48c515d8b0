// The kitchen interior screen on "KitchenInteriorUpgrade": the three furnishings bought in turn,
// their saved models, the model seen in a play scene, and the screen's ways on and back.
#include "../frontend/menu_fixture.h"
#include "engine/prefs.h"

namespace {
struct Furnishing {
  const char* card;
  const char* holder;  // the furnishing's object on the screen
  const char* key;
  float price;
};
const Furnishing kFurnishings[] = {
    {"Screen/TvCard", "Screen/TvCard/Stand/Television", "TV_Model_No", 500},
    {"Screen/ChairCard", "Screen/ChairCard/Stand/Chair", "Chair_Model_No", 500},
    {"Screen/SpeakerCard", "Screen/SpeakerCard/Stand/Speaker", "Speaker_Model_No", 200},
};
}  // namespace

class InteriorTest : public MenuTest {
 protected:
  void open(float coins) {
    prefs().setFloat("gameCoin", coins);
    h.load("KitchenInteriorUpgrade");
    h.step(2);
  }
  // The model shown on an object holding three models, or -1 when none or several show.
  int modelShown(const std::string& holder) {
    int found = -1;
    for (int m = 0; m < 3; ++m) {
      if (!shown(holder + "/Model" + std::to_string(m + 1))) continue;
      if (found >= 0) return -1;
      found = m;
    }
    return found;
  }
};

TEST_F(InteriorTest, EachFurnishingIsBoughtWithExactlyItsPriceAndRefusedForLess) {
  for (const Furnishing& f : kFurnishings) {
    for (float extra : {-1.0f, 0.0f, 150.0f}) {
      SCOPED_TRACE(testing::Message() << f.key << " with " << f.price + extra << " coins");
      prefs().deleteAll();
      Globals::reset();
      open(f.price + extra);
      EXPECT_EQ(modelShown(f.holder), 0);
      click(std::string(f.card) + "/BuyButton");
      bool bought = extra >= 0;
      EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), bought ? extra : f.price + extra);
      EXPECT_EQ(prefs().getInt(f.key), bought ? 1 : 0);
      EXPECT_EQ(modelShown(f.holder), bought ? 1 : 0);
      EXPECT_EQ(shown("Screen/Notice"), !bought);
      EXPECT_EQ(label("Screen/Balances/Coins"), std::to_string(static_cast<int>(bought ? extra : f.price + extra)));
      for (const Furnishing& other : kFurnishings) {
        if (&other == &f) continue;
        EXPECT_FALSE(prefs().hasKey(other.key)) << other.key;
      }
    }
  }
}

TEST_F(InteriorTest, ANewPlayerCanBuyOneTelevisionAndThenNothingMore) {
  open(500);
  click("Screen/TvCard/BuyButton");
  EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), 0);
  EXPECT_EQ(prefs().getInt("TV_Model_No"), 1);
  for (const Furnishing& f : kFurnishings) click(std::string(f.card) + "/BuyButton");
  EXPECT_EQ(prefs().getInt("TV_Model_No"), 1);
  EXPECT_FALSE(prefs().hasKey("Chair_Model_No"));
  EXPECT_FALSE(prefs().hasKey("Speaker_Model_No"));
  EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), 0);
  seconds(2);
  EXPECT_FALSE(shown("Screen/Notice"));
}

TEST_F(InteriorTest, TheModelGoesRoundAndTheCounterKeepsCounting) {
  open(10000);
  for (int i = 0; i < 4; ++i) click("Screen/SpeakerCard/BuyButton");
  EXPECT_EQ(prefs().getInt("Speaker_Model_No"), 4);
  EXPECT_EQ(modelShown("Screen/SpeakerCard/Stand/Speaker"), 1);
  EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), 10000 - 4 * 200);
  h.load("KitchenInteriorUpgrade");
  h.step(2);
  EXPECT_EQ(modelShown("Screen/SpeakerCard/Stand/Speaker"), 1);
}

TEST_F(InteriorTest, TheSavedBalanceDecidesNotAStaleMirror) {
  open(100);
  Globals::_totalGameCoin = 1000;  // a mirror left behind by coins spent elsewhere
  click("Screen/TvCard/BuyButton");
  EXPECT_FALSE(prefs().hasKey("TV_Model_No"));
  EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), 100);
  prefs().setFloat("gameCoin", 700);  // a rewarded video, a level's reward ...
  Globals::_totalGameCoin = 0;
  click("Screen/TvCard/BuyButton");
  EXPECT_EQ(prefs().getInt("TV_Model_No"), 1);
  EXPECT_FLOAT_EQ(prefs().getFloat("gameCoin"), 200);
}

// What is bought here is what the restaurant shows: the television and speaker on its walls
// and every chair behind its seats.
TEST_F(InteriorTest, TheBoughtModelsStandInTheRestaurant) {
  open(5000);
  click("Screen/TvCard/BuyButton");
  click("Screen/TvCard/BuyButton");
  click("Screen/ChairCard/BuyButton");
  h.setLevel(1, 2);
  h.load("ThemeRestaurent");
  h.step(2);
  EXPECT_EQ(modelShown("RestaurantFurnishings/Television"), 2);
  EXPECT_EQ(modelShown("RestaurantFurnishings/Speaker"), 0);
  for (int seat = 1; seat <= 5; ++seat) {
    EXPECT_EQ(modelShown("RestaurantFurnishings/Chair_" + std::to_string(seat)), 1) << seat;
  }
}

TEST_F(InteriorTest, BalancesShowInWholeCoins) {
  prefs().setFloat("gameGems", 2.75f);
  open(841.09f);
  EXPECT_EQ(label("Screen/Balances/Coins"), "841");
  EXPECT_EQ(label("Screen/Balances/Gems"), "2");
}
