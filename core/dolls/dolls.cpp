/*
 * Brings the player's doll into play, takes it out and fills its mana. A spawn takes one doll from
 * the stock, rebuilds the player slot from the doll table and then checks for the SPHERE13 grant.
 * A loss either costs mana and keeps the doll, or frees the slot. Losing the Bomb form leads
 * straight to the spawn of the next doll, while other losses are recorded in the game state and
 * the replay header.
 */
#include "core/dolls/dolls.h"

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/player_access.h"
#include "core/dolls/doll_panel.h"
#include "core/dolls/doll_price.h"
#include "core/dolls/player_spawn.h"
#include "core/world/effects.h"
#include "foundation/config.h"
#include "foundation/replay.h"
#include "foundation/sound.h"
#include "platform/kit.h"

// Rows 0 to 12 are the dolls, row 13 is spare.
const int DollTable[DollColumn::kCount][kDollRows] = {
    // moveSpeed
    {5, 8, 5, 6, 4, 3, 5, 7, 7, 4, 6, 4, 7, 5},
    // minMoveSpeed
    {2, 4, 2, 4, 2, 3, 4, 2, 5, 2, 2, 2, 3, 2},
    // manaMax
    {200, 200, 100, 200, 100, 100, 200, 400, 300, 200, 100, 2400, 100, 1},
    // bombGaugeMax
    {600, 600, 1500, 900, 900, 600, 600, 1500, 1500, 1200, 1200, 200, 600, 1},
    // burstDamage
    {640, 320, 480, 560, 400, 480, 400, 320, 600, 320, 320, 200, 640, 1},
    // voiceBase
    {47, 51, 55, 59, 63, 67, 71, 76, 81, 85, 89, 96, 100, 47},
};

namespace {

constexpr int kSpareRow = kDollRows - 1;
constexpr int kSphere13Chance = 63;    // one draw of 0..63
constexpr int kSphere13Draw = 13;
constexpr int kSphere13GrantPurchases = 112;
constexpr int kFoolSurviveMana = 800;

// SPHERE13 comes once to a player who has bought 112 dolls and spent them
// all, while the final boss still has summons left.
void GrantSphere13() {
    if (GetGameValue(GameField::gameFlags) & GameFlag::SoloVoyage) return;
    if (GetGameValue(GameField::summonStock) <= 0) return;
    // The total must be exactly 112. It leaves out SPHERE13's own word, so the grant does not
    // change it.
    if (SumDollPurchases() != kSphere13GrantPurchases || !IsStockEmpty()) return;
    const int purchaseWord = ReplayHeader::dollPurchases + DollKind::Sphere13;
    // The purchase word of SPHERE13 serves as the mark that the grant has been made.
    if (GetReplayValue(purchaseWord) >= 1) return;
    AddGameValue(GameField::dollStock + DollKind::Sphere13, 1);
    IncReplayValue(purchaseWord);
}

}  // namespace

bool IsDoll(int doll) { return doll >= 0 && doll < kDollCount; }

int GetDollValue(int column, int doll) {
    if (column < 0 || column >= DollColumn::kCount) return 0;
    // A number that is no doll reads the spare row, so the column lookup stays inside the table.
    return DollTable[column][IsDoll(doll) ? doll : kSpareRow];
}

