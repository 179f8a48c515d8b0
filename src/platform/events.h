#pragma once
// SDK callbacks arrive as ordinary main-thread events: a backend posts them here and they run
// at a later frame of the running engine, never inside the call that caused them.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/reflect.h"

namespace platform {

// Runs `fn` during the update phase `frames` frames from now (at least 1). Without a running
// engine it runs at once.
void post(std::function<void()> fn, int frames = 1);
// Events still waiting in the running engine.
size_t pendingEvents();
// True for the first call with `what` in the current frame of the running engine (always true
// without one): for notices that several listeners hear at once but that must count once.
bool firstThisFrame(const std::string& what);

// The queue lives on a hidden object that survives scene loads, so events of one engine never
// leak into the next.
class PlatformEventPump : public engine::Component {
 public:
  void update() override;
  void push(std::function<void()> fn, int frames);
  size_t pending() const { return queue_.size(); }
  std::map<std::string, uint64_t> marks;  // see firstThisFrame
  static void reflect(engine::TypeBuilder<PlatformEventPump>&) {}

 private:
  struct Event {
    uint64_t dueFrame;
    uint64_t seq;
    std::function<void()> fn;
  };
  std::vector<Event> queue_;
  uint64_t seq_ = 0;
};

}  // namespace platform
