/*
 * Enters the HUD's component classes in the engine's type registry, each under a string equal to
 * its class name. A new HUD component needs both its header and its own add line here.
 */
#include "engine/reflect.h"
#include "levelplay/hud/buy_alert_controller.h"
#include "levelplay/hud/clock_urgency.h"
#include "levelplay/hud/falling_star_controller.h"
#include "levelplay/hud/game_msg_controller.h"
#include "levelplay/hud/game_ui_controller.h"
#include "levelplay/hud/indicator_controller.h"
#include "levelplay/hud/pause_panel_controller.h"
#include "levelplay/hud/pop_up_manager.h"
#include "levelplay/hud/refusal_note.h"
#include "levelplay/hud/score_panel_controller.h"
#include "levelplay/hud/score_ticker.h"
#include "levelplay/hud/social_meter_controller.h"
#include "levelplay/hud/star_handler.h"
#include "levelplay/hud/target_controller.h"
#include "levelplay/hud/text_mesh_controller.h"

void registerHudComponents() {
  // A reference, so that the types go into the shared registry and not into a copy.
  auto& r = engine::TypeRegistry::instance();
  // The string is separate from the C++ name: renaming a class does not change what it is
  // registered as, and both have to be changed together to stay equal.
  r.add<ScorePanelController>("ScorePanelController");
  r.add<TargetController>("TargetController");
  r.add<GameMsgController>("GameMsgController");
  r.add<BuyAlertController>("BuyAlertController");
  r.add<TextMeshController>("TextMeshController");
  r.add<PausePanelController>("PausePanelController");
  r.add<GameUIController>("GameUIController");
  r.add<StarHandler>("StarHandler");
  r.add<FallingStarController>("FallingStarController");
  r.add<PopUpManager>("PopUpManager");
  r.add<IndicatorController>("IndicatorController");
  r.add<SocialMeterController>("SocialMeterController");
  r.add<ScoreTicker>("ScoreTicker");
  r.add<ClockUrgency>("ClockUrgency");
  r.add<RefusalNote>("RefusalNote");
}
