/*
 * Keeps the settings and records as one array of 32-bit words, and moves it to and from a
 * scrambled file. Loading fills in defaults, overlays the words the file holds, removes the masks
 * and then replaces values outside their range. Saving masks a copy of each word with a generator
 * seeded from the clock and writes the image through a temporary file. The play timers add their
 * seconds to words of the same array, so they reach the disk only with the next save.
 */
#include "foundation/config.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kit.h"

namespace {

int32_t configRecord[kConfigWords];

// The bound of every scramble mask: the generator's output shifted right by
// four, so the top four bits of each stored word are the record's own.
constexpr int kMaskBound = 0x0FFFFFFF;
constexpr int kIntMax = 0x7FFFFFFF;

// The legal range of a run of words and the value a word outside it takes.
// Words listed with singleBit hold one raw input bit between min and max.
struct ConfigWordRule {
    // Both ends are inclusive, so one rule can cover a whole table of words.
    int first, last;
    int minValue, maxValue;
    int defaultValue;
    bool singleBit;
};

const ConfigWordRule kConfigRules[] = {
    {ConfigWord::shotKey, ConfigWord::shotKey, 0x10, 0x8000, 0x10, true},
    {ConfigWord::manaActionKey, ConfigWord::manaActionKey, 0x10, 0x8000, 0x20, true},
    {ConfigWord::nextSelectKey, ConfigWord::nextSelectKey, 0x10, 0x8000, 0x40, true},
    {ConfigWord::pauseKey, ConfigWord::pauseKey, 0x10, 0x8000, 0x1000, true},
    {ConfigWord::lastGems, ConfigWord::continueCount, 0, kIntMax, 0, false},
    {ConfigWord::areasReached, ConfigWord::areasReached + 3, 0, 6, 0, false},
    {ConfigWord::screenMode, ConfigWord::screenMode, 0, 1, ScreenMode::Full, false},
    {ConfigWord::screenDirection, ConfigWord::screenDirection, 0, 2, ScreenDirection::Normal, false},
    {ConfigWord::frameRate, ConfigWord::frameRate, 0, 1, FrameRate::Fps60, false},
    {ConfigWord::frameControl, ConfigWord::frameControl, 0, 1, FrameControl::Timer, false},
    {ConfigWord::colourMode, ConfigWord::colourMode, 0, 1, ColourMode::Bit32, false},
    {ConfigWord::voiceVolume, ConfigWord::bgmVolume, 0, 100, 100, false},
    {ConfigWord::seVolume, ConfigWord::seVolume, 0, 100, 90, false},
    {ConfigWord::difficulty, ConfigWord::difficulty, 0, 3, 1, false},
    {ConfigWord::continueArea, ConfigWord::continueArea, 0, 5, 0, false},
    {ConfigWord::playSeconds, ConfigWord::runSeconds, 0, kIntMax, 0, false},
    {ConfigWord::scoreTable, 159, 0, kIntMax, 0, false},
    {ConfigWord::bestGems, 239, 0, kIntMax, 0, false},
    {ConfigWord::soloVoyageBest, 307, 0, kIntMax, 0, false},
};

// Defaults of the words no range rule covers.
struct ConfigDefault {
    int word, value;
};
const ConfigDefault kOtherDefaults[] = {
    {1, 4097}, {2, 2}, {7, 256}, {ConfigWord::configVersion, kConfigVersion},
};

bool IsLegal(const ConfigWordRule& rule, int v) {
    if (v < rule.minValue || v > rule.maxValue) return false;
    // Clearing the lowest set bit leaves 0 only for a single bit: 0x40 & 0x3F is 0, while 0x30 &
    // 0x2F is 0x20 and is refused. Zero would pass this test too, but the minimum of 0x10 has
    // already ruled it out.
    return !rule.singleBit || (v & (v - 1)) == 0;
}

int CheckConfigWords() {
    int replaced = 0;
    for (const ConfigWordRule& rule : kConfigRules)
        for (int n = rule.first; n <= rule.last; n++)
            if (!IsLegal(rule, configRecord[n])) {
                configRecord[n] = rule.defaultValue;
                replaced++;
            }
    return replaced;
}

int32_t ReadWordLE(const uint8_t* p) {
    // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does not
    // shift into the sign bit of an int.
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 |
                     (uint32_t)p[3] << 24);
}

