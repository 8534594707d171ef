/*
 * Advances the stage by one frame: the script runs first, then the rules that hold in any state,
 * then those of the current areaState. Playing runs the time limit and the respawn wait, BossDown
 * runs the tally, and other states add nothing. State lives in the game fields, so what the script
 * writes is seen by the rules of the same frame. Effects on the world go out through gStageCalls.
 */
#include "core/stage/game_rules.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "base/game_state.h"
#include "base/player_access.h"
#include "core/stage/stage_calls.h"
#include "core/stage/stage_script.h"
#include "foundation/text.h"
#include "platform/kit.h"

namespace {

// Falling particles, one every 8 frames.
void SpawnWeather(int frame) {
    if ((GetGameValue(GameField::stageFlags) & StageFlag::Weather) == 0 || frame % 8 != 0) return;
    // One draw sets layer, scale and speed together, so particles on higher layers are larger and
    // faster: 8 gives layer 16, scale 120 and speed 1024.
    const int r = 8 + GetRandom(8);
    const int x = GetRandom(480);
    gStageCalls.spawnFadeEffect(x, -128, 2 * r, 10 * r + 40, 256, 128 * r, 3074, 240, 1);
}

// SOLO VOYAGE buys the next doll whenever the gems allow, every 8 frames.
void BuySoloVoyageDoll(int frame) {
    if ((GetGameValue(GameField::gameFlags) & GameFlag::SoloVoyage) == 0 || frame % 8 != 0) return;
    const int doll = GetGameValue(GameField::nextDoll);
    const int stockField = GameField::dollStock + doll;
    const int before = GetGameValue(stockField);
    if (!gStageCalls.buyDoll(doll)) return;
    // A successful purchase alone does not tell which of the two was gained, so the stock is
    // compared with its count from before.
    if (GetGameValue(stockField) > before) {
        gStageCalls.showPopup(4, 552, PopupMessage::Extend, 30);
    } else {
        // The stock was cut to the cap and the cap grew instead.
        gStageCalls.showPopup(4, 552, PopupMessage::StockmaxExtend, 30);
        AddGameValue(GameField::score, GetGameValue(GameField::difficulty) * 10000);
    }
    gStageCalls.playSe(19);
    gStageCalls.requestDollPanelRedraw();
}

void StepManaTint() {
    const int tint = GetGameValue(GameField::manaTint);
    if (GetGameValue(GameField::slowMotion) & 1) {
        if (tint < 32) SetGameValue(GameField::manaTint, tint + 1);
    } else if (tint > 0) {
        SetGameValue(GameField::manaTint, tint - 1);
    }
}

void StepWhiteFlash() {
    const int flash = GetGameValue(GameField::whiteFlash);
    // Values above 280 are cut first, so 300 becomes 279 in one step.
    if (flash > 0) SetGameValue(GameField::whiteFlash, (flash > 279 ? 280 : flash) - 1);
}

// timeLeft: 0 no limit, 1 time over, above 1 frames left.
void RunTimeLimit(int frame) {
    if (GetGameValue(GameField::stageFlags) & StageFlag::HoldTimeLimit) return;
    const int left = GetGameValue(GameField::timeLeft);
    // The countdown stops at 1 and never steps to 0, which would mean no limit. The redraw and
    // sound 22 come once, on the step from 2 to 1.
    if (left > 1) {
        SetGameValue(GameField::timeLeft, left - 1);
        if (left - 1 == 1) {
            gStageCalls.requestDollPanelRedraw();
            gStageCalls.playSe(22);
        }
    } else if (left == 1) {
        if (frame % 16 == 0) gStageCalls.playSe(24);
        AddGameValue(GameField::overtime, 1);
    }
}

// Without a doll in play: the next one after 120 frames, or the game over
// after 300 when the stock is gone or the time is over.
void RunRespawn() {
    if (IsPlayerAlive()) return;
    // Both waits share this timer, and it is not cleared when the case changes. If a doll is
    // bought after 200 frames with an empty stock, the respawn follows at once, as 200 is already
    // past 119.
    const int waited = GetGameValue(GameField::reloadTimer);
    if (IsStockEmpty() || GetGameValue(GameField::timeLeft) == 1) {
        if (waited >= kGameOverFrames - 1) {
            SetGameValue(GameField::areaState, AreaState::GameOver);
        } else {
            AddGameValue(GameField::reloadTimer, 1);
        }
    } else if (waited >= kRespawnFrames - 1) {
        gStageCalls.spawnPlayer(GetGameValue(GameField::nextDoll));
        SetGameValue(GameField::reloadTimer, 0);
    } else {
        AddGameValue(GameField::reloadTimer, 1);
    }
}

// The run-out after the area boss's fall: the tally, then the clear.
void RunBossDown() {
    if (GetGameValue(GameField::area) != 4 && GetGameValue(GameField::darkness) > 0) {
        AddGameValue(GameField::darkness, -1);
    }
    SetGameValue(GameField::reloadTimer, 0);
    // The timer must advance before awardAreaBonus, which acts on one exact value of it. This
    // state lasts until the timer reaches 480, so the bonus at 240 is paid well before the clear.
    AddGameValue(GameField::tallyTimer, 1);
    gStageCalls.awardAreaBonus();
    if (GetGameValue(GameField::tallyTimer) < kBossDownClearFrames) return;
    SetGameValue(GameField::bossBar, 0);
    SetGameValue(GameField::bossPlate, 0);
    SetGameValue(GameField::areaState, AreaState::Cleared);
    if (!IsPlayerAlive()) return;
    // The doll in play goes back into the stock; the Bomb form is no doll.
    const int doll = GetPlayerValue(PlayerField::doll);
    if (doll >= 0 && doll < kDollCount) AddGameValue(GameField::dollStock + doll, 1);
}

}  // namespace

