/*
 * Keeps a play as one buffer of 32-bit words that is also the file image: a header, then for each
 * area a block of starting state followed by one input word a frame, with an end marker added on
 * saving. Recording writes at a shared position and playback moves the same position over loaded
 * words; the Replay game flag decides which. A play starts with BeginReplayRecording, or with a
 * load and then BeginReplayPlayback, and SyncReplayArea follows at each area. Loaded headers and
 * blocks are checked before use.
 */
#include "foundation/replay.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "base/game_state.h"
#include "foundation/config.h"
#include "foundation/system.h"
#include "platform/kit.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the replay buffer is the little-endian file image");

namespace {

int32_t replayWords[kReplayWords];
int replayPosition = 0;
bool replayOverflow = false;
// Once a recording is full its frame words are no longer stored; the frame
// word then comes from here so the controls keep working.
bool frameFromLive = false;
int liveFrameWord = 0;

// Bits outside this set are cleared from a loaded header; they do not make the file refused.
constexpr int kKnownGameFlags = GameFlag::Base | GameFlag::Mission | GameFlag::OneArea |
                                GameFlag::Demo | GameFlag::Replay | GameFlag::NewGame |
                                GameFlag::SoloVoyage | GameFlag::Destiny13;
constexpr int kMaxPurchases = 99999;
constexpr int kMaxStock = 999;
constexpr int kMaxStockCap = 99;
constexpr int kFirstStockField = GameField::dollStock;

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// A file must hold a whole header (else the words it lacks would be those of
// the fresh recording the loader starts with) and fit the buffer in words.
bool IsReplayFileSize(int size) {
    return size >= kReplayHeaderWords * 4 && size <= kReplayBytes && size % 4 == 0;
}

bool IsRecording() { return (GetGameValue(GameField::gameFlags) & GameFlag::Replay) == 0; }

struct FilePath {
    char text[32];
};

// The slot's file name; false for a slot outside 0 to 99.
bool GetSlotPath(int slot, FilePath* path) {
    if (slot < 0 || slot >= kReplaySlots) return false;
    std::snprintf(path->text, sizeof path->text, "replay/zqrpy%02d.rpy", slot);
    return true;
}

bool PurchasesAreSane(const int32_t* words) {
    for (int d = 0; d < kDollCount; d++)
        if (!InRange(words[d], 0, kMaxPurchases)) return false;
    return true;
}

// The header words the game uses as indexes, divisors or prices: null when
// they are sound, else what is wrong.
const char* CheckReplayHeader() {
    if (replayWords[ReplayHeader::magic] != kReplayMagic ||
        replayWords[ReplayHeader::magic2] != kReplayMagic2)
        return "not a replay file";
    if (!InRange(replayWords[ReplayHeader::difficulty], 0, 3)) return "bad difficulty";
    if (!InRange(replayWords[ReplayHeader::lastArea], 0, kAreaCount)) return "bad last area";
    if (!PurchasesAreSane(replayWords + ReplayHeader::dollPurchases)) return "bad purchase counts";
    replayWords[ReplayHeader::gameFlags] &= kKnownGameFlags;
    return nullptr;
}

// Block values before they reach the game state; block is the marker's index
// and the whole block lies inside the buffer.
bool AcceptAreaBlock(const int32_t* block) {
    for (int d = 0; d < kDollCount; d++)
        if (!InRange(block[AreaBlock::dollStock + d], 0, kMaxStock)) return false;
    return block[AreaBlock::gems] >= 0 && InRange(block[AreaBlock::nextDoll], 0, kDollCount - 1) &&
           InRange(block[AreaBlock::stockCap], 0, kMaxStockCap) &&
           PurchasesAreSane(block + AreaBlock::dollPurchases);
}

// The push order is the block layout: it has to agree with the AreaBlock offsets that
// RestoreAreaBlock reads and with kAreaBlockWords. For 13 dolls it makes 2 + 13 + 3 + 13 + 1 = 32
// words.
void RecordAreaBlock(int area) {
    PushReplayValue(kAreaMarker);
    PushReplayValue(area);
    for (int d = 0; d < kDollCount; d++) PushReplayValue(GetGameValue(kFirstStockField + d));
    PushReplayValue(GetGameValue(GameField::gems));
    PushReplayValue(GetGameValue(GameField::nextDoll));
    PushReplayValue(GetGameValue(GameField::stockCap));
    // The running purchase counts live in the header, so each block saves a copy that a playback
    // starting at this area can put back.
    for (int d = 0; d < kDollCount; d++)
        PushReplayValue(GetReplayValue(ReplayHeader::dollPurchases + d));
    PushReplayValue(0);
}

void RestoreAreaBlock(const int32_t* block, int area) {
    for (int d = 0; d < kDollCount; d++)
        SetGameValue(kFirstStockField + d, block[AreaBlock::dollStock + d]);
    SetGameValue(GameField::gems, block[AreaBlock::gems]);
    SetGameValue(GameField::nextDoll, block[AreaBlock::nextDoll]);
    SetGameValue(GameField::stockCap, block[AreaBlock::stockCap]);
    for (int d = 0; d < kDollCount; d++)
        replayWords[ReplayHeader::dollPurchases + d] = block[AreaBlock::dollPurchases + d];
    // A block holds no score: area 3 starts with the end score stored for area 2, while area 0
    // leaves the score alone and clears the gems.
    if (area > 0)
        SetGameValue(GameField::score, replayWords[ReplayHeader::areaEndScore + area - 1]);
    else
        SetGameValue(GameField::gems, 0);
}

// Playback ends like a quit: the replay holds no (usable) block for the area.
bool QuitReplayArea() {
    // True means the search was answered, not that the area can be played; SyncReplayArea tells
    // the two apart by the Quit state.
    SetGameValue(GameField::areaState, AreaState::Quit);
    return true;
}

bool RefuseAreaBlock(int area) {
    std::fprintf(stderr, "replay: the block of area %d is damaged: the playback ends\n", area);
    return QuitReplayArea();
}

// Playback: finds the area's block from word 64 on.
bool SeekReplayArea(int area) {
    if (!InRange(area, 0, kAreaCount - 1)) return QuitReplayArea();
    int pos = kReplayHeaderWords;
    while (pos < kReplayWords) {
        bool found = false;
        if (replayWords[pos] == kAreaMarker) {
            // The marker alone is no match: the next word must hold the area number. On a mismatch
            // pos steps over that word too.
            pos++;
            found = pos < kReplayWords && replayWords[pos] == area;
        }
        if (!found) pos++;
        // The search keeps the window answering however long it runs.
        if (gReplaySearchPump() == -1) return false;
        if (found) {
            int block = pos - 1;
            // The bounds test comes first, so AcceptAreaBlock never reads past the buffer.
            if (block + kAreaBlockWords >= kReplayWords || !AcceptAreaBlock(replayWords + block))
                return RefuseAreaBlock(area);
            RestoreAreaBlock(replayWords + block, area);
            // A block at word 64 leaves the position at 96, and StepReplayInput advances to 97
            // before the first read, which is where the recording stored that frame.
            replayPosition = block + kAreaBlockWords;  // the first frame reads word 33
            return true;
        }
        if (pos < kReplayWords && replayWords[pos] == kReplayEndMarker) {
            replayPosition = pos;
            return QuitReplayArea();
        }
    }
    replayPosition = 0;
    return false;
}

int RefuseReplayFile(const char* path, const char* why) {
    std::fprintf(stderr, "replay: %s: %s: refused\n", path, why);
    return -1;
}

// Reads the file into the buffer and checks its header: 1, or -1 with the
// buffer holding whatever was read.
int ReadReplayFile(const char* path) {
    int size = GetFileSizeByPath(path);
    if (size < 0) return -1;  // a free slot
    if (!IsReplayFileSize(size)) return RefuseReplayFile(path, "bad size");
    FILE* f = std::fopen(path, "rb");
    if (!f) return -1;
    size_t got = std::fread(replayWords, 1, (size_t)size, f);
    std::fclose(f);
    if (got != (size_t)size) return RefuseReplayFile(path, "cannot be read whole");
    const char* why = CheckReplayHeader();
    return why ? RefuseReplayFile(path, why) : 1;
}

int LoadReplayAt(const char* path) {
    // Clears the buffer first, so words behind a short file read as 0. It also reseeds the random
    // generator and drops any overflow state.
    BeginReplayRecording();
    return ReadReplayFile(path);
}

void GetDemoPath(int n, FilePath* path) {
    std::snprintf(path->text, sizeof path->text, "dat/zqdemo%01d.rpy", n);
}

}  // namespace

