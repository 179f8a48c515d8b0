/*
 * Marks its object, on awake, to outlive scene changes.
 */
#include "services/game_back_ground_script.h"

#include "engine/scene.h"

void GameBackGroundScript::awake() { engine::SceneManager::dontDestroyOnLoad(&gameObject()); }
