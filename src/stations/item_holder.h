#pragma once
// What holds direct-delivery items in place until they are served: a rack's slot, a machine.
// A served item tells its holder (the nearest parent that has one) so that it can make room.

namespace engine {
class GameObject;
}

class ItemHolder {
 public:
  virtual ~ItemHolder() = default;
  // `item`, which this holder held, has been served and is about to go.
  virtual void itemServed(engine::GameObject& item) = 0;
};