int (*gReplaySearchPump)() = ProcessMessages;

static bool IsReplayWord(int n) { return n >= 0 && n < kReplayWords; }

int GetReplayValue(int n) { return IsReplayWord(n) ? replayWords[n] : 0; }

void SetReplayValue(int n, int v) {
    if (IsReplayWord(n)) replayWords[n] = v;
}

void IncReplayValue(int n) {
    // The unsigned sum makes 2147483647 wrap to -2147483648 where a signed one would be undefined.
    if (IsReplayWord(n)) replayWords[n] = (int32_t)((uint32_t)replayWords[n] + 1u);
}

int GetReplayPosition() { return replayPosition; }

ReplayPlace GetReplayPlace() {
    return ReplayPlace{replayPosition, liveFrameWord, replayOverflow, frameFromLive};
}

void SetReplayPlace(const ReplayPlace& place) {
    replayPosition = place.position;
    liveFrameWord = place.liveFrameWord;
    replayOverflow = place.overflow;
    frameFromLive = place.frameFromLive;
}

void AdvanceReplay() {
    replayPosition++;
    // Wrapping keeps the position a valid index, but it now points into the header, so the
    // overflow flag has to stop further stores. The flag stays set until BeginReplayRecording or
    // SetReplayPlace changes it.
    if (replayPosition >= kReplayWords) {
        replayPosition = 0;
        replayOverflow = true;
    }
}

