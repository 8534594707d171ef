#include "screens/doll_shop.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/dolls/doll_price.h"
#include "core/world/world.h"
#include "foundation/config.h"
#include "foundation/replay.h"
#include "foundation/sound.h"
#include "screens/doll_select.h"
#include "tests/screen_script.h"
#include "tests/screen_support.h"

namespace {

namespace F = GameField;

constexpr int kLeft = PadBits::Left;
constexpr int kRight = PadBits::Right;
constexpr int kDown = PadBits::Down;
constexpr int kShot = PadBits::Shot;
constexpr int kMana = PadBits::ManaAction;
constexpr int kFadeIn = 40;        // frames left alone while a screen fades in
constexpr int kShopFadeOut = 96;   // frames from MANA ACTION to the shop's end

std::vector<int> Presses(const std::vector<int>& presses, int wait = kFadeIn) {
    std::vector<int> frames(wait, 0);
    for (int p : presses) {
        frames.push_back(p);
        frames.push_back(0);
    }
    return frames;
}

int Stock(int doll) { return GetGameValue(F::dollStock + doll); }
int Purchases(int doll) { return GetReplayValue(ReplayHeader::dollPurchases + doll); }

// The price of doll d after `bought` purchases of it in the run.
int PriceAfter(int d, int bought) {
    const int saved = Purchases(d);
    SetReplayValue(ReplayHeader::dollPurchases + d, bought);
    const int price = GetDollPrice(d);
    SetReplayValue(ReplayHeader::dollPurchases + d, saved);
    return price;
}

class DollShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartScreenTest();
        SetConfigValue(ConfigWord::clearedFlags, 0);
    }
    void TearDown() override {
        ClearEntities();
        StopScreenTest();
    }
    // A game between areas, outside the scenes of areas 1 and 5.
    static void OpenGame(int area, int gems) {
        StartTestGame(Difficulty::Allemande, GameFlag::Base);
        SetGameValue(F::area, area);
        SetGameValue(F::gems, gems);
    }
};

TEST_F(DollShopTest, BuysAtThePriceThatRisesWithEachPurchase) {
    OpenGame(2, 20000);
    SetGameValue(F::dollStock, 1);
    const int first = PriceAfter(1, 0), second = PriceAfter(1, 1), third = PriceAfter(4, 0);
    ASSERT_GT(second, first);
    // Right and SHOT together move first and buy the doll now under the
    // cursor; then once more; then Down to doll 5 and Left to 4.
    ScriptInput(Presses({kRight | kShot, kShot, kDown, kLeft, kShot, kMana}));
    EXPECT_EQ(RunDollShop(), 0);
    EXPECT_EQ(Stock(1), 2);
    EXPECT_EQ(Stock(4), 1);
    EXPECT_EQ(Stock(0), 1);
    EXPECT_EQ(Purchases(1), 2);
    EXPECT_EQ(Purchases(4), 1);
    EXPECT_EQ(GetGameValue(F::gems), 20000 - first - second - third);
    EXPECT_EQ(GetCurrentVoice(), 23);  // the goodbye
    EXPECT_EQ(ScriptedPumps(), kFadeIn + 10 + kShopFadeOut);
}

TEST_F(DollShopTest, RefusesWhatCannotBeBought) {
    struct Case {
        const char* name;
        int gems, stockOfDoll0, purchasesOfDoll3, voice;
    };
    const Case cases[] = {
        {"too dear", 0, 2, 0, 21},
        {"purchase limit", 90000, 2, kShopPurchaseLimit, 22},
        {"stock at the cap", 90000, 12, 0, 19},  // no word said: the welcome stays
    };
    for (const Case& c : cases) {
        OpenGame(4, c.gems);  // the shop before the last area says no goodbye
        SetGameValue(F::dollStock, c.stockOfDoll0);
        SetReplayValue(ReplayHeader::dollPurchases + 3, c.purchasesOfDoll3);
        ScriptInput(Presses({kShot, kShot, kMana}));
        EXPECT_EQ(RunDollShop(), 0) << c.name;
        EXPECT_EQ(Stock(0), c.stockOfDoll0) << c.name;
        EXPECT_EQ(GetGameValue(F::gems), c.gems) << c.name;
        EXPECT_EQ(Purchases(0), 0) << c.name;
        EXPECT_EQ(GetCurrentVoice(), c.voice) << c.name;
    }
}

