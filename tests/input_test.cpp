#include <gtest/gtest.h>

#include "core/game_state.h"
#include "foundation/config.h"
#include "foundation/input.h"
#include "foundation/replay.h"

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
