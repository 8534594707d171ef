/*
 * Builds the table of function pointers through which stage code reaches enemies, sound, effects,
 * dolls and the HUD, and defines the global copy in use.
 */
#include "core/stage_calls.h"

#include "core/actor_list.h"
#include "core/background.h"
#include "core/bullet_cancel.h"
#include "core/doll_price.h"
#include "core/effects.h"
#include "core/enemy_damage.h"
#include "core/enemy_spawn.h"
#include "core/player_spawn.h"
#include "foundation/text.h"
#include "foundation/sound.h"
#include "screens/hud.h"

StageCalls DefaultStageCalls() {
    // Starts out uninitialised; the assignments below must cover all members of StageCalls before
    // the copy is returned.
    StageCalls calls;
    calls.spawnEnemy = SpawnEnemy;
    calls.killAllEnemies = KillAllEnemies;
    calls.cancelAllBullets = [](bool toGems) { CancelAllBullets(toGems); };
    calls.countDestructibleEnemies = GetDestructibleCount;
    calls.playSe = [](int id) { PlaySe(id); };
    calls.playVoice = PlayVoice;
    calls.playBgm = PlayBgm;
    calls.duckBgm = DuckBgm;
    // The wrapper passes its nine arguments on in unchanged order; many are plain ints, so a
    // swapped pair would still compile.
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

// Replacing an entry here redirects later calls made through the table, not direct calls to the
// routine.
StageCalls gStageCalls = DefaultStageCalls();
