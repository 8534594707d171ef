/*
 * Gathers a finished game's values once, enters them into the records, then shows them frame by
 * frame while offering to save the replay. Input settles the offer and starts the fade-out;
 * drawing reads the same ResultsState, so what is shown follows from its flags and counts. The
 * second half draws the stored score tables straight from the settings words and keeps no state of
 * its own between calls.
 */
#include "screens/results.h"

#include <algorithm>

#include "base/game_state.h"
#include "foundation/config.h"
#include "foundation/field_draw.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "foundation/label_table.h"
#include "foundation/replay.h"
#include "foundation/sound.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "screens/doll_select.h"
#include "screens/records.h"
#include "screens/screen_frame.h"
#include "screens/screen_parts.h"

namespace {

// The mosaic's upper limit, reached after 456 frames.
constexpr int kMosaicMax = 114;
constexpr int kSpriteBackdrop = 2;
constexpr int kSpritePercent = 812;

// The replay offer's answer.
struct ResultsState {
    // Read before the first frame and left unchanged while the screen runs.
    int difficulty, score, area, flags, continues, slowRatio;
    int freeSlot;          // kReplaySlots when every slot is taken
    bool newRecord;
    LocalDateTime date;
    int choice;
    bool saved;
    bool saveFailed;       // the file could not be written: shown until a press
};

void SetTint(int r, int g, int b) { SetDrawTint(r, g, b); }

// Takes the lowest slot whose file size comes back negative, the sign of a free one.
int FindFreeSlot() {
    for (int slot = 0; slot < kReplaySlots; ++slot)
        if (GetReplayFileSize(slot) < 0) return slot;
    return kReplaySlots;
}

// A continued game is refused a replay even when a slot is free. Input and drawing must agree on
// these two conditions, or an offer would show that cannot be answered.
bool CanOffer(const ResultsState& s) { return s.continues <= 0 && s.freeSlot < kReplaySlots; }

// The header words a saved replay is listed by.
void WriteReplayResultWords(const ResultsState& s) {
    // Packs the date into eight decimal digits, so month 3 and day 7 end the number in 0307 and
    // the replay list can draw it as it stands.
    SetReplayValue(ReplayHeader::date, s.date.year * 10000 + s.date.month * 100 + s.date.day);
    SetReplayValue(ReplayHeader::finalScore, s.score);
    SetReplayValue(ReplayHeader::difficulty, s.difficulty);
    SetReplayValue(ReplayHeader::lastArea, s.area);
    SetReplayValue(ReplayHeader::slowFrameRatio, s.slowRatio);
    SetReplayValue(ReplayHeader::gameFlags, s.flags);
}

// One frame's input while the screen is live; true when it leaves.
bool HandleResultsInput(ResultsState* s, int input) {
    // Tested first because the slot still counts as free after a failed save, and the offer would
    // otherwise be put again. The caller passes input only after a release, so the press that
    // failed cannot also dismiss the message.
    if (s->saveFailed) return input != 0;
    if (!CanOffer(*s)) {
        if ((input & (PadBits::Shot | PadBits::ManaAction)) == 0) return false;
        PlaySe(9);
        return true;
    }
    s->choice = StepChoice(s->choice, input);
    // SHOT without an answer does nothing; the player must pick YES or NO first.
    if ((input & PadBits::Shot) == 0 || s->choice == Choice::None) return false;
    if (s->choice == Choice::Yes) {
        // The result words have to be in the replay before SaveReplay writes it, as the records
        // browser lists the file by them.
        WriteReplayResultWords(*s);
        s->saved = SaveReplay(s->freeSlot);
        if (!s->saved) {
            PlaySe(MenuSe::Refused);
            s->saveFailed = true;
            // The screen stays live so that the error can be read.
            return false;
        }
    }
    // Reached by a NO as well, which leaves without writing a file.
    PlaySe(MenuSe::Confirm);
    return true;
}

// The portraits of the dolls spent, one more every 4 frames: the count drawn.
int DrawDollMosaic(int frame) {
    int drawn = 0;
    // The frame counter sets how many portraits are out: frame 43 shows 10.
    int shown = std::min(frame / 4, kMosaicMax);
    for (int l = 0; l < shown; ++l) {
        int doll = GetMissDoll(l);
        // An entry outside the doll range leaves its place empty and is not counted.
        if (doll < 0 || doll >= kDollCount) continue;
        // Fifteen to a row: entry 17 is drawn at x = 80, y = 80.
        DrawSpriteRotated((l % 15) * 32 + 16, (l / 15) * 40 + 40, 0.5f, 0.0f,
                          kSpritePortrait + doll, 0);
        ++drawn;
    }
    return drawn;
}

void DrawReplayOffer(const ResultsState& s) {
    // A continued game is reported before full slots, so only the first reason is shown when both
    // hold.
    if (s.continues > 0) {
        SetTint(255, 127, 127);
        DrawBitmapText(280, 520, "REPLAY RECORD");
        DrawBitmapText(360, 536, "REFUSED");
        return;
    }
    if (s.freeSlot >= kReplaySlots) {
        SetTint(255, 127, 127);
        DrawBitmapText(280, 520, "RECORD ERROR");
        DrawBitmapText(280, 532, "FILES TOO MUCH");
        return;
    }
    if (s.saveFailed) {
        SetTint(255, 127, 127);
        DrawBitmapText(280, 520, "RECORD ERROR");
    } else {
        DrawBitmapText(280, 520, "RECORD REPLAY");
    }
    SetTint(255, 127, 127);
    DrawBitmapText(312, 540, "REEREP    RPY");
    DrawNumber(376, 540, s.freeSlot, 2, true);
    // A save starts the fade-out at once, so this text is seen while the screen fades.
    if (s.saved) {
        DrawBitmapText(320, 560, "COMPLETED");
    } else if (!s.saveFailed) {
        SetBlend(1, s.choice == Choice::Yes ? 255 : 95);
        DrawLabel(280, 560, kLabelYes);
        SetBlend(1, s.choice == Choice::No ? 255 : 95);
        DrawLabel(360, 560, kLabelNo);
    }
    // The labels may have left a dim blend, which must not reach later drawing.
    SetBlend(0, 255);
}

void DrawResults(const ResultsState& s, int frame) {
    SetBlend(0, 255);
    SetTint(63, 63, 95);
    DrawSprite(240, 300, kSpriteBackdrop);
    ResetTint();
    // Drawn before the text so that the text lies on top. The count grows with the mosaic, so
    // TOTAL DOLLS counts up on screen.
    int dolls = DrawDollMosaic(frame);

    if ((s.flags & GameFlag::Mission) != 0) DrawBitmapText(40, 400, "PRACTICE");
    if ((s.flags & GameFlag::SoloVoyage) != 0) DrawLabel(16, 400, kLabelSpecialMode);
    if ((s.flags & GameFlag::Destiny13) != 0) DrawLabel(16, 400, kLabelSpecialMode + 1);
    DrawBitmapText(16, 440, "SCORE");
    DrawBitmapText(16, 456, "TOTAL DOLLS");
    DrawBitmapText(16, 472, "MISS");
    DrawBitmapText(16, 488, "BOMB ATTACK");
    DrawBitmapText(16, 504, "GET GEMS");
    DrawBitmapText(16, 520, "SHOOT DOWN");
    DrawBitmapText(16, 536, "DERAY");

    SetTint(255, 127, 127);
    DrawLabel(80, 416, kLabelDifficulty + s.difficulty);
    SetTint(255, 255, 127);
    DrawBitmapText(136, 400, "MISSION");
    if (s.area > 5) DrawBitmapText(210, 400, "COMPLETE");
    else DrawNumber(200, 400, s.area, 1, false);
    DrawNumber(120, 440, s.score, 9, true);
    // The continues stand 99 to the right of the score, where the record tables put their fixed 0,
    // and are held to one digit: 12 shows as 9.
    DrawNumber(219, 440, std::min(s.continues, 9), 1, false);
    int misses = GetReplayValue(ReplayHeader::misses);
    DrawNumber(120, 456, dolls, 10, false);
    DrawNumber(120, 472, misses, 10, false);
    // Dolls spent beyond the misses are counted as bomb attacks. While the mosaic is still short
    // of the misses the line stays blank instead of going negative: 3 drawn of 5 misses show
    // nothing, 7 show 2.
    if (dolls >= misses) DrawNumber(120, 488, dolls - misses, 10, false);
    DrawNumber(120, 504, GetReplayValue(ReplayHeader::gemsCollected), 10, false);
    DrawNumber(120, 520, GetReplayValue(ReplayHeader::shootDowns), 10, false);
    DrawDecimal(104, 536, s.slowRatio, 10, false);
    DrawSprite(229, 544, kSpritePercent);

    if (s.newRecord) {
        SetTint(255, 127, 127);
        DrawBitmapText(280, 440, "NEW RECORD");
    }
    ResetTint();
    DrawReplayOffer(s);
}

// A row's words are the score, the gems, and the area packed with the slow-frame ratio. Tables of
// the difficulties follow each other at a fixed stride.
int ScoreRowWord(int d, int row) {
    return ConfigWord::scoreTable + ConfigWord::kScoreTableStride * d +
           ConfigWord::kScoreRowWords * row;
}

}  // namespace

