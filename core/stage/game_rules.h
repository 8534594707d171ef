#pragma once

// One frame of the stage: the script, then the game rules (weather, SOLO
// VOYAGE purchases, mana tint, white flash, time limit, respawn and game
// over, the boss-down run-out to the area clear). Called by the area loop
// on every unfrozen pass, after the actors.
void UpdateStage();

// Frames counted by the rules.
constexpr int kRespawnFrames = 120;        // without a doll, with stock left
constexpr int kGameOverFrames = 300;       // without a doll and without stock
constexpr int kBossDownClearFrames = 480;  // from the area boss's fall
