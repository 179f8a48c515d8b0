/*
 * Fills the shared type registry with the front end's component classes, pairing a C++ type with a
 * text name for each. It creates no component and keeps no state of its own; a single function
 * does the work, adding to whatever the registry already holds. The headers above it are needed
 * because each type is passed as a template argument, so a new component takes two edits here: its
 * include and its line in the list.
 */
#include "engine/reflect.h"
#include "frontend/back_button.h"
#include "frontend/career_level_setup.h"
#include "frontend/career_map_manager.h"
#include "frontend/classic_level_setup.h"
#include "frontend/exit_panel_controller.h"
#include "frontend/font_change_script.h"
#include "frontend/language_button.h"
#include "frontend/language_panel.h"
#include "frontend/level_block.h"
#include "frontend/level_block_controller.h"
#include "frontend/level_controller.h"
#include "frontend/level_scene_controller.h"
#include "frontend/level_screen_movement_controller.h"
#include "frontend/level_slot.h"
#include "frontend/localized_text.h"
#include "frontend/main_page_controller.h"
#include "frontend/main_panel_controller.h"
#include "frontend/menu_controller.h"
#include "frontend/movable_stage.h"
#include "frontend/page_dot.h"
#include "frontend/page_range.h"
#include "frontend/pause_manager.h"
#include "frontend/play_dialog_box_controller.h"
#include "frontend/restaurant_machine_hide.h"
#include "frontend/rush_button.h"
#include "frontend/screen_fade.h"
#include "frontend/setting_panel_controller.h"
#include "frontend/theme_controller.h"
#include "frontend/theme_movement_controller.h"
#include "frontend/theme_selection_controller.h"

// The function has to be called explicitly, since nothing here registers itself during static
// initialisation.
void registerFrontendComponents() {
  // Bound by reference so that the adds below reach the shared registry; plain auto would ask for
  // a copy.
  auto& r = engine::TypeRegistry::instance();
  // In each pair the text repeats the class name exactly. The compiler does not compare the two,
  // so renaming a class leaves its string as it was, and a misspelt string still builds.
  r.add<MainPanelController>("MainPanelController");
  r.add<MainPageController>("MainPageController");
  r.add<ThemeController>("ThemeController");
  r.add<ThemeMovementController>("ThemeMovementController");
  r.add<ThemeSelectionController>("ThemeSelectionController");
  r.add<PlayDialogBoxController>("PlayDialogBoxController");
  r.add<LevelBlockController>("LevelBlockController");
  r.add<LevelSceneController>("LevelSceneController");
  r.add<LevelSlot>("LevelSlot");
  r.add<LevelController>("LevelController");
  r.add<LevelBlock>("LevelBlock");
  r.add<LevelScreenMovementController>("LevelScreenMovementController");
  r.add<MovableStage>("MovableStage");
  r.add<PageDot>("PageDot");
  r.add<PageRange>("PageRange");
  r.add<RestaurantMachineHide>("RestaurantMachineHide");
  r.add<RushButton>("RushButton");
  r.add<SettingPanelController>("SettingPanelController");
  r.add<LanguageButton>("LanguageButton");
  r.add<LanguagePanel>("LanguagePanel");
  r.add<FontChangeScript>("FontChangeScript");
  r.add<ExitPanelController>("ExitPanelController");
  r.add<LocalizedText>("LocalizedText");
  r.add<ScreenFade>("ScreenFade");
  r.add<MenuController>("MenuController");
  r.add<CareerMapManager>("CareerMapManager");
  r.add<CareerLevelSetup>("CareerLevelSetup");
  r.add<BackButton>("BackButton");
  r.add<PauseManager>("PauseManager");
  r.add<ClassicLevelSetup>("ClassicLevelSetup");
}
