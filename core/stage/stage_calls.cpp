/*
 * Binds the stage script's and game rules' outward calls to the real routines, through one global
 * table of function pointers.
 */
#include "core/stage/stage_calls.h"

#include "core/dolls/doll_panel.h"
#include "core/dolls/doll_price.h"
#include "core/dolls/player_spawn.h"
#include "core/enemy/enemy_damage.h"
#include "core/enemy/enemy_spawn.h"
#include "core/shots/bullet_cancel.h"
#include "core/stage/background.h"
#include "core/stage/game_rules.h"
#include "core/world/actor_list.h"
#include "core/world/effects.h"
#include "foundation/sound.h"
#include "foundation/text.h"

StageCalls DefaultStageCalls() {
    // The struct has no default values, so an entry added to StageCalls must be set here too or it
    // holds an indeterminate pointer.
    StageCalls calls;
    calls.spawnEnemy = SpawnEnemy;
    calls.killAllEnemies = KillAllEnemies;
    // A lambda without captures converts to a plain function pointer and gives the call exactly
    // the table's signature.
    calls.cancelAllBullets = [](bool toGems) { CancelAllBullets(toGems); };
    calls.countDestructibleEnemies = GetDestructibleCount;
    calls.playSe = [](int id) { PlaySe(id); };
    calls.playVoice = PlayVoice;
    calls.playBgm = PlayBgm;
    calls.duckBgm = DuckBgm;
    calls.spawnFadeEffect = [](int x, int y, int layer, int scale, int angle, int speed,
                               int sprite, int life, int scaleStep) {
        SpawnFadeEffect(x, y, layer, scale, angle, speed, sprite, life, scaleStep);
    };
    calls.appendBackgroundStrip = AppendBackgroundStrip;
    calls.buyDoll = BuyDoll;
    calls.showPopup = ShowPopup;
    calls.requestDollPanelRedraw = RequestDollPanelRedraw;
    calls.spawnPlayer = [](int doll) { SpawnPlayer(doll); };
    calls.awardAreaBonus = AwardAreaBonus;
    return calls;
}

// Filled during static initialisation, so initialisers of globals in other source files must not
// rely on it.
StageCalls gStageCalls = DefaultStageCalls();
