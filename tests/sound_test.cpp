/*
 * Checks sound loading, effect cooldowns, voices, music fades and the request hook by calling the
 * sound functions and reading back what the test kit logged. A typical test clears the log, makes
 * its calls, then counts logged entries or compares a level. Cooldowns and fades advance when a
 * test calls an update function or EndFrame, so frames are stepped by hand. Guards and fades can
 * outlast a test and are run down before counting.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "foundation/config.h"
#include "foundation/frame.h"
#include "foundation/sound.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"

namespace {

// Matches on the text of a logged call, so the tail of its arguments picks the sort of play:
// ",1,1)" for effects and voices, ",3,1)" for music.
int CountPlays(const char* how) {
    int n = 0;
    for (const std::string& call : LoggedCalls("PlaySoundHandle")) {
        if (call.find(how) != std::string::npos) ++n;
    }
    return n;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The packs are written and looked up under the relative path "dat/", so the scratch
        // directory has to be current before a test loads anything.
        EnterScratchDirectory("sound");
        ASSERT_EQ(StartTestKit(), 0);
    }
    void TearDown() override {
        StopTestKit();
        RestoreWorkingDirectory();
    }
    void LoadPacks() {
        WriteTestSoundPacks();
        ASSERT_EQ(LoadSounds(), 0);
        // Ten counts outlast the 8 frames of effect 17, the longest guard measured here.
        for (int i = 0; i < 10; ++i) UpdateSeCooldowns();   // guards of earlier tests
        KitTestClearCallLog();
    }
};

}  // namespace

TEST_F(SoundTest, LoadsEveryEffectAndVoiceAtTheSettingsVolumes) {
    // The two settings differ so that the volume alone tells an effect from a voice: 90 is logged
    // as 9000, 40 as 4000.
    SetConfigValue(ConfigWord::seVolume, 90);
    SetConfigValue(ConfigWord::voiceVolume, 40);
    WriteTestSoundPacks();
    ASSERT_EQ(LoadSounds(), 0);
    EXPECT_EQ(LoggedCalls("LoadSoundFromMemory").size(), static_cast<size_t>(kSeCount + kVoiceCount));
    int effectVolumes = 0;
    int voiceVolumes = 0;
    for (const std::string& call : LoggedCalls("SetSoundVolume")) {
        double volume = CallNumbers(call).at(0);
        EXPECT_NE(CallNumbers(call).at(1), -1) << call;
        effectVolumes += volume == 9000 ? 1 : 0;
        voiceVolumes += volume == 4000 ? 1 : 0;
    }
    EXPECT_EQ(effectVolumes, kSeCount);
    EXPECT_EQ(voiceVolumes, kVoiceCount);
    EXPECT_EQ(GetCurrentVoice(), -1);
    EXPECT_TRUE(LoggedCalls("ShowMessageBox").empty());
}

TEST_F(SoundTest, AMissingPackOrMemberEndsStartUpWithAMessageButAMissingTrackDoesNot) {
    EXPECT_EQ(LoadSounds(), -1);   // no packs at all
    std::vector<std::string> boxes = LoggedCalls("ShowMessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("dat/zq02.dat"), std::string::npos) << boxes[0];

    KitTestClearCallLog();
    WriteTestSoundPacks("se17.wav");
    EXPECT_EQ(LoadSounds(), -1);
    boxes = LoggedCalls("ShowMessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("se\\se17.wav"), std::string::npos) << boxes[0];

    // A damaged pack is refused the same way.
    KitTestClearCallLog();
    WriteScratchFile("dat/zq02.dat", std::vector<uint8_t>(40, 0x11));
    EXPECT_EQ(LoadSounds(), -1);
    EXPECT_EQ(LoggedCalls("ShowMessageBox").size(), 1u);

    // Music is another matter: a track that does not open plays silent.
    KitTestClearCallLog();
    EXPECT_EQ(LoadMusic(), kBgmCount);     // no music files
    EXPECT_TRUE(LoggedCalls("ShowMessageBox").empty());
    EXPECT_EQ(LoggedCalls("LoadSoundFile").size(), static_cast<size_t>(kBgmCount));
}

TEST_F(SoundTest, EffectsWaitOutTheirCooldowns) {
    LoadPacks();
    // Effect 17 plays once on two frames in a row and again 8 frames later.
    std::vector<int> plays17;
    // The log is cleared on each pass, so an entry means the effect was heard in that frame. The
    // play in frame 0 is followed by eight counts, one at the end of each of frames 0 to 7, which
    // frees frame 8.
    for (int frame = 0; frame < 10; ++frame) {
        KitTestClearCallLog();
        PlaySe(17);
        if (!LoggedCalls("PlaySoundHandle").empty()) plays17.push_back(frame);
        UpdateSeCooldowns();
    }
    EXPECT_EQ(plays17, (std::vector<int>{0, 8}));
    // Effect 3 plays every second frame; twice in one frame plays once.
    std::vector<int> plays3;
    for (int frame = 0; frame < 6; ++frame) {
        KitTestClearCallLog();
        PlaySe(3);
        PlaySe(3);
        plays3.push_back(static_cast<int>(LoggedCalls("PlaySoundHandle").size()));
        UpdateSeCooldowns();
    }
    EXPECT_EQ(plays3, (std::vector<int>{1, 0, 1, 0, 1, 0}));
    // EndFrame counts the guards down too; ids outside the table do nothing.
    KitTestClearCallLog();
    // Two EndFrame calls free effect 3 again. The middle request is still guarded, so two plays
    // are logged; without the count in EndFrame there would be one.
    PlaySe(3);
    EndFrame();
    PlaySe(3);
    EndFrame();
    PlaySe(3);
    EXPECT_EQ(CountPlays(",1,1)"), 2);
    EXPECT_EQ(PlaySe(40), 40);
    EXPECT_EQ(PlaySe(-3), -3);
}

TEST_F(SoundTest, VoicesStopTheOnePlayingUnlessTheyOverlap) {
    LoadPacks();
    SetConfigValue(ConfigWord::voiceVolume, 100);
    // No voice is current after loading, so the first call has nothing to stop and the single stop
    // belongs to the second.
    PlayVoice(1);
    PlayVoice(2);
    EXPECT_EQ(LoggedCalls("StopSoundHandle").size(), 1u);
    PlayVoiceOverlap(3);
    EXPECT_EQ(LoggedCalls("StopSoundHandle").size(), 1u);
    EXPECT_EQ(CountPlays(",1,1)"), 3);
    EXPECT_EQ(GetCurrentVoice(), 3);

    // At volume 0 PlayVoice plays nothing but takes the id; the overlap
    // changes nothing at all.
    KitTestClearCallLog();
    SetConfigValue(ConfigWord::voiceVolume, 0);
    PlayVoice(12);
    EXPECT_EQ(GetCurrentVoice(), 12);
    PlayVoiceOverlap(20);
    EXPECT_EQ(GetCurrentVoice(), 12);
    EXPECT_TRUE(LoggedCalls("PlaySoundHandle").empty());
    EXPECT_TRUE(LoggedCalls("StopSoundHandle").empty());
}

TEST_F(SoundTest, MusicCrossFadesAndDoesNotRestartTheCurrentTrack) {
    SetConfigValue(ConfigWord::bgmVolume, 100);
    // Silences whatever track an earlier test left: at 2 a frame, a level of 100 needs 50 updates,
    // and 60 leave a margin.
    PlayBgm(-1);
    for (int i = 0; i < 60; ++i) UpdateBgmFades();
    KitTestClearCallLog();

    PlayBgm(5);
    PlayBgm(5);
    EXPECT_EQ(CountPlays(",3,1)"), 1);   // looped, from the start
    EXPECT_EQ(GetCurrentBgm(), 5);
    UpdateBgmFades();
    EXPECT_EQ(GetBgmLevel(5), 100);

    // The old track falls by 2 a drawn frame while the new one plays on.
    PlayBgm(6);
    for (int i = 0; i < 10; ++i) UpdateBgmFades();
    EXPECT_EQ(GetBgmLevel(5), 80);
    EXPECT_EQ(GetBgmLevel(6), 100);
    for (int i = 0; i < 40; ++i) UpdateBgmFades();
    EXPECT_EQ(GetBgmLevel(5), 0);

    // Fading out and asking for the track again starts it anew.
    KitTestClearCallLog();
    // The current track becomes -1 at once, before any fade step. That is why the next request for
    // 6 counts as a new start and not as a repeat.
    PlayBgm(-1);
    EXPECT_EQ(GetCurrentBgm(), -1);
    PlayBgm(6);
    EXPECT_EQ(CountPlays(",3,1)"), 1);
    EXPECT_EQ(GetBgmLevel(6), 100);
    PlayBgm(-1);
    for (int i = 0; i < 60; ++i) UpdateBgmFades();
    EXPECT_EQ(GetBgmLevel(6), 0);
}

TEST_F(SoundTest, DuckedMusicClimbsBack) {
    SetConfigValue(ConfigWord::bgmVolume, 80);
    PlayBgm(-1);
    PlayBgm(2);
    UpdateBgmFades();
    KitTestClearCallLog();
    DuckBgm();
    EXPECT_EQ(GetBgmLevel(2), 20);
    ASSERT_FALSE(LoggedCalls("SetSoundVolume").empty());
    EXPECT_EQ(CallNumbers(LoggedCalls("SetSoundVolume").back())[0], 2000);
    // The level climbs by 1 an update: 20 + 59 = 79. The next update reaches 80, and one more
    // shows that it stops at the setting.
    for (int i = 0; i < 59; ++i) UpdateBgmFades();
    EXPECT_EQ(GetBgmLevel(2), 79);
    UpdateBgmFades();
    UpdateBgmFades();
    EXPECT_EQ(GetBgmLevel(2), 80);
    // A lower setting takes effect at once.
    SetConfigValue(ConfigWord::bgmVolume, 50);
    UpdateBgmFades();
    EXPECT_EQ(GetBgmLevel(2), 50);
    PlayBgm(-1);
}

namespace {
// Lives outside the test because the hook is a plain function that receives just the kind and the
// id.
std::vector<std::pair<int, int>> requests;
void NoteRequest(int kind, int id) { requests.push_back({kind, id}); }
}  // namespace

TEST_F(SoundTest, EveryRequestReachesTheHookHeardOrNot) {
    LoadPacks();
    requests.clear();
    SetSoundRequestHook(NoteRequest);
    PlaySe(3);
    PlaySe(3);    // guarded: not heard
    PlaySe(40);   // no such effect
    SetConfigValue(ConfigWord::voiceVolume, 0);
    PlayVoice(12);
    PlayVoiceOverlap(20);
    PlayBgm(4);
    // With the hook removed, the two requests below must leave no entry. The last one also turns
    // track 4 off again.
    SetSoundRequestHook(nullptr);
    PlaySe(5);
    PlayBgm(-1);
    const std::vector<std::pair<int, int>> expected = {
        {SoundRequest::Effect, 3}, {SoundRequest::Effect, 3},        {SoundRequest::Effect, 40},
        {SoundRequest::Voice, 12}, {SoundRequest::VoiceOverlap, 20}, {SoundRequest::Music, 4}};
    EXPECT_EQ(requests, expected);
}
