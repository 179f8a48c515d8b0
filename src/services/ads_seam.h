#pragma once
// Where the game asks for adverts. The adverts module installs the hooks; with none installed
// the calls show nothing.

#include <functional>

void requestInterstitialAdvert();
void showRewardedAdvert();
void setInterstitialHook(std::function<void()> hook);
void setRewardedHook(std::function<void()> hook);
