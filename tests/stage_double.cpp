/*
 * Replaces the calls in gStageCalls with versions that write to a shared log, so a test can read
 * what the stage code asked for. Install resets the log and the settings before it fills the
 * table; a test changes settings after that, and Remove restores the default calls. Destructible
 * counts are answered without a log entry.
 */
#include "tests/stage_double.h"

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/stage/stage_calls.h"

namespace StageDouble {

std::vector<std::string> log;
int destructibleCount = 0;
bool refuseSpawns = false;
bool (*buyDoll)(int doll) = nullptr;

namespace {

void Log(const std::string& name, std::initializer_list<int> args) {
    std::string entry = name + "(";
    bool first = true;
    for (int a : args) {
        entry += (first ? "" : ",") + std::to_string(a);
        first = false;
    }
    log.push_back(entry + ")");
}

int SpawnEnemyDouble(int x, int y, int kind) {
    Log("spawnEnemy", {x, y, kind});
    if (refuseSpawns) return -1;
    const int slot = AllocEntity();
    // The type keeps the low ten bits of the kind, so 0x405 gives Enemy + 5, while the log holds
    // the full number. A slot of 0 or less is returned untouched.
    if (slot > 0) SetEntityValue(EntityField::type, slot, EntityType::Enemy + (kind & 0x3FF));
    return slot;
}

}  // namespace

void Install() {
    log.clear();
    destructibleCount = 0;
    refuseSpawns = false;
    buyDoll = nullptr;
    StageCalls& c = gStageCalls;
    c.spawnEnemy = SpawnEnemyDouble;
    c.killAllEnemies = [] { Log("killAllEnemies", {}); };
    c.cancelAllBullets = [](bool toGems) { Log("cancelAllBullets", {toGems ? 1 : 0}); };
    c.countDestructibleEnemies = [] { return destructibleCount; };
    c.playSe = [](int id) { Log("playSe", {id}); };
    c.playVoice = [](int id) { Log("playVoice", {id}); };
    c.playBgm = [](int id) { Log("playBgm", {id}); };
    c.duckBgm = [] { Log("duckBgm", {}); };
    c.spawnFadeEffect = [](int x, int y, int layer, int scale, int angle, int speed, int sprite,
                           int life, int scaleStep) {
        Log("spawnFadeEffect", {x, y, layer, scale, angle, speed, sprite, life, scaleStep});
    };
    c.appendBackgroundStrip = [](int tile, int height) {
        Log("appendBackgroundStrip", {tile, height});
    };
    c.buyDoll = [](int doll) {
        Log("buyDoll", {doll});
        // Without a handler from the test, every purchase is refused.
        return buyDoll ? buyDoll(doll) : false;
    };
    c.showPopup = [](int x, int y, int message, int frames) {
        Log("showPopup", {x, y, message, frames});
    };
    c.requestDollPanelRedraw = [] { Log("requestDollPanelRedraw", {}); };
    c.spawnPlayer = [](int doll) { Log("spawnPlayer", {doll}); };
    // The call has no arguments, so the tally timer at that moment is logged instead.
    c.awardAreaBonus = [] { Log("awardAreaBonus", {GetGameValue(GameField::tallyTimer)}); };
}

void Remove() { gStageCalls = DefaultStageCalls(); }

std::vector<std::string> Calls(const std::string& name) {
    std::vector<std::string> found;
    for (const std::string& entry : log) {
        // Including the bracket makes the whole name count: "spawn" does not find "spawnEnemy(".
        if (entry.compare(0, name.size() + 1, name + "(") == 0) found.push_back(entry);
    }
    return found;
}

}  // namespace StageDouble
