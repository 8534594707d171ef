// The screens that draw only the playfield clear the margins when they begin (the records
// browser also after a playback): a picture left beside the field by an earlier screen is
// gone after their first frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "core/dolls/doll_panel.h"
#include "core/world/world.h"
#include "flow/flow_calls.h"
#include "foundation/config.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "screens/area_intro.h"
#include "screens/records_browser.h"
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

// Every margin point of the direction is black in the back buffer.
void ExpectMarginsBlack(int direction, const std::vector<uint32_t>& pixels, int w,
                        const std::string& name) {
    for (const Point& p : kMarginPoints[direction]) {
        const size_t at = static_cast<size_t>(p.y) * w + p.x;
        EXPECT_EQ(pixels.at(at) & 0xFFFFFF, 0u) << name << " at " << p.x << "," << p.y;
    }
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
        }
        ExpectMarginsBlack(c.direction, after, w, c.name);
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

TEST(ScreenMargins, RecordsBrowserClearsTheMarginsWhenAPlaybackGivesTheScreenBack) {
    // The browser draws only the field; a playback leaves its HUD (or the
    // time-over panels) on the margins, which the game stands for here by
    // painting the whole screen white.
    for (int direction : {0, 1}) {
        const std::string name = "direction " + std::to_string(direction);
        ScreenScript::Start("screen_margins", false, direction);
        SetConfigValue(ConfigWord::difficulty, 1);
        BeginReplayRecording();
        for (int i = 0; i < 40; ++i) PushReplayValue(0);
        SetReplayValue(ReplayHeader::version, 103);
        SetReplayValue(ReplayHeader::gameFlags, GameFlag::Base);
        SetReplayValue(ReplayHeader::areaEndScore, 100);
        ASSERT_TRUE(SaveReplay(0));
        static int gameEndedAtPump;
        gameEndedAtPump = -1;
        gFlowCalls.runGame = [](int, int) {
            PaintStaleScreen();
            gameEndedAtPump = ScreenScript::pumps;
            return 0;
        };
        // REPLAY (Left at frame 40), the scan (3 frames and 25 pumps), then
        // SHOT opens the slot and SHOT plays it.
        ScreenScript::pads = ScreenScript::Presses(
            {ScreenScript::Sequence(40, {RawInputBits::Left}),
             ScreenScript::Sequence(40 + 2 + 3 + 25 + 4, {RawInputBits::KeyZ, RawInputBits::KeyZ})});
        std::vector<uint32_t> after;
        int w = 0, h = 0;
        ScreenScript::onPump = [&](int frame) {
            if (gameEndedAtPump < 0 || frame != gameEndedAtPump) return;
            KitTestReadBackBuffer(&after, &w, &h);
            ScreenScript::closeAtPump = frame;
        };
        EXPECT_EQ(RunRecordsBrowser(), -1) << name;
        ASSERT_GE(gameEndedAtPump, 0) << name;
        ASSERT_EQ(after.size(), static_cast<size_t>(w) * h) << name;
        ExpectMarginsBlack(direction, after, w, name);
        gFlowCalls = DefaultFlowCalls();
        ScreenScript::Stop();
    }
}
