#pragma once
// Tells the player about their save, in their language: once when it could not be read and was
// restored from the last good copy (or begun afresh), and whenever progress cannot be kept (a
// full disk, a file the game may not write, another program holding it). A pop-up in the game's
// style over whatever screen is up; the game behind waits until it is dismissed.

#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class SaveNotice : public engine::Component {
 public:
  engine::Ref<engine::Label> titleLabel;
  engine::Ref<engine::Label> messageLabel;
  engine::Ref<engine::Label> okLabel;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Camera> worldCamera;

  // Localisation keys of the title and the message.
  void show(const std::string& titleKey, const std::string& messageKey);
  void OnOkClicked();

  void update() override;
  void onDestroy() override;

  static void reflect(engine::TypeBuilder<SaveNotice>& t) {
    t.field("titleLabel", &SaveNotice::titleLabel)
        .field("messageLabel", &SaveNotice::messageLabel)
        .field("okLabel", &SaveNotice::okLabel)
        .field("uiCamera", &SaveNotice::uiCamera)
        .field("worldCamera", &SaveNotice::worldCamera)
        .method("OnOkClicked", &SaveNotice::OnOkClicked);
  }

 private:
  void resume();
  float resumeScale_ = 1;
  bool showing_ = false;
};

// The save's notices due after a frame: the app's frame loop and the test harness call it once a
// frame. One notice shows at a time; the next waits for it to be dismissed.
void watchSave(engine::Engine& e);
// The notice on screen, if any.
SaveNotice* saveNoticeOnScreen();

void registerSaveNotice();
