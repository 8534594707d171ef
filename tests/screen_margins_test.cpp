// The screens that draw only the playfield clear the margins when they begin: a picture
// left beside the field by an earlier screen is gone after their first frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "base/game_state.h"
#include "core/dolls/doll_panel.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "screens/area_intro.h"
#include "screens/results.h"
#include "screens/talk_scene.h"
#include "tests/screen_script.h"

namespace {

struct Point {
    int x, y;
};

// Points beside the playfield in each screen direction (NORMAL, TURN R, TURN L).
const std::vector<Point> kMarginPoints[3] = {
    {{0, 0}, {80, 300}, {159, 599}, {640, 0}, {720, 300}, {799, 599}},
    {{0, 0}, {20, 240}, {39, 479}},
    {{600, 0}, {620, 240}, {639, 479}},
};

// The whole screen painted white, as an earlier screen might leave it.
void PaintStaleScreen() {
    SetClipRect(0, 0, 800, 600);
    SetBlendMode(0, 255);
    DrawRect(0, 0, 800, 600, MakeColor(255, 255, 255), 1);
}

struct Case {
    const char* name;
    int direction;
    std::function<int()> show;
};

}  // namespace

TEST(ScreenMargins, FieldOnlyScreensClearTheMarginsOnTheirFirstFrame) {
    const Case cases[] = {
        {"area intro", 0, [] { return ShowAreaIntro(2); }},
        {"area intro turned", 1, [] { return ShowAreaIntro(3); }},
        {"talk scene", 0, [] { return ShowTalkScene(); }},
        {"ending", 0, [] { return ShowEnding(); }},
        {"results", 0, [] { return ShowResults(); }},
        {"results turned", 2, [] { return ShowResults(); }},
    };
    for (const Case& c : cases) {
        ScreenScript::Start("screen_margins", false, c.direction);
        CreateGameState(0);
        BeginReplayRecording();
        PaintStaleScreen();
        std::vector<uint32_t> before, after;
        int w = 0, h = 0;
        ASSERT_TRUE(KitTestReadBackBuffer(&before, &w, &h)) << c.name;
        ScreenScript::closeAtPump = 0;
        ScreenScript::onPump = [&](int frame) {
            if (frame == 0) KitTestReadBackBuffer(&after, &w, &h);
        };
        EXPECT_EQ(c.show(), -1) << c.name;
        ASSERT_EQ(after.size(), static_cast<size_t>(w) * h) << c.name;
        for (const Point& p : kMarginPoints[c.direction]) {
            const size_t at = static_cast<size_t>(p.y) * w + p.x;
            EXPECT_EQ(before[at] & 0xFFFFFF, 0xFFFFFFu) << c.name << " at " << p.x << "," << p.y;
            EXPECT_EQ(after[at] & 0xFFFFFF, 0u) << c.name << " at " << p.x << "," << p.y;
        }
        ScreenScript::onPump = nullptr;
        ScreenScript::closeAtPump = -1;
        ScreenScript::Stop();
    }
}

TEST(ScreenMargins, TalkSceneAsksForTheDollPanelAgainWhenItEnds) {
    // The fight goes on after the scene, so the margins it cleared get the panel back.
    ScreenScript::Start("screen_margins");
    CreateGameState(0);
    SetDollPanelRedrawFrames(0);
    ScreenScript::pads = ScreenScript::Sequence(2, std::vector<int>(7, RawInputBits::KeyZ));
    EXPECT_EQ(ShowTalkScene(), 0);
    EXPECT_EQ(GetDollPanelRedrawFrames(), kDollPanelRedrawFrames);
    ScreenScript::Stop();
}