int ShowResults() {
    ResultsState s = {};
    s.difficulty = GetGameValue(GameField::difficulty);
    s.score = GetGameValue(GameField::score);
    s.area = GetGameValue(GameField::area);
    s.flags = GetGameValue(GameField::gameFlags);
    s.continues = GetConfigValue(ConfigWord::continueCount);
    s.slowRatio = GetSlowFrameRatio();
    // Found once; the offer shows this number and the save uses it.
    s.freeSlot = FindFreeSlot();
    // Must stay outside the loop, so that one game is entered once.
    s.newRecord = EnterGameRecords(s.slowRatio);
    GetLocalDateTime(&s.date);
    ClearScreenMargins();

    int fade = -kScreenFadeFrames;
    int previous = 0;
    for (int frame = 0;; ++frame) {
        int input = ReadInput();
        if (fade != 0) {
            ++fade;
        } else if (previous == 0 && HandleResultsInput(&s, input)) {
            fade = 1;
        }
        previous = input;
        DrawResults(s, frame);
        if (!EndScreenFrame(fade)) return -1;
        if (fade >= kScreenFadeFrames) return 0;
    }
}

void DrawScoreTable(int d) {
    // The difficulty picks settings words, so a value outside the four tables is turned away
    // before any read; the footer is skipped too.
    if (d < 0 || d > 3) return;
    DrawBitmapText(24, 104, "SCORE");
    DrawBitmapText(168, 104, "GEMS");
    DrawBitmapText(248, 104, "AREA");
    DrawBitmapText(304, 104, "DERAY");
    SetTint(255, 255, 127);
    for (int i = 0; i < ConfigWord::kScoreRows; ++i) {
        int y = 144 + 24 * i;
        int score = GetConfigValue(ScoreRowWord(d, i));
        if (score <= 0) {
            SetBlend(1, 95);
            DrawBitmapText(24, y, "NO RECORD");
            continue;
        }
        SetBlend(0, 255);
        // The area is in the low four bits and the ratio starts at bit 16: 500 * 65536 + 6 gives
        // area 6, shown as ALL, and ratio 500.
        int areaAndRatio = GetConfigValue(ScoreRowWord(d, i) + 2);
        DrawRecordScore(24, y, score);
        DrawNumber(168, y, GetConfigValue(ScoreRowWord(d, i) + 1), 6, false);
        if ((areaAndRatio & 0xF) > 5) DrawBitmapText(248, y, "ALL");
        else DrawNumber(264, y, areaAndRatio & 0xF, 2, false);
        DrawDecimal(304, y, areaAndRatio >> 16, 5, false);
        DrawSprite(374, y + 8, kSpritePercent);
    }
    DrawPlayTimeFooter();
}

