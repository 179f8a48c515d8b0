/*
 * Numbers each new lollipop with its hole and grows it from flat to full height.
 */
#include "stations/lollypop_handlar.h"

#include "engine/scene.h"
#include "stations/lollypop_controller.h"

void LollypopHandlar::onFilled(engine::GameObject& made, int slot) {
  if (auto* l = made.getComponent<LollypopController>()) l->lollypopId = slot;
  made.transform().setLocalScale({1, 0, 1});
  startRoutine(ScaleItem(&made));
}

engine::Routine LollypopHandlar::ScaleItem(engine::Ref<engine::GameObject> item) {
  // Height goes from 0.1 at step 1 to 1 at step 10, after 0.5 seconds in all.
  for (int step = 1; step <= 10; ++step) {
    co_await engine::seconds(0.05f);
    engine::GameObject* g = item.get();
    // The lollipop may vanish during a wait, so it is looked up again at each step.
    if (!g) co_return;
    g->transform().setLocalScale({1, static_cast<float>(step) / 10, 1});
  }
}
