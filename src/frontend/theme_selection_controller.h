#pragma once
// The theme screen ("SelectTheme"): the new-theme message, the back key and four direct theme
// handlers. The flag below is how a won last level tells the next visit of this screen to
// announce the newly unlocked theme; it is not saved.

#include "core/level_flags.h"
#include "engine/object.h"
#include "engine/reflect.h"

class ThemeSelectionController : public engine::Component, public ThemeSelectionControllerStatics {
 public:
  // isNewThemeUnlocked (ThemeSelectionControllerStatics): winning the last level unlocked a
  // theme; the first visit to this screen afterwards announces it.

  engine::Ref<engine::GameObject> unLockMassege;
  engine::Ref<engine::GameObject> exitPanel;

  void OnRestaurentClicked();
  void OnSeaBeachClicked();
  void OnKitchenClicked();
  void OnBakeryClicked();
  void ShowMassesgePopUp();

  void start() override;
  void update() override;

  static void reflect(engine::TypeBuilder<ThemeSelectionController>& t) {
    t.field("unLockMassege", &ThemeSelectionController::unLockMassege)
        .field("exitPanel", &ThemeSelectionController::exitPanel)
        .method("OnRestaurentClicked", &ThemeSelectionController::OnRestaurentClicked)
        .method("OnSeaBeachClicked", &ThemeSelectionController::OnSeaBeachClicked)
        .method("OnKitchenClicked", &ThemeSelectionController::OnKitchenClicked)
        .method("OnBakeryClicked", &ThemeSelectionController::OnBakeryClicked)
        .method("ShowMassesgePopUp", &ThemeSelectionController::ShowMassesgePopUp);
  }

 private:
  void enter(int theme, const std::string& scene);
};
