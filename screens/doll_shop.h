#pragma once

// The doll select and the doll shop, run at an area start.

// The chosen doll, also made nextDoll; -1 without a candidate or when the
// window was closed.
int RunDollSelect();
// 0 when the player leaves; -1 when nothing can be had or the window closed.
int RunDollShop();
