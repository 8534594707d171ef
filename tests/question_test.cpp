#include "screens/question.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/input.h"
#include "foundation/label_table.h"
#include "foundation/text.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"
#include "tests/screen_script.h"

namespace {

namespace R = RawInputBits;
using ScreenScript::Sequence;

constexpr int kShot = R::KeyZ, kMana = R::KeyX;
constexpr int kLive = 40;   // the fade-in is over
constexpr char kQuestion[] = "DELETE ALL RECORDS?";

class QuestionTest : public ::testing::Test {
protected:
    void SetUp() override { ScreenScript::Start("question"); }
    void TearDown() override { ScreenScript::Stop(); }
};

}  // namespace

TEST_F(QuestionTest, ShotsReleaseAnswersThePickedChoiceAfterTheFade) {
    struct Case {
        std::vector<int> presses;
        int answer;
        std::vector<int> effects;
    } cases[] = {
        {{R::Left, kShot}, 1, {1, 2}},
        {{R::Right, kShot}, 0, {1, 2}},
        // Nothing picked yet: SHOT does nothing; MANA ACTION answers nothing.
        {{kShot, kMana, R::Left, R::Right, kShot}, 0, {1, 1, 2}},
        {{R::Right, R::Left, R::Left, kShot}, 1, {1, 1, 1, 2}},
        // Held together with a direction, the choice moves once and SHOT's
        // release still answers.
        {{R::Left | kShot}, 1, {1, 2}},
    };
    for (const Case& c : cases) {
        // Frames count from the first pump: this run's from where the last one left.
        const int start = ScreenScript::pumps;
        ScreenScript::pads = Sequence(start + kLive, c.presses);
        ScreenScript::TakeEffects();
        EXPECT_EQ(RunQuestion(kLabelConfigItem + 9, kQuestion), c.answer);
        EXPECT_EQ(ScreenScript::TakeEffects(), c.effects);
        // The release comes 2 frames after the last press; 32 frames of fade follow.
        const int released = kLive + 4 * (int)c.presses.size() - 2;
        EXPECT_EQ(ScreenScript::pumps - start, released + 31) << c.answer;
    }
}

TEST_F(QuestionTest, DrawsTheTitleTheQuestionAndThePickedChoiceBright) {
    // The kit calls that draw the title label alone.
    KitTestClearCallLog();
    DrawLabel(16, 80, kLabelConfigItem + 9);
    const std::vector<std::string> title = KitTestCallLog();
    ASSERT_FALSE(title.empty());
    ScreenScript::pads = Sequence(kLive, {R::Right, kShot});
    std::vector<std::string> frame;
    ScreenScript::onPump = [&frame](int f) {
        if (f == kLive + 3) frame = KitTestCallLog();   // NO picked, not yet answered
        KitTestClearCallLog();
    };
    ASSERT_EQ(RunQuestion(kLabelConfigItem + 9, kQuestion), 0);
    std::string calls, titleCalls;
    for (const std::string& call : frame) calls += call + "\n";
    for (const std::string& call : title) titleCalls += call + "\n";
    EXPECT_NE(calls.find(titleCalls), std::string::npos) << calls;
    // The question in the kit's font at the field's (32, 112), white on a black edge.
    EXPECT_NE(calls.find("DrawText(192,112,\"DELETE ALL RECORDS?\","), std::string::npos) << calls;
    // YES at alpha 95, then NO at 255.
    const size_t yes = calls.find("SetBlendMode(1,95)");
    const size_t no = calls.find("SetBlendMode(1,255)");
    ASSERT_NE(yes, std::string::npos) << calls;
    ASSERT_NE(no, std::string::npos) << calls;
    EXPECT_LT(yes, no);
}

TEST_F(QuestionTest, AClosedWindowEndsItAtOnce) {
    ScreenScript::pads = Sequence(kLive, {R::Left});
    ScreenScript::closeAtPump = kLive + 3;
    EXPECT_EQ(RunQuestion(kLabelConfigItem + 9, kQuestion), -1);
    EXPECT_EQ(ScreenScript::pumps, kLive + 4);
}
