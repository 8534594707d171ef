#include "screens/records.h"

#include "base/game_state.h"
#include "foundation/config.h"

namespace {

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Stores s in the best word when s beats it.
bool RaiseBest(int word, int s) {
    if (GetConfigValue(word) >= s) return false;
    SetConfigValue(word, s);
    return true;
}

int RowWord(int d, int row) {
    return ConfigWord::scoreTable + ConfigWord::kScoreTableStride * d +
           ConfigWord::kScoreRowWords * row;
}

// The new row goes above the first row it beats; an equal score stays above.
bool EnterScoreTable(int d, int s, int gems, int area, int slowRatio) {
    int row = 0;
    while (row < ConfigWord::kScoreRows && GetConfigValue(RowWord(d, row)) >= s) ++row;
    if (row == ConfigWord::kScoreRows) return false;
    for (int r = ConfigWord::kScoreRows - 2; r >= row; --r) {
        for (int w = 0; w < ConfigWord::kScoreRowWords; ++w)
            SetConfigValue(RowWord(d, r + 1) + w, GetConfigValue(RowWord(d, r) + w));
    }
    SetConfigValue(RowWord(d, row), s);
    SetConfigValue(RowWord(d, row) + 1, gems);
    SetConfigValue(RowWord(d, row) + 2, (area & 0xFF) + (slowRatio << 16));
    return true;
}

}  // namespace

bool EnterGameRecords(int slowRatio) {
    const int d = GetGameValue(GameField::difficulty);
    const int s = GetGameValue(GameField::score);
    const int area = GetGameValue(GameField::area);
    const int flags = GetGameValue(GameField::gameFlags);
    const int doll = GetGameValue(GameField::nextDoll);
    // Every word below is addressed by these; a game outside them has no row.
    if (!InRange(d, 0, 3)) return false;
    if ((flags & GameFlag::SoloVoyage) != 0) {
        return InRange(doll, 0, kDollCount - 1) &&
               RaiseBest(ConfigWord::soloVoyageBest + 4 * doll + d, s);
    }
    if ((flags & GameFlag::Destiny13) != 0) return RaiseBest(ConfigWord::destiny13Best + d, s);
    if ((flags & GameFlag::Mission) != 0) {
        return InRange(area, 0, kAreaCount - 1) &&
               RaiseBest(ConfigWord::missionBest + 6 * d + area, s);
    }
    int ratio = InRange(slowRatio, 0, 0x7FFF) ? slowRatio : 0x7FFF;
    return EnterScoreTable(d, s, GetGameValue(GameField::gems), area, ratio);
}
