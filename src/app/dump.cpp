/*
 * Builds JSON by appending to strings, with no document tree in between. Text passes through
 * jsonEscape and fractional numbers through num, while separators go before each element but the
 * first. The scene dump pastes in the result of globalsJson as it stands, so that has to be valid
 * JSON itself.
 */
#include "app/dump.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/json.h"
#include "engine/prefs.h"

namespace game {

std::string jsonEscape(const std::string& s) { return engine::jsonQuote(s); }

// JSON has no NaN or infinity, so those become null. Nine significant digits are enough to read a
// float back unchanged: 0.1f prints as 0.100000001.
static std::string num(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

std::string dumpPrefsJson(engine::PrefsStore& prefs) {
  std::string o = "{";
  bool first = true;
  for (const auto& e : prefs.all()) {
    if (!first) o += ", ";
    first = false;
    o += jsonEscape(e.key) + ": {\"type\": ";
    switch (e.kind) {
      case engine::PrefKind::Int:
        o += "\"int\", \"value\": " + std::to_string(e.i);
        break;
      case engine::PrefKind::Float:
        o += "\"float\", \"value\": " + num(e.f);
        break;
      case engine::PrefKind::String:
        o += "\"string\", \"value\": " + jsonEscape(e.s);
        break;
    }
    o += "}";
  }
  return o + "}";
}

std::string dumpSceneJson(engine::Engine& e) {
  // A std::function rather than auto, because the lambda has to call itself by name for the
  // children.
  std::function<std::string(engine::GameObject*)> obj = [&](engine::GameObject* g) {
    engine::Vec3 p = g->transform().position();
    std::string o = "{\"name\": " + jsonEscape(g->name()) + ", \"tag\": " + jsonEscape(g->tag()) +
                    ", \"active\": " + (g->activeSelf() ? "true" : "false") + ", \"position\": [" + num(p.x) + ", " +
                    num(p.y) + ", " + num(p.z) + "], \"components\": [";
    bool first = true;
    for (auto& c : g->components()) {
      if (!first) o += ", ";
      first = false;
      o += jsonEscape(c->typeName());
    }
    o += "], \"children\": [";
    first = true;
    for (engine::GameObject* ch : g->transform().children()) {
      if (!first) o += ", ";
      first = false;
      o += obj(ch);
    }
    return o + "]}";
  };
  std::string o = "{\"scene\": " + jsonEscape(e.activeScene() ? e.activeScene()->name() : "") + ", \"objects\": [";
  // Declared outside both loops so that the comma also falls between the last root of one scene
  // and the first of the next.
  bool first = true;
  for (engine::Scene* s : e.scenes()) {
    for (engine::GameObject* g : s->roots()) {
      if (!first) o += ", ";
      first = false;
      o += obj(g);
    }
  }
  o += "], \"globals\": " + globalsJson() + "}";
  return o;
}

}  // namespace game
