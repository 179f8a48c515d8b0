/*
 * Fills in a floating text, shifts it by its start offset, then grows and lifts it until it
 * destroys its own object.
 */
#include "levelplay/hud/text_mesh_controller.h"

#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"

void TextMeshController::start() {
  startingSize = transform().localScale();
  auto* label = getComponent<engine::Label>();
  if (!label) label = gameObject().getComponentInChildren<engine::Label>(true);
  if (label) label->text = myText;
  if (engine::GameObject* backing = gameObject().findChild("Backing")) backing->setActive(!myText.empty());
  transform().setLocalPosition(transform().localPosition() + startOffset);
  startRoutine(Float());
}

engine::Routine TextMeshController::Float() {
  // Growth goes by frames, not time: from scale 1 it takes 23 frames to pass 2, rising 0.575. A
  // text starting at 2 or more skips this phase.
  while (transform().localScale().x < 2) {
    engine::Vec3 s = transform().localScale();
    transform().setLocalScale({s.x + 0.045f, s.y + 0.045f, s.z});
    engine::Vec3 p = transform().localPosition();
    transform().setLocalPosition({p.x, p.y + 0.025f, p.z});
    co_await engine::nextFrame();
  }
  // The second phase is timed, so its total rise depends on the frame rate.
  double until = engine::Time::time() + 2.0;
  while (engine::Time::time() < until) {
    engine::Vec3 p = transform().localPosition();
    transform().setLocalPosition({p.x, p.y + 0.01f, p.z});
    co_await engine::nextFrame();
  }
  engine::destroy(&gameObject());
}