TEST_F(DollShopTest, OpensOnlyWhenSomethingCanBeHad) {
    // Nothing affordable and no doll in stock: the game is over, at once.
    OpenGame(2, 0);
    ScriptInput({0});
    EXPECT_EQ(RunDollShop(), -1);
    EXPECT_EQ(ScriptedPumps(), 0);
    // SPHERE13 in stock does not count: it is never in the shop.
    SetGameValue(F::dollStock + 12, 3);
    EXPECT_EQ(RunDollShop(), -1);
    // With gems but nothing in stock MANA ACTION is refused until a doll is bought.
    OpenGame(2, 20000);
    ScriptInput(Presses({kMana, kShot, kMana}));
    EXPECT_EQ(RunDollShop(), 0);
    EXPECT_EQ(Stock(0), 1);
    EXPECT_EQ(ScriptedPumps(), kFadeIn + 4 + kShopFadeOut);
    // Closing the window ends it with -1.
    ScriptInput({0}, 10);
    EXPECT_EQ(RunDollShop(), -1);
}

// MANA ACTION needs no fresh press: held from the fade-in on, it leaves on
// the first live frame, or with nothing in stock is refused on every one.
TEST_F(DollShopTest, ManaActionHeldIntoTheLiveFramesIsTakenOnEach) {
    OpenGame(2, 20000);
    SetGameValue(F::dollStock, 1);
    ScriptInput({kMana}, 300);
    EXPECT_EQ(RunDollShop(), 0);
    EXPECT_EQ(ScriptedPumps(), 32 + kShopFadeOut);  // taken on the frame after the fade-in
    SetGameValue(F::dollStock, 0);
    const unsigned refusals = GetSeRequestCount(20);
    ScriptInput({kMana}, 100);
    EXPECT_EQ(RunDollShop(), -1);
    EXPECT_EQ(GetSeRequestCount(20) - refusals, 100u - 32u);
}

// Before the shops of areas 1 and 5 the shopkeeper speaks; the scene ends by
// itself after 660 frames or on SHOT, and the shop then opens without a fade.
TEST_F(DollShopTest, ShopkeeperSceneEndsByItselfOrOnShot) {
    OpenGame(1, 0);
    SetGameValue(F::dollStock, 2);
    ScriptInput(HoldThen(0, 661, {kMana, 0}));
    EXPECT_EQ(RunDollShop(), 0);
    // 660 scene frames, then MANA ACTION is taken on the shop's second frame.
    EXPECT_EQ(ScriptedPumps(), 660 + 1 + kShopFadeOut);
    // SHOT ends the area-5 scene after its fade-in; held on, it buys nothing.
    OpenGame(5, 20000);
    SetGameValue(F::dollStock, 2);
    ScriptInput(HoldThen(0, kFadeIn, HoldThen(kShot, 20, Presses({kMana}, 1))));
    EXPECT_EQ(RunDollShop(), 0);
    EXPECT_EQ(Stock(0), 2);
    EXPECT_EQ(GetGameValue(F::gems), 20000);
    EXPECT_EQ(ScriptedPumps(), kFadeIn + 20 + 1 + kShopFadeOut);
}

TEST(DollUnlocks, ClearsOfferMoreDollsUpToTwelve) {
    struct Case {
        int clearedFlags, clears, offered;
    };
    for (Case c : {Case{0, 0, 8}, Case{0x1, 1, 9}, Case{0x30, 2, 10}, Case{0xF, 4, 12},
                   Case{0xFFFF, 16, 12}, Case{0x7FFF0000, 0, 8}}) {
        SetConfigValue(ConfigWord::clearedFlags, c.clearedFlags);
        EXPECT_EQ(CountClears(), c.clears) << std::hex << c.clearedFlags;
        EXPECT_EQ(GetOfferedDollCount(), c.offered) << std::hex << c.clearedFlags;
    }
    SetConfigValue(ConfigWord::clearedFlags, 0);
}

