#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "foundation/config.h"
#include "foundation/input.h"
#include "screens/config_menu.h"
#include "tests/foundation_support.h"
#include "tests/screen_script.h"

namespace {

namespace R = RawInputBits;
using ScreenScript::Sequence;

constexpr int kUp = R::Up, kDown = R::Down, kLeft = R::Left, kRight = R::Right;
constexpr int kShot = R::KeyZ, kMana = R::KeyX;
constexpr int kLive = 40;   // the title form's fade-in is over

class ConfigMenuTest : public ::testing::Test {
protected:
    void SetUp() override { ScreenScript::Start("config_menu"); }
    void TearDown() override { ScreenScript::Stop(); }
};

int VolumeCalls(int volume) {
    int n = 0;
    for (const std::string& call : LoggedCalls("SetSoundVolume"))
        if (CallNumbers(call).at(0) == volume) ++n;
    return n;
}

}  // namespace

TEST_F(ConfigMenuTest, EveryItemStepsItsWordWithinItsValues) {
    SetConfigValue(ConfigWord::frameControl, 1);
    SetConfigValue(ConfigWord::voiceVolume, 50);
    SetConfigValue(ConfigWord::bgmVolume, 0);
    SetConfigValue(ConfigWord::seVolume, 100);
    // From EXIT down to item 0, then each item in turn; held Right steps once.
    ScreenScript::pads = Sequence(kLive, {kDown, kRight, kRight, kRight,  // direction 0 -> 2, stays
                                          kDown, kLeft,                   // screen mode 1 -> 0
                                          kDown, kRight,                  // colour mode
                                          kDown, kRight,                  // frame rate
                                          kDown, kLeft, kLeft,            // frame control 1 -> 0
                                          kDown, kRight,                  // voice 51
                                          kDown, kLeft,                   // bgm stays 0
                                          kDown, kRight, kLeft, kLeft,    // se 100 stays, 99, 98
                                          kDown, kDown, kShot});
    EXPECT_EQ(RunConfigMenu(0), 1);   // display settings changed
    EXPECT_EQ(GetConfigValue(ConfigWord::screenDirection), 2);
    EXPECT_EQ(GetConfigValue(ConfigWord::screenMode), 0);
    EXPECT_EQ(GetConfigValue(ConfigWord::colourMode), 1);
    EXPECT_EQ(GetConfigValue(ConfigWord::frameRate), 1);
    EXPECT_EQ(GetConfigValue(ConfigWord::frameControl), 0);
    EXPECT_EQ(GetConfigValue(ConfigWord::voiceVolume), 51);
    EXPECT_EQ(GetConfigValue(ConfigWord::bgmVolume), 0);
    EXPECT_EQ(GetConfigValue(ConfigWord::seVolume), 98);
    EXPECT_TRUE(std::filesystem::exists(kConfigFileName));   // leaving saves
}

TEST_F(ConfigMenuTest, VolumesTakeEffectWhileTheCursorRestsOnThem) {
    SetConfigValue(ConfigWord::seVolume, 60);
    SetConfigValue(ConfigWord::voiceVolume, 30);
    // Up from EXIT to SE VOLUME, down 10; up twice to VOICE, up 10.
    ScreenScript::pads = Sequence(kLive, {kUp, kUp, kLeft, kUp, kUp, kRight, kDown, kDown,
                                          kDown, kDown, kShot});
    ScreenScript::onPump = [](int frame) {
        if (frame == kLive + 4 * 2 + 2) {   // the pump after SE's step
            EXPECT_GT(VolumeCalls(5900), 0);   // at once, before the menu is left
        }
    };
    EXPECT_EQ(RunConfigMenu(0), 0);
    EXPECT_EQ(GetConfigValue(ConfigWord::seVolume), 59);
    EXPECT_EQ(GetConfigValue(ConfigWord::voiceVolume), 31);
    EXPECT_GE(VolumeCalls(5900), 28);   // every effect at the new volume
    EXPECT_GE(VolumeCalls(3100), 104);  // every voice
    std::vector<int> effects = ScreenScript::TakeEffects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), 9), effects.end());  // the SE sample
}

