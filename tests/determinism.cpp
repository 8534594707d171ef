/*
 * Runs a game through RunGame with the flow calls replaced, and hashes the world into one
 * WorldFrame each time the area loop ends a frame. PlayGame serves recording and playback alike:
 * it sets the hooks, settings and pads, runs the game, then puts them back, while the endFrame
 * hook reaches the current Run through a global. kWorldParts fixes the order of the words, and
 * capture, naming and comparison all walk it in step. Recording saves the replay after the run,
 * and playback loads one before it. The game state, pads and hooks are global, so games must run
 * one after another.
 */
#include "tests/determinism.h"

#include <cstdio>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/enemy/enemy_damage.h"
#include "core/player/player_update.h"
#include "core/shots/bullet_pattern.h"
#include "core/stage/background.h"
#include "core/world/actor_list.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "flow/area_loop.h"
#include "flow/flow_calls.h"
#include "flow/game_flow.h"
#include "foundation/config.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "screens/pause_menu.h"
#include "tests/flow_double.h"

namespace {

// ---- The parts of the world ------------------------------------------------
// Each pool or table of the world is one row; a part that lands adds its row,
// read through its public accessors.

struct WorldPart {
    const char* name;
    // Number of words this part adds to a WorldFrame. read and fieldName are called with fields
    // from 0 to fields - 1, so both must cover that range.
    int fields;
    // With one slot the word is the plain value; with more it is a hash over the slots, so a
    // difference can name the field but not the slot.
    int slots;
    int (*read)(int field, int slot);
    const char* (*fieldName)(int field);  // may be null
};

// Fields from 16 up have no name here, and NameWorldWord then gives the number alone.
const char* EntityFieldName(int f) {
    static const char* const names[] = {"type", "posX",  "posY",  "velX",        "velY",
                                        "subX", "subY",  "hp",    "maxHp",       "sprite",
                                        "angle", "travelSpeed", "radius", "scale", "flash",
                                        "age"};
    return f < 16 ? names[f] : nullptr;
}

// The fixed size of 64 leaves entries 59 to 63 null, as entry 20 is by hand, so those indexes are
// readable and simply unnamed. The position in the list is the GameField index, so an entry put in
// the middle would shift the names after it.
const char* GameFieldName(int f) {
    static const char* const names[64] = {
        "type", "bgOffsetX", "area", "summonStock", "stockCap", "stageFlags", "areaGrazes",
        "areaShootDowns", "areaBombAttacks", "areaMisses", "timeStop", "manaTint",
        "slowMotion", "darkness", "whiteFlash", "gameAge", "reloadTimer", "timeLeft",
        "overtime", "areaFrame", nullptr, "scrollSpeed", "scriptPc", "scriptWait",
        "scriptVars", "scriptVars+1", "scriptVars+2", "scriptVars+3", "scriptVars+4",
        "scriptVars+5", "scriptVars+6", "nextFamiliar", "dollStock", "dollStock+1",
        "dollStock+2", "dollStock+3", "dollStock+4", "dollStock+5", "dollStock+6",
        "dollStock+7", "dollStock+8", "dollStock+9", "dollStock+10", "dollStock+11",
        "dollStock+12", "spentDolls", "bgTile", "bgTileHeight", "areaState", "tallyTimer",
        "gameFlags", "score", "gems", "gemValue", "bossBar", "bossPlate", "nextDoll",
        "fastForward", "difficulty"};
    return names[f];
}

// Sized by kEffectFields: a larger count leaves the new fields null, a count below the 17 names
// does not compile.
const char* EffectFieldName(int f) {
    static const char* const names[kEffectFields] = {
        "effectType", "posX", "posY", "velX", "velY", "subX", "subY", "angle", "speed",
        "sprite", "scale", "scaleStep", "rotation", "spin", "life", "age", "effectLayer"};
    return names[f];
}

const char* CursorName(int f) { return f == 0 ? "entity cursor" : "effect cursor"; }

const char* BackgroundName(int f) {
    static const char* const names[] = {"tile", "height", "head", "scrollPos"};
    return names[f];
}

// The order must match the words array in ReadPattern, and the count the 19 in the part's row.
const char* PatternFieldName(int f) {
    static const char* const names[] = {
        "behaviour", "behaviourStart", "behaviourEnd", "spread", "perWay", "ways",
        "randomCount", "spare", "sprite", "direction", "spin", "speed", "x", "y", "offset",
        "delay", "param", "muzzleFlash", "spark"};
    return names[f];
}

// The game state's slot is left to its own part.
int ReadEntity(int f, int s) { return s == GetGameStateSlot() ? 0 : GetEntityValue(f, s); }
// Fast-forward and the Replay bit are the playback's own, not the world's.
int ReadGameState(int f, int) {
    if (f == GameField::fastForward) return 0;
    if (f == GameField::gameFlags) return GetGameValue(f) & ~GameFlag::Replay;
    return GetGameValue(f);
}
int ReadEffect(int f, int s) { return EffectPool[f][s]; }
int ReadCursor(int f, int) { return f == 0 ? GetEntityCursor() : GetEffectCursor(); }

// The ring's head and scroll position are single values in a part of many slots. They are read in
// slot 0 and the other slots give 0, so each is still compared once.
int ReadBackground(int f, int s) {
    switch (f) {
    case 0: return BackgroundRing.tile[s];
    case 1: return BackgroundRing.height[s];
    case 2: return s == 0 ? BackgroundRing.head : 0;
    default: return s == 0 ? BackgroundRing.scrollPos : 0;
    }
}

// The members are copied out one by one, so a member added to the pattern is compared only once it
// is added here, in PatternFieldName and in the row's field count.
int ReadPattern(int f, int) {
    const BulletPattern& p = SharedBulletPattern;
    const int32_t words[] = {p.behaviour, p.behaviourStart, p.behaviourEnd, p.spread,
                             p.perWay, p.ways, p.randomCount, p.spare, p.sprite, p.direction,
                             p.spin, p.speed, p.x, p.y, p.offset, p.delay, p.param,
                             p.muzzleFlash, p.spark};
    return words[f];
}

// Columns without a case give null and are still hashed and compared: a difference in column 8
// reads "ShotPool field 8", without a name in brackets.
const char* ShotColumnName(int f) {
    switch (f) {
    case 0: return "shotFlags";
    case 1: return "posX";
    case 2: return "posY";
    case 3: return "velX";
    case 4: return "velY";
    case 5: return "subX";
    case 6: return "subY";
    case 7: return "damage";
    case 9: return "sprite";
    case 10: return "heading";
    case 11: return "speed";
    case 12: return "drawScale";
    case 15: return "age";
    case 16: return "behaviour";
    case 17: return "rotation";
    case 18: return "cooldown";
    case 19: return "slowTimer";
    case 21: return "homingTarget";
    case 22: return "lockMarker";
    case 23: return "baseSprite";
    case 24: return "animFrame";
    case 25: return "slowSpriteShift";
    case 26: return "spin";
    case 27: return "param";
    case 28: return "behaviourStart";
    case 29: return "behaviourEnd";
    case 62: return "serial";
    case 63: return "listIndex";
    default: return nullptr;
    }
}

const char* ShotStateName(int f) {
    static const char* const names[] = {"live count", "playerHitRadiusSq", "playerX",
                                        "playerY", "currentDoll", "slowFlag", "freezeFlag",
                                        "ShotSerial", "FlashOnNextSpawn"};
    return names[f];
}

const char* ListName(int f) { return f == 0 ? "entries" : "length"; }

int ReadShot(int f, int s) { return GetShotValue(f, s); }
int ReadShotList(int, int s) { return ShotList[s]; }

// Gathers the loose shot globals into one part. The order must match ShotStateName; the first word
// is what RebuildShotList(false) returns, named "live count" there.
int ReadShotState(int f, int) {
    const ShotFrameSnapshot& snap = ShotSnapshot;
    const int32_t words[] = {RebuildShotList(false), snap.playerHitRadiusSq, snap.playerX,
                             snap.playerY, snap.currentDoll, snap.slowFlag, snap.freezeFlag,
                             ShotSerial, FlashOnNextSpawn};
    return words[f];
}

// Field 0 is the list itself, field 1 its length, given in slot 0 only because both fields share
// the row's slot count.
int ReadActorList(int f, int s) {
    if (f == 0) return ActorList[s];
    return s == 0 ? BuildActorList(false) : 0;
}

int ReadTargetLock(int, int s) { return TargetLock[s]; }

// The generator's 624 words and its index, one "slot" each.
int ReadRandom(int, int s) {
    // Slots 0 to 623 are the words and slot 624 the index, hence 625 in the row. The index moves
    // with the draws, so a playback that draws a different count of numbers shows here even before
    // the words change.
    const MtState* state = GetRandomState();
    return s < 624 ? (int)state->mt[s] : state->index;
}

const char* RandomName(int) { return "generator state"; }

// The area loop's own state, the player's input of the last pass and the
// replay's place; the Replay bit is the playback's own, and so is the frame
// word once the area has ended (playback reads the next block's marker
// over the overwritten last word).
int ReadLoop(int f, int) {
    switch (f) {
    case 0: return AreaLoop.mode & ~GameFlag::Replay;
    case 1: return AreaLoop.fade;
    case 2: return AreaLoop.captureArmed;
    case 3:
        return GetGameValue(GameField::areaState) > AreaState::BossDown ? 0 : AreaLoop.input;
    case 4: return GetPreviousInput();
    // Shows a playback that has read more or fewer replay words than were recorded, even while the
    // input still happens to agree.
    default: return GetReplayPosition();
    }
}

const char* LoopName(int f) {
    static const char* const names[] = {"mode", "fade", "captureArmed", "input",
                                        "previous input", "replay position"};
    return names[f];
}

// GameState must stay the first row and keep one slot: the area 0 test reads
// frame.words[GameField::...] directly as values. Other rows may be added or moved, as words are
// found by walking the table.
const WorldPart kWorldParts[] = {
    {"GameState", kEntityFields, 1, ReadGameState, GameFieldName},
    {"EntityTable", kEntityFields, kEntitySlots, ReadEntity, EntityFieldName},
    {"EffectPool", kEffectFields, kEffectSlots, ReadEffect, EffectFieldName},
    {"Random", 1, 625, ReadRandom, RandomName},
    {"Cursors", 2, 1, ReadCursor, CursorName},
    {"Background", 4, kBackgroundStrips, ReadBackground, BackgroundName},
    {"SharedBulletPattern", 19, 1, ReadPattern, PatternFieldName},
    {"ShotPool", kShotColumns, kShotSlots, ReadShot, ShotColumnName},
    {"ShotList", 1, kShotListWords, ReadShotList, nullptr},
    {"ShotState", 9, 1, ReadShotState, ShotStateName},
    {"ActorList", 2, kActorListSize, ReadActorList, ListName},
    {"TargetLock", 1, kActorListSize, ReadTargetLock, nullptr},
    {"AreaLoop", 6, 1, ReadLoop, LoopName},
};

uint64_t HashField(const WorldPart& part, int field) {
    // The cast to uint32_t keeps a negative value from filling the upper half: -1 becomes
    // 4294967295, and CompareWorldTraces turns it back into -1.
    if (part.slots == 1) return (uint32_t)part.read(field, 0);
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the slots' bytes
    // The hash depends on the slot order, so the same objects in different slots count as a
    // difference. Bytes are taken by shifting, low byte first, whatever the machine's byte order.
    for (int s = 0; s < part.slots; ++s) {
        uint32_t v = (uint32_t)part.read(field, s);
        for (int b = 0; b < 4; ++b) {
            h ^= (v >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    return h;
}

// ---- Running a game --------------------------------------------------------

struct Run {
    // Its size is also the pass counter: before a frame is added, it is the number of the pass
    // just ending.
    WorldTrace trace;
    // Held by pointer, as options is, so both must outlive the PlayGame call.
    const ScriptedGame* game;
    const PlaybackOptions* options;
    bool playback;
};
// The endFrame hook takes no arguments and finds its run here. Set for the length of PlayGame,
// null otherwise.
Run* currentRun = nullptr;

}  // namespace

// Depends on the pass number alone, so each recording gets the same keys. Each of the nine moves
// lasts 20 passes and SHOT is held for 14 passes out of 21. Pass 100: 100 / 20 = 5 gives right and
// down, 100 / 7 = 14 and 14 % 3 = 2 adds SHOT, and 100 % 150 = 100 adds the mana action.
int DefaultScriptedPads(int pass) {
    static const int moves[] = {PadBits::Left,  PadBits::Left | PadBits::Up,
                                PadBits::Up,    PadBits::Right | PadBits::Up,
                                PadBits::Right, PadBits::Right | PadBits::Down,
                                PadBits::Down,  PadBits::Left | PadBits::Down,
                                0};
    int bits = moves[(pass / 20) % 9];
    if ((pass / 7) % 3 != 0) bits |= PadBits::Shot;
    if (pass % 150 == 100) bits |= PadBits::ManaAction;
    if (pass % 240 == 200) bits |= PadBits::NextSelect;
    return bits;
}

namespace {

// The live keys of a pass. Recording: the script, and the quit keys on the
// quit pass. Playback: no keys but SHOT throughout for fast-forward; the
// playback quits on the recorded quit's pass by itself.
int LiveBits(const Run& run, int pass) {
    const int quitKeys = PadBits::Pause | PadBits::Shot | PadBits::ManaAction;
    if (run.playback) {
        return run.options->fastForward ? PadBits::Shot : 0;
    }
    // The quit keys replace the script for this one pass, and game.pads is not called for it. The
    // trace can run on after it: the enemies test quits on pass 560 and expects 576 frames.
    if (pass == run.game->quitPass) return quitKeys;
    const int bits = run.game->pads ? run.game->pads(pass) : DefaultScriptedPads(pass);
    // Without this mask a script could pause on a pass other than quitPass.
    return bits & ~PadBits::Pause;
}

void SetLivePads(int pass) {
    KitTestSetPadState(kPadKeyboardAndPad1, FlowDouble::RawFor(LiveBits(*currentRun, pass)));
}

// Stands in for the area loop's endFrame call, so it runs once a pass. The world is taken before
// EndFrame, and the next pass's keys are set after it. A pads function is therefore called in pass
// order and sees the world as the previous pass left it, which the autopilot and the enemy count
// rely on.
void EndPassAndTakeWorld() {
    Run& run = *currentRun;
    const int pass = (int)run.trace.size();
    // Runs before the capture, so a change made here shows in the frame of this very pass.
    if (run.options && run.options->tamper) run.options->tamper(pass);
    run.trace.push_back(CaptureWorld());
    EndFrame();
    SetLivePads(pass + 1);
}

// The screens return at once (a talk scene is shown in the recording only,
// and takes no part in the world).
void InstallHarnessCalls() {
    gFlowCalls = DefaultFlowCalls();
    gFlowCalls.endFrame = EndPassAndTakeWorld;
    gFlowCalls.showTalkScene = [] { return 0; };
    gFlowCalls.showResults = [] { return 0; };
    gFlowCalls.showEnding = [] { return 0; };
    gFlowCalls.runPauseMenu = [] { return PauseResult::ContinueGame; };
    gFlowCalls.saveConfig = [] { return 0; };   // no settings file is left behind
}

// Needs the replay already loaded when flags hold GameFlag::Replay. The trace stays in run->trace
// and is also returned as a copy.
WorldTrace PlayGame(Run* run, int flags) {
    // Must come before SetLivePads, which reads the run through this pointer.
    currentRun = run;
    InstallHarnessCalls();
    KitTestSetPumpHook(nullptr, nullptr);
    SetLivePads(0);
    // Saved before the changes below and put back after the game, so one test's settings do not
    // reach the next.
    const int savedDifficulty = GetConfigValue(ConfigWord::difficulty);
    const int savedFrameRate = GetConfigValue(ConfigWord::frameRate);
    const int savedContinues = GetConfigValue(ConfigWord::continueCount);
    SetConfigValue(ConfigWord::difficulty, run->game->difficulty);
    SetConfigValue(ConfigWord::continueCount, 0);
    if (run->options && run->options->skipDrawing) SetConfigValue(ConfigWord::frameRate, 1);
    SetDrawingOff(run->options && run->options->drawingOff);
    // The last volley's pattern and flash carry over between games (every
    // user resets them first); each run starts from the program's own.
    SharedBulletPattern = BulletPattern{};
    FlashOnNextSpawn = false;
    // The homing locks matter only after the clear their users make first,
    // but the trace shows them: each run starts with them clear.
    ClearTargetLocks();
    RunGame(run->game->area, flags);
    SetDrawingOff(false);
    SetConfigValue(ConfigWord::difficulty, savedDifficulty);
    SetConfigValue(ConfigWord::frameRate, savedFrameRate);
    SetConfigValue(ConfigWord::continueCount, savedContinues);
    KitTestSetPadState(kPadKeyboardAndPad1, 0);
    gFlowCalls = DefaultFlowCalls();
    currentRun = nullptr;
    return run->trace;
}

}  // namespace

// Word order is the parts in table order, then their fields, so two frames can be compared index
// by index.
WorldFrame CaptureWorld() {
    WorldFrame frame;
    for (const WorldPart& part : kWorldParts)
        for (int f = 0; f < part.fields; ++f) frame.words.push_back(HashField(part, f));
    return frame;
}

// Takes each part's field count off i until the rest falls inside a part: word kEntityFields + 7
// passes GameState and becomes "EntityTable field 7 (hp)".
std::string NameWorldWord(size_t i) {
    for (const WorldPart& part : kWorldParts) {
        if (i < (size_t)part.fields) {
            std::string name = std::string(part.name) + " field " + std::to_string(i);
            const char* field = part.fieldName ? part.fieldName((int)i) : nullptr;
            if (field) name += std::string(" (") + field + ")";
            return name;
        }
        i -= part.fields;
    }
    return "word " + std::to_string(i);
}

namespace {

// Tells whether word i is a value worth printing or only a hash; walks the table as NameWorldWord
// does.
bool IsWholeValue(size_t i) {
    for (const WorldPart& part : kWorldParts) {
        if (i < (size_t)part.fields) return part.slots == 1;
        i -= part.fields;
    }
    return false;
}

}  // namespace

// Stops at the first pass that differs, since later differences may only follow from it. Two empty
// traces agree, so callers must first check that the recording is not empty; an empty playback
// against a real recording is reported at pass 0.
std::string CompareWorldTraces(const WorldTrace& recorded, const WorldTrace& played) {
    const size_t n = recorded.size() < played.size() ? recorded.size() : played.size();
    for (size_t pass = 0; pass < n; ++pass) {
        const std::vector<uint64_t>& a = recorded[pass].words;
        const std::vector<uint64_t>& b = played[pass].words;
        std::string differences;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            if (a[i] == b[i]) continue;
            differences += (differences.empty() ? "" : ", ") + NameWorldWord(i);
            if (IsWholeValue(i))
                differences += " recorded " + std::to_string((int32_t)a[i]) + ", played " +
                               std::to_string((int32_t)b[i]);
        }
        if (!differences.empty()) return "pass " + std::to_string(pass) + ": " + differences;
    }
    // Reached only when the shared passes agree. With 576 passes recorded and 570 played, the
    // message names pass 570, the first one that only the recording has.
    if (recorded.size() != played.size())
        return "pass " + std::to_string(n) + ": the recording has " +
               std::to_string(recorded.size()) + " passes, the playback " +
               std::to_string(played.size());
    return "";
}

WorldTrace RecordScriptedGame(const ScriptedGame& game, const char* path,
                              const PlaybackOptions& options) {
    PlaybackOptions tamperOnly;
    // The other options stay at their defaults, so a caller may pass the same options for
    // recording and playback and still record a plain run.
    tamperOnly.tamper = options.tamper;
    Run run{{}, &game, &tamperOnly, false};
    PlayGame(&run, game.flags);
    // The replay is written out after the game has ended. A failed save gives an empty trace,
    // which stops a test before it plays back an older file at the same path.
    if (!SaveReplayFile(path)) return WorldTrace();
    return run.trace;
}

WorldTrace PlayBackReplay(const char* path, const ScriptedGame& game,
                          const PlaybackOptions& options) {
    // Loading must come before PlayGame, because the playback takes its input from the loaded
    // replay.
    if (LoadReplayFile(path) != 1) return WorldTrace();
    Run run{{}, &game, &options, true};
    // game.flags and game.pads are not used here; the game still supplies the area and the
    // difficulty setting.
    return PlayGame(&run, GameFlag::Replay | GameFlag::Base);
}
