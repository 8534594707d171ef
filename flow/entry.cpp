#include "flow/entry.h"

#include "base/game_state.h"
#include "foundation/config.h"
#include "foundation/graphics.h"
#include "foundation/replay.h"
#include "foundation/sound.h"
#include "foundation/system.h"
#include "platform/kit.h"
#include "screens/flow_calls.h"
#include "screens/title_menu.h"

namespace {

constexpr int kLastDemoArea = 4;
constexpr int kDemoFlags = GameFlag::Replay | GameFlag::Demo | GameFlag::OneArea | GameFlag::Base;

// Set when the config menu changed a display setting: the program starts
// itself anew after shutting down, so the setting takes effect.
bool restartRequested = false;

int StartGame(int area, int flags) { return gFlowCalls.runGame(area, flags); }

int StartFreshGame(int area, int flags) {
    SetConfigValue(ConfigWord::continueCount, 0);
    return StartGame(area, flags);
}

// One title-menu choice carried out; the loop goes on while this is 0.
int DispatchTitleResult(int result, int* nextDemo) {
    const int continueArea = GetConfigValue(ConfigWord::continueArea);
    switch (result) {
    case TitleResult::Closed:
    case TitleResult::Exit:
        return -1;
    case TitleResult::NewGame:
        return StartFreshGame(0, GameFlag::Base | GameFlag::NewGame);
    case TitleResult::Continue:
        AddConfigValue(ConfigWord::continueCount, 1);
        return StartGame(continueArea, GameFlag::Base);
    case TitleResult::Mission:
        return StartFreshGame(continueArea, GameFlag::Base | GameFlag::Mission);
    case TitleResult::SoloVoyage:
        return StartFreshGame(0, GameFlag::Base | GameFlag::SoloVoyage);
    case TitleResult::Destiny13:
        return StartFreshGame(0, GameFlag::Base | GameFlag::Destiny13);
    case TitleResult::Records:
        return gFlowCalls.runRecordsBrowser();
    case TitleResult::Config: {
        const int r = gFlowCalls.runConfigMenu(0);
        if (r == 1) restartRequested = true;
        return r;
    }
    case TitleResult::Demo: {
        const int r = RunDemo(*nextDemo);
        *nextDemo = (*nextDemo + 1) % kDemoReplays;
        return r;
    }
    default:
        return 0;
    }
}

}  // namespace

int RunDemo(int n) {
    if (LoadDemoReplay(n) < 0) return -1;
    int area = GetReplayValue(ReplayHeader::lastArea);
    if (area < 0) return -1;
    if (area > kLastDemoArea) area = kLastDemoArea;
    StartGame(area, kDemoFlags);  // a demo ends the same way whatever the game returns
    return 0;
}

int WinMain() {
    restartRequested = false;
    if (LoadConfig() == -1) return -1;
    if (InitSystem() == -1) return -1;
    // A missing or damaged pack or demo has been named in a box: the program
    // ends rather than running without pictures or sounds. A music track
    // that does not open only plays silent.
    if (LoadGraphics() != 0 || LoadSounds() != 0) {
        EndLibrary();
        return -1;
    }
    LoadMusic();
    if (CheckDemoReplays() != 0) {
        EndLibrary();
        return -1;
    }
    gFlowCalls.showSplash();  // a close is reported again by the title menu's pump

    int nextDemo = 0;
    int result = 0;
    while (result == 0) result = DispatchTitleResult(gFlowCalls.runTitleMenu(), &nextDemo);

    EndLibrary();
    if (restartRequested) RequestRestartAfterExit();
    return 0;
}
