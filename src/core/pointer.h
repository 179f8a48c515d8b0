#pragma once
// The press and pointer rules every pressable thing of a level shares: dispensers, items,
// plates, candy and the power-ups. The pointer is the mouse position, which follows the first
// touch on a phone.

#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/object.h"

namespace core {

// The screen point of a press in this frame: the first touch while it moves, else the mouse
// position in the frame its button went down.
bool pressPoint(engine::Vec3& screen);
// The object a ray from the main camera through `screen` hits first, or null.
engine::GameObject* hitAt(engine::Vec3 screen);
// The press test: a press this frame whose ray hits an object with `tag` and exactly the
// tester's own name.
bool pressTest(const engine::GameObject& self, std::string_view tag);
// The object under the pointer, or null.
engine::GameObject* pointerHit();
// The pointer in world coordinates of the main camera (z = 0).
engine::Vec3 pointerWorld();
// The pointer's world position with an offset in x and y and the given absolute z.
engine::Vec3 carriedAt(float dx, float dy, float z);
bool buttonHeld();      // the primary button (or the first finger) is down
bool anyPointerDown();  // any finger or the primary button

}  // namespace core
