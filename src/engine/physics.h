#pragma once
// Box colliders and ray casts through a screen point.

#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

namespace engine {

class BoxCollider : public Component {
 public:
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 0.2f};
  // World-space axis-aligned box of the collider.
  void worldBounds(Vec3& min, Vec3& max) const;
  void onEnable() override;
  void onDisable() override;
  static void reflect(TypeBuilder<BoxCollider>& t) {
    t.field("center", &BoxCollider::center).field("size", &BoxCollider::size, between(0, 10000, "a collider's size"));
  }
};

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
};

struct RaycastHit {
  BoxCollider* collider = nullptr;
  Vec3 point;
  float distance = 0;
  GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
  Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

class Camera;

class Physics {
 public:
  // Nearest enabled collider on an active object, among the layers the ray's camera renders.
  static bool raycast(const Ray& ray, RaycastHit& hit, const Camera* camera = nullptr);
};

}  // namespace engine
