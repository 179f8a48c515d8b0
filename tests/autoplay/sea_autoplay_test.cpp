// A sea beach level played twice by the autoplayer with one seed, on the real scene.

#include <gtest/gtest.h>

#include "autoplay/autoplayer.h"
#include "autoplay/report.h"

namespace {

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
