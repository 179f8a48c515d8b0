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

#include <string>
#include <variant>
#include <vector>

#include "app/pointer.h"
#include "engine/math.h"

namespace game {

class InputScript {
 public:
  // Throws engine::LoadError naming the file, line and field for a malformed script.
  static InputScript parse(const std::string& yamlText, const std::string& file);
  // Performs the events due before frame `frame` (1-based: the frame about to be stepped).
  void apply(uint64_t frame, PointerDriver& driver);
  size_t size() const { return actions_.size(); }

 private:
  struct Target {
    bool isObject = false;
    std::string object;
    engine::Vec3 world;
  };
  enum class Kind { Press, Move, Release, KeyDown, KeyUp, MoveTowards };
  struct Action {
    uint64_t frame;
    Kind kind;
    Target target;
    Target from;  // MoveTowards: interpolate from -> target by t
    float t = 1;
    std::string key;
    int line = 0;
  };
  std::vector<Action> actions_;
  size_t next_ = 0;
  std::string file_;
};

}  // namespace game
