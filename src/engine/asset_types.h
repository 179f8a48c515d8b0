#pragma once
// Handles to loaded assets. The assets themselves live in the asset cache (assets.h); a handle
// stays valid for the whole run.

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

}  // namespace engine
