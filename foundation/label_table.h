#pragma once

// The built-in label texts, by number (Shift-JIS). Config items 0-9, config
// values 10-22, KEY ASSIGN rows 23-28, pause items 29-32, difficulties 33-36,
// doll names 40-52, boss plates among 56-63 and 104-127, help lines 64-73
// and 86-95, mode marks 80-85, bonus tally 96-102, popups 128-133.

constexpr int kLabelCount = 144;

// First entries of the ranges the screens index.
constexpr int kLabelPauseItem = 29;     // + item 0..3
constexpr int kLabelDifficulty = 33;    // + difficulty 0..3
constexpr int kLabelNext = 39;
constexpr int kLabelDollName = 40;      // + doll 0..12
constexpr int kLabelPauseHelp = 92;     // + item 0..3
constexpr int kLabelBonusLine = 96;     // + tally line 0..6
constexpr int kLabelSpecialMode = 109;  // "SOLO VOYAGE", "DESTINY13"

extern const char* const LabelTable[kLabelCount];

// The label's text; the empty text for a number outside the table.
const char* GetLabelText(int label);

// The menus' and records' ranges.
constexpr int kLabelConfigItem = 0;      // + item 0..9
constexpr int kLabelConfigValue = 10;    // the values of items 0..4 from here
constexpr int kLabelKeyAssignItem = 23;  // + row 0..5
constexpr int kLabelRecordsTab = 33;     // + tab 0..5
constexpr int kLabelYes = 53;
constexpr int kLabelNo = 55;
constexpr int kLabelConfigHelp = 64;     // + item 0..9
constexpr int kLabelModeAbbrev = 80;     // + difficulty 0..3, then "SV" and "13"
constexpr int kLabelKeyAssignHelp = 86;  // + row 0..5
