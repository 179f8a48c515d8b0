/*
 * Holds callbacks back to a later frame. post() finds or creates one pump object in the persistent
 * scene and queues the callback with its due frame, and the pump's update() takes out what is due
 * and runs it. The per-frame marks sit on the same component as the queue, so both belong to the
 * engine that owns that scene.
 */
#include "platform/events.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/time.h"

namespace platform {

namespace {
constexpr const char* kPumpName = "PlatformEvents";

PlatformEventPump* pump(bool create) {
  engine::Engine* e = engine::Engine::current();
  if (!e) return nullptr;
  for (engine::GameObject* g : e->persistentScene()->objects()) {
    if (g->name() == kPumpName && !g->destroyRequested()) {
      if (auto* p = g->getComponent<PlatformEventPump>()) return p;
    }
  }
  if (!create) return nullptr;
  engine::GameObject* g = e->persistentScene()->createObject(kPumpName);
  return g->addComponent<PlatformEventPump>();
}
}  // namespace

void post(std::function<void()> fn, int frames) {
  PlatformEventPump* p = pump(true);
  if (!p) {
    fn();
    return;
  }
  // A count of zero or less becomes 1, so a callback posted from inside update() cannot fall due
  // in the same frame.
  p->push(std::move(fn), std::max(frames, 1));
}

size_t pendingEvents() {
  PlatformEventPump* p = pump(false);
  return p ? p->pending() : 0;
}

bool firstThisFrame(const std::string& what) {
  PlatformEventPump* p = pump(true);
  if (!p) return true;
  uint64_t now = engine::Time::frameCount();
  // Each mark holds the last frame that counted, so an old mark needs no clearing.
  auto it = p->marks.find(what);
  if (it != p->marks.end() && it->second == now) return false;
  p->marks[what] = now;
  return true;
}

void PlatformEventPump::push(std::function<void()> fn, int frames) {
  queue_.push_back({engine::Time::frameCount() + static_cast<uint64_t>(frames), seq_++, std::move(fn)});
}

void PlatformEventPump::update() {
  uint64_t now = engine::Time::frameCount();
  // Handlers may post more events; those wait for their own frame.
  std::vector<Event> due;
  // Due events leave the queue before any of them runs, because a handler that posts would grow
  // queue_ in the middle of the loop.
  auto split = std::stable_partition(queue_.begin(), queue_.end(), [now](const Event& e) { return e.dueFrame > now; });
  std::move(split, queue_.end(), std::back_inserter(due));
  queue_.erase(split, queue_.end());
  // Posting order wins over due frame: an event posted at frame 10 for 5 frames runs before one
  // posted at frame 14 for 1, though both fall due at 15.
  std::sort(due.begin(), due.end(), [](const Event& a, const Event& b) { return a.seq < b.seq; });
  for (Event& e : due) e.fn();
}

}  // namespace platform
