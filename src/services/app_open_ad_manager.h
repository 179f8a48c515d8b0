#pragma once
// The app-open advert: loaded when the main menu opens and after each one ends, shown when the
// app returns to the foreground (see Openscript and the main menu).

#include <memory>
#include <string>

#include "platform/advertising.h"

class AppOpenAdManager {
 public:
  static std::unique_ptr<AppOpenAdManager> instance;
  static AppOpenAdManager& Instance();

  std::shared_ptr<platform::AppOpenAd> ad;
  bool isShowingAd = false;
  bool IsAdAvailable() const { return ad != nullptr; }

  void LoadAd();
  void ShowAdIfAvailable();

  // The unit id, read from the settings on first use.
  static std::string AD_UNIT_ID();

 private:
  uint64_t loadSerial_ = 0;  // a newer load replaces the advert of an older one
};