TEST(DollUnlocks, ClearSetsTheDifficultyAndSoloVoyageDollBits) {
    struct Case {
        int difficulty, flags, doll, bits;
    };
    const Case cases[] = {
        {Difficulty::Allemande, GameFlag::Base, 5, 0x4},
        {Difficulty::Euridice, GameFlag::SoloVoyage, 5, 0x1 | (16 << 5)},
        {Difficulty::Doomsday, GameFlag::SoloVoyage, 11, 0x8 | (16 << 11)},
        {Difficulty::Nobilmente, GameFlag::SoloVoyage, 12, 0x2},  // SPHERE13 has no bit
    };
    for (const Case& c : cases) {
        SetConfigValue(ConfigWord::clearedFlags, 0);
        CreateGameState(c.difficulty);
        SetGameValue(F::gameFlags, c.flags);
        SetGameValue(F::nextDoll, c.doll);
        RecordClear();
        EXPECT_EQ(GetConfigValue(ConfigWord::clearedFlags), c.bits) << c.doll;
    }
    SetConfigValue(ConfigWord::clearedFlags, 0);
    ClearEntities();
}

class DollSelectTest : public DollShopTest {};

TEST_F(DollSelectTest, CandidatesFollowTheModeAndTheUnlocks) {
    struct Case {
        const char* name;
        int flags, clearedFlags;
        std::vector<int> stocked;
        std::vector<int> presses;
        int chosen;
    };
    const Case cases[] = {
        {"solo voyage offers 8", GameFlag::SoloVoyage, 0, {}, {kLeft, kShot}, 7},
        {"solo voyage offers 12 after 4 clears", GameFlag::SoloVoyage, 0xF, {}, {kLeft, kShot}, 11},
        {"a game offers the stock", GameFlag::Base, 0, {2, 5, 12}, {kRight, kShot}, 5},
        {"SPHERE13 only in DESTINY13", GameFlag::Base, 0, {2, 5, 12}, {kRight, kRight, kShot}, 2},
        {"DESTINY13 with SPHERE13 alone", GameFlag::Destiny13, 0, {12}, {kDown, kShot}, 12},
    };
    for (const Case& c : cases) {
        SetConfigValue(ConfigWord::clearedFlags, c.clearedFlags);
        StartTestGame(Difficulty::Allemande, c.flags);
        for (int d : c.stocked) SetGameValue(F::dollStock + d, 1);
        ScriptInput(Presses(c.presses));
        EXPECT_EQ(RunDollSelect(), c.chosen) << c.name;
        EXPECT_EQ(GetGameValue(F::nextDoll), c.chosen) << c.name;
    }
    SetConfigValue(ConfigWord::clearedFlags, 0);
}

TEST_F(DollSelectTest, NoCandidateOrAClosedWindowGivesMinusOne) {
    StartTestGame(Difficulty::Allemande, GameFlag::Base);
    SetGameValue(F::dollStock + 12, 1);  // SPHERE13 outside DESTINY13
    ScriptInput({0});
    EXPECT_EQ(RunDollSelect(), -1);
    EXPECT_EQ(ScriptedPumps(), 0);
    SetGameValue(F::dollStock + 3, 1);
    ScriptInput({0}, 10);
    EXPECT_EQ(RunDollSelect(), -1);
}

}  // namespace

namespace {

// The shop's sounds: a refusal for what cannot be had or left, the purchase
// sound, the cursor and the confirmation of leaving.
TEST(DollShopSounds, RefusalsPurchaseAndLeaving) {
    namespace R = RawInputBits;
    ScreenScript::Start("shop_sounds");
    StartTestGame(Difficulty::Allemande, GameFlag::Base);
    SetGameValue(GameField::area, 2);
    // MANA ACTION with nothing in stock, SHOT on a doll too dear after moving
    // to it, back and buy, then leave.
    SetGameValue(GameField::gems, GetDollPrice(0));
    ScreenScript::pads = ScreenScript::Sequence(40, {R::KeyX, R::Right, R::KeyZ, R::Left, R::KeyZ, R::KeyX});
    ScreenScript::TakeEffects();
    EXPECT_EQ(RunDollShop(), 0);
    EXPECT_EQ(ScreenScript::TakeEffects(), (std::vector<int>{20, 1, 20, 1, 19, 2}));
    EXPECT_EQ(GetGameValue(GameField::dollStock), 1);
    ClearEntities();
    ScreenScript::Stop();
}

}  // namespace
