/*
 * Fills and runs the modal card of text rows. fill() sets the headings and builds the row objects
 * under `rows`, while update() keeps the card's two cameras in front and listens for the back key.
 * The key capture taken in awake() is given back in onDestroy(), so it ends with the object,
 * whichever way that is destroyed. Close() therefore only has to request the destruction.
 */
#include "platform/leaderboard_panel.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "platform/modal_layer.h"

namespace platform {

namespace {
engine::Label* addRowLabel(engine::GameObject* parent, const std::string& name, engine::Vec3 at) {
  engine::GameObject* g = parent->scene()->createObject(name, parent);
  g->setLayer("UI");
  g->transform().setLocalPosition(at);
  return g->addComponent<engine::Label>();
}
}  // namespace

// Meant for a freshly built panel: rows are added under `rows` and earlier ones are not removed.
// Labels left unset are skipped, and without `rows` only the headings are filled.
void LeaderboardPanel::fill(const std::string& title, const std::string& player, const std::string& signedOutText,
                            const std::vector<std::pair<std::string, std::string>>& lines,
                            const std::string& emptyText) {
  if (titleLabel) titleLabel->text = title;
  if (playerLabel) {
    playerLabel->text = player;
    playerLabel->gameObject().setActive(!player.empty());
  }
  if (playerIcon) playerIcon->setActive(!player.empty());
  if (signedOutLabel) {
    signedOutLabel->text = signedOutText;
    signedOutLabel->gameObject().setActive(player.empty());
  }
  if (emptyLabel) {
    emptyLabel->text = emptyText;
    emptyLabel->gameObject().setActive(lines.empty());
  }
  shown_ = 0;
  if (!rows) return;
  for (const auto& [left, right] : lines) {
    if (shown_ >= maxRows) break;
    // Rows grow downwards from the origin of `rows`: with a rowHeight of 0.14 the third row sits
    // at y = -0.28.
    float y = -rowHeight * static_cast<float>(shown_);
    std::string n = std::to_string(shown_ + 1);
    engine::Label* l = addRowLabel(rows.get(), "Row" + n + "Name", {-rowWidth / 2, y, 0});
    l->text = left;
    l->alignment = "left";
    // The left text gets 72% of the width, 1.224 of the default 1.7, which leaves the rest for the
    // right-aligned text.
    l->maxWidth = rowWidth * 0.72f;
    engine::Label* r = addRowLabel(rows.get(), "Row" + n + "Score", {rowWidth / 2, y, 0});
    r->text = right;
    r->alignment = "right";
    r->bold = true;
    for (engine::Label* x : {l, r}) {
      x->fontSize = rowFontSize;
      x->color = rowColor;
      x->sortingLayer = "Overlay";
      x->sortingOrder = 4;
    }
    // Stripes go behind the first, third, fifth row and so on, one sorting order below the labels.
    if (rowBackground && shown_ % 2 == 0) {
      engine::GameObject* g = rows->scene()->createObject("Row" + n + "Stripe", rows.get());
      g->setLayer("UI");
      g->transform().setLocalPosition({0, y, 0.01f});
      auto* sr = g->addComponent<engine::SpriteRenderer>();
      sr->sprite = rowBackground;
      sr->size = {rowWidth + 0.16f, rowHeight * 0.92f};
      sr->sortingLayer = "Overlay";
      sr->sortingOrder = 3;
    }
    ++shown_;
  }
}

// The back key is the view's while it is open, as on a phone, where the view is a screen of its own.
void LeaderboardPanel::awake() {
  if (engine::Engine* e = engine::Engine::current()) e->input().captureKeys(true);
}

void LeaderboardPanel::update() {
  bringModalCamerasToFront(uiCamera.get(), worldCamera.get());
  if (engine::Engine* e = engine::Engine::current(); e && e->input().takeKeyDown("escape", true)) Close();
}

void LeaderboardPanel::onDestroy() {
  if (engine::Engine* e = engine::Engine::current()) e->input().captureKeys(false);
}

void LeaderboardPanel::Close() { engine::destroy(&gameObject()); }

}  // namespace platform
