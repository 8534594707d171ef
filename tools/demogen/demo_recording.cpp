#include "tools/demogen/demo_recording.h"

#include <ctime>

#include "core/area_loop.h"
#include "core/flow_calls.h"
#include "core/game_flow.h"
#include "core/game_state.h"
#include "core/player_access.h"
#include "foundation/config.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "screens/pause_menu.h"
#include "tools/demogen/autopilot.h"
#include "tools/replaycheck/replay_check.h"

namespace {

// The game being recorded; the flow hooks and the pump hook steer it.
struct Recording {
    const DemoPlan* plan;
    DemoOutcome* outcome;
    Autopilot pilot;
    bool inArea;
    int screenFrame;    // frames of the screens between areas
};
Recording recording;

void PressKeys(int padBits) { KitTestSetPadState(kPadKeyboardAndPad1, RawPadsFor(padBits)); }

// Outside the area loop only the screens pump: the doll select is steered
// to the planned doll.
void SteerScreens(void*) {
    if (!recording.inArea) PressKeys(ChooseScreenKeys(recording.screenFrame++, recording.plan->cursorSteps));
}

int RunPilotedArea() {
    recording.inArea = true;
    PressKeys(0);
    const int result = RunArea();
    recording.inArea = false;
    recording.screenFrame = 0;
    return result;
}

void EndPilotedPass() {
    EndFrame();
    DemoOutcome& out = *recording.outcome;
    ++out.passes;
    if (out.firstDoll < 0 && IsPlayerAlive()) out.firstDoll = GetPlayerValue(PlayerField::doll);
    const int keys = SteerAutopilot(&recording.pilot);
    if (out.passes >= kAutopilotPassLimit &&
        GetGameValue(GameField::areaState) <= AreaState::BossDown) {
        out.gaveUp = true;
        PressKeys(PadBits::Pause | PadBits::Shot | PadBits::ManaAction);  // quits at once
    } else {
        PressKeys(keys);
    }
}

void InstallPilotCalls() {
    gFlowCalls = DefaultFlowCalls();
    gFlowCalls.runArea = RunPilotedArea;
    gFlowCalls.endFrame = EndPilotedPass;
    // No one watches: the screens after the area and the talk scene return
    // at once. None of them takes part in the recorded world.
    gFlowCalls.showTalkScene = [] { return 0; };
    gFlowCalls.showResults = [] { return 0; };
    gFlowCalls.showEnding = [] { return 0; };
    gFlowCalls.runPauseMenu = [] { return PauseResult::ContinueGame; };
}

int LocalDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// The words the results screen stores before a save.
void FillResultWords() {
    SetReplayValue(ReplayHeader::date, LocalDate());
    SetReplayValue(ReplayHeader::finalScore, GetGameValue(GameField::score));
    SetReplayValue(ReplayHeader::difficulty, GetGameValue(GameField::difficulty));
    SetReplayValue(ReplayHeader::lastArea, GetGameValue(GameField::area));
    SetReplayValue(ReplayHeader::slowFrameRatio, GetSlowFrameRatio());
    SetReplayValue(ReplayHeader::gameFlags, GetGameValue(GameField::gameFlags));
}

}  // namespace

bool RecordDemo(const DemoPlan& plan, const char* path, DemoOutcome* outcome) {
    *outcome = DemoOutcome();
    recording.plan = &plan;
    recording.outcome = outcome;
    recording.inArea = false;
    recording.screenFrame = 0;
    StartAutopilot(&recording.pilot, plan.pilotSeed);
    InstallPilotCalls();
    KitTestSetPumpHook(SteerScreens, nullptr);
    PressKeys(0);
    SetConfigValue(ConfigWord::difficulty, plan.difficulty);
    SetConfigValue(ConfigWord::continueCount, 0);
    KitTestSetClock(plan.clock);

    RunGame(0, plan.flags);

    KitTestSetPumpHook(nullptr, nullptr);
    PressKeys(0);
    gFlowCalls = DefaultFlowCalls();
    outcome->areaState = GetGameValue(GameField::areaState);
    outcome->score = GetGameValue(GameField::score);
    FillResultWords();
    return SaveReplayFile(path);
}
