/*
 * Drives the replay module through the game state, the random generator and real files, so a check
 * covers the path from recording to playback. RecordGame begins a recording, writes a block and
 * frame words for each area, then saves the file and hands back its bytes. StartPlayback loads
 * such bytes, changed or not, and SyncReplayArea has to find the wanted area's block in them
 * before StepReplayInput reads frames. Game state, replay buffer, generator and kit are shared by
 * the whole process, so a test sets up what it depends on.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "platform/kit.h"
#include "platform/kit_test.h"

namespace {

// The process id in the name keeps test programs that run side by side apart. Tests within one
// process share the folder, so a test that needs a name to be free removes it first.
std::string TempDir() {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velkari_replay_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A file that can't be opened gives an empty vector and no failure here, so callers check the size
// before they index words.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Words count from 0 in steps of four bytes, in the machine's own byte order. Nothing checks n:
// the vector must hold at least 4 * n + 4 bytes. The copy avoids reading an int through a byte
// pointer.
int WordAt(const std::vector<uint8_t>& bytes, int n) {
    int v;
    std::memcpy(&v, bytes.data() + 4 * n, 4);
    return v;
}

// The counterpart of WordAt, which overwrites in place: the vector doesn't grow, so word n must
// already exist.
void PutWord(std::vector<uint8_t>* bytes, int n, int v) { std::memcpy(bytes->data() + 4 * n, &v, 4); }

// The values go through 256 frames before they repeat, and the same frame differs between areas,
// so a shifted or mixed-up read shows. Area 0, frame 40 gives 280 & 0xFF = 24; area 1, frame 0
// gives 1.
int FrameWord(int area, int frame) { return (frame * 7 + area) & 0xFF; }

// The area loop's recording step for one frame, with a known frame word.
void RecordFrames(int area, int frames) {
    for (int i = 0; i < frames; i++) {
        // The position moves before the word is stored. After a sync leaves it at 96, the first
        // frame lands in word 97.
        AdvanceReplay();
        StoreReplayInput(FrameWord(area, i));
    }
}

void StartRecordedGame(int difficulty) {
    SetConfigValue(ConfigWord::difficulty, difficulty);
    CreateGameState(difficulty);
    // The flags have to be in place before the recording begins, because the tests expect to find
    // them in the header afterwards.
    SetGameValue(GameField::gameFlags, GameFlag::NewGame | GameFlag::Base);
    BeginReplayRecording();
}

// Gives each area values of its own, so that a block restored from the wrong area is noticed: gems
// are 5 in area 0 and 105 in area 1, the stock cap 12 and 13. The purchase count goes straight
// into the replay header, so a recording must have begun.
void SetAreaValues(int area) {
    for (int d = 0; d < kDollCount; d++) SetGameValue(GameField::dollStock + d, d + area);
    SetGameValue(GameField::gems, 100 * area + 5);
    SetGameValue(GameField::nextDoll, area + 1);
    SetGameValue(GameField::stockCap, 12 + area);
    IncReplayValue(ReplayHeader::dollPurchases + area);
}

// A recorded game of the given frame counts per area, saved and read back
// as file bytes.
std::vector<uint8_t> RecordGame(const std::vector<int>& framesPerArea) {
    StartRecordedGame(2);
    // Order matters within an area: the values must be set before the sync writes them into the
    // block, the frames follow the block, and the score is set just before it is stored as the
    // area's end score. Area 0 ends with 1000, area 1 with 2000.
    for (size_t a = 0; a < framesPerArea.size(); a++) {
        SetAreaValues((int)a);
        // EXPECT rather than ASSERT, since a fatal check can't be used in a function that returns
        // a value.
        EXPECT_TRUE(SyncReplayArea((int)a));
        RecordFrames((int)a, framesPerArea[a]);
        SetGameValue(GameField::score, 1000 * ((int)a + 1));
        StoreAreaEndScore((int)a);
    }
    std::string path = TempDir() + "/game.rpy";
    EXPECT_TRUE(SaveReplayFile(path.c_str()));
    return ReadBytes(path);
}

// Sets only the Replay flag and difficulty 0. The recorded difficulty and flags have to come from
// the header in the loaded buffer, so a load must come before this call.
void StartPlaybackOfLoaded() {
    CreateGameState(0);
    SetGameValue(GameField::gameFlags, GameFlag::Replay);
    BeginReplayPlayback();
}

void StartPlayback(const std::vector<uint8_t>& file) {
    // A failed ASSERT leaves only this helper, and the calling test goes on without playback
    // having begun.
    ASSERT_EQ(LoadReplayImage(file.data(), (int)file.size()), 1);
    StartPlaybackOfLoaded();
}

// GetRandomState points at the live generator. A test that compares before and after must
// therefore keep a copy of the struct, not the pointer.
bool SameRandomState(const MtState& a) {
    return std::memcmp(&a, GetRandomState(), sizeof a) == 0;
}

// The area search pumps the kit's messages: every test starts with the
// headless kit and no close request left from an earlier test.
class Replay : public ::testing::Test {
protected:
    void SetUp() override { KitUseBackend(KitBackend::Headless); }
    // Runs after a failed ASSERT too, so the working directory is put back whichever way the test
    // ends. An empty old_ means that EnterFolder wasn't called.
    void TearDown() override {
        if (!old_.empty()) std::filesystem::current_path(old_);
    }
    // A fresh folder with a dat/ folder inside, the working directory until
    // the test ends.
    void EnterFolder(const char* name) {
        // Call this once per test: a second call would store the first folder in old_ and lose the
        // way back.
        old_ = std::filesystem::current_path();
        std::filesystem::path dir = TempDir() + "/" + name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "dat");
        std::filesystem::current_path(dir);
    }
    std::filesystem::path old_;
};

}  // namespace

TEST_F(Replay, OneAreaGameLayout) {
    std::vector<uint8_t> file = RecordGame({300});
    // The size adds up as 64 header words, a block of 32, one word at the sync position and 300
    // frames: 397 words, or 1588 bytes. The end marker takes no room of its own.
    ASSERT_EQ(file.size(), 1588u);
    EXPECT_EQ(WordAt(file, ReplayHeader::magic), kReplayMagic);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "QMVT");
    EXPECT_EQ(WordAt(file, ReplayHeader::magic2), kReplayMagic2);
    EXPECT_EQ(WordAt(file, ReplayHeader::version), 103);
    EXPECT_EQ(WordAt(file, ReplayHeader::difficulty), 2);
    EXPECT_EQ(WordAt(file, ReplayHeader::gameFlags), GameFlag::NewGame | GameFlag::Base);
    EXPECT_EQ(WordAt(file, ReplayHeader::byteLength), 1588);
    EXPECT_EQ(WordAt(file, ReplayHeader::areaEndScore), 1000);
    // The first block follows the header directly: marker, area number, then the doll stock from
    // word 66.
    EXPECT_EQ(WordAt(file, 64), kAreaMarker);
    EXPECT_EQ(WordAt(file, 65), 0);
    for (int d = 0; d < kDollCount; d++) EXPECT_EQ(WordAt(file, 66 + d), d);
    EXPECT_EQ(WordAt(file, 64 + AreaBlock::gems), 5);
    EXPECT_EQ(WordAt(file, 64 + AreaBlock::nextDoll), 1);
    EXPECT_EQ(WordAt(file, 64 + AreaBlock::stockCap), 12);
    EXPECT_EQ(WordAt(file, 64 + AreaBlock::dollPurchases), 1);
    EXPECT_EQ(WordAt(file, 95), 0);
    EXPECT_EQ(WordAt(file, 96), 0);
    // Of 300 recorded frames 299 are left, in words 97 to 395. Saving puts the end marker over the
    // last one, in word 396.
    for (int i = 0; i < 299; i++) ASSERT_EQ(WordAt(file, 97 + i), FrameWord(0, i)) << i;
    EXPECT_EQ(WordAt(file, 396), kReplayEndMarker);

    // Playback restores the block, reseeds and reads the frames back.
    int seed = WordAt(file, ReplayHeader::seed);
    StartPlayback(file);
    EXPECT_EQ(GetGameValue(GameField::difficulty), 2);
    EXPECT_EQ(GetGameValue(GameField::gameFlags), GameFlag::Replay | GameFlag::NewGame | GameFlag::Base);
    // Moves the generator away from the recorded seed, so that the comparison below holds only if
    // the sync reseeds it.
    SeedRandom(1);
    ASSERT_TRUE(SyncReplayArea(0));
    MtState expected;
    MtSeed(&expected, (uint32_t)seed);
    EXPECT_TRUE(SameRandomState(expected));
    EXPECT_EQ(GetGameValue(GameField::dollStock + 12), 12);
    EXPECT_EQ(GetGameValue(GameField::gems), 0);  // area 0 starts without gems
    EXPECT_EQ(GetGameValue(GameField::nextDoll), 1);
    EXPECT_EQ(GetGameValue(GameField::stockCap), 12);
    // The position rests one word before the first frame, because StepReplayInput moves on before
    // it reads.
    EXPECT_EQ(GetReplayPosition(), 96);
    for (int i = 0; i < 299; i++) {
        StepReplayInput();
        ASSERT_EQ(GetFrameInput(), FrameWord(0, i)) << i;
    }
    StepReplayInput();
    EXPECT_EQ(GetFrameInput(), kReplayEndMarker);
}

TEST_F(Replay, MissDollNibbles) {
    StartRecordedGame(1);
    // Each entry takes four bits, eight to a word from word 16 on: entry 9 is the second nibble of
    // word 17. It holds the doll plus one, so doll 3 is stored as 4 and an untouched nibble of 0
    // reads as -1.
    SetMissDoll(9, 3);
    EXPECT_EQ((GetReplayValue(17) >> 4) & 0xF, 4);
    EXPECT_EQ(GetReplayValue(17) & ~0xF0, 0);
    EXPECT_EQ(GetMissDoll(9), 3);
    EXPECT_EQ(GetMissDoll(8), -1);
    SetMissDoll(0, 12);
    // The last valid entry. 112 / 8 = 14 puts it in word 30, lowest nibble, where doll 14 is
    // stored as 15.
    SetMissDoll(112, 14);
    EXPECT_EQ(GetMissDoll(0), 12);
    EXPECT_EQ(GetMissDoll(112), 14);
    EXPECT_EQ((unsigned)GetReplayValue(30), 15u);
    // The whole header is kept and compared, because an index out of range could otherwise change
    // a neighbouring word without being seen.
    std::vector<int> header;
    for (int n = 0; n < kReplayHeaderWords; n++) header.push_back(GetReplayValue(n));
    SetMissDoll(113, 0);
    SetMissDoll(-1, 5);
    for (int n = 0; n < kReplayHeaderWords; n++) EXPECT_EQ(GetReplayValue(n), header[n]) << n;
    EXPECT_EQ(GetMissDoll(113), -1);
}

TEST_F(Replay, LaterAreaRestoresItsBlockAndMissingAreaQuits) {
    std::vector<uint8_t> file = RecordGame({50, 40});
    // Area 0 loses its last frame word to area 1's block.
    int block1 = 97 + 49;
    // The 50 frames of area 0 fill words 97 to 146, and the next block starts at the current
    // position, 146, not after it.
    EXPECT_EQ(WordAt(file, block1), kAreaMarker);
    EXPECT_EQ(WordAt(file, block1 + 1), 1);
    EXPECT_EQ(WordAt(file, block1 + AreaBlock::dollPurchases + 1), 1);

    StartPlayback(file);
    // Goes straight to area 1 without playing area 0, so the sync has to pass over the first block
    // and its frames.
    ASSERT_TRUE(SyncReplayArea(1));
    EXPECT_EQ(GetGameValue(GameField::score), 1000);  // the score at the end of area 0
    EXPECT_EQ(GetGameValue(GameField::gems), 105);
    EXPECT_EQ(GetGameValue(GameField::stockCap), 13);
    EXPECT_EQ(GetReplayValue(ReplayHeader::dollPurchases + 1), 1);
    // The block is 32 words long, so playback stands at 146 + 32 = 178 and the next step reads
    // word 179.
    EXPECT_EQ(GetReplayPosition(), block1 + 32);
    StepReplayInput();
    EXPECT_EQ(GetFrameInput(), FrameWord(1, 0));

    // Area 2 was never reached: the area ends like a quit, nothing reseeded.
    SetGameValue(GameField::areaState, AreaState::Playing);
    // A known generator state, already drawn from once, makes an unwanted reseed visible.
    SeedRandom(4242);
    GetRandom(10);
    MtState before = *GetRandomState();
    // True with areaState set to Quit means that the search met the end marker. False is kept for
    // a search that can't go on, as the later tests show.
    EXPECT_TRUE(SyncReplayArea(2));
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Quit);
    EXPECT_TRUE(SameRandomState(before));
    EXPECT_EQ(GetGameValue(GameField::score), 1000);
}

TEST_F(Replay, DamagedFilesAreRefused) {
    std::vector<uint8_t> good = RecordGame({20});
    struct Case {
        const char* what;
        int word, value;
    };
    // Each case puts one header word out of its range and must be refused on its own, so a fresh
    // copy of the good file is used every time.
    const Case cases[] = {
        {"second magic", ReplayHeader::magic2, 0x504552F6},
        {"first magic", ReplayHeader::magic, 0},
        {"difficulty", ReplayHeader::difficulty, 4},
        {"negative difficulty", ReplayHeader::difficulty, -1},
        {"last area", ReplayHeader::lastArea, 7},
        {"purchases", ReplayHeader::dollPurchases + 5, -1},
        {"huge purchases", ReplayHeader::dollPurchases + 12, 0x7FFFFFFF},
    };
    CreateGameState(0);
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        PutWord(&bad, c.word, c.value);
        EXPECT_EQ(LoadReplayImage(bad.data(), (int)bad.size()), -1) << c.what;
    }
    EXPECT_EQ(LoadReplayImage(good.data(), (int)good.size() - 2), -1) << "size not a multiple of 4";
    // One word more than the buffer holds. The header in it is good, so the size is the only
    // ground for refusal.
    std::vector<uint8_t> huge(kReplayBytes + 4);
    std::memcpy(huge.data(), good.data(), good.size());
    EXPECT_EQ(LoadReplayImage(huge.data(), (int)huge.size()), -1) << "larger than the buffer";
    EXPECT_EQ(LoadReplayImage(good.data(), 4), -1) << "no second magic";
    // 252 bytes are 63 words, one short of the header; 256 bytes are the 64 words that the next
    // line accepts without an area behind them.
    EXPECT_EQ(LoadReplayImage(good.data(), 252), -1) << "shorter than the header";
    EXPECT_EQ(LoadReplayImage(good.data(), 256), 1) << "a bare header";

    std::vector<uint8_t> flags = good;
    // Unknown flag bits don't refuse the file. They are masked off, and 0x7E3 is what stays of a
    // word with all bits set.
    PutWord(&flags, ReplayHeader::gameFlags, (int)0xFFFFFFFF);
    EXPECT_EQ(LoadReplayImage(flags.data(), (int)flags.size()), 1);
    EXPECT_EQ(GetReplayValue(ReplayHeader::gameFlags), 0x7E3);
    EXPECT_EQ(LoadReplayImage(good.data(), (int)good.size()), 1);
}

TEST_F(Replay, DamagedAreaBlockEndsThePlayback) {
    std::vector<uint8_t> good = RecordGame({20});
    const struct {
        const char* what;
        int blockWord, value;
    } cases[] = {
        {"stock", AreaBlock::dollStock + 3, 1000},
        {"negative stock", AreaBlock::dollStock, -1},
        {"gems", AreaBlock::gems, -1},
        {"next doll", AreaBlock::nextDoll, 13},
        {"stock cap", AreaBlock::stockCap, 100},
        {"purchases", AreaBlock::dollPurchases + 2, -3},
    };
    // The header is good in each case, so the file loads and the damage is met only when the
    // area's block is read. Block words count from the marker at word 64.
    for (const auto& c : cases) {
        std::vector<uint8_t> bad = good;
        PutWord(&bad, 64 + c.blockWord, c.value);
        StartPlayback(bad);
        SetGameValue(GameField::areaState, AreaState::Playing);
        SeedRandom(77);
        MtState before = *GetRandomState();
        EXPECT_TRUE(SyncReplayArea(0)) << c.what;
        EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Quit) << c.what;
        EXPECT_TRUE(SameRandomState(before)) << c.what;
        // The values are checked before they are applied: neither the stock nor the next doll may
        // have reached the game state.
        EXPECT_NE(GetGameValue(GameField::dollStock + 3), 1000) << c.what;
        EXPECT_NE(GetGameValue(GameField::nextDoll), 13) << c.what;
    }

    // A block cut off by the end of the buffer is not read past its end.
    std::vector<uint8_t> cut(kReplayBytes);
    std::memcpy(cut.data(), good.data(), kReplayHeaderWords * 4);
    // Marker and area number fill the last two words, so the block is recognised although the
    // values that belong to it would lie beyond the buffer.
    PutWord(&cut, kReplayWords - 2, kAreaMarker);
    PutWord(&cut, kReplayWords - 1, 0);
    StartPlayback(cut);
    SetGameValue(GameField::areaState, AreaState::Playing);
    EXPECT_TRUE(SyncReplayArea(0));
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Quit);

    // Neither the block nor an end marker: the game ends with -1.
    std::vector<uint8_t> empty(good.begin(), good.begin() + kReplayHeaderWords * 4);
    StartPlayback(empty);
    SetGameValue(GameField::areaState, AreaState::Playing);
    EXPECT_FALSE(SyncReplayArea(0));
    // Unlike the cases above, areaState isn't moved to Quit here; the false result alone tells the
    // caller.
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::Playing);
}

TEST_F(Replay, FullRecordingKeepsItsHeaderAndIsNotSaved) {
    StartRecordedGame(3);
    SetAreaValues(0);
    ASSERT_TRUE(SyncReplayArea(0));
    int seed = GetReplayValue(ReplayHeader::seed);
    // From position 96, this many frames bring the position exactly to the buffer's last word.
    RecordFrames(0, kReplayWords - 96 - 1);
    EXPECT_EQ(GetReplayPosition(), kReplayWords - 1);
    // Frames past the end must be dropped. Were the position to wrap round, they would overwrite
    // the header words checked next.
    RecordFrames(0, 100);  // past the end
    EXPECT_EQ(GetReplayValue(ReplayHeader::magic), kReplayMagic);
    EXPECT_EQ(GetReplayValue(ReplayHeader::version), kReplayVersion);
    EXPECT_EQ(GetReplayValue(ReplayHeader::seed), seed);
    EXPECT_EQ(GetReplayValue(ReplayHeader::dollPurchases), 1);
    EXPECT_EQ(GetReplayValue(64), kAreaMarker);
    // The controls still get the live word.
    AdvanceReplay();
    StoreReplayInput(PadBits::Shot | PadBits::Up);
    EXPECT_EQ(GetFrameInput(), PadBits::Shot | PadBits::Up);
    // The result is left unchecked: the point is that beginning another area in a full buffer
    // leaves the header as it was.
    SyncReplayArea(1);
    EXPECT_EQ(GetReplayValue(ReplayHeader::magic2), kReplayMagic2);

    std::string path = TempDir() + "/full.rpy";
    // Clears a file of the same name, so that its absence after the refused save means something.
    std::filesystem::remove(path);
    EXPECT_FALSE(SaveReplayFile(path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Replay, SlotFilesLiveInTheReplayFolder) {
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::path dir = TempDir() + "/slots";
    // The folder starts empty, so the save below also has to bring the replay folder into being.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    StartRecordedGame(0);
    SyncReplayArea(0);
    RecordFrames(0, 10);
    EXPECT_TRUE(SaveReplay(7));
    // Slot numbers are written with two digits. Ten frames give 107 words, 428 bytes, since the
    // end marker replaces the last frame.
    EXPECT_EQ(std::filesystem::file_size("replay/zqrpy07.rpy"), (uintmax_t)(97 + 10) * 4);
    EXPECT_FALSE(SaveReplay(100));
    EXPECT_TRUE(DeleteReplay(7));
    EXPECT_FALSE(DeleteReplay(7));
    EXPECT_FALSE(DeleteReplay(-1));
    EXPECT_EQ(LoadDemoReplay(3), -1);
    // Put back by hand here, so the checks above are EXPECTs, which go on after a failure; an
    // ASSERT would skip this line.
    std::filesystem::current_path(old);
}

TEST_F(Replay, SlotAndDemoFilesLoadBack) {
    EnterFolder("load");
    std::vector<uint8_t> file = RecordGame({30, 20});
    ASSERT_TRUE(SaveReplay(12));  // a second end marker: the game is over anyway
    EXPECT_EQ(GetReplayFileSize(12), (int)std::filesystem::file_size("replay/zqrpy12.rpy"));
    EXPECT_EQ(GetReplayFileSize(13), -1);
    // A folder has no size to give and counts as a missing file.
    EXPECT_EQ(GetFileSizeByPath("replay"), -1);

    EXPECT_EQ(LoadReplay(12), 1);
    EXPECT_EQ(GetReplayValue(ReplayHeader::areaEndScore + 1), 2000);
    // A failed load still clears the buffer, so the 2000 seen just before must be gone.
    EXPECT_EQ(LoadReplay(13), -1);
    EXPECT_EQ(GetReplayValue(ReplayHeader::areaEndScore + 1), 0);  // the buffer is cleared

    std::vector<uint8_t> bad = file;
    PutWord(&bad, ReplayHeader::magic2, 1);
    std::ofstream("dat/zqdemo1.rpy", std::ios::binary).write((const char*)bad.data(), bad.size());
    // One byte short, so the size is no multiple of 4. Each stream is a temporary closed at the
    // end of its statement, and the bytes are on disk before the load.
    std::ofstream("dat/zqdemo2.rpy", std::ios::binary).write((const char*)file.data(), file.size() - 1);
    std::ofstream("dat/zqdemo0.rpy", std::ios::binary).write((const char*)file.data(), file.size());
    EXPECT_EQ(LoadDemoReplay(1), -1);
    EXPECT_EQ(LoadDemoReplay(2), -1);
    // The good demo is loaded last because the playback below runs from whatever the buffer holds.
    EXPECT_EQ(LoadDemoReplay(0), 1);
    StartPlaybackOfLoaded();
    ASSERT_TRUE(SyncReplayArea(1));
    EXPECT_EQ(GetGameValue(GameField::score), 1000);
}

// The start-up check of the demos reads them without starting a recording:
// the play's generator, which the splash draws from, is left as it was.
TEST_F(Replay, StartUpDemoCheckLeavesTheBufferAndThePlaySequence) {
    EnterFolder("demos");
    std::vector<uint8_t> file = RecordGame({30});
    for (int n = 0; n < kDemoReplays; ++n)
        std::ofstream("dat/zqdemo" + std::to_string(n) + ".rpy", std::ios::binary)
            .write((const char*)file.data(), file.size());
    SeedRandom(4242);
    GetRandom(10);
    MtState before = *GetRandomState();
    EXPECT_EQ(CheckDemoReplays(), 0);
    EXPECT_EQ(std::memcmp(&before, GetRandomState(), sizeof before), 0);
    // RecordGame left a full recording in the buffer, so zeros here show that the check cleared
    // it.
    EXPECT_EQ(GetReplayValue(ReplayHeader::magic), 0);
    EXPECT_EQ(GetReplayValue(ReplayHeader::seed), 0);
}

namespace {

int pumpCalls = 0;
// The count stands still at 50 if the search stops at once, which the test relies on to see that
// no further word was looked at.
void CountPumpsAndCloseAt50(void*) {
    if (++pumpCalls == 50) KitTestRequestClose();
}

}  // namespace

TEST_F(Replay, ClosingTheWindowDuringTheSearchEndsTheGame) {
    KitUseBackend(KitBackend::Headless);
    std::vector<uint8_t> file = RecordGame({20});
    // 100000 words, nearly empty, with the block of area 0 far behind the header, so that the
    // search is long enough to count.
    std::vector<uint8_t> far(400000);
    std::memcpy(far.data(), file.data(), kReplayHeaderWords * 4);
    PutWord(&far, 90000, kAreaMarker);
    PutWord(&far, 90001, 0);
    PutWord(&far, 99000, kReplayEndMarker);
    StartPlayback(far);
    // The search pumps the messages once a word.
    pumpCalls = 0;
    KitTestSetPumpHook([](void*) { ++pumpCalls; }, nullptr);
    ASSERT_TRUE(SyncReplayArea(0));
    EXPECT_EQ(GetReplayPosition(), 90000 + 32);
    EXPECT_GE(pumpCalls, 90000 - 64);
    // The search starts behind the header at word 64, which makes 89936 words up to the marker;
    // two further pumps are allowed for.
    EXPECT_LE(pumpCalls, 90000 - 64 + 2);

    pumpCalls = 0;
    KitTestSetPumpHook(CountPumpsAndCloseAt50, nullptr);
    // Area 1 isn't in the buffer. Left alone, the search would run on to the end marker in word
    // 99000; the close cuts it short with false.
    EXPECT_FALSE(SyncReplayArea(1));
    EXPECT_EQ(pumpCalls, 50);
    // The hook outlives the test, so it must be taken out before later tests pump messages.
    KitTestSetPumpHook(nullptr, nullptr);
    // A fresh start of the kit forgets the close for the tests that follow.
    InitLibrary();
    EndLibrary();
    EXPECT_EQ(ProcessMessages(), 0);
}
