#include "levelplay/hud/refusal_note.h"

#include <algorithm>

#include "core/objects.h"
#include "core/saved_keys.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "levelplay/look_wobble.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Across the card, in UI units: the mark's room at its left, then the text's (less of it when
// pictures follow, the text then ending where they begin), a place for each picture, a margin.
constexpr float kMarkRoom = 0.13f;
constexpr float kTextRoom = 0.56f, kTextRoomBeforePictures = 0.3f;
constexpr float kPicture = 0.2f;
constexpr float kMargin = 0.07f;

}  // namespace

RefusalNote* RefusalNote::find() {
  GameObject* holder = engine::findObject("RefusalNote");
  if (!holder || holder->childCount() == 0) return nullptr;
  return holder->child(0)->getComponent<RefusalNote>();
}

void RefusalNote::show(GameObject* about, const std::string& key, const std::vector<engine::Sprite>& shown,
                       bool withSound) {
  if (!about) return;
  if (RefusalNote* n = find()) n->Show(about, key, shown, withSound);
}

void RefusalNote::refuse(GameObject* refuser, const std::string& key, const std::vector<engine::Sprite>& shown,
                         bool withSound) {
  if (!refuser) return;
  RefusalNote* n = find();
  // A finger sliding over a station presses it in every frame it moves: the same refusal stays
  // up instead of starting again.
  if (n && n->showing_ == key && n->about_.get() == refuser) {
    n->t_ = std::min(n->t_, n->popSeconds);
    return;
  }
  LookWobble::start(refuser);
  if (n) n->Show(refuser, key, shown, withSound);
}

void RefusalNote::measure() {
  if (measured_) return;
  measured_ = true;
  if (card) {
    if (auto* r = card->getComponent<engine::SpriteRenderer>()) cardSize_ = r->size;
  }
}

void RefusalNote::hint(GameObject* about, const std::string& key) {
  if (!about) return;
  if (RefusalNote* n = find()) {
    if (n->showing_ == key && n->about_.get() == about && about) {
      n->t_ = std::min(n->t_, n->popSeconds);
      return;
    }
    n->Show(about, key, {}, false, true);
  }
}

void RefusalNote::Show(GameObject* about, const std::string& key, const std::vector<engine::Sprite>& shown,
                       bool withSound, bool hint) {
  measure();
  showing_ = key;
  about_ = about;
  t_ = 0;
  gameObject().setActive(true);
  engine::Loc::setLanguage(engine::Prefs::getString(keys::currentLanguage, "en"));
  if (text) text->text = engine::Loc::get(key);
  // The card fits what it shows: the text, then a place for each picture.
  size_t n = std::min(shown.size(), pictures.size());
  const float textRoom = n ? kTextRoomBeforePictures : kTextRoom;
  const float width = kMarkRoom + textRoom + static_cast<float>(n) * kPicture + kMargin;
  const float left = -width / 2;
  if (card) {
    if (auto* r = card->getComponent<engine::SpriteRenderer>()) r->size = {width, cardSize_.y};
  }
  if (text) {
    Vec3 lp = text->transform().localPosition();
    text->alignment = n ? "right" : "center";
    text->maxWidth = textRoom - 0.02f;
    float x = n ? left + kMarkRoom + textRoom - 0.01f : left + kMarkRoom + textRoom / 2;
    text->transform().setLocalPosition({x, lp.y, lp.z});
  }
  if (GameObject* m = mark.get()) {
    Vec3 lp = m->transform().localPosition();
    m->transform().setLocalPosition({left + kMarkRoom * 0.6f, lp.y, lp.z});
    if (auto* r = m->getComponent<engine::SpriteRenderer>()) {
      if (!refusalMark_) refusalMark_ = r->sprite;
      r->sprite = hint && hintMark ? hintMark : refusalMark_;
    }
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    GameObject* p = pictures[i].get();
    if (!p) continue;
    p->setActive(i < n);
    auto* r = i < n ? p->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!r) continue;
    r->sprite = shown[i];
    // Each picture fits its place, keeping its proportions.
    const float w = shown[i] ? shown[i]->worldWidth() : 0, h = shown[i] ? shown[i]->worldHeight() : 0;
    if (w > 0 && h > 0) {
      // A flat piece (a lettuce leaf, a slice) may stand out of the card a little.
      const float k = std::min((kPicture - 0.02f) / w, 0.15f / h);
      r->size = {w * k, h * k};
    }
    Vec3 lp = p->transform().localPosition();
    p->transform().setLocalPosition(
        {left + kMarkRoom + textRoom + kPicture * (static_cast<float>(i) + 0.5f), lp.y, lp.z});
  }
  cardWidth_ = width;
  place(about);
  setAlpha(1);
  transform().setLocalScale({0.6f, 0.6f, 1});
  if (withSound) core::playOn(&gameObject(), sound);
}

void RefusalNote::place(GameObject* about) {
  engine::Camera* world = engine::Camera::main();
  engine::Camera* ui = engine::Camera::uiCamera();
  if (!about || !world || !ui) return;
  Vec3 screen = world->worldToScreenPoint(about->transform().position());
  Vec3 p = ui->screenToWorldPoint({screen.x, screen.y, 0});
  // Above what said no, clear of it; under it when that would run into the score panel. Never
  // past the screen's edges.
  const float halfW = cardWidth_ / 2 + 0.02f;
  float y = p.y + 0.24f;
  if (y > 0.7f) y = p.y - 0.24f;
  float x = std::clamp(p.x, -ui->halfWidth() + halfW, ui->halfWidth() - halfW);
  y = std::clamp(y, -0.9f, 0.7f);
  transform().setPosition({x, y, 0});
}

void RefusalNote::setAlpha(float a) {
  gameObject().forEachComponentInChildren<engine::SpriteRenderer>([a](engine::SpriteRenderer* r) { r->color.a = a; });
  gameObject().forEachComponentInChildren<engine::Label>([a](engine::Label* l) { l->color.a = a; });
}

void RefusalNote::update() {
  if (showing_.empty()) return;
  // Real seconds: the purchase panel holds the kitchen's time still while it is open.
  t_ += engine::Time::unscaledDeltaTime();
  if (t_ < popSeconds) {
    float s = 0.6f + 0.4f * engine::ease(engine::Ease::OutBack, t_ / popSeconds);
    transform().setLocalScale({s, s, 1});
    return;
  }
  transform().setLocalScale({1, 1, 1});
  const float fadeFrom = popSeconds + holdSeconds;
  if (t_ < fadeFrom) return;
  if (t_ < fadeFrom + fadeSeconds) {
    setAlpha(1 - engine::ease(engine::Ease::InQuad, (t_ - fadeFrom) / fadeSeconds));
    return;
  }
  showing_.clear();
  about_ = nullptr;
  gameObject().setActive(false);
}
