#pragma once
// A modal screen (an advert, the leaderboard) brings its own cameras and puts them first in the
// engine's camera list: its UI camera then receives every tap, and its world camera, which sees
// nothing, is the one the kitchen's press tests cast from. The scene behind takes no input and
// keeps drawing with its own cameras. The modal's objects sit far off to the side, where no
// scene camera looks.

#include "engine/camera.h"

namespace platform {

constexpr float kModalOffsetX = 1000;

void bringModalCamerasToFront(engine::Camera* ui, engine::Camera* world);

}  // namespace platform
