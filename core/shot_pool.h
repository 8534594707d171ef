#pragma once

// The pool of enemy bullets, gems and player shots.

void ResetShots();
