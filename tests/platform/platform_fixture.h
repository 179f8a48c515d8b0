#pragma once
// A small stage for the platform services: an empty scene with a world camera, a UI camera and
// an Openscript, the app-run statics of a fresh start, and backends chosen by each test.

#include <gtest/gtest.h>

#include <string>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/scene.h"
#include "platform/advertising.h"
#include "platform/games_services.h"
#include "platform/share_sheet.h"
#include "platform/test_ads.h"
#include "services/app_open_ad_manager.h"
#include "services/games_service.h"
#include "services/games_service_login.h"
#include "services/interstitial_ads_manager_new.h"
#include "services/level_load.h"
#include "services/openscript.h"
#include "services/rewarded_ads_manager.h"
#include "services/settings.h"

namespace platform_test {

// The live managers' current adverts have loaded.
inline bool interstitialLoaded() {
  auto* m = InterstitialAdsManager_NEW::_Interstitial_Ads_Manager.get();
  return m && m->interstitial && m->interstitial->isLoaded();
}
inline bool rewardedLoaded() {
  auto* m = RewardedAdsManager::_Rewarded_Ads_Manager.get();
  return m && m->rewardedAd && m->rewardedAd->isLoaded();
}

// Everything an app run starts with, so tests do not see each other's run.
inline void freshRun() {
  platform::setDefaultAdverts(platform::DefaultAdverts::None);
  platform::resetAdNetworks();
  platform::resetGamesServices();
  platform::resetShareSheet();
  platform::setUrlOpener({});
  AppOpenAdManager::instance.reset();
  LevelLoad::appInBackground = true;
  LevelLoad::AdsCounter = 0;
  GamesServiceLogin::startAuth = true;
  GamesServiceLogin::isConnected = false;
  GamesServiceLogin::_debug = false;
  GamesServiceLogin::logName.clear();
  GamesServiceLogin::leaderBoardId.clear();
  GamesService::DebugRefresh();
  Settings::reload();
}

class Stage : public ::testing::Test {
 public:
  explicit Stage(game::HarnessOptions o = {}) : h(o) {}

  void SetUp() override {
    freshRun();
    buildStage();
  }
  void TearDown() override { freshRun(); }

  void buildStage() {
    engine::Scene* s = h.engine().activeScene();
    engine::GameObject* world = s->createObject("Main Camera");
    world->setTag("MainCamera");
    world->transform().setPosition({0, 0, -10});
    world->addComponent<engine::Camera>();
    engine::GameObject* ui = s->createObject("UICamera");
    ui->setLayer("UI");
    ui->transform().setPosition({0, 0, -10});
    auto* cam = ui->addComponent<engine::Camera>();
    cam->ui = true;
    cam->orthographicSize = 1;
    cam->depth = 1;
    s->createObject("Openscript")->addComponent<Openscript>();
  }

  engine::GameObject* spawn(const std::string& prefab) {
    return engine::instantiate(h.engine().loader().prefab(prefab));
  }

  // Taps a screen point given in the space of the scene's own UI camera, whatever else is on top.
  void tapSceneUi(engine::Vec3 uiPoint) {
    engine::Camera* sceneUi = h.find("UICamera")->getComponent<engine::Camera>();
    engine::Vec3 sp = sceneUi->worldToScreenPoint(uiPoint);
    h.engine().input().pointerDown({sp.x, sp.y});
    h.step();
    h.engine().input().pointerUp({sp.x, sp.y});
    h.step();
  }

  // Removes the long-lived service objects, as a new app run would not have them.
  void dropServices() {
    for (engine::Scene* sc : h.engine().scenes()) {
      for (engine::GameObject* g : sc->objects()) {
        if (g->getComponent<InterstitialAdsManager_NEW>() || g->getComponent<RewardedAdsManager>() ||
            g->getComponent<GamesServiceLogin>()) {
          engine::destroy(g);
        }
      }
    }
    h.step();
  }

  // The app goes to the background and comes back.
  void backgroundAndReturn() {
    h.engine().setApplicationPaused(true);
    h.step();
    h.engine().setApplicationPaused(false);
    h.step(3);
  }

  game::Harness h;
};

}  // namespace platform_test
