// The desktop loop's deadlines: each the last plus the budget, whatever the frames' work, and
// from now again once the loop has fallen a whole budget behind.

#include "app/pacing.h"

#include <gtest/gtest.h>

namespace {

using Clock = game::FramePacer::Clock;
using std::chrono::milliseconds;

TEST(FramePacer, DeadlinesAreTheLastPlusTheBudgetNotTheWorkPlusTheBudget) {
  game::FramePacer pacer;
  const Clock::time_point t0{};
  const auto start = t0 + milliseconds(1000);
  // Frames begin when the one before was presented (at its deadline, or late): the deadlines
  // stay 20 ms apart however long each frame worked.
  struct Frame {
    int beginsAtMs;  // from `start`
    int deadlineMs;
  } frames[] = {
      {0, 20},     // the first: one budget from its start
      {20, 40},    // a light frame presented on time
      {40, 60},    // a heavy one: its work (say 17 ms) fits the budget, its present is on time
      {65, 80},    // it ended 5 ms late: the next deadline does not move
      {80, 100},   // back in step
      {130, 150},  // a whole budget behind: from now on, no hurrying to catch up
      {150, 170},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.beginsAtMs);
    EXPECT_EQ(pacer.deadline(start + milliseconds(f.beginsAtMs), 50), start + milliseconds(f.deadlineMs));
  }
}

TEST(FramePacer, WithVsyncTheSleepEndsHalfARefreshBeforeTheDeadline) {
  game::FramePacer pacer;
  const Clock::time_point at = Clock::time_point{} + milliseconds(500);
  EXPECT_EQ(pacer.wakeFor(at), at);
  pacer.setRefresh(std::chrono::microseconds(16666));
  EXPECT_EQ(pacer.wakeFor(at), at - std::chrono::microseconds(8333));
}

TEST(FrameStats, CountsSlowFramesAndLatePresentsApartFromSceneLoads) {
  game::FrameStats stats;
  for (int i = 0; i < 98; ++i) stats.frame(4, 20, false, 0, 2);
  // One frame over 20 ms of work, in which a patch was redrawn and a text taken in, presented
  // 30 ms after the one before; its present took 9 ms.
  stats.frame(21, 30, false, game::FrameStats::RedrewPatch | game::FrameStats::MadeText, 9);
  stats.frame(80, 90, true, game::FrameStats::MadeRun);  // a scene load: counted apart
  const std::string r = stats.report();
  EXPECT_NE(r.find("frames 99,"), std::string::npos) << r;
  EXPECT_NE(r.find("over 20 ms 1, over 50 ms 0"), std::string::npos) << r;
  EXPECT_NE(r.find("over 25 ms apart 1"), std::string::npos) << r;
  EXPECT_NE(r.find("scene-load frames 1, longest work 80.00 ms, longest gap 90.00 ms"), std::string::npos) << r;
  EXPECT_NE(r.find("present median 2.00 p99 9.00 max 9.00 ms"), std::string::npos) << r;
  EXPECT_NE(r.find("of the frames over 20 ms: 0 made a still run, 1 redrew a patch, 1 took in a text, 0 took in a "
                   "picture, 0 none of these; the first at frame 99 (21.0 ms)"),
            std::string::npos)
      << r;
}

}  // namespace
