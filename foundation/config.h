#pragma once

#include <cstdint>

// The settings-and-records record: 400 words kept for the whole run and
// stored scrambled in "zqconfig.cfg".

constexpr int kConfigWords = 400;
constexpr int kConfigFileBytes = kConfigWords * 4;
constexpr int kConfigVersion = 103;
constexpr const char* kConfigFileName = "zqconfig.cfg";

// Word numbers of the record.
namespace ConfigWord {
constexpr int shotKey = 3;         // raw input bit of each action
constexpr int manaActionKey = 4;
constexpr int nextSelectKey = 5;
constexpr int pauseKey = 6;
constexpr int randomId = 8;
constexpr int lastGems = 9;
constexpr int continueCount = 10;
constexpr int areasReached = 12;   // 12 + difficulty
constexpr int screenMode = 16;
constexpr int screenDirection = 17;
constexpr int frameRate = 18;
constexpr int frameControl = 19;
constexpr int colourMode = 20;
constexpr int voiceVolume = 21;
constexpr int bgmVolume = 22;
constexpr int seVolume = 23;
constexpr int scrambleSeed = 25;
constexpr int clearedFlags = 26;
constexpr int difficulty = 27;
constexpr int continueArea = 28;
constexpr int playSeconds = 29;
constexpr int runSeconds = 30;
constexpr int configVersion = 31;
constexpr int scoreTable = 32;     // + 32 d + 3 row: score, gems, areaAndSlowRatio
constexpr int kScoreTableStride = 32;
constexpr int kScoreRows = 10;
constexpr int kScoreRowWords = 3;
constexpr int bestGems = 192;      // + 6 d + area
constexpr int missionBest = 216;   // + 6 d + area
constexpr int soloVoyageBest = 256; // + 4 doll + d
constexpr int destiny13Best = 304; // + d
}  // namespace ConfigWord

namespace ScreenMode {
constexpr int Full = 0;
constexpr int Window = 1;
}  // namespace ScreenMode

namespace ScreenDirection {
constexpr int Normal = 0;
constexpr int TurnR = 1;
constexpr int TurnL = 2;
}  // namespace ScreenDirection

namespace FrameRate {
constexpr int Fps60 = 0;
constexpr int Fps30 = 1;
}  // namespace FrameRate

namespace FrameControl {
constexpr int VSync = 0;
constexpr int Timer = 1;
}  // namespace FrameControl

namespace ColourMode {
constexpr int Bit32 = 0;
constexpr int Bit16 = 1;
}  // namespace ColourMode

int GetConfigValue(int n);
void SetConfigValue(int n, int v);
// Adds v to word n; the sum holds at the largest (or smallest) int, as a
// word read from the file may already stand at the limit.
void AddConfigValue(int n, int v);
void SetDefaultConfig();

// Start-up load: 1600, or -1 when the first-run question was cancelled.
int LoadConfig();
// Writes the whole record with a fresh seed: 1600, or -1.
int SaveConfig();

// The same on any path and, for the loader, on a file image in memory.
// LoadConfigImage takes the image as read (any length), checks every word
// and returns how many illegal words took their defaults.
int LoadConfigImage(const uint8_t* data, int size);
int LoadConfigFile(const char* path);   // 1600, or -1 when it does not open
int SaveConfigFile(const char* path, int seed);

// Writes n bytes whole to a temporary file and renames it over path:
// n, or -1 with the old file left as it was.
int WriteFileBytes(const char* path, const void* buffer, int n);

// Play timers. StartRunTimer is taken once when the kit starts.
void StartRunTimer();
void StartPlayTimer();
void AccumulatePlayTime();

// Milliseconds from mark to now on the kit's clock, which wraps at 2^31.
int ElapsedMs(int now, int mark);
