#include "frontend/theme_movement_controller.h"

#include <algorithm>

#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/camera.h"
#include "engine/i18n.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "frontend/theme_controller.h"
#include "services/screen_helpers.h"

void ThemeMovementController::awake() {
  screens::applySavedLanguage();
  if (modeText) modeText->text = engine::Loc::get("ModeScene.Mode");
  buttonSoundObject = screens::findButtonSoundObject();
}

void ThemeMovementController::start() { startRoutine(SetAnimation()); }

engine::Routine ThemeMovementController::SetAnimation() {
  // The kitchen the player is on: the one last chosen, if it is open.
  int unlocked = std::max(1, engine::Prefs::getInt(keys::maxUnlockTheme));
  float limit = ScrollShowingWhole(std::clamp(Globals::currentTheme, 1, unlocked), GetMaxLimit());
  // Whole steps avoid the drift of adding 0.01 a hundred times.
  for (int step = 0; step <= static_cast<int>(limit * 100 + 0.5f); ++step) {
    float i = static_cast<float>(step) / 100.0f;
    if (i > limit) i = limit;
    if (scrollBar) scrollBar->value = i;
    co_await engine::seconds(0.01);
  }
}

float ThemeMovementController::ScrollShowingWhole(int theme, float wanted) const {
  engine::ScrollBar* bar = scrollBar.get();
  engine::GameObject* content = bar ? bar->content.get() : nullptr;
  engine::Camera* cam = engine::Camera::uiCamera();
  float d = bar ? bar->to.x - bar->from.x : 0;
  if (!content || !cam || d == 0) return wanted;
  for (int i = 0; i < content->childCount(); ++i) {
    engine::GameObject* card = content->child(i);
    auto* tc = card->getComponent<ThemeController>();
    auto* box = card->getComponent<engine::BoxCollider>();
    if (!tc || tc->themeId != theme || !box) continue;
    // The card's centre at scroll value v is a + d v; it lies whole within the view's half width
    // (less a margin) for v in [lo, hi].
    const float margin = 0.03f;
    float half = box->size.x * 0.5f + margin, view = cam->halfWidth();
    float base =
        content->transform().parentObject() ? content->transform().parentObject()->transform().position().x : 0;
    float a = base + bar->from.x + card->transform().localPosition().x;
    float lo = std::clamp((view - half - a) / d, 0.0f, 1.0f), hi = std::clamp((-view + half - a) / d, 0.0f, 1.0f);
    return lo <= hi ? std::clamp(wanted, lo, hi) : wanted;
  }
  return wanted;
}

float ThemeMovementController::GetMaxLimit() {
  // Where the strip of four theme buttons stops for the newest unlocked one: a third of the way
  // for the second, two thirds for the third, its end for the fourth.
  switch (engine::Prefs::getInt(keys::maxUnlockTheme)) {
    case 2:
      return 0.33f;
    case 3:
      return 0.665f;
    case 4:
      return 1.0f;
    default:
      return 0;
  }
}

void ThemeMovementController::enter(int theme, const std::string& scene) {
  screens::playButtonSound(buttonSoundObject.get());
  Globals::currentTheme = theme;
  screens::buildProductTable(theme);
  engine::SceneManager::loadScene(scene);
}

void ThemeMovementController::OnClickedToRestaurent() { enter(1, "LevelScene"); }
void ThemeMovementController::OnClickedToSeaBeach() { enter(2, screens::levelMapScene(2)); }
void ThemeMovementController::OnClickedToHomeThmeme() { enter(3, screens::levelMapScene(3)); }
void ThemeMovementController::OnClickedToBakery() { enter(4, screens::levelMapScene(4)); }

void ThemeMovementController::OnBackClicked() {
  screens::playButtonSound(buttonSoundObject.get());
  engine::SceneManager::loadScene("MainScene");
}
