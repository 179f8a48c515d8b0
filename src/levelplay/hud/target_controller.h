#pragma once
// The pop-up that opens each level with its coin target, then gets out of the way: by itself
// after a moment, or at once on a tap.

#include <string>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class TargetController : public engine::Component {
 public:
  engine::Ref<engine::Label> target;
  engine::Ref<engine::Label> targetText;

  // `titleKey`: the card's title, the level's "Target" unless another is given (a rush's best).

  void AnimateInto(std::string _msg, const std::string& titleKey = "GameScene.Target");
  void AnimateOut();
  void DeActivatePanel();
  // Closes it now (a tap while it shows): it shrinks away in a quarter second.
  void Close();
  bool shown() const { return shown_; }

  void update() override;

  static void reflect(engine::TypeBuilder<TargetController>& t) {
    t.field("target", &TargetController::target)
        .field("targetText", &TargetController::targetText)
        .method("AnimateOut", &TargetController::AnimateOut)
        .method("DeActivatePanel", &TargetController::DeActivatePanel)
        .method("Close", &TargetController::Close);
  }

 private:
  bool shown_ = false, closing_ = false;
};