void WriteWordLE(uint8_t* p, int32_t v) {
    uint32_t u = (uint32_t)v;
    p[0] = (uint8_t)u;
    p[1] = (uint8_t)(u >> 8);
    p[2] = (uint8_t)(u >> 16);
    p[3] = (uint8_t)(u >> 24);
}

// Play timers: the run mark and the start of the current area's play.
int runMark = 0;
// Meaningful only while playTimerRunning is true.
int playStart = 0;
bool playTimerRunning = false;

// First-run question, Shift-JIS.
const char kFullScreenQuestion[] =
    "\x82\xd3\x82\xe9\x82\xb7\x82\xad\x82\xe8\x81\x5b\x82\xf1\x82\xc5\x82\xab"
    "\x82\xc7\x81\x5b\x82\xb5\x82\xdc\x83\x58\x83\x4a\x81\x48";
const char kFullScreenCaption[] = "\x89\xe6\x96\xca\x96\x5d\x93\x78\x91\x49\x91\xf0";

}  // namespace

int GetConfigValue(int n) { return configRecord[n]; }

// Stores the value as given; the ranges in kConfigRules are applied only when a file image is
// loaded.
void SetConfigValue(int n, int v) { configRecord[n] = v; }

void AddConfigValue(int n, int v) {
    int32_t sum;
    // A sum that overflows stops at the limit instead of wrapping. A counter wrapped to a negative
    // value would fail its range rule at the next load and fall back to 0.
    if (__builtin_add_overflow(configRecord[n], v, &sum)) sum = v > 0 ? INT32_MAX : INT32_MIN;
    configRecord[n] = sum;
}

void SetDefaultConfig() {
    std::memset(configRecord, 0, sizeof configRecord);
    for (const ConfigWordRule& rule : kConfigRules)
        for (int n = rule.first; n <= rule.last; n++) configRecord[n] = rule.defaultValue;
    // Applied last, so these values win over the zero fill and over any rule for the same word.
    for (const ConfigDefault& d : kOtherDefaults) configRecord[d.word] = d.value;
}

// Returns how many words were out of range and replaced. The size is clamped to the record, and a
// trailing part of a word is dropped: 10 bytes give 2 words.
int LoadConfigImage(const uint8_t* data, int size) {
    if (size < 0) size = 0;
    if (size > kConfigFileBytes) size = kConfigFileBytes;
    int words = size / 4;
    // A short file is damaged: the words it lacks keep their defaults.
    SetDefaultConfig();
    for (int n = 0; n < words; n++) configRecord[n] = ReadWordLE(data + 4 * n);
    // An image too short to hold the seed is taken as unscrambled.
    if (words <= ConfigWord::scrambleSeed) configRecord[ConfigWord::scrambleSeed] = 0;

    int seed = configRecord[ConfigWord::scrambleSeed];
    if (seed > 0) {
        // The play's generator is seeded here on purpose: the start-up that
        // follows draws from this sequence.
        SeedRandom(seed);
        // Draws a mask for every word, even those the image lacks, so the generator ends at the
        // same place for a short file as for a full one. Word n must meet the nth mask, the order
        // in which SaveConfigFile applied them.
        for (int n = 0; n < kConfigWords; n++) {
            int mask = GetRandom(kMaskBound);
            if (n < words) configRecord[n] ^= mask;
        }
    }
    // The seed was stored in clear, so the loop above has garbled its word; the seed itself is no
    // longer needed.
    configRecord[ConfigWord::scrambleSeed] = 0;
    return CheckConfigWords();
}

// Returns -1 only when the file cannot be opened, which leaves the record untouched. A short or
// even empty file still counts as loaded, so LoadConfig asks its first-run question only in the
// first case.
int LoadConfigFile(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return -1;
    static uint8_t image[kConfigFileBytes];
    int size = (int)std::fread(image, 1, sizeof image, f);
    std::fclose(f);
    int replaced = LoadConfigImage(image, size);
    if (size < kConfigFileBytes)
        std::fprintf(stderr, "settings: %s holds %d of %d bytes: the rest take their defaults\n",
                     path, size, kConfigFileBytes);
    if (replaced > 0)
        std::fprintf(stderr, "settings: %s: %d settings out of range took their defaults\n", path,
                     replaced);
    return kConfigFileBytes;
}

