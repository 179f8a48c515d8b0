/*
 * Runs sign-in once and mirrors its result into static fields that other code reads. awake picks
 * the surviving instance and loads the leaderboard id, start authenticates, and the callback sets
 * isConnected and logName. Each frame update copies the overlay switch and lateUpdate then draws
 * from that copy.
 */
#include "services/games_service_login.h"

#include <iterator>

#include "engine/camera.h"
#include "engine/scene.h"
#include "platform/games_services.h"
#include "services/games_service.h"
#include "services/settings.h"

engine::Ref<GamesServiceLogin> GamesServiceLogin::loginInstance;
bool GamesServiceLogin::startAuth = true;
bool GamesServiceLogin::_debug = false;
bool GamesServiceLogin::isConnected = false;
std::string GamesServiceLogin::logName;
std::string GamesServiceLogin::leaderBoardId;

void GamesServiceLogin::awake() {
  if (loginInstance && loginInstance.get() != this) {
    duplicate_ = true;
    engine::destroy(&gameObject());
    return;
  }
  loginInstance = this;
  engine::SceneManager::dontDestroyOnLoad(&gameObject());
  leaderBoardId = Settings::current().get("games.leaderboard");
}

void GamesServiceLogin::start() {
  if (duplicate_ || !startAuth) return;
  // Cleared before the request goes out, so no later start in this run asks again, even after a
  // failed sign-in.
  startAuth = false;
  platform::GamesServices& gs = platform::gamesServices();
  if (gs.isAuthenticated()) {
    // Signed in already (the platform did it): nothing to start, but say so.
    isConnected = true;
    logName = "LogIn Successful : " + gs.userName();
    return;
  }
  logName = "Authenticating";
  // Only static fields are touched here, so the answer can arrive after this component is gone.
  gs.authenticate([](bool ok) {
    if (ok) {
      isConnected = true;
      logName = "LogIn Successful : " + platform::gamesServices().userName();
    } else {
      logName = "LogIn UnSuccessful";
      isConnected = false;
    }
  });
}

void GamesServiceLogin::update() { _debug = debugOverlay; }

void GamesServiceLogin::lateUpdate() { drawOverlay(); }

void GamesServiceLogin::drawOverlay() {
  engine::GameObject* overlay = statusOverlay.get();
  if (!overlay) return;
  // The overlay is switched only when its state differs from the flag.
  if (overlay->activeSelf() != _debug) overlay->setActive(_debug);
  if (!_debug) return;
  // Drawn by the scene's UI camera, wherever that one stands.
  if (engine::Camera* ui = engine::Camera::uiCamera()) {
    engine::Vec3 p = ui->transform().position();
    overlay->transform().setPosition({p.x, p.y, p.z});
  }
  // The order here must match the order of the labels in the overlay.
  const std::string* texts[] = {&logName, &GamesService::_scoreSubmit, &GamesService::_unlockAch,
                                &GamesService::_showlockedAch, &GamesService::_incAch};
  size_t line = 0;
  for (int i = 0; i < overlay->childCount() && line < std::size(texts); ++i) {
    // A child without a label uses up no text: if child 0 is a plain picture, child 1 still gets
    // logName. Extra labels are left as they are.
    if (auto* l = overlay->child(i)->getComponent<engine::Label>()) l->text = *texts[line++];
  }
}
