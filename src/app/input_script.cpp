/*
 * Turns a YAML list into checked events, then plays them on a PointerDriver. parse refuses a
 * malformed script as a whole, but object names are resolved only during play. apply moves events
 * from the sorted index into a queue of due steps, performs each step that has come due and queues
 * the event's next one. Playing uses the script up, since the cursor and the queue only go
 * forward: frames must be passed in rising order, and a second run needs a fresh parse.
 */
#include "app/input_script.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/reflect.h"
#include "engine/yaml_load.h"

namespace game {

namespace {

[[noreturn]] void fail(const std::string& file, const YAML::Node& n, const std::string& field, const std::string& msg) {
  throw engine::LoadError(file, n.IsDefined() ? n.Mark().line + 1 : 0, field, msg);
}

// Frames far beyond any run still leave room for a drag's own frames after them.
constexpr long long kLastFrame = 1LL << 62;

}  // namespace

// One step per frame: a click or key is down then up, and a drag is a press, dragFrames moves and
// a release, so 10 drag frames make 12 steps. perform must handle the same step numbers, 0 to
// steps() - 1.
int InputScript::Event::steps() const {
  switch (kind) {
    case Kind::Click:
    case Kind::Key:
      return 2;
    case Kind::Drag:
      return dragFrames + 2;
    default:
      return 1;
  }
}

InputScript InputScript::parse(const std::string& text, const std::string& file) {
  InputScript s;
  s.file_ = file;
  YAML::Node root = engine::loadYaml(text, file);
  // An empty file is a valid script with no events.
  if (root.IsNull()) return s;
  if (!root.IsSequence()) fail(file, root, "", "an input script is a list of events");
  auto target = [&](const YAML::Node& n, const std::string& field) {
    Target t;
    // Any scalar is an object name, even one that looks like a number. A two-element list leaves z
    // at 0.
    if (n.IsScalar()) {
      t.isObject = true;
      t.object = n.Scalar();
      if (t.object.empty()) fail(file, n, field, "empty object name");
    } else if (n.IsSequence() && (n.size() == 2 || n.size() == 3)) {
      float v[3] = {0, 0, 0};
      for (size_t i = 0; i < n.size(); ++i) {
        try {
          v[i] = n[i].as<float>();
        } catch (const YAML::Exception&) {
          fail(file, n, field, "expected [x, y] in world units");
        }
        // YAML's .inf and .nan convert to float without an exception, so they have to be refused
        // here.
        if (!std::isfinite(v[i])) fail(file, n[i], field, "expected a finite number, got '" + n[i].Scalar() + "'");
      }
      t.world = {v[0], v[1], v[2]};
    } else {
      fail(file, n, field, "expected an object name or [x, y]");
    }
    return t;
  };
  static const std::set<std::string> kKeys = {"frame", "press", "move",    "release", "drag",
                                              "click", "key",   "keydown", "keyup"};
  for (const auto& ev : root) {
    if (!ev.IsMap()) fail(file, ev, "", "an event is a map with a frame and one action");
    if (!ev["frame"]) fail(file, ev, "frame", "missing frame number");
    long long frame = 0;
    try {
      frame = ev["frame"].as<long long>();
    } catch (const YAML::Exception&) {
      fail(file, ev["frame"], "frame", "expected a whole number");
    }
    if (frame < 1) fail(file, ev["frame"], "frame", "frames count from 1");
    if (frame > kLastFrame) fail(file, ev["frame"], "frame", "expected a frame up to " + std::to_string(kLastFrame));
    int actions = 0;
    for (auto it = ev.begin(); it != ev.end(); ++it) {
      std::string k = it->first.Scalar();
      if (!kKeys.count(k)) fail(file, it->first, k, "unknown event");
      if (k != "frame") ++actions;
    }
    // Both {frame: 3} and {frame: 3, press: A, release: true} are refused. The chain below relies
    // on this: with a single action present, the order of its tests does not matter.
    if (actions != 1) fail(file, ev, "", "an event has exactly one action");
    Event e;
    e.frame = static_cast<uint64_t>(frame);
    e.line = ev.Mark().line + 1;
    if (ev["press"]) {
      e.kind = Kind::Press;
      e.target = target(ev["press"], "press");
    } else if (ev["move"]) {
      e.kind = Kind::Move;
      e.target = target(ev["move"], "move");
    } else if (ev["release"]) {
      e.kind = Kind::Release;
    } else if (ev["click"]) {
      e.kind = Kind::Click;
      e.target = target(ev["click"], "click");
    } else if (ev["drag"]) {
      const YAML::Node& d = ev["drag"];
      if (!d.IsMap() || !d["from"] || !d["to"]) fail(file, d, "drag", "expected {from: A, to: B, frames: N}");
      for (auto it = d.begin(); it != d.end(); ++it) {
        const std::string& k = it->first.Scalar();
        if (k != "from" && k != "to" && k != "frames") fail(file, it->first, "drag." + k, "unknown key of a drag");
      }
      e.kind = Kind::Drag;
      e.from = target(d["from"], "drag.from");
      e.target = target(d["to"], "drag.to");
      e.dragFrames = 10;
      if (d["frames"]) {
        long long n = 0;
        try {
          n = d["frames"].as<long long>();
        } catch (const YAML::Exception&) {
          fail(file, d["frames"], "drag.frames", "expected a whole number");
        }
        if (n < 1 || n > 10000) fail(file, d["frames"], "drag.frames", "expected 1 to 10000");
        e.dragFrames = static_cast<int>(n);
      }
    } else {
      // Unknown keys and the other actions are already ruled out, so what is left must be one of
      // the three key events.
      std::string which = ev["key"] ? "key" : ev["keydown"] ? "keydown" : "keyup";
      const YAML::Node& kn = ev[which];
      if (!kn.IsScalar() || kn.Scalar().empty()) fail(file, kn, which, "expected a key name");
      e.kind = which == "key" ? Kind::Key : which == "keydown" ? Kind::KeyDown : Kind::KeyUp;
      e.key = kn.Scalar();
    }
    s.events_.push_back(std::move(e));
  }
  // Indices are sorted instead of the events, so an event's index still tells its place in the
  // list, which due_ uses to break ties. Events at frames 20, 10, 10 give the order 1, 2, 0.
  s.byStart_.resize(s.events_.size());
  for (size_t i = 0; i < s.byStart_.size(); ++i) s.byStart_[i] = i;
  std::stable_sort(s.byStart_.begin(), s.byStart_.end(),
                   [&](size_t a, size_t b) { return s.events_[a].frame < s.events_[b].frame; });
  return s;
}

void InputScript::apply(uint64_t frame, PointerDriver& d) {
  // The <= also picks up events whose frame was skipped by the caller.
  while (started_ < byStart_.size() && events_[byStart_[started_]].frame <= frame) {
    size_t i = byStart_[started_++];
    due_.push({events_[i].frame, i, 0});
  }
  while (!due_.empty() && due_.top().frame <= frame) {
    // Copied before the pop, which would leave a reference to top() dangling. If perform throws,
    // this step is already off the queue and the event's remaining steps are never queued.
    Due next = due_.top();
    due_.pop();
    const Event& ev = events_[next.event];
    perform(ev, next.step, frame, d);
    // Counted from the step's own frame, not the current one, so a late event catches up within
    // one call: a click for frame 10 first seen at frame 15 is pressed and released at once, as
    // steps 10 and 11 are both due.
    if (next.step + 1 < ev.steps()) due_.push({next.frame + 1, next.event, next.step + 1});
  }
}

void InputScript::perform(const Event& ev, int step, uint64_t frame, PointerDriver& d) {
  // Positions are worked out when the step runs, so a script can name objects that appear during
  // play. A failure is rethrown with the script's file and line and the current frame in front.
  auto screenOf = [&](const Target& t) {
    try {
      return t.isObject ? d.objectScreen(t.object) : d.worldToScreen(t.world);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(file_ + ":" + std::to_string(ev.line) + ": at frame " + std::to_string(frame) + ": " +
                               e.what());
    }
  };
  switch (ev.kind) {
    case Kind::Press:
      d.press(screenOf(ev.target));
      break;
    case Kind::Move:
      d.move(screenOf(ev.target));
      break;
    case Kind::Release:
      d.release();
      break;
    case Kind::Click:
      if (step == 0) {
        d.press(screenOf(ev.target));
      } else {
        d.release();
      }
      break;
    case Kind::Drag:
      if (step == 0) {
        d.press(screenOf(ev.from));
      } else if (step <= ev.dragFrames) {
        // Both ends are looked up again each frame, so the path follows objects that move. With
        // dragFrames at 10, step 5 is halfway, step 10 reaches the target and step 11 releases
        // there without another lookup.
        engine::Vec2 from = screenOf(ev.from), to = screenOf(ev.target);
        d.move(from + (to - from) * (static_cast<float>(step) / static_cast<float>(ev.dragFrames)));
      } else {
        d.release();
      }
      break;
    case Kind::Key:
      if (step == 0) {
        d.keyDown(ev.key);
      } else {
        d.keyUp(ev.key);
      }
      break;
    case Kind::KeyDown:
      d.keyDown(ev.key);
      break;
    case Kind::KeyUp:
      d.keyUp(ev.key);
      break;
  }
}

}  // namespace game
