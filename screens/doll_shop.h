#pragma once

// The doll shop, run between areas.

constexpr int kShopPurchaseLimit = 112;  // dolls 0..11 bought in one run

// 0 when the player leaves; -1 when nothing can be had or the window closed.
int RunDollShop();