int LoadConfig() {
    if (LoadConfigFile(kConfigFileName) < 0) {
        MessageBoxAnswer answer = ShowMessageBox(kFullScreenQuestion, kFullScreenCaption,
                                                 MessageBoxKind::YesNoCancel);
        if (answer == MessageBoxAnswer::Cancel) {
            PostQuitRequest();
            return -1;
        }
        // LoadConfigFile failed before it touched the record, so the defaults are set here, ahead
        // of the screen mode just chosen.
        SetDefaultConfig();
        configRecord[ConfigWord::screenMode] =
            answer == MessageBoxAnswer::No ? ScreenMode::Window : ScreenMode::Full;
    }
    // Replaces whatever version the file carried, so the save below writes the current one.
    configRecord[ConfigWord::configVersion] = kConfigVersion;
    // Zero means no id has been drawn yet; a nonzero id from the file is kept.
    if (configRecord[ConfigWord::randomId] == 0)
        configRecord[ConfigWord::randomId] = GetRandom(0x3FFFFFFF);
    SaveConfig();
    return kConfigFileBytes;
}

int SaveConfigFile(const char* path, int seed) {
    // A generator of our own: the play's sequence must not move.
    MtState scramble;
    MtSeed(&scramble, (uint32_t)seed);
    uint8_t image[kConfigFileBytes];
    for (int n = 0; n < kConfigWords; n++) {
        // The shift keeps the mask to 28 bits: an output of 0xF2345678 gives 0x0F234567. XOR with
        // the same mask at loading restores the word.
        int32_t mask = (int32_t)(MtNext(&scramble) >> 4);
        WriteWordLE(image + 4 * n, configRecord[n] ^ mask);
    }
    // Overwrites the masked word with the plain seed, which the loader must read before it can
    // make any mask. It has to follow the loop, which would otherwise write over it.
    WriteWordLE(image + 4 * ConfigWord::scrambleSeed, seed);
    return WriteFileBytes(path, image, kConfigFileBytes);
}

int SaveConfig() {
    // Kept positive so that the loader, which unscrambles only for a seed
    // above 0, can always read the file back.
    int seed = GetTimeMs() & kIntMax;
    if (seed == 0) seed = 1;
    return SaveConfigFile(kConfigFileName, seed);
}

// Returns n, or -1 on failure. The data goes to a temporary file beside the target, and the target
// is not touched until that file is completely written and closed, so a failed write leaves the
// old contents in place.
int WriteFileBytes(const char* path, const void* buffer, int n) {
    if (n < 0) return -1;
    std::string temp = std::string(path) + ".tmp";
    ClearReadOnly(temp.c_str());
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return -1;
    bool ok = std::fwrite(buffer, 1, (size_t)n, f) == (size_t)n;
    // fclose stands first so that it runs even after a short write. Its result counts because
    // buffered bytes may fail to reach the file only at this point.
    ok = std::fclose(f) == 0 && ok;
    if (ok) {
        ClearReadOnly(path);
        ok = std::rename(temp.c_str(), path) == 0;
    }
    if (!ok) {
        std::remove(temp.c_str());
        return -1;
    }
    return n;
}

int ElapsedMs(int now, int mark) {
    // Unsigned subtraction cut to 31 bits stays right across a wrap of the clock: from mark
    // 0x7FFFFFF0 to now 0x10 gives 0x20, or 32 ms.
    return (int)(((uint32_t)now - (uint32_t)mark) & 0x7FFFFFFFu);
}

void StartRunTimer() {
    runMark = GetTimeMs();
    // Drops a play stretch still running; its time is not added.
    playTimerRunning = false;
}

void StartPlayTimer() {
    playStart = GetTimeMs();
    playTimerRunning = true;
}

void AccumulatePlayTime() {
    int now = GetTimeMs();
    int run = ElapsedMs(now, runMark);
    if (run >= 1000) {
        int s = run / 1000;
        AddConfigValue(ConfigWord::runSeconds, s);
        // The mark moves on by whole seconds only, so the remainder is not lost: after 2750 ms, 2
        // seconds are added and 750 ms count towards the next call.
        runMark = (int)(((uint32_t)runMark + 1000u * (uint32_t)s) & 0x7FFFFFFFu);
    }
    if (playTimerRunning) {
        AddConfigValue(ConfigWord::playSeconds, ElapsedMs(now, playStart) / 1000);
        // Each stretch is added once; further calls add no play time until StartPlayTimer runs
        // again, as RunGame does before each area.
        playTimerRunning = false;
    }
}
