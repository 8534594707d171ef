/*
 * Runs the records screen as a loop of single frames: input is read and acted on, then the
 * backdrop, the tab strip and the current tab's content are drawn from one BrowserState. The
 * replay tab works from ReplayTable, which a scan of the slots must fill before its rows are
 * walked, opened or drawn. Deleting a replay only clears the scanned flag, and the drawing side
 * then runs the scan again. Playing one loads its file afresh and hands control to the game until
 * the playback returns. A closed window ends the loop with -1, a finished fade-out with 0.
 */
#include "screens/records_browser.h"

#include <algorithm>
#include <cstdint>

#include "base/game_state.h"
#include "foundation/field_draw.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "foundation/label_table.h"
#include "foundation/replay.h"
#include "foundation/sound.h"
#include "foundation/system.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "screens/doll_select.h"
#include "screens/flow_calls.h"
#include "screens/results.h"
#include "screens/screen_frame.h"
#include "screens/screen_parts.h"
#include "screens/title_menu.h"

namespace {

constexpr int kTabs = 6;
constexpr int kTabSoloVoyage = 4;
constexpr int kTabReplay = 5;
constexpr int kPageRows = 16;
// The replay tab draws this many frames before it scans; the fourth pass starts the scan.
constexpr int kScanWaitFrames = 3;
constexpr int kRowSlot = kReplayHeaderWords;     // the slot number after the header
constexpr int kRowWords = kReplayHeaderWords + 1;
constexpr int kPlayableVersion = 103;
constexpr int kSpriteBackdrop = 2;
constexpr int kSpritePercent = 812;
constexpr int kSpriteLostDollIcon = 1497;        // + doll + 1
// The tab labels' shift inside their boxes.
constexpr int kTabLabelShift[kTabs] = {14, 0, 2, 8, 8, 19};

// The listed replays: header words and slot, rebuilt by every scan.
int32_t ReplayTable[kReplaySlots][kRowWords];

// The list's page starts at a multiple of kPageRows, and the selected row stays within first to
// first + 15. Input changes these fields and the drawing reads them later in the same frame.
struct BrowserState {
    // Below 0 the screen fades in, at 0 it takes input, above 0 it fades out.
    int fade;
    int tab;
    // 0 leaves every row closed; the table's own rows count from 1.
    int soloRow;
    // Number of stops for soloRow, the closed state 0 included.
    int soloRows;
    bool scanned;
    int scanWait;
    int count;
    int selected;
    int first;
    bool open;
    // The area to start playback from; -1 until a replay is first opened.
    int area;
    // True while the cursor stands on DELETE, and throughout the question it raises.
    bool deleteColumn;
    bool confirming;
    int choice;
};

// The added n keeps a step below zero in range: v = -1 with n = 6 gives -1, then 5.
int Wrap(int v, int n) { return (v % n + n) % n; }

int AreaScore(const int32_t* row, int area) {
    return row[ReplayHeader::areaEndScore + area];
}

// The result also decides whether a replay can be opened at all: -1 makes the list refuse it.
int FirstScoredArea(const int32_t* row) {
    for (int a = 0; a < kAreaCount; ++a)
        if (AreaScore(row, a) > 0) return a;
    return -1;
}

// The list's mode mark; -1 for a difficulty outside the four.
int ModeMarkLabel(const int32_t* row) {
    int flags = row[ReplayHeader::gameFlags];
    // The mode flags are tested before the difficulty, so a flagged game shows its mode whatever
    // its difficulty word holds.
    if ((flags & GameFlag::SoloVoyage) != 0) return kLabelModeAbbrev + 4;
    if ((flags & GameFlag::Destiny13) != 0) return kLabelModeAbbrev + 5;
    int d = row[ReplayHeader::difficulty];
    return d >= 0 && d <= 3 ? kLabelModeAbbrev + d : -1;
}

// The doll lost at miss t plus one (0 none); a damaged value counts as none.
int LostDollIcon(const int32_t* row, int t) {
    // Each word packs eight misses of four bits. Miss 10 sits in word 1 at shift 8; the mask also
    // drops the sign bits that a right shift of a negative word brings in.
    int v = (row[ReplayHeader::missDolls + t / 8] >> (4 * (t % 8))) & 0xF;
    return v <= kDollCount ? v : 0;
}

// Loads the replay again and hands it to the game; a file that no longer
// loads or is too old is refused.
void PlayListedReplay(const BrowserState& b) {
    const int32_t* row = ReplayTable[b.selected];
    // The table's version is tested first, so an old replay is refused without a load. The version
    // is read again after the load because the file may have changed since the scan.
    if (row[ReplayHeader::version] < kPlayableVersion ||
        LoadReplay(row[kRowSlot]) != 1 ||
        GetReplayValue(ReplayHeader::version) < kPlayableVersion) {
        PlaySe(MenuSe::Refused);
        return;
    }
    PlaySe(MenuSe::Confirm);
    // The flags come from the replay just loaded, not from the table row.
    int flags = GetReplayValue(ReplayHeader::gameFlags) | GameFlag::Replay;
    // Starting at area 0 leaves OneArea unset; a later start area sets it.
    if (b.area > 0) flags |= GameFlag::OneArea;
    ResetTint();
    SetBlend(0, 255);
    // Drawn over the selected row and shown by EndFrame before the game takes over: the fourth row
    // of a page gives y = 187 + 48 = 235.
    DrawBitmapText(32, 187 + 16 * (b.selected - b.first), "NOW LOADING");
    EndFrame();
    gFlowCalls.runGame(b.area, flags);
    // The browser draws only the field: the playback's HUD would stay beside it.
    ClearScreenMargins();
}

void HandleOpenReplay(BrowserState* b, int input) {
    const int32_t* row = ReplayTable[b->selected];
    if (b->confirming) {
        // The answer moves before SHOT is looked at, so an arrow and SHOT on one frame answer with
        // the new choice. The other arrow handling is skipped, which keeps deleteColumn set during
        // the question.
        b->choice = StepChoice(b->choice, input);
    } else {
        if ((input & PadBits::Up) != 0) {
            // The cursor moves only to a neighbour with a score, so it stops at a gap and b->area
            // always names a listed line.
            if (b->area > 0 && AreaScore(row, b->area - 1) > 0) --b->area;
            b->deleteColumn = false;
            PlaySe(MenuSe::Cursor);
        }
        if ((input & PadBits::Down) != 0) {
            if (b->area < kAreaCount - 1 && AreaScore(row, b->area + 1) > 0) ++b->area;
            b->deleteColumn = false;
            PlaySe(MenuSe::Cursor);
        }
        if ((input & PadBits::Right) != 0) {
            b->deleteColumn = true;
            PlaySe(MenuSe::Cursor);
        }
        if ((input & PadBits::Left) != 0) {
            b->deleteColumn = false;
            PlaySe(MenuSe::Cursor);
        }
    }
    if ((input & PadBits::Shot) == 0) return;
    if (!b->deleteColumn) {
        PlayListedReplay(*b);
        return;
    }
    PlaySe(MenuSe::Confirm);
    if (!b->confirming) {
        b->confirming = true;
        // Starting without an answer means a second SHOT alone neither deletes nor cancels.
        b->choice = Choice::None;
    } else if (b->choice == Choice::Yes) {
        DeleteReplay(row[kRowSlot]);
        b->open = false;
        b->confirming = false;
        b->deleteColumn = false;
        // The table still holds the deleted row, so it must be rebuilt before the list is used
        // again.
        b->scanned = false;
    } else if (b->choice == Choice::No) {
        b->confirming = false;
    }
}

// Up and Down walk the list; past either end of a page they turn the page.
void HandleReplayList(BrowserState* b, int input) {
    if ((input & PadBits::Up) != 0) {
        if (b->selected > b->first) {
            --b->selected;
            PlaySe(MenuSe::Cursor);
        } else if (b->first > 0) {
            // From row 16, the top of the second page, Up leads to first = 0 and selected = 15.
            b->first -= kPageRows;
            b->selected = b->first + kPageRows - 1;
            PlaySe(MenuSe::Cursor);
        }
    }
    // The bound on count ensures that a turned page has at least one row: with 17 replays, Down on
    // row 15 lands on row 16, and Down there does nothing.
    if ((input & PadBits::Down) != 0 && b->selected < b->count - 1) {
        if (b->selected < b->first + kPageRows - 1) {
            ++b->selected;
        } else {
            b->first += kPageRows;
            b->selected = b->first;
        }
        PlaySe(MenuSe::Cursor);
    }
    if ((input & PadBits::Shot) != 0) {
        // Runs after the cursor has moved, so SHOT pressed together with an arrow opens the newly
        // selected row.
        int area = FirstScoredArea(ReplayTable[b->selected]);
        if (area < 0) {
            PlaySe(MenuSe::Refused);
        } else {
            b->area = area;
            b->open = true;
            PlaySe(MenuSe::Confirm);
        }
    }
}

// One frame's input while the screen is live, on a frame whose previous
// word was 0.
void HandleBrowserInput(BrowserState* b, int input) {
    // Kept from before the tab can change, so the rest of this frame's input goes to the tab that
    // was on screen when it was pressed.
    const int tab = b->tab;
    // An open replay locks the strip, because Left and Right then move between its areas and
    // DELETE.
    if (!b->open && (input & (PadBits::Left | PadBits::Right)) != 0) {
        b->tab = Wrap(b->tab + ((input & PadBits::Right) != 0 ? 1 : -1), kTabs);
        PlaySe(MenuSe::Cursor);
    }
    if ((input & PadBits::ManaAction) != 0) {
        // Closes one level at a time: an open replay first, the whole screen on a later press.
        if (b->open) b->open = false;
        else b->fade = 1;
        PlaySe(MenuSe::Confirm);
        return;
    }
    if (tab == kTabSoloVoyage) {
        if ((input & PadBits::Up) != 0) {
            // With 14 stops, Up from 0 goes to 13 and Down from 13 returns to 0.
            b->soloRow = Wrap(b->soloRow - 1, b->soloRows);
            PlaySe(MenuSe::Cursor);
        }
        if ((input & PadBits::Down) != 0) {
            b->soloRow = Wrap(b->soloRow + 1, b->soloRows);
            PlaySe(MenuSe::Cursor);
        }
    } else if (tab == kTabReplay && b->scanned) {
        if (b->open) HandleOpenReplay(b, input);
        else if (b->count > 0) HandleReplayList(b, input);
    }
}

void DrawBackdrop() {
    SetFieldClipRect();
    SetBlend(0, 255);
    SetDrawTint(127, 127, 191);
    DrawSprite(240, 300, kSpriteBackdrop);
    ResetTint();
    SetBlend(1, 63);
    unsigned grid = MakeColor(63, 63, 127);
    // Faint lines on every second row and column darken or tint the picture evenly; they run past
    // the playfield and the clip set above cuts them.
    for (int y = 0; y <= 598; y += 2) DrawLineSegment(0, y, 800, y, grid);
    for (int x = 0; x <= 798; x += 2) DrawLineSegment(x, 0, x, 600, grid);
    DrawFieldRect(0, 96, 480, 496, MakeColor(0, 0, 63), 1);
}

// The current tab always stands in the middle box.
void DrawTabStrip(int tab) {
    SetBlend(1, 63);
    for (int q = 0; q < 5; ++q) {
        unsigned colour = q == 2 && tab == kTabReplay ? MakeColor(255, 127, 127)
                                                       : MakeColor(255, 255, 127);
        DrawFieldRect(120 * q - 56, 60, 120 * q + 52, 84, colour, 1);
    }
    for (int t = 0; t < kTabs; ++t) {
        SetBlend(1, t == tab ? 255 : 95);
        // Adding 8 is one full turn of 6, which keeps the sum positive, plus 2 for the middle box.
        // The current tab gets place 2 and x = 184 before its shift; place 5 gives x = 544, right
        // of the 480 wide playfield.
        DrawLabel(((t - tab + 8) % kTabs) * 120 - 56 + kTabLabelShift[t], 64, kLabelRecordsTab + t);
    }
    SetBlend(0, 255);
    DrawFieldRect(184, 60, 292, 84, GetWhiteColour(), 0);
}

// Reads every slot into the table, showing the check's progress: false when
// the window was closed.
bool ScanReplays(BrowserState* b) {
    SetBlend(0, 255);
    ResetTint();
    for (int i = 0; i < 4; ++i) {
        DrawBitmapText(40, 96, "FILE CHECKING");
        DrawFieldRect(38, 126, 142, 138, GetWhiteColour(), 0);
        EndFrame();
    }
    b->count = 0;
    for (int slot = 0; slot < kReplaySlots; ++slot) {
        // A successful load makes the slot's header readable through GetReplayValue. Rows are
        // packed: if only slots 0, 3 and 7 load, they fill rows 0 to 2, and the stored slot number
        // leads back to the file.
        if (LoadReplay(slot) == 1) {
            for (int w = 0; w < kReplayHeaderWords; ++w) ReplayTable[b->count][w] = GetReplayValue(w);
            ReplayTable[b->count][kRowSlot] = slot;
            ++b->count;
        }
        if (slot % 4 != 3) continue;
        // The scan holds up the screen's own loop, so it must pump messages itself to notice a
        // closed window. Leaving here keeps scanned false.
        if (ProcessMessages() == -1) return false;
        // One block for every four slots: slot 7 draws the second, from x = 44 to 47.
        int x = 4 * (slot / 4) + 40;
        DrawFieldRect(x, 128, x + 3, 136, MakeColor(127, 127, 255), 1);
        EndFrame();
        EndFrame();
    }
    // After a delete the selection may lie past the end. With 17 replays cut to 16, row 16 becomes
    // 15 and the page start falls from 16 to 0; an empty list gives 0 for both.
    if (b->selected > b->count - 1) b->selected = std::max(b->count - 1, 0);
    if (b->selected < b->first) b->first = b->selected - b->selected % kPageRows;
    b->scanned = true;
    b->scanWait = 0;
    return true;
}

// The open replay's details under its row: the y of its last line.
int DrawReplayDetails(const BrowserState& b, const int32_t* row, int y) {
    SetBlend(0, 255);
    SetDrawTint(127, 255, 127);
    DrawBitmapText(20, y + 15, "VER");
    DrawNumber(46, y + 15, row[ReplayHeader::version], 3, true);
    if (b.confirming) {
        SetDrawTint(255, 255, 127);
        DrawBitmapText(327, y + 15, "DELETE OK?");
        SetBlend(1, b.choice == Choice::Yes ? 255 : 95);
        DrawLabel(327, y + 30, kLabelYes);
        SetBlend(1, b.choice == Choice::No ? 255 : 95);
        DrawLabel(391, y + 30, kLabelNo);
    } else {
        SetDrawTint(255, 127, 127);
        SetBlend(1, b.deleteColumn ? 255 : 95);
        DrawBitmapText(327, y + 15, "DELETE");
    }
    SetBlend(0, 255);
    ResetTint();
    // The icons have their own box at the foot of the field, 24 to a line: miss 25 is drawn at x =
    // 64, y = 532. Misses without a doll leave a gap.
    for (int t = 0; t < kMissDollCount; ++t) {
        int v = LostDollIcon(row, t);
        if (v != 0) DrawSprite((t % 24) * 16 + 48, (t / 24) * 16 + 516, kSpriteLostDollIcon + v);
    }
    int line = y + 15;
    for (int a = 0; a < kAreaCount; ++a) {
        // Areas without a score take no line, so the height of the details depends on the replay.
        if (AreaScore(row, a) <= 0) continue;
        // Only one of the area lines and DELETE is bright, showing what SHOT will act on.
        SetBlend(1, a == b.area && !b.deleteColumn ? 255 : 95);
        SetDrawTint(127, 127, 255);
        DrawNumber(144, line, a, 1, false);
        SetDrawTint(255, 255, 127);
        DrawRecordScore(172, line, AreaScore(row, a));
        line += 15;
    }
    if (!b.confirming) {
        SetBlend(0, 255);
        SetDrawTint(255, 127, 127);
        DrawNumber(324, line, row[ReplayHeader::byteLength], 6, false);
        DrawBitmapText(393, line, "BYTE");
    }
    SetBlend(1, 127);
    ResetTint();
    DrawFieldRect(4, y, 476, line + 16, GetWhiteColour(), 0);
    DrawFieldRect(28, 496, 456, 592, GetWhiteColour(), 0);
    return line;
}

// The slot number is drawn in the tint in force: the headers' on the first
// row, the last of the row above on the others.
void DrawReplayRow(const int32_t* row, int y) {
    DrawNumber(9, y, row[kRowSlot], 2, true);
    SetDrawTint(127, 127, 191);
    DrawNumber(33, y, row[ReplayHeader::date], 8, true);
    SetDrawTint(255, 255, 127);
    int mark = ModeMarkLabel(row);
    if (mark >= 0) DrawLabel(138, y, mark);
    DrawRecordScore(172, y, row[ReplayHeader::finalScore]);
    if (row[ReplayHeader::lastArea] > 5) DrawBitmapText(286, y, "ALL");
    else DrawNumber(286, y, row[ReplayHeader::lastArea], 2, false);
    DrawNumber(324, y, row[ReplayHeader::gemsCollected], 6, false);
    int ratio = row[ReplayHeader::slowFrameRatio];
    // A stored ratio above 10000 carries a mark: 10250 is drawn as 250 in the red tint.
    if (ratio > 10000) {
        ratio -= 10000;
        SetDrawTint(255, 127, 127);
    }
    DrawDecimal(392, y, ratio, 5, false);
    DrawSprite(462, y + 8, kSpritePercent);
}

void DrawReplayList(const BrowserState& b) {
    SetBlend(0, 255);
    SetDrawTint(255, 127, 127);
    DrawBitmapText(20, 96, "DATE");
    DrawBitmapText(116, 96, "MODE");
    DrawBitmapText(175, 96, "SCORE");
    DrawBitmapText(267, 96, "AREA");
    DrawBitmapText(327, 96, "GEMS");
    DrawBitmapText(410, 96, "DERAY");
    int y = 112;
    // The last page may be short: 20 replays with first = 16 stop at 20.
    int last = b.first + std::min(b.count - b.first, kPageRows);
    for (int i = b.first; i < last; ++i) {
        SetBlend(1, i == b.selected ? 255 : 95);
        DrawReplayRow(ReplayTable[i], y);
        // The details push the following rows down: a row at y = 112 with two scored areas returns
        // 157, and the next row is drawn at 173.
        if (b.open && i == b.selected) y = DrawReplayDetails(b, ReplayTable[i], y);
        y += 16;
    }
}

// The tab's content; false when the window was closed during a scan.
bool DrawTabContent(BrowserState* b) {
    ResetTint();
    SetBlend(0, 255);
    if (b->tab < kTabSoloVoyage) {
        DrawScoreTable(b->tab);
    } else if (b->tab == kTabSoloVoyage) {
        // More than 9 stops means at least one clear; until then the tab stays empty.
        if (b->soloRows > 9) DrawSoloVoyageTable(b->soloRow);
    } else if (!b->scanned) {
        if (b->scanWait < kScanWaitFrames) ++b->scanWait;
        else if (!ScanReplays(b)) return false;
    } else if (b->count == 0) {
        DrawBitmapText(40, 96, "NO REPLAY FILE");
    } else {
        DrawReplayList(*b);
    }
    return true;
}

}  // namespace

int RunRecordsBrowser() {
    BrowserState b = {};
    b.fade = -kScreenFadeFrames;
    // One stop more than DrawSoloVoyageTable has rows, for the closed state: two clears give 11
    // stops for its 10 rows. Both formulas must change together.
    b.soloRows = std::min(CountClears() + 9, 14);
    b.area = -1;
    int previous = 0;
    for (;;) {
        int input = ReadInput();
        if (b.fade != 0) ++b.fade;
        else if (previous == 0) HandleBrowserInput(&b, input);
        previous = input;

        DrawBackdrop();
        DrawTabStrip(b.tab);
        if (!DrawTabContent(&b)) return -1;
        if (!EndScreenFrame(b.fade)) return -1;
        if (b.fade >= kScreenFadeFrames) return 0;
    }
}
