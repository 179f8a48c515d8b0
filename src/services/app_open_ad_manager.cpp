/*
 * Keeps one app-open advert ready and shows it on request. LoadAd drops the advert held and asks
 * for another; when a shown one closes or fails, its callback clears the state and loads the next.
 * A failed load is only logged, with no retry.
 */
#include "services/app_open_ad_manager.h"

#include <cstdio>

#include "services/settings.h"

std::unique_ptr<AppOpenAdManager> AppOpenAdManager::instance;

AppOpenAdManager& AppOpenAdManager::Instance() {
  if (!instance) instance = std::make_unique<AppOpenAdManager>();
  return *instance;
}

// Asks the settings on each call and keeps no copy here.
std::string AppOpenAdManager::AD_UNIT_ID() { return Settings::current().get("ads.primary.appOpen"); }

void AppOpenAdManager::LoadAd() {
  if (ad) {
    ad->destroy();
    ad.reset();
  }
  uint64_t serial = ++loadSerial_;
  platform::adNetwork().loadAppOpenAd(AD_UNIT_ID(), platform::ScreenOrientation::LandscapeLeft, platform::AdRequest{},
                                      [serial](std::shared_ptr<platform::AppOpenAd> loaded, const std::string& error) {
                                        AppOpenAdManager& m = Instance();
                                        // If LoadAd runs twice, the serial is 2 when the answer to
                                        // load 1 arrives, so that advert is destroyed.
                                        if (serial != m.loadSerial_) {
                                          if (loaded) loaded->destroy();
                                          return;
                                        }
                                        if (!loaded) {
                                          std::fprintf(stderr, "Failed to load the ad. (reason: %s)\n", error.c_str());
                                          return;
                                        }
                                        m.ad = std::move(loaded);
                                      });
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (!ad || isShowingAd) return;
  std::weak_ptr<platform::AppOpenAd> shown = ad;
  // A weak reference keeps the advert from owning itself through its callbacks. The null test
  // matters: an expired reference would otherwise equal an empty ad.
  auto isCurrent = [shown] { return Instance().ad && Instance().ad == shown.lock(); };
  ad->onAdFullScreenContentOpened = [isCurrent] {
    if (isCurrent()) Instance().isShowingAd = true;
  };
  ad->onAdFullScreenContentClosed = [isCurrent] {
    if (!isCurrent()) return;
    AppOpenAdManager& m = Instance();
    m.ad.reset();
    m.isShowingAd = false;
    m.LoadAd();
  };
  ad->onAdFullScreenContentFailed = [isCurrent](const std::string& error) {
    if (!isCurrent()) return;
    std::fprintf(stderr, "Failed to present the ad (reason: %s)\n", error.c_str());
    AppOpenAdManager& m = Instance();
    m.ad.reset();
    m.isShowingAd = false;
    m.LoadAd();
  };
  ad->show();
}
