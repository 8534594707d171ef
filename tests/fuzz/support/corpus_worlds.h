#pragma once

// Worlds saved out of the replay corpus (tests/corpus/*.rpy and
// assets/demos/*.rpy under the source folder), for the fuzz targets that
// play on from them.

#include <cstdint>
#include <string>
#include <vector>

// The corpus replays, by name, each file once (the demos are copies of
// corpus missions).
std::vector<std::string> CorpusReplayPaths(const char* sourceDir);

// Installs the call tables and starts the kit headless with drawing off,
// for playback without a window; false when the kit does not start.
bool StartWorldPlayback();

// A world kept compressed (LZ4): hundreds of them are kept at once, most
// of each pool free.
struct SavedWorld {
    std::vector<char> packed;  // SaveWorld's bytes, compressed
    int area;
    int difficulty;
    int pass;                  // of the area, from its start
};

// Starts the playback and saves, from every corpus replay, the start of
// each of its areas; from the two missions of each area that are played in
// full (each in a child process, all at once), also each boss's entry and
// fall and points between them, closer together during the boss fights.
// None when a full play fails.
std::vector<SavedWorld> TakeCorpusWorlds(const char* sourceDir);

// Puts a saved world back as RestoreWorld does; false when it does not
// unpack.
bool RestoreSavedWorld(const SavedWorld& world);