void UpdateStage() {
    // The script already sees the raised areaFrame, while the rules below work with the old
    // number.
    const int frame = GetGameValue(GameField::areaFrame);
    SetGameValue(GameField::areaFrame, frame + 1);
    RunStageScript();
    SpawnWeather(frame);
    BuySoloVoyageDoll(frame);
    StepManaTint();
    StepWhiteFlash();
    switch (GetGameValue(GameField::areaState)) {
        case AreaState::Playing:
            RunTimeLimit(frame);
            RunRespawn();
            break;
        case AreaState::BossDown: RunBossDown(); break;
        default: break;
    }
}

// Three frames count as 50 thousandths of a second and a leftover frame as 17, then the last digit
// is cut: 100 frames give 1650 + 17 = 1667, so 166.
int GetTimeFigure(int frames) { return (frames / 3 * 50 + (frames % 3) * 17) / 10; }

void GetTallyFigures(int figures[kTallyLines]) {
    const int timeLeft = GetGameValue(GameField::timeLeft);
    figures[0] = 0;
    // 0 means no limit and 1 means time over, so neither earns a time figure.
    figures[1] = timeLeft >= 2 ? GetTimeFigure(timeLeft) : 0;
    figures[2] = GetGameValue(GameField::areaBombAttacks);
    figures[3] = GetGameValue(GameField::areaMisses);
    figures[4] = GetGameValue(GameField::areaShootDowns);
    figures[5] = GetGameValue(GameField::areaGrazes);
    // Summed in 64 bits so large counts cannot overflow before the clamp. A time figure of 3000
    // with 2 bomb attacks, 3 misses, 50 shoot-downs and 120 grazes gives 3000 + 800 - 300 + 50 +
    // 120 = 3670.
    const int64_t sum = static_cast<int64_t>(figures[1]) + 400LL * figures[2] -
                        100LL * figures[3] + figures[4] + figures[5];
    figures[6] = sum <= 0 ? 0 : static_cast<int>(std::min<int64_t>(sum, INT_MAX));
}

int GetAreaBonus() {
    int figures[kTallyLines];
    GetTallyFigures(figures);
    return figures[6];
}

void AwardAreaBonus() {
    // An equality test, so the bonus is paid once as the timer counts up by one a frame. A total
    // of 0 leaves the gems alone.
    if (GetGameValue(GameField::tallyTimer) != kAreaBonusAwardFrame) return;
    const int bonus = GetAreaBonus();
    if (bonus > 0) AddGameValue(GameField::gems, bonus);
}
