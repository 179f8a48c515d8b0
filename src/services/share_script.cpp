/*
 * Runs the share bar: finds taps on the share control, opens the share sheet and shows its result,
 * and handles the sound, more-games and shop buttons. A tap leads from update to OnshareClick and
 * a routine that waits for the end of the frame before handing over the content. The sheet answers
 * through a callback to OnShareDone, which shows the notice and schedules HideNotice. soundOn
 * mirrors the saved sound setting and chooses the button's picture.
 */
#include "services/share_script.h"

#include <cstdio>

#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/camera.h"
#include "engine/i18n.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "platform/share_sheet.h"
#include "services/bg_sound_controller.h"
#include "services/button_sound_controller.h"
#include "services/level_load.h"
#include "services/screen_helpers.h"
#include "services/settings.h"

void ShareScript::awake() {
  if (!buttonSoundObject) buttonSoundObject = engine::findObject("ButtonSoundObject");
  // A saved value of 1 means sound off; any other value counts as on.
  soundOn = engine::Prefs::getInt(keys::soundState) != 1;
}

void ShareScript::start() {
  UpdateSounButton12();
  if (notice) notice->setActive(false);
}

void ShareScript::update() {
  bool released = engine::Input::getMouseButtonUp(0);
  engine::Vec3 at = engine::Input::mousePosition();
  // The first touch is consulted only when no mouse release was seen, so a tap reported both ways
  // is handled once in a frame.
  if (!released && engine::Input::touchCount() > 0) {
    engine::Touch t = engine::Input::getTouch(0);
    if (t.phase == engine::TouchPhase::Ended) {
      released = true;
      at = {t.position.x, t.position.y, 0};
    }
  }
  if (!released) return;
  engine::Camera* cam = engine::Camera::main();
  // The main camera is used if it draws this object's layer, else the UI camera. If neither draws
  // it, the tap is ignored, since a ray from such a camera would not match what the player sees.
  if (!cam || !cam->rendersLayer(gameObject().layer())) cam = engine::Camera::uiCamera();
  if (!cam || !cam->rendersLayer(gameObject().layer())) return;
  engine::RaycastHit hit;
  // The hit is matched by name, not by identity, so another object with the same name also
  // triggers the share.
  if (engine::Physics::raycast(cam->screenPointToRay(at), hit, cam) && hit.gameObject()->name() == name())
    OnshareClick();
}

void ShareScript::OnshareClick() {
  startRoutine(TakeScreenshotAndShare());
  LevelLoad::appInBackground = false;
}

// Shares a title, a text and a link from the settings; no picture is passed.
engine::Routine ShareScript::TakeScreenshotAndShare() {
  co_await engine::endOfFrame();
  const Settings& s = Settings::current();
  platform::ShareContent c{s.get("share.title"), s.get("share.text"), s.get("share.link")};
  // Only the text has a fallback; an empty title or link is handed over as it is.
  if (c.text.empty()) c.text = "Hey, Play this amazing Game.";
  // The sheet may answer after this screen is gone: the bar is reached through a handle then.
  engine::Ref<ShareScript> self(this);
  platform::shareSheet().share(c, [self](platform::ShareResult r, const std::string& app) {
    std::fprintf(stderr, "Share result: %s, selected app: %s\n", platform::shareResultName(r), app.c_str());
    // The handle is empty once the component is destroyed, and the result is then only logged.
    if (self) self->OnShareDone(r, app);
  });
}

void ShareScript::OnShareDone(platform::ShareResult result, const std::string& targetApp) {
  // Any result other than Shared, or a bar without a notice, ends here and shows nothing.
  if (!notice || result != platform::ShareResult::Shared) return;
  // Must come before the text is looked up, so that the label is in the saved language.
  screens::applySavedLanguage();
  const char* key = targetApp == platform::kClipboardApp ? "Share.Copied" : "Share.Thanks";
  if (auto* label = notice->getComponent<engine::Label>()) label->text = engine::Loc::get(key);
  notice->setActive(true);
  // Called by name, the one reflect registers, so renaming HideNotice must change both places.
  invoke("HideNotice", noticeSeconds);
}

void ShareScript::HideNotice() {
  if (notice) notice->setActive(false);
}

void ShareScript::SoundClick() {
  if (soundOn) {
    soundOn = false;
    BgSoundController::setSoundOn(false);
  } else {
    soundOn = true;
    BgSoundController::setSoundOn(true);
  }
  // Runs after soundOn has flipped, because the picture is chosen from that flag.
  UpdateSounButton12();
  playButtonSound();
}

void ShareScript::MoreApp() {
  platform::openUrl(Settings::current().get("links.moreGames"));
  LevelLoad::appInBackground = false;
}

void ShareScript::OnShopButtonClicked() {
  // Recorded before the load is asked for, while the active scene is still the one being left.
  Globals::prevSceneName = engine::SceneManager::activeSceneName();
  playButtonSound();
  engine::SceneManager::loadScene("UpgradeScene");
}

void ShareScript::UpdateSounButton12() {
  if (!soundButton) return;
  // Swaps the picture only; a button without a sprite renderer is left alone.
  if (auto* sr = soundButton->getComponent<engine::SpriteRenderer>()) sr->sprite = soundOn ? SoundOn : SoundOff;
}

void ShareScript::StageButtonsStage(bool show) {
  if (soundButton) soundButton->setActive(show);
}

void ShareScript::playButtonSound() { ButtonSoundController::playButtonSoundOn(buttonSoundObject.get()); }
