#pragma once

// The built-in label texts, by number (Shift-JIS). Config items 0-9, config
// values 10-22, KEY ASSIGN rows 23-28, pause items 29-32, difficulties 33-36,
// doll names 40-52, boss plates among 56-63 and 104-127, help lines 64-73
// and 86-95, mode marks 80-85, bonus tally 96-102, popups 128-133.

constexpr int kLabelCount = 144;

extern const char* const LabelTable[kLabelCount];

// The label's text; the empty text for a number outside the table.
const char* GetLabelText(int label);
