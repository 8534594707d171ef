#pragma once

// Entering a finished game into the records of the settings file.

// The game state's game enters its table or best (by its mode): true when
// it made a new record. The slow-frame ratio goes with a table row.
bool EnterGameRecords(int slowRatio);
