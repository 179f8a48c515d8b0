#pragma once
// Input scripts: a YAML list of timed events, replayed frame by frame.
//
//   - {frame: 10, press: [1.5, -2.0]}          # world point (main camera)
//   - {frame: 10, press: serverPlate_1}        # on a named object
//   - {frame: 11, move: [2, -1]}
//   - {frame: 12, release: true}
//   - {frame: 20, drag: {from: Bun, to: serverPlate_2, frames: 10}}
//   - {frame: 40, click: PauseButton}          # a UI button (press, then release a frame later)
//   - {frame: 50, key: escape}                 # down for one frame
//   - {frame: 60, keydown: escape}             # held until keyup
//   - {frame: 90, keyup: escape}
//
// Events are kept as written and played out as their frames come (a drag over ten thousand
// frames is one event, not ten thousand), so a script costs memory by its length only.

#include <cstdint>
#include <queue>
#include <string>
#include <vector>

#include "app/pointer.h"
#include "engine/math.h"

namespace game {

class InputScript {
 public:
  // Throws engine::LoadError naming the file, line and field for a malformed script.
  static InputScript parse(const std::string& yamlText, const std::string& file);
  // Performs the events due before frame `frame` (1-based: the frame about to be stepped). Within
  // one frame, events act in the order the script lists them.
  void apply(uint64_t frame, PointerDriver& driver);
  size_t size() const { return events_.size(); }

 private:
  struct Target {
    bool isObject = false;
    std::string object;
    engine::Vec3 world;
  };
  enum class Kind { Press, Move, Release, Click, Drag, Key, KeyDown, KeyUp };
  struct Event {
    uint64_t frame = 0;  // of its first step
    Kind kind = Kind::Press;
    Target target;  // press, move, click; a drag's end
    Target from;    // a drag's start
    int dragFrames = 0;
    std::string key;
    int line = 0;
    int steps() const;  // one per frame, from `frame` on
  };
  struct Due {
    uint64_t frame;
    size_t event;
    int step;
    bool operator>(const Due& o) const { return frame != o.frame ? frame > o.frame : event > o.event; }
  };
  void perform(const Event& ev, int step, uint64_t frame, PointerDriver& d);

  std::vector<Event> events_;    // as listed
  std::vector<size_t> byStart_;  // event indices by first frame (listed order among equals)
  size_t started_ = 0;
  std::priority_queue<Due, std::vector<Due>, std::greater<Due>> due_;
  std::string file_;
};

}  // namespace game
