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

// The area bonus of the boss-down run-out, as the HUD's tally shows it.
constexpr int kAreaBonusAwardFrame = 240;
constexpr int kTallyLines = 7;

// The tally's figures, line by line (line 0 has none; line 6 is the total).
void GetTallyFigures(int figures[kTallyLines]);
// The BONUS GEMS figure of the tally: 0 when the lines add up to 0 or less.
int GetAreaBonus();
// Adds the area bonus to the gems on the frame the tally timer reaches 240.
void AwardAreaBonus();
// Frames as hundredths of a second (1800 frames are 30.00).
int GetTimeFigure(int frames);
