#pragma once

// Doll prices and purchases.

// Buys one doll d: true when bought, false when the gems are short.
bool BuyDoll(int d);
