#pragma once

// Doll prices and purchases. A doll's price moves with the number of times
// it has been bought in the run, kept in the replay header so that replays
// price dolls as the run did.

constexpr int kBuyableDolls = 12;  // LEAF to FOOL; SPHERE13 is never sold
constexpr int kStockCapMax = 99;

extern const int DollPriceTable[kBuyableDolls];
extern const int DollPriceStep[kBuyableDolls];

// The gem price of one doll d; 0 outside 0 to 11.
int GetDollPrice(int d);
// Buys one doll d: true when bought, false when the gems are short (or d is
// no doll that is sold).
bool BuyDoll(int d);
// The purchases of dolls 0 to 11 so far, from the replay header.
int SumDollPurchases();
