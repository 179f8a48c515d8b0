#include "levelplay/hud/falling_star_controller.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/globals.h"
#include "engine/i18n.h"
#include "engine/random.h"
#include "engine/scene.h"

void FallingStarController::start() {
  if (alllevelCompletemassege) alllevelCompletemassege->text = engine::Loc::get("GameScene.CongratulationText");
  if (congratulationsText) congratulationsText->text = engine::Loc::get("GameScene.Congo");
  if (completePopUp) completePopUp->setActive(false);
  if (Globals::currentLavel != Globals::maxAllowedLevel) return;
  startRoutine(FallStars());
  // The last level of the last theme ends the game: the celebration says so.
  const core::Catalogue* theme = core::Catalogue::current();
  if (theme && !theme->unlocksNext() && completePopUp) completePopUp->setActive(true);
}

engine::Routine FallingStarController::FallStars() {
  // Fifteen kinds of star when the scene has them; a shorter list is used as it is.
  int kinds = std::min(15, static_cast<int>(itemList.size()));
  if (kinds == 0) co_return;
  while (true) {
    co_await engine::seconds(engine::Random::range(0.1f, 0.4f));
    const engine::Prefab& p = itemList[static_cast<size_t>(engine::Random::range(0, kinds))];
    // An empty slot costs only its turn: the wait at the top of the loop still comes before the
    // next try.
    if (!p) continue;
    engine::GameObject* s = engine::instantiate(p, {engine::Random::range(-1.5f, 1.5f), 1.2f, 0}, {}, &gameObject());
    s->transform().setLocalScale({1, 1, 1});
    // Stars appear at least 0.1 s apart and live 4 s, so about forty exist at the most.
    engine::destroy(s, 4);
  }
}

void FallingStarController::OnHomeClicked() { engine::SceneManager::loadScene("MainScene"); }
