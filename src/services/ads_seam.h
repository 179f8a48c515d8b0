#pragma once
// Where the game asks for adverts. Each call reaches the live advert managers, creating them
// first when the running scene did not bring them.

#include <functional>

// An interstitial at a navigation point (menu Play, HUD home, results replay/next, pause home,
// every third pause replay).
void requestInterstitialAdvert();
// The rewarded video of the results panel; a completed one pays 20 coins into "gameCoin".
void showRewardedAdvert();
// A rewarded video is loaded and could be shown now (without an advert network, never).
bool rewardedAdvertReady();
// The main menu loads an app-open advert once before its first frame.
void loadAppOpenAdvert();
// The app came back to the foreground: shows a loaded app-open advert unless the player is
// returning from something the game itself opened (an interstitial, the share sheet, a store link).
void appReturnedToForeground();

// Replace what the two calls above do (tests of the call sites); an empty hook restores the
// advert managers.
void setInterstitialHook(std::function<void()> hook);
void setRewardedHook(std::function<void()> hook);
