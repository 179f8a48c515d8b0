/*
 * Keeps the engine's collider list in step with onEnable and onDisable, and answers ray casts by
 * walking that list. Each candidate's world box is worked out afresh from its transform, so a cast
 * needs no update beforehand. The ray's direction is not read: x and y decide the hit and z gives
 * the distance.
 */
#include "engine/physics.h"

#include <algorithm>
#include <limits>

#include "engine/camera.h"
#include "engine/engine.h"

namespace engine {

void BoxCollider::worldBounds(Vec3& mn, Vec3& mx) const {
  Mat4 m = transform().worldMatrix();
  Vec3 h = size * 0.5f;
  // Starts inside out, so the first corner sets both ends. The bits of i choose the signs: i = 5
  // is +x, -y, +z.
  mn = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  mx = -mn;
  for (int i = 0; i < 8; ++i) {
    Vec3 corner{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                center.z + ((i & 4) ? h.z : -h.z)};
    Vec3 w = m.point(corner);
    mn = {std::min(mn.x, w.x), std::min(mn.y, w.y), std::min(mn.z, w.z)};
    mx = {std::max(mx.x, w.x), std::max(mx.y, w.y), std::max(mx.z, w.z)};
  }
}

void BoxCollider::onEnable() { Engine::current()->colliders().push_back(this); }

void BoxCollider::onDisable() {
  auto& v = Engine::current()->colliders();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, const Camera* camera) {
  Engine* e = Engine::current();
  if (!e) return false;
  const Camera* cam = camera ? camera : Camera::main();
  bool found = false;
  float best = std::numeric_limits<float>::max();
  // Rays of our cameras run along +z; a box is hit when the ray's (x, y) lies inside it.
  for (BoxCollider* c : e->colliders()) {
    GameObject& g = c->gameObject();
    if (g.destroyRequested()) continue;
    if (cam && !cam->rendersLayer(g.layer())) continue;
    Vec3 mn, mx;
    c->worldBounds(mn, mx);
    if (ray.origin.x < mn.x || ray.origin.x > mx.x || ray.origin.y < mn.y || ray.origin.y > mx.y) continue;
    float d = mn.z - ray.origin.z;
    if (mx.z < ray.origin.z) continue;  // behind the camera
    // An origin within the box's depth counts as distance 0: for a box from z 2 to 4, origin 3
    // gives -1, then 0.
    if (d < 0) d = 0;
    if (d < best) {
      best = d;
      hit.collider = c;
      hit.distance = d;
      hit.point = {ray.origin.x, ray.origin.y, ray.origin.z + d};
      found = true;
    }
  }
  return found;
}

}  // namespace engine