bool SpawnPlayer(int doll) {
    if (!IsDoll(doll)) return false;
    const int stockField = GameField::dollStock + doll;
    const int stock = GetGameValue(stockField);
    if (stock < 1) return false;
    // A stock of 999 or more is not lowered, and the swap to SPHERE13 below is not tried for it.
    if (stock < kUnlimitedStock) {
        SetGameValue(stockField, stock - 1);
        // The draw comes last in the condition, so only a Leaf spawned with a continue count above
        // 0 uses up a random number. One value in 64 swaps the doll, and the Leaf is already paid
        // for.
        if (doll == DollKind::Leaf && GetConfigValue(ConfigWord::continueCount) > 0 &&
            GetRandom(kSphere13Chance) == kSphere13Draw) {
            doll = DollKind::Sphere13;
        }
    }
    RequestDollPanelRedraw();
    // Clearing the slot first gives the fields not set below, such as the bomb gauge and the shot
    // cooldown, a start of 0.
    FreeEntity(kPlayerSlot);
    SetPlayerSlot(kPlayerSlot);
    SetEntityValue(PlayerField::type, kPlayerSlot, EntityType::Player);
    SetEntityValue(PlayerField::posX, kPlayerSlot, 160);  // below the visible field
    SetEntityValue(PlayerField::posY, kPlayerSlot, 640);
    SetEntityValue(PlayerField::velX, kPlayerSlot, 2);
    SetEntityValue(PlayerField::velY, kPlayerSlot, -16);
    SetEntityValue(PlayerField::burstDamage, kPlayerSlot, GetDollValue(DollColumn::burstDamage, doll));
    const int manaMax = GetDollValue(DollColumn::manaMax, doll);
    SetEntityValue(PlayerField::manaMax, kPlayerSlot, manaMax);
    SetEntityValue(PlayerField::bombGaugeMax, kPlayerSlot, GetDollValue(DollColumn::bombGaugeMax, doll));
    SetEntityValue(PlayerField::mana, kPlayerSlot, doll == DollKind::Peco ? 0 : manaMax);
    SetEntityValue(PlayerField::doll, kPlayerSlot, doll);
    // Fool enters without the invincible time the other dolls get.
    SetEntityValue(PlayerField::invincible, kPlayerSlot, doll == DollKind::Fool ? 0 : 120);
    SetEntityValue(PlayerField::entryFrames, kPlayerSlot, 40);
    PlaySe(3);
    SetGameValue(GameField::slowMotion, 0);
    SetGameValue(GameField::timeStop, 0);
    PlayVoiceOverlap(GetDollValue(DollColumn::voiceBase, doll));
    // Has to follow the stock change above: the grant needs an empty stock, which the last doll
    // leaves only once it is taken.
    GrantSphere13();
    return true;
}

void LosePlayer() {
    // Copied now because the slot is cleared before the final test needs it.
    const int doll = GetPlayerValue(PlayerField::doll);
    const int next = GetGameValue(GameField::nextDoll);
    // Fool pays 800 mana to stay in play. From a full 2400, with none regained, it survives three
    // losses and falls at the fourth.
    if (doll == DollKind::Fool && GetPlayerValue(PlayerField::mana) >= kFoolSurviveMana) {
        // A short recoil under entry motion.
        SetPlayerValue(PlayerField::velX, 0);
        SetPlayerValue(PlayerField::velY, 3);
        SetPlayerValue(PlayerField::invincible, 10);
        SetPlayerValue(PlayerField::entryFrames, 20);
        AddPlayerValue(PlayerField::mana, -kFoolSurviveMana);
        return;
    }
    SetGameValue(GameField::slowMotion, 0);
    if (doll != DollKind::Bomb) {
        const int x = GetPlayerValue(PlayerField::posX);
        const int y = GetPlayerValue(PlayerField::posY);
        // The effect sits 64 above the doll, except near the top: y 300 gives 236, but y 40 stays
        // 40.
        SpawnFadeEffect(x, y < 52 ? y : y - 64, 62, 100, 0, 0, 96, 20, 5);
        PlayVoiceOverlap(GetDollValue(DollColumn::voiceBase, doll) + 1);
        // The count before its increase is the index, so with 3 dolls spent this one is stored at
        // 3. Swapping the two lines would shift every entry.
        SetMissDoll(GetGameValue(GameField::spentDolls), doll);
        AddGameValue(GameField::spentDolls, 1);
        IncReplayValue(ReplayHeader::misses);
        AddGameValue(GameField::areaMisses, 1);
        SetGameValue(GameField::gemValue, GetGameValue(GameField::gemValue) / 2);
    }
    FreeEntity(kPlayerSlot);
    // Must follow the freeing, which would otherwise wipe the new doll. If the next doll is out of
    // stock, the spawn returns false and the slot stays free.
    if (doll == DollKind::Bomb) SpawnPlayer(next);
}

void AddMana() {
    const int mana = GetPlayerValue(PlayerField::mana);
    const int manaMax = GetPlayerValue(PlayerField::manaMax);
    // With no player both values read 0, so nothing is added.
    if (mana >= manaMax) return;
    SetPlayerValue(PlayerField::mana, mana + 1);
    // The blink is started only by the step that reaches the maximum, not while mana stays full.
    if (mana + 1 == manaMax) SetPlayerValue(PlayerField::manaFullBlink, 1);
}
