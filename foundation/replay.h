#pragma once

#include <cstdint>

// The replay buffer: a 64-word header, an area block at every area start,
// one input word per frame and an end marker. The buffer is the file image.

constexpr int kReplayWords = 180000;
constexpr int kReplayBytes = kReplayWords * 4;
constexpr int kReplayHeaderWords = 64;
constexpr int kAreaBlockWords = 32;
constexpr int kReplaySlots = 100;
constexpr int kDemoReplays = 3;
constexpr int kMissDollCount = 113;
constexpr int kReplayMagic = 0x54564D51;      // "QMVT" in file order
constexpr int kReplayMagic2 = 0x504552F5;     // 0xF5 "REP"
constexpr int kReplayVersion = 103;
constexpr int kAreaMarker = 0x41455241;       // "AREA"
constexpr int kReplayEndMarker = 0x50455245;  // "EREP"

// Header word numbers.
namespace ReplayHeader {
constexpr int magic = 0;
constexpr int magic2 = 1;
constexpr int version = 2;
constexpr int date = 3;
constexpr int seed = 4;
constexpr int finalScore = 5;
constexpr int areaEndScore = 6;   // + area 0..5
constexpr int difficulty = 12;
constexpr int lastArea = 13;
constexpr int slowFrameRatio = 14;
constexpr int gemsCollected = 15;
constexpr int missDolls = 16;     // 16..30, eight misses of four bits a word
constexpr int misses = 32;
constexpr int shootDowns = 33;
constexpr int dollPurchases = 34; // + doll 0..12
constexpr int byteLength = 62;
constexpr int gameFlags = 63;
}  // namespace ReplayHeader

// Word numbers inside an area block.
namespace AreaBlock {
constexpr int marker = 0;
constexpr int area = 1;
constexpr int dollStock = 2;      // + doll 0..12
constexpr int gems = 15;
constexpr int nextDoll = 16;
constexpr int stockCap = 17;
constexpr int dollPurchases = 18; // + doll 0..12
}  // namespace AreaBlock

// Buffer words by number (header words, or any word of the buffer); a
// number outside the buffer reads 0 and is not written.
int GetReplayValue(int n);
void SetReplayValue(int n, int v);
void IncReplayValue(int n);
int GetReplayPosition();
void AdvanceReplay();
void PushReplayValue(int v);
// The frame word: stored at the position (unless the recording is full),
// and read back by GetReplayInput.
void StoreReplayInput(int word);
int GetReplayInput();
// Where the recording or playback stands, for a saved world (the header
// words are read and written through Get/SetReplayValue).
struct ReplayPlace {
    int position;
    int liveFrameWord;
    bool overflow;
    bool frameFromLive;
};
ReplayPlace GetReplayPlace();
void SetReplayPlace(const ReplayPlace& place);

// Game hooks.
int BeginReplayRecording();
void BeginReplayPlayback();
bool SyncReplayArea(int area);
void StoreAreaEndScore(int area);
void SetMissDoll(int n, int doll);
int GetMissDoll(int n);

// The message pump the playback's block search calls at every word: the
// kit's, unless a harness without a window puts a cheaper one in its place.
extern int (*gReplaySearchPump)();

// Slot and demo files.
bool SaveReplay(int slot);
int LoadReplay(int slot);
int LoadDemoReplay(int n);
// At start-up: 0 when the three demo files load, else -1 after a message
// box naming the first that does not. The buffer is left empty and the
// play's generator as it was.
int CheckDemoReplays();
bool DeleteReplay(int slot);
int GetReplayFileSize(int slot);
int GetFileSizeByPath(const char* path);

// The same on any path and on a file image in memory: 1 or -1.
bool SaveReplayFile(const char* path);
int LoadReplayFile(const char* path);
int LoadReplayImage(const uint8_t* data, int size);
