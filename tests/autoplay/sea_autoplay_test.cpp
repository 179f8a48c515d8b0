// Whole sea beach levels played by the autoplayer through the pointer, on the real scene.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "autoplay/autoplayer.h"
#include "autoplay/report.h"

namespace {

struct BeachLevel {
  const char* name;
  int level;
  uint64_t seed;
  friend void PrintTo(const BeachLevel& w, std::ostream* os) { *os << w.name << " (level " << w.level << ")"; }
};

class SeaExpertWins : public ::testing::TestWithParam<BeachLevel> {};

// Each case a different kitchen: three tutorials (the tea's pot held over its cup), the juicer
// with the crab on a clock, the pot beside the slush machine and the tea, and every station at
// once with two-item orders.
TEST_P(SeaExpertWins, EveryCustomerServedWithNothingWasted) {
  autoplay::PlayOptions o;
  o.theme = 2;
  o.level = GetParam().level;
  o.seed = GetParam().seed;
  o.pace = autoplay::expertPace();
  autoplay::LevelResult r = autoplay::playLevel(o);
  ASSERT_TRUE(r.finished);
  EXPECT_TRUE(r.won) << r.coins << " of " << r.target;
  EXPECT_EQ(r.served, r.customers);
  EXPECT_GT(r.customers, 0);
  EXPECT_EQ(r.stars, 3);
  EXPECT_EQ(r.waste, 0);
}

INSTANTIATE_TEST_SUITE_P(Beach, SeaExpertWins,
                         ::testing::Values(BeachLevel{"GrilledFishTutorial", 1, 1}, BeachLevel{"SlushTutorial", 8, 1},
                                           BeachLevel{"TeaTutorial", 13, 1},
                                           BeachLevel{"JuiceAndCrabOnTheClock", 14, 2},
                                           BeachLevel{"PotSlushAndTea", 19, 1}, BeachLevel{"EveryStation", 30, 3}),
                         [](const ::testing::TestParamInfo<BeachLevel>& i) { return std::string(i.param.name); });

TEST(SeaAutoplay, TheSameSeedPlaysTheSameLevel) {
  autoplay::PlayOptions o;
  o.theme = 2;
  o.level = 22;
  o.seed = 4;
  o.pace = autoplay::casualPace();
  autoplay::LevelResult a = autoplay::playLevel(o), b = autoplay::playLevel(o);
  EXPECT_EQ(autoplay::toCsv(a), autoplay::toCsv(b));
}

}  // namespace
