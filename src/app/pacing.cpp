/*
 * Works out when each frame should be presented, and gathers frame timings into a one-line report.
 * The loop asks FramePacer for a deadline at each frame's start time, and the pacer carries the
 * last deadline over to the next call. FrameStats is fed once a frame and keeps the samples
 * unsorted until report() reads them at the end.
 */
#include "app/pacing.h"

#include <algorithm>
#include <cstdio>

namespace game {

FramePacer::Clock::time_point FramePacer::deadline(Clock::time_point now, int fps) {
  // At 60 frames a second the budget is 16666 microseconds; the lower bound of 1 keeps a zero or
  // negative rate from dividing by zero or going backwards.
  const auto budget =
      std::chrono::duration_cast<Clock::duration>(std::chrono::microseconds(1000000 / std::max(1, fps)));
  if (!started_ || now - last_ >= budget) {
    // The first frame, or a whole budget behind: from now on.
    last_ = now + budget;
    started_ = true;
  } else {
    // Adding to the old deadline, not to `now`, keeps small delays from piling up: after a
    // deadline at 16.7 ms, a frame begun at 18 ms is still due at 33.3 ms.
    last_ += budget;
  }
  return last_;
}

void FrameStats::frame(double workMs, double presentGapMs, bool sceneLoad, unsigned did, double presentMs) {
  ++frames_;
  if (sceneLoad) {
    ++loadFrames_;
    loadWorkMax_ = std::max(loadWorkMax_, workMs);
    loadGapMax_ = std::max(loadGapMax_, presentGapMs);
    // Loading frames stop here, so they stay out of the medians, percentiles and slow-frame
    // counts.
    return;
  }
  work_.push_back(static_cast<float>(workMs));
  // A gap of zero means there was no earlier present to measure from, and a negative present time
  // below means nothing was presented; neither is a sample.
  if (presentGapMs > 0) gaps_.push_back(static_cast<float>(presentGapMs));
  if (presentMs >= 0) presents_.push_back(static_cast<float>(presentMs));
  if (workMs > 20) {
    // Bit k of `did` adds to slot k, so one slow frame can count under several causes: 5 adds to
    // slots 0 and 2.
    for (int k = 0; k < 4; ++k) slowDid_[k] += (did >> k) & 1u;
    slowNone_ += did == 0;
    if (firstSlow_.size() < 8) firstSlow_.emplace_back(frames_, static_cast<float>(workMs));
  }
}

std::string FrameStats::report() const {
  auto sorted = [](std::vector<float> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  auto at = [](const std::vector<float>& v, double q) {
    // The index is q times the size, rounded down and held to the last element: of 4 values the
    // median is the third, and of 100 the p99 is the largest.
    return v.empty() ? 0.0 : static_cast<double>(v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))]);
  };
  auto over = [](const std::vector<float>& v, float ms) {
    return static_cast<long>(std::count_if(v.begin(), v.end(), [ms](float x) { return x > ms; }));
  };
  const std::vector<float> w = sorted(work_), g = sorted(gaps_), p = sorted(presents_);
  char line[1024];
  std::snprintf(line, sizeof line,
                "frame stats: frames %zu, work median %.2f p99 %.2f max %.2f ms, over 20 ms %ld, over 50 ms %ld; "
                "presents %zu, gap median %.2f max %.2f ms, over 25 ms apart %ld; scene-load frames %llu, "
                "longest work %.2f ms, longest gap %.2f ms",
                w.size(), at(w, 0.5), at(w, 0.99), w.empty() ? 0.0 : w.back(), over(w, 20), over(w, 50), g.size(),
                at(g, 0.5), g.empty() ? 0.0 : g.back(), over(g, 25), static_cast<unsigned long long>(loadFrames_),
                loadWorkMax_, loadGapMax_);
  std::string r = line;
  if (!p.empty()) {
    std::snprintf(line, sizeof line, "; present median %.2f p99 %.2f max %.2f ms", at(p, 0.5), at(p, 0.99), p.back());
    r += line;
  }
  std::snprintf(line, sizeof line,
                "; of the frames over 20 ms: %llu made a still run, %llu redrew a patch, %llu took in a text, %llu "
                "took in a picture, %llu none of these",
                static_cast<unsigned long long>(slowDid_[0]), static_cast<unsigned long long>(slowDid_[1]),
                static_cast<unsigned long long>(slowDid_[2]), static_cast<unsigned long long>(slowDid_[3]),
                static_cast<unsigned long long>(slowNone_));
  r += line;
  if (!firstSlow_.empty()) {
    r += "; the first at frame";
    for (const auto& [f, ms] : firstSlow_) {
      std::snprintf(line, sizeof line, " %llu (%.1f ms)", static_cast<unsigned long long>(f), static_cast<double>(ms));
      r += line;
    }
  }
  return r;
}

}  // namespace game
