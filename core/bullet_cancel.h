#pragma once

// Removing enemy bullets in bulk.

// Removes every enemy bullet (into gems with toGems); the number removed.
int CancelAllBullets(bool toGems);