void PushReplayValue(int v) {
    // A full recording keeps its header: nothing more is stored.
    if (!replayOverflow) replayWords[replayPosition] = v;
    AdvanceReplay();
}

void StoreReplayInput(int word) {
    // Decides where GetReplayInput looks: after an overflow the position is back in the header,
    // whose words are not input.
    frameFromLive = replayOverflow;
    liveFrameWord = word;
    if (!replayOverflow) replayWords[replayPosition] = word;
}

int GetReplayInput() { return frameFromLive ? liveFrameWord : replayWords[replayPosition]; }

int BeginReplayRecording() {
    replayOverflow = false;
    frameFromLive = false;
    std::memset(replayWords, 0, sizeof replayWords);
    replayPosition = 0;
    // Pushing zeros moves the position to the first word after the header, where the first area
    // block goes.
    for (int i = 0; i < kReplayHeaderWords; i++) PushReplayValue(0);
    replayWords[ReplayHeader::version] = kReplayVersion;
    replayWords[ReplayHeader::magic] = kReplayMagic;
    replayWords[ReplayHeader::magic2] = kReplayMagic2;
    replayWords[ReplayHeader::difficulty] = GetConfigValue(ConfigWord::difficulty);
    replayWords[ReplayHeader::gameFlags] = GetGameValue(GameField::gameFlags);
    SeedRandom(GetTimeMs());
    replayWords[ReplayHeader::seed] = GetRandom(0x3FFFFFFF);
    return replayWords[ReplayHeader::seed];
}

void BeginReplayPlayback() {
    frameFromLive = false;
    SetGameValue(GameField::difficulty, replayWords[ReplayHeader::difficulty]);
    // OR-ing keeps the flags already set, such as Replay, which a plain store of the recorded word
    // could clear.
    OrGameValue(GameField::gameFlags, replayWords[ReplayHeader::gameFlags]);
    replayPosition = kReplayHeaderWords;
}

