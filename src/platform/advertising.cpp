/*
 * Hands out the primary and fallback ad networks, building a simulated pair on demand unless a
 * caller has installed its own. All state sits in one static record: both getters refresh it
 * through ensure(), installing replaces the pair, and resetting clears it so that the next request
 * builds anew.
 */
#include "platform/advertising.h"

#include "engine/engine.h"
#include "platform/house_advert.h"
#include "platform/simulated_ads.h"
#include "platform/test_ads.h"

namespace platform {

namespace {
struct Backends {
  std::shared_ptr<AdNetwork> primary;
  std::shared_ptr<FallbackAdNetwork> fallback;
  bool installed = false;
  const engine::Engine* madeFor = nullptr;
  std::shared_ptr<SimulatedAds> defaults;
};

Backends& backends() {
  static Backends b;
  return b;
}

// The default backends follow the running engine: one set per engine, so nothing of one run's
// adverts reaches the next.
void ensure() {
  Backends& b = backends();
  if (b.installed) return;
  const engine::Engine* e = engine::Engine::current();
  // The test of `defaults` matters when no engine runs: `madeFor` and `e` are then both null and
  // would match before anything was built.
  if (b.defaults && b.madeFor == e) return;
  // A headless engine still draws when it renders offscreen.
  bool draws = e && (!e->config().headless || e->config().offscreen);
  std::shared_ptr<AdPresenter> presenter;
  if (draws) {
    presenter = std::make_shared<HouseAdvertPresenter>();
  } else {
    presenter = std::make_shared<ScriptedAdPresenter>(ScriptedAdPresenter::AutoFinish::WatchToEnd);
  }
  b.defaults = std::make_shared<SimulatedAds>(presenter);
  b.primary = b.defaults->primary();
  b.fallback = b.defaults->fallback();
  b.madeFor = e;
}
}  // namespace

AdNetwork& adNetwork() {
  ensure();
  // The caller gets no ownership: a later install, reset or engine change can destroy the network,
  // so fetch it anew for each use.
  return *backends().primary;
}

FallbackAdNetwork& fallbackAdNetwork() {
  ensure();
  return *backends().fallback;
}

// Both pointers must be non-null, as the getters dereference them unchecked.
void installAdNetworks(std::shared_ptr<AdNetwork> primary, std::shared_ptr<FallbackAdNetwork> fallback) {
  Backends& b = backends();
  b.primary = std::move(primary);
  b.fallback = std::move(fallback);
  b.installed = true;
  b.defaults.reset();
  b.madeFor = nullptr;
}

void resetAdNetworks() { backends() = Backends{}; }

}  // namespace platform