void DrawSoloVoyageTable(int selected) {
    SetTint(255, 127, 127);
    DrawBitmapText(24, 104, "SOLO VOYAGE");
    // Every clear adds a row up to 13: no clears give 8, five or more give 13. The records
    // browser's row count relies on this formula.
    int rows = std::min(CountClears() + 8, 13);
    int y = 108;
    int cleared = GetConfigValue(ConfigWord::clearedFlags);
    for (int i = 1; i <= rows; ++i) {
        if (i <= kDollCount - 1) {
            ResetTint();
            SetBlend(1, i == selected ? 255 : 95);
            if (i == selected) DrawSprite(360, 200, kSpritePortrait + i - 1);
            y += 16;
            DrawLabel(40, y, kLabelDollName + i - 1);
            // Doll flags start at bit 4, so row 1 tests bit 4 and row 3 bit 6.
            if ((cleared & (1 << (4 + i - 1))) != 0) DrawSprite(32, y + 8, kSpriteGem);
        } else {
            SetTint(255, 127, 127);
            SetBlend(1, 255);
            // The row after the dolls gets this label twice, as a heading at y + 36 and as the
            // selectable line at y + 56.
            DrawLabel(24, y + 36, kLabelSpecialMode + 1);
            y += 56;
            ResetTint();
            SetBlend(1, i == selected ? 255 : 95);
            DrawLabel(40, y, kLabelSpecialMode + 1);
        }
        // Rows count from 1, so selected = 0 opens none.
        if (i != selected) continue;
        SetBlend(1, 255);
        // The four difficulties push the rows below down by 64. Row 3 reads the words 8 to 11
        // after soloVoyageBest.
        for (int j = 0; j < 4; ++j) {
            y += 16;
            SetTint(127, 127, 255);
            DrawLabel(56, y, kLabelDifficulty + j);
            SetTint(255, 255, 127);
            // Doll i - 1's best, or for the last row the DESTINY13 best.
            DrawRecordScore(168, y, GetConfigValue(ConfigWord::soloVoyageBest - 4 + 4 * i + j));
        }
    }
    DrawPlayTimeFooter();
}

void DrawRecordScore(int x, int y, int score) {
    // The fixed 0 makes the number read ten times the stored one: 1234 appears as 0000012340.
    DrawNumber(x, y, score, 9, true);
    DrawNumber(x + 99, y, 0, 1, false);
}

void DrawPlayTimeFooter() {
    // The table rows leave a dim or additive blend behind, so it is reset here; the tint is left
    // as they set it.
    SetBlend(0, 255);
    AccumulatePlayTime();
    DrawBitmapText(16, 544, "TOTALTIME");
    DrawBitmapText(16, 560, "PLAYTIME");
    DrawPlayTime(96, 544, GetConfigValue(ConfigWord::runSeconds));
    DrawPlayTime(96, 560, GetConfigValue(ConfigWord::playSeconds));
}
