#include "tools/demogen/pilot_game.h"

#include <ctime>

#include "base/game_state.h"
#include "base/player_access.h"
#include "core/dolls/doll_price.h"
#include "flow/flow_calls.h"
#include "flow/game_flow.h"
#include "foundation/config.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "screens/doll_select.h"
#include "screens/pause_menu.h"
#include "tools/demogen/autopilot.h"
#include "tools/replaycheck/replay_check.h"

namespace {

constexpr int kFadeIn = 40;        // a screen answers once its fade-in is over
constexpr int kShopGiveUp = 4000;  // frames after which the shop is left anyhow

enum class Screen { None, Shop, Select };

// The game being recorded; the flow hooks and the pump hook steer it.
struct Recording {
    const PilotPlan* plan;
    PilotOutcome* outcome;
    Screen screen;
    int frame;           // frames of the screen open
    int selectSteps;     // presses of Right in the select before SHOT
    int shopCursor;      // where the pilot has moved the shop's cursor
    bool sceneDone;      // the shopkeeper's scene has been closed
    int lastKeys;
};
Recording recording;

void PressKeys(int padBits) {
    recording.lastKeys = padBits;
    KitTestSetPadState(kPadKeyboardAndPad1, RawPadsFor(padBits));
}

int Stock(int doll) { return GetGameValue(GameField::dollStock + doll); }

bool CanBuy(int doll) {
    return doll >= 0 && doll < GetOfferedDollCount() &&
           GetDollPrice(doll) <= GetGameValue(GameField::gems) &&
           Stock(doll) < GetGameValue(GameField::stockCap) && SumDollPurchases() < 112;
}

// The doll to buy next: the planned one, else the cheapest that can be
// bought (more dolls, more tries); -1 when nothing can be.
int NextPurchase() {
    if (CanBuy(recording.plan->doll)) return recording.plan->doll;
    int best = -1;
    for (int d = 0; d < GetOfferedDollCount(); ++d)
        if (CanBuy(d) && (best < 0 || GetDollPrice(d) < GetDollPrice(best))) best = d;
    return best;
}

bool HasStock() {
    for (int d = 0; d < kBuyableDolls; ++d)
        if (Stock(d) > 0) return true;
    return false;
}

// One key a frame at most, each after a frame without keys (the screens
// take a press only after an empty word).
int ShopKeys() {
    Recording& r = recording;
    const int area = GetGameValue(GameField::area);
    if (r.frame < kFadeIn || r.lastKeys != 0) return 0;
    if ((area == 1 || area == 5) && !r.sceneDone) {
        r.sceneDone = true;
        return PadBits::Shot;  // closes the shopkeeper's scene
    }
    if (r.frame > kShopGiveUp) return PadBits::ManaAction;
    const int doll = NextPurchase();
    if (doll < 0) return HasStock() ? PadBits::ManaAction : 0;
    if (r.shopCursor != doll) {
        r.shopCursor = (r.shopCursor + 1) % GetOfferedDollCount();
        return PadBits::Right;
    }
    return PadBits::Shot;
}

// The presses that bring the select's cursor to the planned doll.
int SelectSteps() {
    const bool solo = (GetGameValue(GameField::gameFlags) & GameFlag::SoloVoyage) != 0;
    const bool destiny = (GetGameValue(GameField::gameFlags) & GameFlag::Destiny13) != 0;
    const int last = solo ? GetOfferedDollCount() : destiny ? kDollCount : kBuyableDolls;
    int steps = 0;
    for (int d = 0; d < last; ++d) {
        if (d == recording.plan->doll) return steps;
        if (solo || Stock(d) > 0) ++steps;
    }
    return 0;  // not among them: the first candidate
}

void SteerScreens(void*) {
    Recording& r = recording;
    switch (r.screen) {
    case Screen::Shop: PressKeys(ShopKeys()); break;
    case Screen::Select: PressKeys(ChooseScreenKeys(r.frame, r.selectSteps)); break;
    case Screen::None: return;
    }
    ++r.frame;
}

void OpenScreen(Screen screen) {
    recording.screen = screen;
    recording.frame = 0;
    recording.shopCursor = 0;
    recording.sceneDone = false;
    PressKeys(0);
}

int RunPilotedShop() {
    OpenScreen(Screen::Shop);
    const int result = DefaultFlowCalls().runDollShop();
    OpenScreen(Screen::None);
    return result;
}

int RunPilotedSelect() {
    OpenScreen(Screen::Select);
    recording.selectSteps = SelectSteps();
    const int result = DefaultFlowCalls().runDollSelect();
    OpenScreen(Screen::None);
    return result;
}

int RunPilotedArea() {
    PilotOutcome& out = *recording.outcome;
    const int area = GetGameValue(GameField::area);
    if (out.startStock < 0) out.startStock = SumDollStock();
    PressKeys(0);
    const int result = RunSearchedArea(recording.plan->search, &out.stats);
    if (area >= 0 && area < kPilotAreas) out.areaState[area] = GetGameValue(GameField::areaState);
    return result;
}

// The first doll flown: noted on the first recorded pass with a doll.
void EndPilotedPass() {
    if (recording.outcome->firstDoll < 0 && IsPlayerAlive())
        recording.outcome->firstDoll = GetPlayerValue(PlayerField::doll);
    EndFrame();
}

void InstallPilotCalls() {
    gFlowCalls = DefaultFlowCalls();
    gFlowCalls.runArea = RunPilotedArea;
    gFlowCalls.runDollShop = RunPilotedShop;
    gFlowCalls.runDollSelect = RunPilotedSelect;
    gFlowCalls.endFrame = EndPilotedPass;
    // No one watches: the screens after the area and the talk scene return
    // at once. None of them takes part in the recorded world.
    gFlowCalls.showTalkScene = [] { return 0; };
    gFlowCalls.showResults = [] { return 0; };
    gFlowCalls.showEnding = [] { return 0; };
    gFlowCalls.runPauseMenu = [] { return PauseResult::ContinueGame; };
    // The pilot's games are no player's: the settings file stays as it is.
    gFlowCalls.saveConfig = [] { return 0; };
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

bool RecordPilotGame(const PilotPlan& plan, const char* path, PilotOutcome* outcome) {
    *outcome = PilotOutcome();
    for (int& state : outcome->areaState) state = -1;
    recording = Recording();
    recording.plan = &plan;
    recording.outcome = outcome;
    InstallPilotCalls();
    KitTestSetPumpHook(SteerScreens, nullptr);
    PressKeys(0);
    SetConfigValue(ConfigWord::difficulty, plan.difficulty);
    SetConfigValue(ConfigWord::continueCount, 0);
    SetConfigValue(ConfigWord::bestGems + 6 * plan.difficulty + plan.area, plan.missionGems);
    KitTestSetClock(plan.clock);
    SetDrawingOff(true);  // no one watches: every pass undrawn and unpaced

    RunGame(plan.area, plan.flags);

    SetDrawingOff(false);
    KitTestSetPumpHook(nullptr, nullptr);
    PressKeys(0);
    gFlowCalls = DefaultFlowCalls();
    outcome->lastArea = GetGameValue(GameField::area);
    outcome->score = GetGameValue(GameField::score);
    FillResultWords();
    return SaveReplayFile(path);
}