TEST_F(ConfigMenuTest, KeyAssignTakesOneRawKeyAndDefaultSettingRestores) {
    // Up to KEY ASSIGN and open it; rows from EXIT: up to DEFAULT, up to PAUSE.
    ScreenScript::pads = Sequence(kLive, {kUp, kShot, kUp, kUp,
                                          R::KeyS,              // PAUSE takes S
                                          kUp, R::KeyA | R::KeyD,  // two keys: nothing
                                          R::KeyW | kLeft,      // with a direction: nothing
                                          kUp, R::KeyQ});       // MANA ACTION takes Q
    ScreenScript::onPump = [](int frame) {
        if (frame == kLive + 4 * 10) {
            EXPECT_EQ(GetConfigValue(ConfigWord::pauseKey), R::KeyS);
            EXPECT_EQ(GetConfigValue(ConfigWord::nextSelectKey), 0x40);
            EXPECT_EQ(GetConfigValue(ConfigWord::manaActionKey), R::KeyQ);
            // PAUSE takes C too, then DEFAULT SETTING, EXIT, and the menu's EXIT.
            ScreenScript::pads = Sequence(frame + 1, {kDown, kDown, R::KeyC, kDown, kShot, kDown,
                                                      kShot, kDown, kShot});
        }
    };
    EXPECT_EQ(RunConfigMenu(0), 0);
    EXPECT_EQ(GetConfigValue(ConfigWord::shotKey), 0x10);
    EXPECT_EQ(GetConfigValue(ConfigWord::manaActionKey), 0x20);
    EXPECT_EQ(GetConfigValue(ConfigWord::nextSelectKey), 0x40);
    EXPECT_EQ(GetConfigValue(ConfigWord::pauseKey), 0x1000);
}

TEST_F(ConfigMenuTest, ThePauseFormReachesOnlyVolumesAndKeys) {
    int direction = GetConfigValue(ConfigWord::screenDirection);
    SetConfigValue(ConfigWord::voiceVolume, 20);
    SetConfigValue(ConfigWord::bgmVolume, 40);
    // Down from EXIT skips items 0..4 to VOICE; up from VOICE skips back to EXIT.
    ScreenScript::pads = Sequence(4, {kDown, kRight, kRight, kDown, kLeft, kUp, kUp, kUp,
                                      kMana, kShot});
    EXPECT_EQ(RunConfigMenu(1), 0);
    EXPECT_EQ(GetConfigValue(ConfigWord::voiceVolume), 22);
    EXPECT_EQ(GetConfigValue(ConfigWord::bgmVolume), 39);
    EXPECT_EQ(GetConfigValue(ConfigWord::screenDirection), direction);
    EXPECT_TRUE(std::filesystem::exists(kConfigFileName));
    // It leaves at once: about 4 frames a press and no fade-out.
    EXPECT_LT(ScreenScript::pumps, 4 + 4 * 10 + 4);
}

TEST_F(ConfigMenuTest, RestartIsAskedOnlyForADisplaySettingThatEndsChanged) {
    struct Case {
        const char* what;
        std::vector<int> presses;
        int result;
    } cases[] = {
        {"direction there and back", {kDown, kRight, kLeft, kUp, kShot}, 0},
        {"frame rate only", {kDown, kDown, kDown, kDown, kRight, kUp, kUp, kUp, kUp, kShot}, 0},
        {"colour mode", {kDown, kDown, kDown, kRight, kUp, kUp, kUp, kShot}, 1},
    };
    for (const Case& c : cases) {
        SetDefaultConfig();
        ScreenScript::pumps = 0;
        ScreenScript::pads = Sequence(kLive, c.presses);
        EXPECT_EQ(RunConfigMenu(0), c.result) << c.what;
    }
}

TEST_F(ConfigMenuTest, ManaActionOnlyMovesToExitAndAClosedWindowSavesNothing) {
    ScreenScript::pads = Sequence(kLive, {kUp, kUp, kMana, kMana, kRight});
    ScreenScript::closeAtPump = kLive + 40;
    SetConfigValue(ConfigWord::seVolume, 70);
    EXPECT_EQ(RunConfigMenu(0), -1);
    EXPECT_EQ(GetConfigValue(ConfigWord::seVolume), 70);   // Right on EXIT changes nothing
    EXPECT_FALSE(std::filesystem::exists(kConfigFileName));
    std::vector<int> effects = ScreenScript::TakeEffects();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), 2), 0);   // nothing confirmed
}
