// Input scripts: bad ones refused with file, line and field; good ones played out frame by frame
// in the order they list, however long their drags.
#include "app/input_script.h"

#include <gtest/gtest.h>

#include "app/harness.h"
#include "app/pointer.h"
#include "engine/reflect.h"

namespace {

struct BadScript {
  const char* name;
  const char* text;
  int line;
  const char* field;
  const char* why;
};

const BadScript kBad[] = {
    {"RepeatedKey", "- {frame: 1, click: A}\n- {frame: 2, frame: 3, click: B}\n", 2, "[1].frame", "given twice"},
    {"NaNPoint", "- {frame: 1, press: [.nan, 0]}\n", 1, "press", "finite"},
    {"InfinitePoint", "- {frame: 4, move: [1, .inf]}\n", 1, "move", "finite"},
    {"FrameNotWhole", "- {frame: 1.5, click: A}\n", 1, "frame", "whole number"},
    {"FrameBeyondAnyRun", "- {frame: 9223372036854775807, click: A}\n", 1, "frame", "up to"},
    {"FrameZero", "- {frame: 0, click: A}\n", 1, "frame", "count from 1"},
    {"TwoActions", "- {frame: 1, click: A, key: escape}\n", 1, "", "exactly one action"},
    {"DragTooLong", "- {frame: 1, drag: {from: A, to: B, frames: 10001}}\n", 1, "drag.frames", "1 to 10000"},
    {"DragUnknownKey", "- {frame: 1, drag: {from: A, to: B, steps: 3}}\n", 1, "drag.steps", "unknown key"},
    {"AliasBomb",
     "- &a {frame: 1, click: A}\n- &b [*a, *a, *a, *a, *a, *a, *a, *a]\n- &c [*b, *b, *b, *b, *b, *b, *b, *b]\n"
     "- &d [*c, *c, *c, *c, *c, *c, *c, *c]\n- &e [*d, *d, *d, *d, *d, *d, *d, *d]\n"
     "- &f [*e, *e, *e, *e, *e, *e, *e, *e]\n- &g [*f, *f, *f, *f, *f, *f, *f, *f]\n"
     "- [*g, *g, *g, *g, *g, *g, *g, *g]\n",
     0, "", "too many values"},
};

// Test names say which case; gtest would print the bytes.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }

class InputScriptRefused : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptRefused, NamesTheLineAndTheField) {
  const BadScript& c = GetParam();
  try {
    game::InputScript::parse(c.text, "script.yaml");
    FAIL() << "accepted";
  } catch (const engine::LoadError& e) {
    if (c.line > 0) {
      EXPECT_EQ(e.line(), c.line) << e.what();
    }
    EXPECT_EQ(e.field(), c.field) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    EXPECT_EQ(e.file(), "script.yaml");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, InputScriptRefused, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// A drag and a click that overlap: each frame does what the events due in it say, in the order
// the script lists them.
TEST(InputScript, EventsDueInOneFrameActInTheOrderListed) {
  game::Harness h;
  h.setLevel(1, 2);
  h.load("ThemeRestaurent");
  game::PointerDriver d(h.engine());
  game::InputScript s = game::InputScript::parse(
      "- {frame: 1, drag: {from: [0, 0], to: [4, 0], frames: 4}}\n- {frame: 3, click: [5, 5]}\n"
      "- {frame: 7, key: escape}\n",
      "order.yaml");
  engine::Vec2 a = d.worldToScreen({0, 0, 0}), b = d.worldToScreen({4, 0, 0}), c = d.worldToScreen({5, 5, 0});
  auto along = [&](float t) { return a + (b - a) * t; };
  // After each frame: where the pointer is and whether it is down.
  struct Want {
    engine::Vec2 at;
    bool down;
  } want[] = {
      {a, true},              // 1: the drag presses
      {along(0.25f), true},   // 2
      {c, true},              // 3: the drag moves, then the click (listed after it) presses at its point
      {along(0.75f), false},  // 4: the drag moves, the click releases
      {b, false},             // 5: the drag's last move
      {b, false},             // 6: its release
  };
  for (int f = 1; f <= 6; ++f) {
    SCOPED_TRACE(f);
    s.apply(static_cast<uint64_t>(f), d);
    h.step();
    EXPECT_NEAR(d.position().x, want[f - 1].at.x, 0.01f);
    EXPECT_NEAR(d.position().y, want[f - 1].at.y, 0.01f);
    EXPECT_EQ(h.engine().input().anyPointerDown(), want[f - 1].down);
  }
  s.apply(7, d);
  EXPECT_TRUE(h.engine().input().keyHeld("escape"));
}

// Kept as events: a script of twenty thousand long drags is twenty thousand entries, not two
// hundred million expanded moves (gigabytes before the first frame).
TEST(InputScript, LongDragsAreNotExpandedBeforeTheyPlay) {
  std::string text;
  text.reserve(20000 * 80);
  for (int i = 0; i < 20000; ++i) {
    text += "- {frame: " + std::to_string(1 + i * 10000) + ", drag: {from: [0, 0], to: [1, 1], frames: 10000}}\n";
  }
  game::InputScript s = game::InputScript::parse(text, "long.yaml");
  EXPECT_EQ(s.size(), 20000u);
}

}  // namespace
