#pragma once
// The desktop loop's pacing and the frame figures a run can print (--frame-stats). The frame
// itself (events, an engine step with its drawing, the present) is the caller's, so that a loop
// paced by its platform (a browser's animation frames) runs the same frame without this.

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game {

// Frames presented at absolute deadlines, each the last one plus the frame's budget: a heavy
// frame after a light one is still shown on time when its work fits the budget. A frame that
// ends past its deadline is presented at once, and when the loop has fallen a whole budget
// behind, the next deadline starts again from now instead of hurrying to catch up.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // When the frame begun at `now` should be presented, for `fps` frames a second.
  Clock::time_point deadline(Clock::time_point now, int fps);
  // With vsync the present itself waits for the display's next refresh: the sleep stops half a
  // refresh short of the deadline, so that the refresh nearest to it is the one shown.
  void setRefresh(std::chrono::microseconds period) { refresh_ = period; }
  Clock::time_point wakeFor(Clock::time_point deadline) const { return deadline - refresh_ / 2; }

 private:
  Clock::time_point last_{};
  bool started_ = false;
  std::chrono::microseconds refresh_{0};
};

// What --frame-stats prints at the end of a run: the work of each frame (from its start to the
// end of its drawing) and the gaps between presents, with the frames that loaded or switched a
// scene counted apart.
// The frames over 20 ms of work are told apart by what the renderer did in them, and the
// present's own time (the display's share: Xvfb, llvmpipe drawing the frame) is figured apart.
class FrameStats {
 public:
  enum Did : unsigned {
    MadeRun = 1,      // a still run's textures made
    RedrewPatch = 2,  // a patch of a run drawn again
    MadeText = 4,     // a text's texture taken in (its letters made on the loader threads)
    TookPicture = 8,  // a picture taken in from the loader threads
  };
  void frame(double workMs, double presentGapMs, bool sceneLoad, unsigned did = 0, double presentMs = -1);
  std::string report() const;

 private:
  std::vector<float> work_, gaps_, presents_;
  uint64_t loadFrames_ = 0;
  uint64_t slowDid_[4] = {0, 0, 0, 0}, slowNone_ = 0;
  std::vector<std::pair<uint64_t, float>> firstSlow_;  // the first few over 20 ms: frame, work
  uint64_t frames_ = 0;
  double loadWorkMax_ = 0, loadGapMax_ = 0;
};

}  // namespace game
