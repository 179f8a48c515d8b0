// The text table and the seedable generator.
#include <gtest/gtest.h>

#include <set>

#include "engine/i18n.h"
#include "engine/random.h"
#include "engine/reflect.h"

namespace {

// The header has 12 columns. The last row fills just three of them, so a short row has to be
// accepted. It also holds a comma, doubled quotes and a line break inside quoted cells.
const char* kTable =
    "keys,en,de,fr,it,es,pt,ja,ko,hi,zh-CN,zh-CHT\n"
    "GameScene.Target,Target,Ziel,Objectif,Obiettivo,Objetivo,Meta,目標,목표,लक्ष्य,目标,目標\n"
    "OnlyEnglish,Hello,,,,,,,,,,\n"
    "\"Quoted.Key\",\"Comma, and \"\"quote\"\"\",\"zwei\nZeilen\"\n";

TEST(Localization, TextByKeyFallsBackToEnglishThenToTheKey) {
  engine::Localization l;
  l.loadCsv(kTable, "texts.csv");
  l.setLanguage("hi");
  EXPECT_EQ(l.text("GameScene.Target"), "लक्ष्य");
  // The Hindi cell of this row exists but is empty, and an empty cell counts as no translation.
  EXPECT_EQ(l.text("OnlyEnglish"), "Hello");
  EXPECT_EQ(l.text("Missing.Key"), "Missing.Key");
  l.setLanguage("de");
  EXPECT_EQ(l.text("Quoted.Key"), "zwei\nZeilen");
  l.setLanguage("en");
  EXPECT_EQ(l.text("Quoted.Key"), "Comma, and \"quote\"");
  l.setLanguage("xx");
  EXPECT_EQ(l.language(), "en");
}

struct BadTable {
  const char* name;
  std::string csv;
  int line;
};
// gtest finds this by argument type, so it must stay in the namespace of `BadTable`.
void PrintTo(const BadTable& t, std::ostream* os) { *os << t.name; }

class LocalizationErrors : public ::testing::TestWithParam<BadTable> {};

TEST_P(LocalizationErrors, AMalformedTableIsRefusedWithItsLine) {
  engine::Localization l;
  try {
    l.loadCsv(GetParam().csv, "texts.csv");
    FAIL() << "accepted";
  } catch (const engine::LoadError& e) {
    EXPECT_EQ(e.line(), GetParam().line) << e.what();
    EXPECT_NE(std::string(e.what()).find("texts.csv"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalizationErrors,
                         ::testing::Values(BadTable{"NoKeysColumn", "key,en\nA,a\n", 1},
                                           BadTable{"UnknownLanguage", "keys,en,xx\nA,a,b\n", 1},
                                           BadTable{"DuplicateKey", "keys,en\nA,a\nB,b\nA,c\n", 4},
                                           BadTable{"TooManyCells", "keys,en\nA,a,b\n", 2},
                                           BadTable{"UnclosedQuote", "keys,en\nA,a\nB,\"b\n", 3},
                                           BadTable{"EmptyKey", "keys,en\n,a\n", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RandomGen, SameSeedSameSequenceAndRangesHold) {
  // Both generators must make the same draws in the same order; an extra draw from one would put
  // them out of step for the rest of the loop.
  engine::RandomGen a(7), b(7);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    int x = a.range(100, 1000);
    ASSERT_EQ(x, b.range(100, 1000));
    ASSERT_GE(x, 100);
    // The upper bound is excluded for ints, while the float check below allows it.
    ASSERT_LT(x, 1000);
    seen.insert(x);
    float f = a.range(-2.f, 3.f);
    ASSERT_EQ(f, b.range(-2.f, 3.f));
    ASSERT_GE(f, -2.f);
    ASSERT_LE(f, 3.f);
  }
  // 1000 draws over 900 possible values give about 600 different ones, so 500 leaves room for
  // chance.
  EXPECT_GT(seen.size(), 500u);  // the range is covered, not stuck
  // An empty or reversed range gives its first bound.
  EXPECT_EQ(a.range(5, 5), 5);
  EXPECT_EQ(a.range(5, 2), 5);
}

}  // namespace
