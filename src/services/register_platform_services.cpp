// Component registration of the adverts, games services and share bar.
#include "engine/reflect.h"
#include "services/game_achievement_controller.h"
#include "services/games_service_login.h"
#include "services/interstitial_ads_manager_new.h"
#include "services/openscript.h"
#include "services/rewarded_ads_manager.h"
#include "services/share_script.h"

// TypeRegistry has a single instance, which registerServicesComponents fills too, so the names
// given in both functions share one set. Each string here matches its class name exactly; a
// renamed class needs its string considered separately.
void registerPlatformServicesComponents() {
  auto& r = engine::TypeRegistry::instance();
  r.add<InterstitialAdsManager_NEW>("InterstitialAdsManager_NEW");
  r.add<RewardedAdsManager>("RewardedAdsManager");
  r.add<Openscript>("Openscript");
  r.add<GamesServiceLogin>("GamesServiceLogin");
  r.add<GameAchievementController>("GameAchievementController");
  r.add<ShareScript>("ShareScript");
}
