/*
 * Prices a doll from its base, its earlier purchases and the game's mode and difficulty, and
 * carries out the purchase. Counts live in the replay header, gems and stock in the game state.
 */
#include "core/dolls/doll_price.h"

#include "base/game_state.h"
#include "foundation/replay.h"

const int DollPriceTable[kBuyableDolls] = {120, 500, 400, 440, 880, 480,
                                           480, 640, 3600, 3600, 2800, 400};
const int DollPriceStep[kBuyableDolls] = {20, 60, 40, 40, -20, 40, 80, 80, 0, 0, 0, 0};

namespace {
bool IsBuyable(int d) { return d >= 0 && d < kBuyableDolls; }
}  // namespace

int GetDollPrice(int d) {
    if (!IsBuyable(d)) return 0;
    const int difficulty = GetGameValue(GameField::difficulty);
    int rise = GetReplayValue(ReplayHeader::dollPurchases + d) * DollPriceStep[d];
    if ((GetGameValue(GameField::gameFlags) & GameFlag::SoloVoyage) != 0 && difficulty > 0) {
        rise /= 2;
    }
    const int base = DollPriceTable[d];
    int price = base + rise;
    // A falling price stops at half its base: doll 4 after 30 purchases would cost 880 - 600 =
    // 280, so it costs 440. Difficulty 0 halves that again to 220.
    if (price < base / 2) price = base / 2;
    return difficulty == 0 ? price / 2 : price;
}

bool BuyDoll(int d) {
    if (!IsBuyable(d)) return false;
    // Read before the purchase is counted, as the count moves the price.
    const int price = GetDollPrice(d);
    if (GetGameValue(GameField::gems) < price) return false;
    IncReplayValue(ReplayHeader::dollPurchases + d);
    const int stockField = GameField::dollStock + d;
    AddGameValue(stockField, 1);
    AddGameValue(GameField::gems, -price);
    if (GetGameValue(GameField::difficulty) == 0) return true;
    // Above the cap the doll is not added; the cap grows by one instead.
    const int cap = GetGameValue(GameField::stockCap);
    // With a cap of 5, a sixth doll leaves the stock at 5 and raises the cap to 6; the gems are
    // still spent.
    if (GetGameValue(stockField) > cap) {
        SetGameValue(stockField, cap);
        SetGameValue(GameField::stockCap, cap + 1 > kStockCapMax ? kStockCapMax : cap + 1);
    }
    return true;
}

int SumDollPurchases() {
    // SPHERE13 is never bought, so its word is left out.
    int sum = 0;
    for (int d = 0; d < kDollCount - 1; ++d) sum += GetReplayValue(ReplayHeader::dollPurchases + d);
    return sum;
}
