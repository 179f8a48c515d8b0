#include "app/input_script.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/reflect.h"

namespace game {

namespace {

[[noreturn]] void fail(const std::string& file, const YAML::Node& n, const std::string& field, const std::string& msg) {
  throw engine::LoadError(file, n.IsDefined() ? n.Mark().line + 1 : 0, field, msg);
}

}  // namespace

InputScript InputScript::parse(const std::string& text, const std::string& file) {
  InputScript s;
  s.file_ = file;
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::ParserException& e) {
    throw engine::LoadError(file, e.mark.line + 1, "", e.msg);
  }
  if (root.IsNull()) return s;
  if (!root.IsSequence()) fail(file, root, "", "an input script is a list of events");
  auto target = [&](const YAML::Node& n, const std::string& field) {
    Target t;
    if (n.IsScalar()) {
      t.isObject = true;
      t.object = n.Scalar();
      if (t.object.empty()) fail(file, n, field, "empty object name");
    } else if (n.IsSequence() && (n.size() == 2 || n.size() == 3)) {
      try {
        t.world = {n[0].as<float>(), n[1].as<float>(), n.size() == 3 ? n[2].as<float>() : 0.0f};
      } catch (const YAML::Exception&) {
        fail(file, n, field, "expected [x, y] in world units");
      }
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
    int actions = 0;
    for (auto it = ev.begin(); it != ev.end(); ++it) {
      std::string k = it->first.Scalar();
      if (!kKeys.count(k)) fail(file, it->first, k, "unknown event");
      if (k != "frame") ++actions;
    }
    if (actions != 1) fail(file, ev, "", "an event has exactly one action");
    uint64_t f = static_cast<uint64_t>(frame);
    int line = ev.Mark().line + 1;
    if (ev["press"]) {
      s.actions_.push_back({f, Kind::Press, target(ev["press"], "press"), {}, 1, "", line});
    } else if (ev["move"]) {
      s.actions_.push_back({f, Kind::Move, target(ev["move"], "move"), {}, 1, "", line});
    } else if (ev["release"]) {
      s.actions_.push_back({f, Kind::Release, {}, {}, 1, "", line});
    } else if (ev["click"]) {
      Target t = target(ev["click"], "click");
      s.actions_.push_back({f, Kind::Press, t, {}, 1, "", line});
      s.actions_.push_back({f + 1, Kind::Release, {}, {}, 1, "", line});
    } else if (ev["drag"]) {
      const YAML::Node& d = ev["drag"];
      if (!d.IsMap() || !d["from"] || !d["to"]) fail(file, d, "drag", "expected {from: A, to: B, frames: N}");
      Target from = target(d["from"], "drag.from"), to = target(d["to"], "drag.to");
      int frames = 10;
      if (d["frames"]) {
        try {
          frames = d["frames"].as<int>();
        } catch (const YAML::Exception&) {
          fail(file, d["frames"], "drag.frames", "expected a whole number");
        }
        if (frames < 1 || frames > 10000) fail(file, d["frames"], "drag.frames", "expected 1 to 10000");
      }
      s.actions_.push_back({f, Kind::Press, from, {}, 1, "", line});
      for (int k = 1; k <= frames; ++k) {
        s.actions_.push_back({f + static_cast<uint64_t>(k), Kind::MoveTowards, to, from,
                              static_cast<float>(k) / static_cast<float>(frames), "", line});
      }
      s.actions_.push_back({f + static_cast<uint64_t>(frames) + 1, Kind::Release, {}, {}, 1, "", line});
    } else {
      std::string which = ev["key"] ? "key" : ev["keydown"] ? "keydown" : "keyup";
      const YAML::Node& kn = ev[which];
      if (!kn.IsScalar() || kn.Scalar().empty()) fail(file, kn, which, "expected a key name");
      if (which == "key") {
        s.actions_.push_back({f, Kind::KeyDown, {}, {}, 1, kn.Scalar(), line});
        s.actions_.push_back({f + 1, Kind::KeyUp, {}, {}, 1, kn.Scalar(), line});
      } else {
        s.actions_.push_back({f, which == "keydown" ? Kind::KeyDown : Kind::KeyUp, {}, {}, 1, kn.Scalar(), line});
      }
    }
  }
  std::stable_sort(s.actions_.begin(), s.actions_.end(),
                   [](const Action& a, const Action& b) { return a.frame < b.frame; });
  return s;
}

void InputScript::apply(uint64_t frame, PointerDriver& d) {
  auto screenOf = [&](const Target& t, int line) {
    try {
      return t.isObject ? d.objectScreen(t.object) : d.worldToScreen(t.world);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(file_ + ":" + std::to_string(line) + ": at frame " + std::to_string(frame) + ": " +
                               e.what());
    }
  };
  while (next_ < actions_.size() && actions_[next_].frame <= frame) {
    const Action& a = actions_[next_++];
    switch (a.kind) {
      case Kind::Press:
        d.press(screenOf(a.target, a.line));
        break;
      case Kind::Move:
        d.move(screenOf(a.target, a.line));
        break;
      case Kind::MoveTowards: {
        engine::Vec2 from = screenOf(a.from, a.line), to = screenOf(a.target, a.line);
        d.move(from + (to - from) * a.t);
        break;
      }
      case Kind::Release:
        d.release();
        break;
      case Kind::KeyDown:
        d.keyDown(a.key);
        break;
      case Kind::KeyUp:
        d.keyUp(a.key);
        break;
    }
  }
}

}  // namespace game
