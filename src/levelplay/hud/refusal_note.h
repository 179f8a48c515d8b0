#pragma once
// The note a refusal shows: a small card next to what said no ("Grill busy", "Not enough
// coins"), with the pictures of what is missing when a customer sends a plate back. It pops in,
// stays a moment and fades, in real time (it also shows while the purchase panel holds the
// kitchen still), and takes no press: the kitchen plays on under it. One per play scene (the
// first child of "RefusalNote" in the HUD); a new refusal takes it over.
//
//   RefusalNote::show(&grill, "GameScene.GrillBusy");
//   RefusalNote::show(bubble, "GameScene.Missing", {tomatoPicture});

#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class RefusalNote : public engine::Component {
 public:
  engine::Ref<engine::Label> text;
  engine::Ref<engine::GameObject> card;                   // the card, sized to what it shows
  engine::Ref<engine::GameObject> mark;                   // the red mark at its left
  std::vector<engine::Ref<engine::GameObject>> pictures;  // places after the text, left to right
  engine::Sound sound;                                    // a soft "no"
  engine::Sprite hintMark;                                // the mark of a hint (the refusal's: the mark's own)
  float holdSeconds = 1.4f;
  float popSeconds = 0.2f, fadeSeconds = 0.3f;

  // Shows the text of `key` (in the saved language) next to `about`, a world object, with up to
  // as many `shown` pictures as the note has places. Nothing when the scene has no note.
  static void show(engine::GameObject* about, const std::string& key, const std::vector<engine::Sprite>& shown = {},
                   bool withSound = true);
  // The same note as a pointer rather than a refusal ("Start here!"): its mark is the hint's,
  // and it makes no sound.
  static void hint(engine::GameObject* about, const std::string& key);
  // A refusal: the note of `key` next to `refuser`, whose look wobbles (LookWobble).
  static void refuse(engine::GameObject* refuser, const std::string& key, const std::vector<engine::Sprite>& shown = {},
                     bool withSound = true);
  static RefusalNote* find();

  void Show(engine::GameObject* about, const std::string& key, const std::vector<engine::Sprite>& shown, bool withSound,
            bool hint = false);
  // What it shows now: the key of its text, empty once it has faded.
  const std::string& showing() const { return showing_; }
  const engine::GameObject* about() const { return about_.get(); }

  void update() override;

  static void reflect(engine::TypeBuilder<RefusalNote>& t) {
    t.field("text", &RefusalNote::text)
        .field("card", &RefusalNote::card)
        .field("mark", &RefusalNote::mark)
        .field("pictures", &RefusalNote::pictures)
        .field("sound", &RefusalNote::sound)
        .field("hintMark", &RefusalNote::hintMark)
        .field("holdSeconds", &RefusalNote::holdSeconds, engine::positive("seconds"))
        .field("popSeconds", &RefusalNote::popSeconds, engine::positive("seconds"))
        .field("fadeSeconds", &RefusalNote::fadeSeconds, engine::positive("seconds"));
  }

 private:
  void measure();  // the card's size and the text's place as the template made them
  void place(engine::GameObject* about);
  void setAlpha(float a);
  std::string showing_;
  engine::Ref<engine::GameObject> about_;
  float t_ = 0;
  bool measured_ = false;
  engine::Sprite refusalMark_;
  float cardWidth_ = 0;
  engine::Vec2 cardSize_{0, 0};
};
