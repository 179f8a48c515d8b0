#pragma once
// Handles to loaded assets. The assets themselves live in the asset cache (assets.h); a handle
// stays valid for the whole run.

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct SpriteAsset;
struct SoundClip;
struct FontAsset;
struct PrefabAsset;

using Sprite = std::shared_ptr<SpriteAsset>;
using Sound = std::shared_ptr<SoundClip>;
using Font = std::shared_ptr<FontAsset>;
using Prefab = std::shared_ptr<PrefabAsset>;

// Files of the asset folder that may come later. A browser's first visit downloads only what a
// player needs; a big file of one language's (the CJK face) is fetched when that language is
// chosen. Unset, every file is there from the start.
struct LateFiles {
  std::function<bool(const std::string& relPath)> offered;  // one of them, here or not
  std::function<void(const std::string& relPath)> fetch;    // start fetching (asked once)
};

}  // namespace engine
