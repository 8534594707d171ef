// Starting an area: stock rules, the doll shop and select, the per-area
// reset, and entering the area.

#include "flow/area_start.h"

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/dolls/doll_panel.h"
#include "core/dolls/doll_price.h"
#include "core/dolls/dolls.h"
#include "core/dolls/player_spawn.h"
#include "core/stage/background.h"
#include "core/stage/stage_script.h"
#include "core/world/effects.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/replay.h"
#include "foundation/text.h"
#include "screens/area_intro.h"
#include "screens/flow_calls.h"

namespace {

constexpr int kSoloVoyageGems = 2200;
constexpr int kSoloVoyageMinStock = 3;

void CountPurchases(int doll, int times) {
    for (int i = 0; i < times; ++i) IncReplayValue(ReplayHeader::dollPurchases + doll);
}

void SetStock(int doll, int stock) { SetGameValue(GameField::dollStock + doll, stock); }

// Area 0: the stock a game starts with.
void GiveStartingStock(bool replay) {
    if (HasGameFlag(GameFlag::Destiny13)) {
        for (int d = 0; d < kDollCount; ++d) {
            SetStock(d, 1);
            if (!replay) CountPurchases(d, 1);
        }
        if (!replay) gFlowCalls.runDollSelect();
        return;
    }
    if (HasGameFlag(GameFlag::SoloVoyage)) {
        if (replay) return;  // the area block brings the stock back
        gFlowCalls.runDollSelect();
        SetGameValue(GameField::gems, kSoloVoyageGems);
        const int doll = GetGameValue(GameField::nextDoll);
        int bought = 0;
        while (BuyDoll(doll)) ++bought;
        if (bought < kSoloVoyageMinStock) {
            SetStock(doll, kSoloVoyageMinStock);
            CountPurchases(doll, kSoloVoyageMinStock - bought);
        }
        SetGameValue(GameField::gems, 0);
        return;
    }
    if (GetGameValue(GameField::difficulty) >= Difficulty::Nobilmente) {
        SetStock(0, 10);
        if (!replay) CountPurchases(0, 10);
    } else {
        SetStock(0, kUnlimitedStock);
    }
    SetGameValue(GameField::nextDoll, 0);
}

// Between areas: the shop and the select. False when the game is over.
bool RunShopAndSelect() {
    if (HasGameFlag(GameFlag::Destiny13)) {
        if (IsStockEmpty()) return false;
    } else if (gFlowCalls.runDollShop() < 0) {
        return false;
    }
    gFlowCalls.runDollSelect();
    return true;
}

void RecordAreaReached(int area) {
    SetConfigValue(ConfigWord::continueArea, area);
    const int difficulty = GetGameValue(GameField::difficulty);
    if (difficulty < Difficulty::Euridice || difficulty > Difficulty::Doomsday) return;
    const int word = ConfigWord::areasReached + difficulty;
    if (GetConfigValue(word) < area + 1) SetConfigValue(word, area + 1);
}

}  // namespace

void BeginArea(int area) {
    // An area the game does not have ends the game before anything is
    // recorded (a bad continue area would otherwise be saved).
    if (area < 0 || area >= kAreaCount) {
        SetGameValue(GameField::areaState, AreaState::GameOver);
        return;
    }
    const bool replay = HasGameFlag(GameFlag::Replay);
    // The unlimited LEAF of the first difficulty lasts one area.
    if (area > 0 && GetGameValue(GameField::dollStock) > 900) SetStock(0, 0);
    if (area < 1) {
        GiveStartingStock(replay);
    } else if (!replay && !HasGameFlag(GameFlag::SoloVoyage) && !RunShopAndSelect()) {
        SetGameValue(GameField::areaState, AreaState::GameOver);
        return;
    }
    ClearAllButGameState();
    ClearEffects();
    for (int f = GameField::kFirstAreaField; f <= GameField::kLastAreaField; ++f) SetGameValue(f, 0);
    SetGameValue(GameField::area, area);
    SetGameValue(GameField::scrollSpeed, -16);
    if (!replay) RecordAreaReached(area);
    RequestDollPanelRedraw();
    ResetBackground(area);
    ClearPopups();
}

int EnterArea() {
    const int area = GetGameValue(GameField::area);
    ClearAllButGameState();
    ClearEffects();
    if (!SeekScript(area)) return -1;  // no such area in the script
    SetGameValue(GameField::areaFrame, 0);
    SetGameValue(GameField::areaState, AreaState::Playing);
    SetGameValue(GameField::tallyTimer, 0);
    if (area > 0 && !HasGameFlag(GameFlag::Replay) && !HasGameFlag(GameFlag::Mission)) ShowAreaIntro(area);
    return SpawnPlayer(GetGameValue(GameField::nextDoll)) ? 0 : -1;
}
