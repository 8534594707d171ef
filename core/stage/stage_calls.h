#pragma once

// The routines outside the stage script and the game rules that they call,
// held in one table so that tests and the level checker can watch the
// calls or stand in for the world. Play always runs with the defaults.

struct StageCalls {
    int (*spawnEnemy)(int x, int y, int kind);       // slot, or -1 when refused
    void (*killAllEnemies)();
    void (*cancelAllBullets)(bool toGems);
    int (*countDestructibleEnemies)();               // of this frame's actor list
    void (*playSe)(int id);
    void (*playVoice)(int id);
    void (*playBgm)(int id);
    void (*duckBgm)();
    void (*spawnFadeEffect)(int x, int y, int layer, int scale, int angle, int speed,
                            int sprite, int life, int scaleStep);
    void (*appendBackgroundStrip)(int tile, int height);
    bool (*buyDoll)(int doll);
    void (*showPopup)(int x, int y, int message, int frames);
    void (*requestDollPanelRedraw)();
    void (*spawnPlayer)(int doll);
    void (*awardAreaBonus)();
};

// The table in use; tests change entries and put back DefaultStageCalls().
extern StageCalls gStageCalls;
StageCalls DefaultStageCalls();
