// The area's frame loop. The order of the steps in a pass is fixed: replays
// depend on the order in which the updates take random numbers.

#include "flow/area_loop.h"

#include "base/game_state.h"
#include "core/stage/background.h"
#include "core/stage/game_rules.h"
#include "core/world/effects.h"
#include "foundation/draw_list.h"
#include "foundation/field_draw.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "foundation/sound.h"
#include "foundation/sprite_cut_table.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "screens/flow_calls.h"
#include "screens/pause_menu.h"

namespace {

constexpr int kFadeInStart = -32;   // 32 passes of fade-in
constexpr int kFadeLast = 30;       // the loop runs while the counter is at most this
constexpr int kVeilStep = 8;        // veil alpha per fade step
constexpr int kPauseSe = 9;
constexpr int kFadeOutPasses = 16;  // 2 steps a pass from 1 to 32

// A recording quit with the pause keys holds no trace of the quit (it came
// from the live keys), only its fade-out before the end marker. Playback
// quits on that same pass instead of running on past the recording.
bool PlaybackReachesRecordedQuit(int mode) {
    if ((mode & GameFlag::Replay) == 0) return false;
    const int endWord = GetReplayPosition() + kFadeOutPasses - 1;
    return endWord < kReplayWords && GetReplayValue(endWord) == kReplayEndMarker;
}

// The area ended (GameOver, Cleared, Retry or Quit): the fade-out runs.
bool HasAreaEnded() { return GetGameValue(GameField::areaState) > AreaState::BossDown; }

// The list of an undrawn pass is discarded unseen, so it keeps no records.
void StartDrawList(bool skipDraw) {
    ResetDrawList();
    if (skipDraw) DiscardDrawRequests();
}

// The world stands still: the picture captured at the stop, dimmed.
void DrawFrozenWorld(bool skipDraw) {
    if (!skipDraw) {
        SetDrawTint(127, 127, 159);
        DrawSpriteScreen(0, 0, kSpriteScreenCapture);
        ResetTint();
    }
    StartDrawList(skipDraw);
}

void UpdateWorld(bool skipDraw) {
    UpdateBackground(skipDraw);
    StartDrawList(skipDraw);
    gFlowCalls.updateActors();
    UpdateStage();
    UpdateEffects();
}

// A talk scene asked for by a boss; a replay skips it. Play goes on.
void RunRequestedTalkScene(int mode) {
    if (GetGameValue(GameField::areaState) != AreaState::TalkScene) return;
    if ((mode & GameFlag::Replay) == 0) {
        CaptureScreen();
        gFlowCalls.showTalkScene();
    }
    SetGameValue(GameField::areaState, AreaState::Playing);
}

// A new PAUSE press: the pause menu, or a quit without it during a replay
// or with SHOT and MANA ACTION held. True when the area is to end.
bool HandlePausePress(int mode, int raw) {
    const int quitKeys = PadBits::Shot | PadBits::ManaAction;
    if ((raw & quitKeys) == quitKeys || (mode & GameFlag::Replay) != 0) {
        SetGameValue(GameField::areaState, AreaState::Quit);
        return true;
    }
    PlaySe(kPauseSe);
    CaptureScreen();
    switch (gFlowCalls.runPauseMenu()) {
    case PauseResult::ReturnTitle:
        SetGameValue(GameField::areaState, AreaState::Quit);
        return true;
    case PauseResult::RetryGame:
        SetGameValue(GameField::areaState, AreaState::Retry);
        return true;
    default:  // ContinueGame, or a closed window the next pump reports
        return false;
    }
}

int Abs(int v) { return v < 0 ? -v : v; }

// Fast-forward belongs to the playback's passes: the screens after it pace
// and show every frame.
int LeaveAreaLoop(int result) {
    SetGameValue(GameField::fastForward, 0);
    return result;
}

}  // namespace

AreaLoopState AreaLoop;

int BeginAreaLoop() {
    AreaLoop.mode = GetGameValue(GameField::gameFlags);
    if (gFlowCalls.enterArea() < 0) {
        // No doll to put into play: the game ends rather than entering the
        // same area again and again.
        SetGameValue(GameField::areaState, AreaState::GameOver);
        AreaLoop.fade = kFadeLast + 1;
        return -1;
    }
    PlayBgm(-1);  // the previous screen's music fades; the script starts the area's
    AreaLoop.fade = kFadeInStart;
    AreaLoop.captureArmed = 1;
    AreaLoop.input = 0;
    return 0;
}

bool IsAreaLoopRunning() { return AreaLoop.fade <= kFadeLast; }

int RunAreaPass() {
    const int mode = AreaLoop.mode;
    bool frozen = false;
    if (GetGameValue(GameField::timeStop) > 0) {
        AddGameValue(GameField::timeStop, -1);
        frozen = true;
        if (GetGameValue(GameField::timeStop) < 1) AreaLoop.captureArmed = 1;
    }
    const bool skipDraw = IsDrawSkipped() || (GetGameValue(GameField::fastForward) > 0 &&
                                              GetGameValue(GameField::gameAge) % 16 > 0);
    if (frozen) {
        DrawFrozenWorld(skipDraw);
    } else {
        UpdateWorld(skipDraw);
    }
    if (!skipDraw) DrawEffects();

    const int lastPassInput = AreaLoop.input;
    const int raw = ReadInput();
    StepReplayInput();
    AreaLoop.input = GetFrameInput();
    if (GetGameValue(GameField::areaState) <= AreaState::BossDown) gFlowCalls.updatePlayer(AreaLoop.input);

    if (!skipDraw) {
        gFlowCalls.drawPlayer();
        RenderDrawList();
        gFlowCalls.drawBullets();
        gFlowCalls.drawHud();
    }
    RunRequestedTalkScene(mode);

    int& fade = AreaLoop.fade;
    if (HasAreaEnded()) {
        fade += 1;
    } else if (PlaybackReachesRecordedQuit(mode)) {
        SetGameValue(GameField::areaState, AreaState::Quit);
        fade += 1;
    } else if ((raw & PadBits::Pause) != 0 && (lastPassInput & PadBits::Pause) == 0) {
        if (HandlePausePress(mode, raw)) fade += 1;
    }
    const bool fastForward = (mode & GameFlag::Replay) != 0 && (raw & PadBits::Shot) != 0;
    SetGameValue(GameField::fastForward, fastForward ? 1 : 0);
    if (ProcessMessages() == -1) return -1;
    if (fade != 0) {
        fade += 1;
        if (!skipDraw) DrawBlackout(Abs(kVeilStep * fade));
    }
    if (GetGameValue(GameField::timeStop) > 0 && AreaLoop.captureArmed) {
        CaptureScreen();  // the frame just drawn becomes the frozen picture
        AreaLoop.captureArmed = 0;
    }
    gFlowCalls.endFrame();
    AddGameValue(GameField::gameAge, 1);
    return 0;
}

int RunArea() {
    if (BeginAreaLoop() < 0) return -1;
    while (IsAreaLoopRunning()) {
        if (RunAreaPass() < 0) return LeaveAreaLoop(-1);
    }
    return LeaveAreaLoop(0);
}
