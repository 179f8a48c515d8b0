#pragma once
// Every component type of the game, registered with the engine's reflection before a scene loads.

void registerLevelplayComponents();
void registerStockComponents();
void registerHudComponents();
void registerServicesComponents();
void registerPlatformServicesComponents();
void registerFrontendComponents();
void registerStationsComponents();
void registerTutorialComponents();
void registerPlatformComponents();
void registerEconomyComponents();

namespace game {
// Registers the engine's and the game's components (idempotent).
void registerAllComponents();
}  // namespace game
