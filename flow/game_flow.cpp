// One game from its set-up to the results: the areas one after another and
// what each area's end leads to.

#include "flow/game_flow.h"

#include "base/game_state.h"
#include "core/player/player_update.h"
#include "core/world/world.h"
#include "flow/area_start.h"
#include "foundation/config.h"
#include "foundation/frame.h"
#include "foundation/replay.h"
#include "foundation/sound.h"
#include "platform/kit.h"
#include "screens/flow_calls.h"

namespace {

constexpr int kLastArea = kAreaCount - 1;

int BestGemsWord(int difficulty, int area) {
    return ConfigWord::bestGems + 6 * difficulty + area;
}

bool IsGameArea(int area) { return area >= 0 && area <= kLastArea; }

// The records a game has entered (its results, the areas and gems reached,
// its play time) go to the settings file as the game ends, so a window
// closed on the results or on the title menu after them keeps them.
void SaveGameRecords() {
    AccumulatePlayTime();
    gFlowCalls.saveConfig();
}

}  // namespace

int SetupGame(int area, int flags, int difficulty) {
    CreateGameState(difficulty);
    // Every game, recorded or played back, starts with no key held, so a
    // replay's first new presses never depend on what was played before it.
    SetPreviousInput(0);
    SetGameValue(GameField::gameFlags, flags);
    if ((flags & GameFlag::Replay) != 0) {
        BeginReplayPlayback();
    } else {
        // A mission or a continue starts with the best gems held on reaching the area.
        if ((flags & GameFlag::Mission) != 0 || GetConfigValue(ConfigWord::continueCount) > 0)
            SetGameValue(GameField::gems, GetConfigValue(BestGemsWord(difficulty, area)));
        BeginReplayRecording();
    }
    SetGameValue(GameField::area, area);
    BeginArea(area);
    if (!SyncReplayArea(area)) return -1;
    ResetFrameTiming();
    return 0;
}

int RunGame(int area, int flags) {
    if (!IsGameArea(area)) return 0;  // refused: nothing is made or recorded
    const int d = GetConfigValue(ConfigWord::difficulty);
    if (SetupGame(area, flags, d) < 0) return -1;
    const bool replay = (flags & GameFlag::Replay) != 0;
    bool go = true;
    // A playback records nothing of its own, and a clear whose ending was
    // cut short by a closed window is not kept.
    bool keepRecords = !replay;
    while (go) {
        const int startState = GetGameValue(GameField::areaState);
        if (startState == AreaState::GameOver) {  // the area start found no doll
            if (!replay) {
                gFlowCalls.showResults();
                SaveGameRecords();
            }
            return 0;
        }
        // A playback without a block for its area ends before the area is
        // entered (entering it would set it Playing again).
        if (startState == AreaState::Quit) return -1;

        StartPlayTimer();
        gFlowCalls.runArea();
        const int s = GetGameValue(GameField::areaState);
        StoreAreaEndScore(area);
        PlayBgm(-1);
        switch (s) {
        case AreaState::GameOver:
            go = false;
            if (!replay) gFlowCalls.showResults();
            break;
        case AreaState::Cleared:
            area += 1;
            if ((flags & (GameFlag::Mission | GameFlag::OneArea)) != 0) {
                go = false;
                if (!replay) gFlowCalls.showResults();
            } else if (area > kLastArea) {
                go = false;
                if (!replay) {
                    SetGameValue(GameField::area, kAreaCount);
                    keepRecords = gFlowCalls.showEnding() == 0;
                    gFlowCalls.showResults();
                }
            } else {
                const int word = BestGemsWord(d, area);
                const int gems = GetGameValue(GameField::gems);
                if (GetConfigValue(word) < gems) SetConfigValue(word, gems);
                SetGameValue(GameField::area, area);
                BeginArea(area);
                if (!SyncReplayArea(area)) return -1;
            }
            break;
        case AreaState::Retry:
            // A new game and a new recording; a mission retries its own area.
            if ((flags & GameFlag::Mission) == 0) area = 0;
            if (SetupGame(area, flags, d) < 0) return -1;
            break;
        case AreaState::Quit:
            go = false;
            break;
        default:  // left by a closed window: the pump below reports it
            break;
        }
        SetConfigValue(ConfigWord::lastGems, GetGameValue(GameField::gems));
        if (GetGameValue(GameField::areaState) == AreaState::Quit) go = false;
        // Only a game that has ended saves: a close inside an area or its
        // menus leaves the file as it was.
        const bool save = !go && keepRecords;
        if (ProcessMessages() == -1) {
            if (save) SaveGameRecords();
            return -1;
        }
        if (save) SaveGameRecords();
        else AccumulatePlayTime();
    }
    return 0;
}