bool SyncReplayArea(int area) {
    if (IsRecording()) {
        RecordAreaBlock(area);
    } else {
        bool ok = SeekReplayArea(area);
        if (!ok || GetGameValue(GameField::areaState) == AreaState::Quit) return ok;
    }
    // Recording and playback both restart the generator here with the same stored seed, so an area
    // draws from the same random sequence whichever area the play began with.
    SeedRandom(replayWords[ReplayHeader::seed]);
    return true;
}

void StoreAreaEndScore(int area) {
    if (IsRecording() && InRange(area, 0, kAreaCount - 1))
        replayWords[ReplayHeader::areaEndScore + area] = GetGameValue(GameField::score);
}

void SetMissDoll(int n, int doll) {
    if (!InRange(n, 0, kMissDollCount - 1)) return;
    // Eight dolls share a word, four bits each, stored plus 1 so that 0 means none. For n = 10 and
    // doll = 4, word 1 gets 5 << 8 = 0x500. The OR does not clear an earlier entry, so setting the
    // same n twice mixes the two values.
    replayWords[ReplayHeader::missDolls + n / 8] |= ((doll + 1) & 0xF) << (4 * (n % 8));
}

int GetMissDoll(int n) {
    if (!InRange(n, 0, kMissDollCount - 1)) return -1;
    // The mask also drops the sign bits a negative word shifts in; an empty entry gives 0 - 1 =
    // -1.
    return ((replayWords[ReplayHeader::missDolls + n / 8] >> (4 * (n % 8))) & 0xF) - 1;
}

bool SaveReplayFile(const char* path) {
    if (replayOverflow) return false;
    PushReplayValue(kReplayEndMarker);
    // A marker in the very last word wraps the position to 0, and the length below would then be 0
    // bytes, so such a recording is refused as full.
    if (replayOverflow) return false;
    replayWords[ReplayHeader::byteLength] = replayPosition * 4;
    return WriteFileBytes(path, replayWords, replayPosition * 4) >= 0;
}

bool SaveReplay(int slot) {
    FilePath path;
    if (!GetSlotPath(slot, &path)) return false;
    // The result is ignored because an existing folder makes mkdir fail too; a real failure shows
    // when the file is written.
    mkdir("replay", 0755);  // a fresh install has no replay folder yet
    return SaveReplayFile(path.text);
}

int LoadReplayFile(const char* path) { return LoadReplayAt(path); }

int LoadReplayImage(const uint8_t* data, int size) {
    BeginReplayRecording();
    if (!IsReplayFileSize(size)) return -1;
    std::memcpy(replayWords, data, (size_t)size);
    return CheckReplayHeader() ? -1 : 1;
}

int LoadReplay(int slot) {
    FilePath path;
    if (!GetSlotPath(slot, &path)) return -1;
    return LoadReplayAt(path.text);
}

int LoadDemoReplay(int n) {
    if (!InRange(n, 0, kDemoReplays - 1)) return -1;
    FilePath path;
    GetDemoPath(n, &path);
    return LoadReplayAt(path.text);
}

int CheckDemoReplays() {
    int result = 0;
    for (int n = 0; n < kDemoReplays && result == 0; n++) {
        FilePath path;
        GetDemoPath(n, &path);
        // Read straight into the buffer: starting a recording would reseed
        // the play's generator, whose sequence the splash draws from.
        std::memset(replayWords, 0, sizeof replayWords);
        if (ReadReplayFile(path.text) < 0) {
            ReportStartUpFailure(path.text, nullptr);
            result = -1;
        }
    }
    std::memset(replayWords, 0, sizeof replayWords);
    return result;
}

bool DeleteReplay(int slot) {
    FilePath path;
    return GetSlotPath(slot, &path) && std::remove(path.text) == 0;
}

int GetReplayFileSize(int slot) {
    FilePath path;
    return GetSlotPath(slot, &path) ? GetFileSizeByPath(path.text) : -1;
}

int GetFileSizeByPath(const char* path) {
    long size = GetFileSizeBytes(path);
    if (size < 0) return -1;
    // The cap keeps a huge file from turning into a small or negative int. IsReplayFileSize still
    // refuses it, as 2147483647 is not a multiple of 4.
    return size > 0x7FFFFFFF ? 0x7FFFFFFF : (int)size;
}
