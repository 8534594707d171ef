#include <gtest/gtest.h>

#include "core/entry.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"

namespace {

class EntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnterScratchDirectory("entry");
        KitUseBackend(KitBackend::Headless);
        KitTestSetMessageBoxAnswer(MessageBoxAnswer::No);   // first run: windowed
        KitTestEnableCallLog(true);
        KitTestClearCallLog();
    }
    void TearDown() override {
        EndLibrary();
        KitTestSetMessageBoxAnswer(MessageBoxAnswer::Ok);
        KitTestEnableCallLog(false);
        KitTestClearCallLog();
        RestoreWorkingDirectory();
    }
};

}  // namespace

TEST_F(EntryTest, MissingDataEndsTheProgramWithAMessageNamingIt) {
    struct Case {
        bool pictures, sounds;
        const char* named;
    } cases[] = {{false, false, "dat/zq00.dat"},
                 {true, false, "dat/zq02.dat"},
                 {true, true, "dat/zqbgm00.ogg"}};
    for (const Case& c : cases) {
        if (c.pictures) WriteTestPicturePack();
        if (c.sounds) WriteTestSoundPacks();
        KitTestClearCallLog();
        EXPECT_EQ(WinMain(), -1) << c.named;
        std::vector<std::string> boxes = LoggedCalls("ShowMessageBox");
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes.back().find(c.named), std::string::npos) << boxes.back();
        // The kit was started, so it is shut down before the end.
        EXPECT_EQ(LoggedCalls("EndLibrary").size(), 1u);
        EXPECT_TRUE(LoggedCalls("ProcessMessages").empty());
    }
}
