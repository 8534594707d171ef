/*
 * Checks that the settings record survives scrambling, saving and loading, that bad or cut-off
 * data falls back to defaults, and that the play-time counters work from a clock that wraps at 31
 * bits. The tests share one global record: they set words with SetConfigValue, snapshot it with
 * RecordWords, save, reset it with SetDefaultConfig and load, so that a value found afterwards
 * must come from the stored bytes. The ConfigInFolder tests also change the working directory,
 * because LoadConfig and SaveConfig take no path and use kConfigFileName there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/config.h"
#include "platform/kit.h"
#include "platform/kit_test.h"

namespace {

// The process id in the folder name keeps test runs going on at the same time apart. Only the
// folder is created, so a file written earlier under the same name is still there.
std::string TempPath(const char* name) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velkari_config_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Lays out each word low byte first whatever the host's byte order: 4097 is 0x1001 and becomes 01
// 10 00 00. The cast to unsigned makes the shift of a negative word well defined, so -1 becomes FF
// FF FF FF.
std::vector<uint8_t> PlainImage(const std::vector<int32_t>& words) {
    std::vector<uint8_t> image(words.size() * 4);
    for (size_t i = 0; i < words.size(); i++)
        for (int b = 0; b < 4; b++) image[4 * i + b] = (uint8_t)((uint32_t)words[i] >> (8 * b));
    return image;
}

// A record with something in every kind of word.
void FillSampleRecord() {
    SetDefaultConfig();
    SetConfigValue(ConfigWord::shotKey, 0x2000);
    SetConfigValue(ConfigWord::pauseKey, 0x8000);
    SetConfigValue(ConfigWord::randomId, 123456789);
    SetConfigValue(ConfigWord::screenDirection, ScreenDirection::TurnL);
    SetConfigValue(ConfigWord::seVolume, 0);
    SetConfigValue(ConfigWord::difficulty, 3);
    SetConfigValue(ConfigWord::areasReached + 2, 6);
    SetConfigValue(ConfigWord::clearedFlags, (int)0xF0000003);
    SetConfigValue(ConfigWord::playSeconds, 0x7FFFFFFF);
    SetConfigValue(ConfigWord::scoreTable + 32 * 3 + 27, 987654321);
    SetConfigValue(ConfigWord::destiny13Best + 3, 55);
}

std::vector<int> RecordWords() {
    std::vector<int> words(kConfigWords);
    for (int n = 0; n < kConfigWords; n++) words[n] = GetConfigValue(n);
    return words;
}

}  // namespace

// Saves the same record under two seeds to the same path. The second file replaces the first, so
// the load further down has to unscramble the one with the largest 31-bit seed.
TEST(Config, SaveScramblesAndLoadRestoresTheRecord) {
    std::string path = TempPath("roundtrip.cfg");
    FillSampleRecord();
    std::vector<int> record = RecordWords();

    SeedRandom(777);
    MtState before = *GetRandomState();
    ASSERT_EQ(SaveConfigFile(path.c_str(), 1000), kConfigFileBytes);
    std::vector<uint8_t> first = ReadBytes(path);
    ASSERT_EQ(SaveConfigFile(path.c_str(), 0x7FFFFFFF), kConfigFileBytes);
    std::vector<uint8_t> second = ReadBytes(path);
    // The save has its own generator: the play's state is untouched.
    EXPECT_EQ(std::memcmp(&before, GetRandomState(), sizeof before), 0);
    EXPECT_EQ(RecordWords(), record);

    ASSERT_EQ(first.size(), (size_t)kConfigFileBytes);
    ASSERT_EQ(second.size(), (size_t)kConfigFileBytes);
    EXPECT_NE(first, second);
    // The seed is stored plain in word 25; every stored word keeps the
    // record's top four bits.
    EXPECT_EQ(first[100] | first[101] << 8 | first[102] << 16 | first[103] << 24, 1000);
    for (int n = 0; n < kConfigWords; n++) {
        // The seed word is the exception to the top-bits rule: the record holds 0 there while the
        // second file holds 0x7FFFFFFF, whose top four bits are 7.
        if (n == ConfigWord::scrambleSeed) continue;
        // Byte 4n + 3 is the highest byte of word n, so its upper half is the word's top four
        // bits. For clearedFlags, 0xF0000003, both sides give 15; the unsigned cast keeps the sign
        // from being shifted in.
        EXPECT_EQ(second[4 * n + 3] >> 4, ((uint32_t)record[n] >> 28)) << "word " << n;
    }

    SetDefaultConfig();
    ASSERT_EQ(LoadConfigFile(path.c_str()), kConfigFileBytes);
    EXPECT_EQ(RecordWords(), record);
    // Loading uses up the seed and leaves 0 in its word, which is why the whole record can equal
    // the snapshot taken before saving.
    EXPECT_EQ(GetConfigValue(ConfigWord::scrambleSeed), 0);
    EXPECT_EQ(LoadConfigFile(TempPath("missing.cfg").c_str()), -1);
}

// A settings file written by an earlier build (kept in tests/data, seed
// 0x2468ACE): every later build must read its words back, and write the
// same bytes for them with the same seed.
TEST(Config, AFileWrittenByAnEarlierBuildReadsBack) {
    const std::string path =
        (std::filesystem::path(__FILE__).parent_path() / "data" / "zqconfig-reference.cfg").string();
    const std::vector<uint8_t> stored = ReadBytes(path);
    ASSERT_EQ(stored.size(), (size_t)kConfigFileBytes) << path;
    ASSERT_EQ(LoadConfigFile(path.c_str()), kConfigFileBytes);
    namespace W = ConfigWord;
    // The zero entries show that words beside filled ones were not disturbed. 5 + (17 << 16) is
    // 1114117, two numbers packed in one word, with 17 in the high half.
    const struct {
        int word, value;
    } known[] = {
        {1, 4097}, {W::shotKey, 0x2000}, {W::manaActionKey, 0x40}, {W::nextSelectKey, 0x20},
        {W::pauseKey, 0x8000}, {W::randomId, 0x1234567}, {W::areasReached + 2, 5},
        {W::screenDirection, 1}, {W::frameRate, 1}, {W::frameControl, 1}, {W::voiceVolume, 77},
        {W::bgmVolume, 55}, {W::seVolume, 33}, {W::scrambleSeed, 0}, {W::clearedFlags, 5},
        {W::difficulty, 2}, {W::continueArea, 4}, {W::playSeconds, 3600}, {W::runSeconds, 7200},
        {W::configVersion, kConfigVersion},
        {W::scoreTable + 32 * 2, 12345678}, {W::scoreTable + 32 * 2 + 1, 4321},
        {W::scoreTable + 32 * 2 + 2, 5 + (17 << 16)}, {W::scoreTable + 32 * 2 + 3, 0},
        {W::bestGems + 6 * 2 + 3, 999}, {W::soloVoyageBest + 4 * 3 + 1, 424242},
        {W::destiny13Best + 3, 7777}, {W::destiny13Best + 2, 0},
    };
    for (const auto& k : known) EXPECT_EQ(GetConfigValue(k.word), k.value) << "word " << k.word;
    const std::string again = TempPath("reference-again.cfg");
    ASSERT_EQ(SaveConfigFile(again.c_str(), 0x2468ACE), kConfigFileBytes);
    // Comparing whole files also covers the words missing from the table above, and holds the
    // scrambling itself fixed: a change to the generator or to the order of its draws would make
    // stored files unreadable.
    EXPECT_EQ(ReadBytes(again), stored);
}

TEST(Config, SeedZeroFileIsReadAsPlainWords) {
    FillSampleRecord();
    std::vector<int> record = RecordWords();
    // The record's seed word is 0 here, and the image carries that 0 at its place. The loader
    // takes it to mean that nothing is scrambled and must leave every word as it is.
    std::vector<uint8_t> image = PlainImage(std::vector<int32_t>(record.begin(), record.end()));
    SetDefaultConfig();
    LoadConfigImage(image.data(), (int)image.size());
    EXPECT_EQ(RecordWords(), record);
}

TEST(Config, IllegalWordsTakeTheirDefaults) {
    struct Case {
        int word, stored, loaded;
    };
    // A key word must hold exactly one bit that the word accepts: 0x30 has two, so shotKey goes
    // back to 0x10. An illegal value is replaced and not moved to the nearest limit, as seVolume
    // shows, where -5 becomes 90 and not 0. Rows whose stored value equals the loaded one, such as
    // bgmVolume 0, check that legal edge values are kept.
    const Case cases[] = {
        {ConfigWord::shotKey, 0x30, 0x10},        // two bits
        {ConfigWord::manaActionKey, 0x8, 0x20},   // a direction bit
        {ConfigWord::nextSelectKey, 0x10000, 0x40},
        {ConfigWord::pauseKey, 0x8000, 0x8000},   // legal: kept
        {ConfigWord::screenMode, 2, ScreenMode::Full},
        {ConfigWord::screenDirection, 3, ScreenDirection::Normal},
        {ConfigWord::frameRate, -1, FrameRate::Fps60},
        {ConfigWord::frameControl, 7, FrameControl::Timer},
        {ConfigWord::colourMode, 1, ColourMode::Bit16},
        {ConfigWord::voiceVolume, 101, 100},
        {ConfigWord::seVolume, -5, 90},
        {ConfigWord::bgmVolume, 0, 0},
        {ConfigWord::difficulty, 4, 1},
        {ConfigWord::continueArea, 6, 0},
        {ConfigWord::areasReached + 3, 7, 0},
        {ConfigWord::areasReached, 6, 6},
        {ConfigWord::continueCount, -1, 0},
        {ConfigWord::runSeconds, -100, 0},
        {ConfigWord::scoreTable + 3, -2, 0},
        {ConfigWord::bestGems + 23, -1, 0},
        {ConfigWord::missionBest, 5000, 5000},
        {ConfigWord::soloVoyageBest + 51, -9, 0},
    };
    SetDefaultConfig();
    std::vector<int32_t> words(kConfigWords);
    for (int n = 0; n < kConfigWords; n++) words[n] = GetConfigValue(n);
    for (const Case& c : cases) words[c.word] = c.stored;
    std::vector<uint8_t> image = PlainImage(words);
    int illegal = 0;
    for (const Case& c : cases) illegal += c.stored != c.loaded;
    EXPECT_EQ(LoadConfigImage(image.data(), (int)image.size()), illegal);
    for (const Case& c : cases) EXPECT_EQ(GetConfigValue(c.word), c.loaded) << "word " << c.word;
}

TEST(Config, ShortFileKeepsWhatItHoldsAndDefaultsTheRest) {
    // 30 scrambled words and half a word: words 30 on take their defaults
    // rather than unscrambled noise.
    std::string path = TempPath("short.cfg");
    FillSampleRecord();
    SetConfigValue(ConfigWord::frameControl, FrameControl::VSync);
    SetConfigValue(ConfigWord::continueArea, 4);
    ASSERT_EQ(SaveConfigFile(path.c_str(), 4242), kConfigFileBytes);
    std::vector<uint8_t> image = ReadBytes(path);
    // That leaves 122 bytes. The seed lies in bytes 100 to 103, inside the cut, so words 0 to 29
    // can still be unscrambled, while the two bytes of word 30 are too few to make a value.
    image.resize(30 * 4 + 2);
    LoadConfigImage(image.data(), (int)image.size());
    EXPECT_EQ(GetConfigValue(ConfigWord::shotKey), 0x2000);
    EXPECT_EQ(GetConfigValue(ConfigWord::frameControl), FrameControl::VSync);
    EXPECT_EQ(GetConfigValue(ConfigWord::continueArea), 4);
    EXPECT_EQ(GetConfigValue(ConfigWord::difficulty), 3);
    EXPECT_EQ(GetConfigValue(ConfigWord::playSeconds), 0x7FFFFFFF);
    EXPECT_EQ(GetConfigValue(ConfigWord::runSeconds), 0);
    EXPECT_EQ(GetConfigValue(ConfigWord::configVersion), kConfigVersion);
    EXPECT_EQ(GetConfigValue(ConfigWord::destiny13Best + 3), 0);

    // Too short to hold the seed: plain words, the rest defaults.
    std::vector<uint8_t> tiny = PlainImage({0, 4097, 2, 0x40, 0x20, 0x10});
    // These six words take 24 bytes and end long before the seed at byte 100. shotKey takes word 3
    // (0x40) and nextSelectKey word 5 (0x10), the reverse of their defaults, while pauseKey lies
    // past the end and gets 0x1000.
    LoadConfigImage(tiny.data(), (int)tiny.size());
    EXPECT_EQ(GetConfigValue(ConfigWord::shotKey), 0x40);
    EXPECT_EQ(GetConfigValue(ConfigWord::nextSelectKey), 0x10);
    EXPECT_EQ(GetConfigValue(ConfigWord::pauseKey), 0x1000);
    EXPECT_EQ(GetConfigValue(ConfigWord::seVolume), 90);
    LoadConfigImage(nullptr, 0);
    EXPECT_EQ(GetConfigValue(ConfigWord::difficulty), 1);
}

TEST(Config, WriteFileBytesReplacesTheFileWhole) {
    std::string path = TempPath("whole.bin");
    const char oldText[] = "old contents that are longer";
    ASSERT_EQ(WriteFileBytes(path.c_str(), oldText, sizeof oldText), (int)sizeof oldText);
    // Three bytes replace 29, since sizeof counts the ending zero. If the old file were only
    // written over from its start, 26 old bytes would remain after them.
    ASSERT_EQ(WriteFileBytes(path.c_str(), "new", 3), 3);
    std::vector<uint8_t> bytes = ReadBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // A folder that does not exist: a failure, nothing written.
    std::string bad = TempPath("no_such_dir") + "/x.bin";
    EXPECT_EQ(WriteFileBytes(bad.c_str(), "abc", 3), -1);
    EXPECT_FALSE(std::filesystem::exists(bad));
    // The rename cannot replace a folder: a failure, the temp file gone.
    std::string folder = TempPath("a_folder");
    std::filesystem::create_directories(folder + "/inside");
    EXPECT_EQ(WriteFileBytes(folder.c_str(), "abc", 3), -1);
    EXPECT_FALSE(std::filesystem::exists(folder + ".tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(Config, ElapsedMsSurvivesTheClockWrap) {
    EXPECT_EQ(ElapsedMs(1500, 500), 1000);
    // The clock runs from 0 to 0x7FFFFFFF. From 0x7FFFFFF0 it takes 16 ms to reach 0 and 10 more
    // to reach 10, which makes 26 or 0x1A; a plain subtraction would be negative.
    EXPECT_EQ(ElapsedMs(10, 0x7FFFFFF0), 0x1A);
    EXPECT_EQ(ElapsedMs(0, 0x7FFFFFFF), 1);
}

namespace {

// Runs the body with the working directory set to a fresh folder.
class ConfigInFolder : public ::testing::Test {
protected:
    void SetUp() override {
        KitUseBackend(KitBackend::Headless);
        KitTestResetMessageBoxAnswer();   // No to the first-run question
        old_ = std::filesystem::current_path();
        std::filesystem::path dir = TempPath("folder");
        // Each fixture test uses this same path, so a settings file left by the one before has to
        // go. Otherwise the first-run test would find a file and the question would not come.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    void TearDown() override { std::filesystem::current_path(old_); }
    std::filesystem::path old_;
};

}  // namespace

TEST_F(ConfigInFolder, FirstRunAnsweredNoStartsWindowedAndWritesTheFile) {
    // The test backend answers No to the question unless told otherwise.
    KitTestSetClock(5000);
    KitTestEnableCallLog(true);
    KitTestClearCallLog();
    ASSERT_EQ(LoadConfig(), kConfigFileBytes);
    KitTestEnableCallLog(false);
    bool asked = false;
    for (const std::string& call : KitTestCallLog())
        asked = asked || call.rfind("ShowMessageBox(", 0) == 0;
    EXPECT_TRUE(asked);
    EXPECT_EQ(GetConfigValue(ConfigWord::screenMode), ScreenMode::Window);
    EXPECT_EQ(GetConfigValue(ConfigWord::seVolume), 90);
    EXPECT_EQ(GetConfigValue(ConfigWord::shotKey), 0x10);
    EXPECT_EQ(GetConfigValue(ConfigWord::frameControl), FrameControl::Timer);
    EXPECT_EQ(GetConfigValue(ConfigWord::difficulty), 1);
    EXPECT_NE(GetConfigValue(ConfigWord::randomId), 0);
    std::vector<int> record = RecordWords();
    ASSERT_EQ(std::filesystem::file_size(kConfigFileName), (uintmax_t)kConfigFileBytes);

    // The next start reads the file back without asking.
    SetDefaultConfig();
    KitTestEnableCallLog(true);
    KitTestClearCallLog();
    ASSERT_EQ(LoadConfig(), kConfigFileBytes);
    KitTestEnableCallLog(false);
    for (const std::string& call : KitTestCallLog())
        EXPECT_NE(call.rfind("ShowMessageBox(", 0), 0u) << call;
    EXPECT_EQ(RecordWords(), record);
    EXPECT_EQ(GetConfigValue(ConfigWord::configVersion), kConfigVersion);
}

TEST_F(ConfigInFolder, SaveInTheMiddleOfPlayLeavesThePlaySequence) {
    SeedRandom(31337);
    GetRandom(100);
    // The snapshot must come before the next draw, because drawing moves the state on. The same
    // seed and first draw then bring the generator back to this point, and the save is made there.
    MtState before = *GetRandomState();
    int next = GetRandom(1000);
    SeedRandom(31337);
    GetRandom(100);
    KitTestSetClock(123456);
    ASSERT_EQ(SaveConfig(), kConfigFileBytes);
    EXPECT_EQ(std::memcmp(&before, GetRandomState(), sizeof before), 0);
    EXPECT_EQ(GetRandom(1000), next);
    // A clock of 0 still gives a seed the loader unscrambles.
    KitTestSetClock(0);
    ASSERT_EQ(SaveConfig(), kConfigFileBytes);
    std::vector<uint8_t> bytes = ReadBytes(kConfigFileName);
    // A stored seed of 0 would mark the scrambled words as plain. The combined value would be
    // negative if the top bit were set, so the check demands a positive 31-bit seed.
    EXPECT_GT(bytes[100] | bytes[101] << 8 | bytes[102] << 16 | bytes[103] << 24, 0);
}

// A file whose play times stand at the largest value: the sums hold there
// (no overflow), and the next load keeps them rather than resetting them.
TEST_F(ConfigInFolder, PlayTimesAtTheLimitHoldThereAndSurviveTheNextLoad) {
    SetDefaultConfig();
    SetConfigValue(ConfigWord::runSeconds, INT32_MAX - 1);
    SetConfigValue(ConfigWord::playSeconds, INT32_MAX);
    KitTestSetClock(10000);
    ASSERT_EQ(SaveConfig(), kConfigFileBytes);
    SetDefaultConfig();
    ASSERT_EQ(LoadConfig(), kConfigFileBytes);
    StartRunTimer();
    StartPlayTimer();
    for (int frame = 0; frame < 3; ++frame) {
        KitTestAdvanceClock(5000);
        AccumulatePlayTime();
        // AccumulatePlayTime ends the play timer, so it is started again for each step; the run
        // timer goes on by itself.
        StartPlayTimer();
    }
    EXPECT_EQ(GetConfigValue(ConfigWord::runSeconds), INT32_MAX);
    EXPECT_EQ(GetConfigValue(ConfigWord::playSeconds), INT32_MAX);
    ASSERT_EQ(SaveConfig(), kConfigFileBytes);
    SetDefaultConfig();
    ASSERT_EQ(LoadConfig(), kConfigFileBytes);
    EXPECT_EQ(GetConfigValue(ConfigWord::runSeconds), INT32_MAX);
    EXPECT_EQ(GetConfigValue(ConfigWord::playSeconds), INT32_MAX);
}

namespace {

int StoredSeed(const std::vector<uint8_t>& bytes) {
    const int at = 4 * ConfigWord::scrambleSeed;
    return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 | bytes.at(at + 3) << 24;
}

// Milliseconds since the machine started, kept to 31 bits.
int BootMs() {
    struct timespec now;
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (int)(((uint64_t)now.tv_sec * 1000 + now.tv_nsec / 1000000) & 0x7FFFFFFFu);
}

}  // namespace

// The save at start-up, made before the kit starts, takes its seed from the
// machine's tick count: every run writes other bytes.
TEST_F(ConfigInFolder, StartUpSavesSeedFromTheSystemTickCount) {
    SetDefaultConfig();
    // The file has to exist, or LoadConfig would take the first-run path and ask its question.
    // Loading then writes the file again under a new seed, which is what this test reads.
    ASSERT_EQ(SaveConfigFile(kConfigFileName, 77), kConfigFileBytes);
    KitUseBackend(KitBackend::Window);   // the real clock; the kit is not started
    std::vector<std::vector<uint8_t>> saved;
    std::vector<int> seeds;
    for (int run = 0; run < 2; ++run) {
        const int before = BootMs();
        ASSERT_EQ(LoadConfig(), kConfigFileBytes);
        const int after = BootMs();
        saved.push_back(ReadBytes(kConfigFileName));
        seeds.push_back(StoredSeed(saved.back()));
        // Both readings are measured from before, so the check still holds if the clock wraps
        // between them. A seed taken earlier than before would give a huge distance and fail.
        EXPECT_LE(ElapsedMs(seeds.back(), before), ElapsedMs(after, before)) << seeds.back();
        usleep(5000);
    }
    KitUseBackend(KitBackend::Headless);
    EXPECT_NE(seeds[0], seeds[1]);
    EXPECT_NE(saved[0], saved[1]);
}

// The virtual clock wraps as the real one does, from 0x7FFFFFFF to 0, and a
// save across the wrap still gives a seed the loader unscrambles.
TEST_F(ConfigInFolder, ClockWrapsAtThirtyOneBits) {
    // Reads that follow each other are 1 ms apart, but the first read after setting or advancing
    // the clock returns the exact value: advancing by 20 from 0 reads 20.
    KitTestSetClock(0x7FFFFFFE);
    EXPECT_EQ(GetTimeMs(), 0x7FFFFFFE);
    EXPECT_EQ(GetTimeMs(), 0x7FFFFFFF);
    EXPECT_EQ(GetTimeMs(), 0);
    KitTestAdvanceClock(20);
    EXPECT_EQ(GetTimeMs(), 20);
    EXPECT_EQ(ElapsedMs(20, 0x7FFFFFFE), 22);
    KitTestSetClock(0x7FFFFFFF);
    KitTestAdvanceClock(1);
    SetDefaultConfig();
    SetConfigValue(ConfigWord::shotKey, 0x2000);
    SetConfigValue(ConfigWord::scoreTable + 5, 4242);
    std::vector<int> record = RecordWords();
    ASSERT_EQ(SaveConfig(), kConfigFileBytes);
    EXPECT_EQ(StoredSeed(ReadBytes(kConfigFileName)), 1);   // a clock of 0 is kept positive
    SetDefaultConfig();
    ASSERT_EQ(LoadConfigFile(kConfigFileName), kConfigFileBytes);
    EXPECT_EQ(RecordWords(), record);
}

// Run and play time are counted apart and in whole seconds. The run has 2600 ms at the first count
// and stores 2, keeping 600; 500 more make 1100, which adds 1 and keeps 100. Play time gains
// nothing at the second count because the first one ended its timer.
TEST_F(ConfigInFolder, PlayTimersCountWholeSecondsAndCarryTheRest) {
    SetDefaultConfig();
    KitTestSetClock(10000);
    StartRunTimer();
    KitTestAdvanceClock(500);
    StartPlayTimer();
    KitTestAdvanceClock(2100);
    AccumulatePlayTime();  // run 2.6 s, play 2.1 s
    EXPECT_EQ(GetConfigValue(ConfigWord::runSeconds), 2);
    EXPECT_EQ(GetConfigValue(ConfigWord::playSeconds), 2);
    KitTestAdvanceClock(500);
    AccumulatePlayTime();  // the run's 0.6 s left over makes one more second
    EXPECT_EQ(GetConfigValue(ConfigWord::runSeconds), 3);
    EXPECT_EQ(GetConfigValue(ConfigWord::playSeconds), 2);  // no area running
}
