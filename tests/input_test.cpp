/*
 * Checks the path of input from raw pad bits to the word a frame plays by. Raw bits of the
 * keyboard and four pads are joined, mapped to actions through the configured keys, then stored in
 * the replay buffer while recording or taken from it during playback. The tests share global
 * config, game state, replay buffer and pad states, so each one sets up what it needs first. In
 * both replay tests the game flags are set before recording or playback begins, and the area is
 * synced before the first frame.
 */
#include <gtest/gtest.h>

#include "base/game_state.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "platform/kit_test.h"

#include <string>
#include <vector>

namespace R = RawInputBits;

TEST(Input, MapInputBitsThroughTheKeyAssignment) {
    SetDefaultConfig();
    struct Case {
        int shotKey, raw, mapped;
    };
    const Case cases[] = {
        {R::KeyZ, R::KeyZ | R::KeyEsc, PadBits::Shot | PadBits::Pause},  // 0x90
        {R::KeyZ, R::KeyX | R::KeyC, PadBits::ManaAction | PadBits::NextSelect},
        // Keyboard Down together with another pad's stick up.
        {R::KeyZ, R::Down | R::Up, PadBits::Down | PadBits::Up},
        {R::KeyZ, R::Left | R::Right, PadBits::Left | PadBits::Right},
        // Raw bits above the directions are never copied as they stand.
        {R::KeyZ, R::KeyA | R::KeyS | R::KeyW | R::KeySpace, 0},
        {R::KeySpace, R::KeyZ, 0},
        {R::KeySpace, R::KeySpace | R::Down, PadBits::Shot | PadBits::Down},
        // Two actions on one key are both set by it.
        {R::KeyX, R::KeyX, PadBits::Shot | PadBits::ManaAction},
        {0x8000, 0x8000 | 0x10000, PadBits::Shot},
    };
    for (const Case& c : cases) {
        // Only the shot key varies between cases; the other actions keep their default keys. That
        // is why a shot key of KeyX makes one press give both Shot and ManaAction.
        SetConfigValue(ConfigWord::shotKey, c.shotKey);
        EXPECT_EQ(MapInputBits(c.raw), c.mapped) << std::hex << "shot " << c.shotKey << " raw " << c.raw;
    }
}

TEST(Input, ReplayFrameWordIgnoresTheLiveInput) {
    // A recording of three frames, then played back: the frame word comes
    // from the buffer alone.
    CreateGameState(1);
    SetGameValue(GameField::gameFlags, 0);
    BeginReplayRecording();
    SyncReplayArea(0);
    for (int word : {PadBits::Shot, PadBits::Left, PadBits::Pause}) {
        // The position moves on before the word is stored, so GetFrameInput reads back the word
        // just written.
        AdvanceReplay();
        StoreReplayInput(word);
        EXPECT_EQ(GetFrameInput(), word);
    }
    SetGameValue(GameField::gameFlags, GameFlag::Replay);
    BeginReplayPlayback();
    ASSERT_TRUE(SyncReplayArea(0));
    for (int word : {PadBits::Shot, PadBits::Left, PadBits::Pause}) {
        StepReplayInput();
        EXPECT_EQ(GetFrameInput(), word);
    }
}

namespace {

// Releases every pad that ReadRawInput joins, so a key held in one test cannot leak into the next.
void ClearPads() {
    for (int pad : {kPadKeyboardAndPad1, 2, 3, 4}) KitTestSetPadState(pad, 0);
}

}  // namespace

TEST(Input, RawInputJoinsTheKeyboardAndAllPads) {
    KitUseBackend(KitBackend::Headless);
    SetDefaultConfig();
    ClearPads();
    KitTestSetPadState(kPadKeyboardAndPad1, R::Down);
    KitTestSetPadState(2, R::Up);
    KitTestSetPadState(4, R::KeyEsc);
    KitTestEnableCallLog(true);
    KitTestClearCallLog();
    EXPECT_EQ(ReadRawInput(), R::Down | R::Up | R::KeyEsc);
    // Logging stops here so that the log holds the four reads of a single ReadRawInput call, idle
    // pad 3 included.
    KitTestEnableCallLog(false);
    const std::vector<std::string> expected = {"GetPadState(4097)", "GetPadState(2)",
                                               "GetPadState(3)", "GetPadState(4)"};
    EXPECT_EQ(KitTestCallLog(), expected);
    EXPECT_EQ(ReadInput(), PadBits::Down | PadBits::Up | PadBits::Pause);
    ClearPads();
}

TEST(Input, RecordingStoresAFreshReadAndPlaybackIgnoresTheKeys) {
    KitUseBackend(KitBackend::Headless);
    SetDefaultConfig();
    ClearPads();
    CreateGameState(1);
    SetGameValue(GameField::gameFlags, GameFlag::NewGame);
    BeginReplayRecording();
    SyncReplayArea(0);
    const int keys[] = {R::KeyZ, R::KeyX | R::Left, R::KeyC};
    for (int k : keys) {
        KitTestSetPadState(3, k);
        StepReplayInput();
        EXPECT_EQ(GetFrameInput(), MapInputBits(k));
        EXPECT_EQ(GetReplayValue(GetReplayPosition()), MapInputBits(k));
    }
    // The area's position starts at 96 and each of the three steps moves it on by one, giving 99,
    // the last word written.
    EXPECT_EQ(GetReplayPosition(), 96 + 3);

    SetGameValue(GameField::gameFlags, GameFlag::Replay);
    BeginReplayPlayback();
    ASSERT_TRUE(SyncReplayArea(0));
    ClearPads();
    // These keys map to Pause and Right, which no recorded word contains, so live input reaching a
    // played-back frame would fail the comparison.
    KitTestSetPadState(kPadKeyboardAndPad1, R::KeyEsc | R::Right);
    for (int k : keys) {
        EXPECT_EQ(ReadInput(), PadBits::Pause | PadBits::Right);
        StepReplayInput();
        EXPECT_EQ(GetFrameInput(), MapInputBits(k));
    }
    ClearPads();
}
