/*
 * Shows a save pop-up that stops game time and captures the keys, and decides once a frame whether
 * one is due. watchSave compares what the engine reports about the save with what the player was
 * already told, and present builds the notice from its prefab and calls show. The notice holds the
 * time scale at 0 until resume gives it back, after OK or when the object is destroyed. A message
 * is marked as told only when present returns true, so one blocked by another notice is tried
 * again on a later frame.
 */
#include "services/save_notice.h"

#include <algorithm>
#include <cstdio>

#include "engine/i18n.h"
#include "engine/loader.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "platform/modal_layer.h"
#include "platform/saved_language.h"

void SaveNotice::show(const std::string& titleKey, const std::string& messageKey) {
  platform::useSavedLanguage();
  if (titleLabel) titleLabel->text = engine::Loc::get(titleKey);
  if (messageLabel) messageLabel->text = engine::Loc::get(messageKey);
  if (okLabel) okLabel->text = engine::Loc::get("UI.Ok");
  // With time already stopped there is no scale to go back to, so 1 is used; otherwise dismissing
  // the notice would leave the game frozen.
  resumeScale_ = engine::Time::timeScale() > 0 ? engine::Time::timeScale() : 1;
  engine::Time::setTimeScale(0);
  if (engine::Engine* e = engine::Engine::current()) e->input().captureKeys(true);
  showing_ = true;
  platform::bringModalCamerasToFront(uiCamera.get(), worldCamera.get());
}

void SaveNotice::update() {
  if (!showing_) return;
  // A screen behind may set its own time scale; it resumes when the notice goes.
  if (engine::Time::timeScale() > 0) {
    resumeScale_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0);
  }
  // Repeated every frame while showing, so the notice returns to the front if another camera has
  // gone above it since show.
  platform::bringModalCamerasToFront(uiCamera.get(), worldCamera.get());
}

void SaveNotice::OnOkClicked() {
  resume();
  engine::destroy(&gameObject());
}

// Covers a notice that goes without its OK. After OnOkClicked, showing_ is already false and this
// second call changes nothing.
void SaveNotice::onDestroy() { resume(); }

void SaveNotice::resume() {
  if (!showing_) return;
  showing_ = false;
  // The notice may be destroyed when no engine is current any more; then there is no time scale or
  // input to restore.
  if (engine::Engine::current()) {
    engine::Time::setTimeScale(resumeScale_);
    engine::Engine::current()->input().captureKeys(false);
  }
}

SaveNotice* saveNoticeOnScreen() {
  engine::Engine* e = engine::Engine::current();
  if (!e) return nullptr;
  for (engine::GameObject* g : e->persistentScene()->objects()) {
    // A dismissed notice still in the list does not count, so it cannot hold back the next one.
    if (g->destroyRequested()) continue;
    if (auto* n = g->getComponent<SaveNotice>()) return n;
  }
  return nullptr;
}

namespace {

struct Told {
  uint64_t engine = 0;
  bool recovery = false;
  bool unwritable = false;
  uint64_t episodes = 0;
};

// Returns false only while another notice is up. A prefab that fails to load or lacks the
// component returns true as well: the caller marks it told instead of failing again each frame.
bool present(engine::Engine& e, const std::string& titleKey, const std::string& messageKey) {
  if (saveNoticeOnScreen()) return false;
  try {
    engine::GameObject* g = engine::instantiate(e.loader().prefab("services/SaveNotice"));
    auto* n = g ? g->getComponent<SaveNotice>() : nullptr;
    if (!n) {
      if (g) engine::destroy(g);
      std::fprintf(stderr, "services/SaveNotice has no SaveNotice\n");
      return true;  // nothing better to show: the message is on stderr
    }
    // Keeps the notice through scene changes, and puts it in the persistent scene, where
    // saveNoticeOnScreen looks.
    engine::SceneManager::dontDestroyOnLoad(g);
    n->show(titleKey, messageKey);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "%s\n", ex.what());
  }
  return true;
}

}  // namespace

void watchSave(engine::Engine& e) {
  static Told told;
  // The record is static and outlives an engine; a new serial starts it afresh.
  if (told.engine != e.serial()) told = Told{e.serial()};
  if (!e.activeScene() || e.activeScene()->name().empty()) return;
  const engine::SaveOpening& opened = e.saveOpening();
  if (!told.recovery && opened.recovered()) {
    bool fromCopy = opened.from == engine::SaveOpening::From::GoodCopy;
    if (present(e, fromCopy ? "Save.RestoredTitle" : "Save.NewTitle",
                fromCopy ? "Save.Restored" : "Save.StartedAfresh")) {
      told.recovery = true;
    }
    // Leaves even when present was refused, so the recovery message comes before those about
    // writing.
    return;
  }
  engine::SaveStatus st = e.prefs().status();
  // A save that could be read but not written from the start (a read-only folder, a full disk)
  // is told once in its own words; the episode it opened with counts as told.
  if (!told.unwritable && !opened.writable) {
    if (present(e, "Save.CannotWriteTitle", "Save.CannotWrite")) {
      told.unwritable = true;
      // With episodes at 1, the first failure is not told again below (1 > 1 is false), while a
      // second one is (2 > 1).
      told.episodes = std::max<uint64_t>(told.episodes, 1);
    }
    return;
  }
  // present comes last because it shows the notice as it is evaluated. A failure that ends while
  // it waits is not announced, and a jump from 1 to 3 episodes gives one notice.
  if (st.failing && st.episodes > told.episodes && present(e, "Save.NotSavedTitle", "Save.NotSaved")) {
    told.episodes = st.episodes;
  }
}

void registerSaveNotice() { engine::TypeRegistry::instance().add<SaveNotice>("SaveNotice"); }
