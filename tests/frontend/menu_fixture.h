#pragma once
// A headless game on the real menu scenes, with the app-wide statics back at their start values.

#include <gtest/gtest.h>

#include <string>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "frontend/theme_selection_controller.h"
#include "services/ads_seam.h"

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals::reset();
    ThemeSelectionController::isNewThemeUnlocked = false;
    interstitials = 0;
    setInterstitialHook([this] { ++interstitials; });
  }
  void TearDown() override { setInterstitialHook({}); }

  engine::PrefsStore& prefs() { return h.prefs(); }
  engine::GameObject* obj(const std::string& path) {
    engine::GameObject* g = h.find(path);
    EXPECT_NE(g, nullptr) << "no object " << path;
    return g;
  }
  bool shown(const std::string& path) { return obj(path) && obj(path)->activeInHierarchy(); }
  std::string label(const std::string& path) {
    auto* l = obj(path) ? obj(path)->getComponent<engine::Label>() : nullptr;
    return l ? l->text : "<no label>";
  }
  engine::Sprite sprite(const std::string& path) {
    auto* r = obj(path) ? obj(path)->getComponent<engine::SpriteRenderer>() : nullptr;
    return r ? r->sprite : nullptr;
  }
  void seconds(float s) { h.step(static_cast<int>(s / 0.02f + 0.5f)); }
  // Clicks a UI button and lets a scene load it asked for take effect.
  void click(const std::string& path) { h.clickButton(path); }

  game::Harness h;
  int interstitials = 0;
};
