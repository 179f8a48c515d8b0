#pragma once
// The game in a browser page (the web build only). The page (web/countertop.js) fetches the
// data, takes the save's lock, loads the save from IndexedDB into the in-memory file system and
// starts the game; this side runs the frames from the browser's own loop and plugs the page in
// behind the seams the game already has:
//   the save      the lock is the page's (Web Locks, or a BroadcastChannel where there are
//                 none), every commit and flush is copied back to IndexedDB by the page
//   late files    a big file of one language's (the CJK face) is fetched when it is chosen;
//                 the game waits at a frame boundary until it is there
//   share, links  the Web Share API or the clipboard; a link opens in a new tab
//   adverts       none: the advert seam has no network behind it
//   lifecycle     a hidden page pauses and saves as a phone app going to the background does;
//                 a page turned to portrait pauses (the page shows "turn your phone")

#include <functional>
#include <string>

#include "engine/engine.h"

namespace game::web {

// Before the engine opens: the backends above, and the late files for EngineConfig::lateFiles.
void installBackends();
engine::LateFiles lateFiles();
// Runs `frame` once per animation frame of the page until it returns false; returns at once.
void startFrames(engine::Engine& e, std::function<bool()> frame);
// The game ended (the player quit): the page says so and offers to start again.
void ended(int code);
// The game could not start: the page shows `message` instead of a blank canvas.
void startFailed(const std::string& message);
// Another tab holds the save: the page shows `message` (in the player's language).
void saveInUse(const std::string& message);

}  // namespace game::web
