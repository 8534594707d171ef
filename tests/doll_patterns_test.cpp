#include <gtest/gtest.h>

#include <string>

#include "core/player/player_shots.h"
#include "foundation/sound.h"
#include "platform/kit_test.h"
#include "tests/determinism.h"
#include "tests/foundation_support.h"
#include "tests/player_fixture.h"

namespace {

using DollPatternTest = PlayerFixture;

constexpr int kRight = PadBits::Right;
constexpr int kLeft = PadBits::Left;
constexpr int kShot = PadBits::Shot;
constexpr int kMana = PadBits::ManaAction;

int CountQueued(int sprite) {
    int n = 0;
    for (int r = 0; r < kDrawListRecords; ++r) {
        if (DrawList.kind[r] == DrawKind::Sprite && DrawList.spriteId[r] == sprite) ++n;
    }
    return n;
}

// ---- Mana actions ------------------------------------------------------

TEST_F(DollPatternTest, ToggledManaActionStartsDrainsAndEnds) {
    for (int doll : {DollKind::Leaf, DollKind::Earl, DollKind::Lovers, DollKind::Sphere13}) {
        Fly(doll);
        const int full = Player(PlayerField::manaMax);
        Run(kMana);
        EXPECT_EQ(Player(PlayerField::manaMode), ManaMode::Running) << doll;
        EXPECT_EQ(Game(GameField::slowMotion) & 1, 1) << doll;
        EXPECT_EQ(Player(PlayerField::mana), full) << doll;
        Run(kMana);  // held: no second press
        Run(0);
        EXPECT_EQ(Player(PlayerField::mana), full - 2) << doll;
        EXPECT_EQ(Game(GameField::timeStop), doll == DollKind::Sphere13 ? 2 : 0) << doll;
        if (doll == DollKind::Sphere13) {
            EXPECT_EQ(GetCurrentVoice(), 102);
        }
        Run(kMana);  // a second press ends it
        EXPECT_EQ(Player(PlayerField::manaMode), ManaMode::Ended) << doll;
        EXPECT_EQ(Game(GameField::slowMotion), 0) << doll;
        EXPECT_EQ(Player(PlayerField::mana), full - 3) << doll;
        Run(0, 5);
        EXPECT_EQ(Player(PlayerField::mana), full - 3) << doll;
        SetGameValue(GameField::timeStop, 0);
    }
}

TEST_F(DollPatternTest, ToggledManaActionEndsWhenTheManaRunsOut) {
    Fly(DollKind::Lovers);
    SetPlayer(PlayerField::mana, 2);
    Run(kMana, 3);
    EXPECT_EQ(Player(PlayerField::mana), 0);
    EXPECT_EQ(Player(PlayerField::manaMode), ManaMode::Running);
    Run(kMana);
    EXPECT_EQ(Player(PlayerField::manaMode), ManaMode::Ended);
    EXPECT_EQ(Game(GameField::slowMotion), 0);
    // Without mana a press starts nothing.
    Run(0);
    Run(kMana);
    EXPECT_EQ(Player(PlayerField::manaMode), ManaMode::Ended);
}

TEST_F(DollPatternTest, LeafChargesItsBombGaugeTwiceAsFastWhileItsManaActionRuns) {
    Fly(DollKind::Leaf);
    Run(kMana);
    EXPECT_EQ(Player(PlayerField::bombGauge), 1);  // the action starts after the charge
    Run(0, 10);
    EXPECT_EQ(Player(PlayerField::bombGauge), 21);
}

TEST_F(DollPatternTest, CloverSpecialNeeds200ManaAndRuns199Frames) {
    Fly(DollKind::Clover);
    SetPlayer(PlayerField::mana, 199);
    Run(kMana);
    EXPECT_EQ(Player(PlayerField::shotCooldown), 0);
    SetPlayer(PlayerField::mana, 200);
    Run(kMana);
    EXPECT_EQ(Player(PlayerField::shotCooldown), 200);
    Run(0, 31);
    EXPECT_EQ(CountShots(ShotKind::CloverSpecial), 0);
    EXPECT_EQ(Player(PlayerField::invincible), 20);
    Run(0);
    EXPECT_EQ(CountShots(ShotKind::CloverSpecial), 1);
    const int x = Player(PlayerField::posX);
    Run(kRight);  // it moves at 2 pixels a frame meanwhile
    EXPECT_EQ(Player(PlayerField::posX), x + 2);
    Run(0, 166);  // the 199th frame of the special
    EXPECT_EQ(CountShots(ShotKind::CloverSpecial), 168);
    EXPECT_EQ(Player(PlayerField::mana), 1);
    EXPECT_EQ(Player(PlayerField::shotCooldown), 1);
    Run(0);
    EXPECT_EQ(Player(PlayerField::shotCooldown), 0);
    EXPECT_EQ(CountShots(ShotKind::CloverSpecial), 168);
    EXPECT_EQ(Player(PlayerField::mana), 1);
}

TEST_F(DollPatternTest, RootyTurnsItsOptionsTowardTheKeys) {
    Fly(DollKind::Rooty);
    Run(kMana | kRight, 4);
    EXPECT_EQ(Player(PlayerField::dollVarC), 256);
    Run(kMana | kRight, 4);
    EXPECT_EQ(Player(PlayerField::dollVarC), 512);
    Run(kMana | kRight, 4);  // it holds there
    EXPECT_EQ(Player(PlayerField::dollVarC), 512);
    Run(kMana | kLeft);  // exactly opposite: it does not move
    EXPECT_EQ(Player(PlayerField::dollVarC), 512);
    Run(kMana | kLeft | PadBits::Up);
    EXPECT_EQ(Player(PlayerField::dollVarC), 448);
    EXPECT_EQ(Player(PlayerField::mana), 100);  // turning costs nothing
    // The options fire along their angles.
    Run(kShot);
    EXPECT_EQ(CountShots(DollKind::Rooty), 2);
    const int a = FirstShot();
    EXPECT_EQ(ShotValue(ShotColumn::heading, a), 448);
}

TEST_F(DollPatternTest, AssamSpendsThreeManaAShotAtRandom) {
    Fly(DollKind::Assam);
    Run(kMana, 10);
    EXPECT_EQ(Player(PlayerField::mana), 170);
    EXPECT_EQ(CountShots(DollKind::Assam), 10);
    SetPlayer(PlayerField::mana, 2);
    Run(kMana);
    EXPECT_EQ(CountShots(DollKind::Assam), 10);
    EXPECT_EQ(Player(PlayerField::mana), 2);
}

TEST_F(DollPatternTest, DimbulaManaChargesTheGaugeAndLettingGoDetonates) {
    Fly(DollKind::Dimbula);
    Run(0, 5);  // full mana: no detonation
    ASSERT_TRUE(IsPlayerAlive());
    EXPECT_EQ(Player(PlayerField::bombGauge), 5);
    Run(kMana, 10);  // the action and the gauge's own charge
    EXPECT_EQ(Player(PlayerField::bombGauge), 25);
    EXPECT_EQ(Player(PlayerField::mana), 90);
    ASSERT_TRUE(IsPlayerAlive());
    Run(0);  // below full mana, let go: lost
    EXPECT_FALSE(IsPlayerAlive());
    EXPECT_EQ(GetReplayValue(ReplayHeader::misses), 1);
    // The rest of the update still wrote the position back to the free slot.
    EXPECT_EQ(GetEntityValue(EntityField::posX, kPlayerSlot), 240);
}

TEST_F(DollPatternTest, DimbulaWithAFullGaugeDetonatesIntoTheBombForm) {
    Fly(DollKind::Dimbula);
    SetPlayer(PlayerField::mana, 99);
    SetPlayer(PlayerField::bombGauge, 600);
    Run(0);
    ASSERT_TRUE(IsPlayerAlive());
    EXPECT_EQ(Player(PlayerField::doll), DollKind::Bomb);
    EXPECT_EQ(Player(PlayerField::age), 0);
    EXPECT_EQ(GetReplayValue(ReplayHeader::misses), 0);
}

TEST_F(DollPatternTest, SikkimSpecialStopsTimeThenReachesUp) {
    Fly(DollKind::Sikkim);
    SetPlayer(PlayerField::mana, 199);
    Run(kMana);
    EXPECT_EQ(Player(PlayerField::dollState), 0);
    Run(0);
    SetPlayer(PlayerField::mana, 200);
    Run(kMana);
    EXPECT_EQ(Player(PlayerField::dollState), 3);
    EXPECT_EQ(Player(PlayerField::mana), 0);
    EXPECT_EQ(Player(PlayerField::invincible), 20);
    EXPECT_EQ(Game(GameField::timeStop), 10);
    EXPECT_EQ(Player(PlayerField::dollVarC), 8);
    Run(0);  // the arms wait while time stands still
    EXPECT_EQ(Player(PlayerField::dollVarC), 7);
    EXPECT_EQ(CountShots(), 0);
    SetGameValue(GameField::timeStop, 0);
    Run(0);
    EXPECT_EQ(Player(PlayerField::dollVarC), 30);
    EXPECT_EQ(CountShots(DollKind::Sikkim), 8);
    int frames = 1;
    while (Player(PlayerField::dollState) == 3 && frames < 100) {
        Run(0);
        ++frames;
    }
    EXPECT_EQ(Player(PlayerField::dollState), 0);
    EXPECT_GT(Player(PlayerField::dollVarC), 319);
    EXPECT_EQ(frames, 15);  // 23 a frame from 30 to above 319, then the end
}

TEST_F(DollPatternTest, PecoSpecialStandsTheDollAndPunchesFromAbove) {
    Fly(DollKind::Peco);
    SetPlayer(PlayerField::mana, 399);
    Run(kMana);
    EXPECT_EQ(Player(PlayerField::dollState), 0);
    SetPlayer(PlayerField::mana, 400);
    Run(kMana);
    EXPECT_EQ(Player(PlayerField::dollState), 90);
    EXPECT_EQ(Player(PlayerField::mana), 0);
    EXPECT_EQ(Player(PlayerField::invincible), 120);
    EXPECT_EQ(Game(GameField::timeStop), 30);
    EXPECT_EQ(Game(GameField::slowMotion) & 1, 1);
    Run(kRight, 30);  // still free to move
    EXPECT_EQ(Player(PlayerField::dollState), 60);
    const int x = Player(PlayerField::posX);
    Run(kRight, 5);  // states 60 down to 56: it moves once more, then stands
    EXPECT_EQ(Player(PlayerField::posX), x + 7);
    EXPECT_EQ(CountShots(DollKind::Peco), 4);  // state 56 punches
    // Shot held long lifts the speed to its floor.
    Run(kShot | kRight, 16);
    const int held = Player(PlayerField::posX);
    Run(kShot | kRight);
    EXPECT_EQ(Player(PlayerField::posX), held + 2);
    Run(0, 60);
    EXPECT_EQ(Player(PlayerField::dollState), 0);
    EXPECT_EQ(Game(GameField::slowMotion), 0);
}

TEST_F(DollPatternTest, PecoPunchGivesUpInvincibility) {
    Fly(DollKind::Peco);
    SetPlayer(PlayerField::invincible, 50);
    Run(kShot);  // the right fist: four sparks a frame while it is out
    EXPECT_EQ(Player(PlayerField::invincible), 0);
    EXPECT_EQ(Player(PlayerField::dollVarC), 24);
    EXPECT_EQ(Player(PlayerField::shotCooldown), 24);
    EXPECT_EQ(CountShots(DollKind::Peco), 4);
    Run(0);
    EXPECT_EQ(CountShots(DollKind::Peco), 8);
    Run(0, 19);  // out while its timer is above 4: 20 frames in all
    EXPECT_EQ(CountShots(DollKind::Peco), 80);
    Run(0);
    EXPECT_EQ(CountShots(DollKind::Peco), 80);
}

TEST_F(DollPatternTest, PlatinaThrowsASpreadBombForAHundredMana) {
    Fly(DollKind::Platina);
    Run(kMana);
    EXPECT_EQ(Player(PlayerField::mana), 200);
    int bombs = 0;
    for (int slot = kFirstDynamicSlot; slot <= kLastDynamicSlot; ++slot) {
        if (GetEntityValue(EntityField::type, slot) == EntityType::SpreadBomb) ++bombs;
    }
    EXPECT_EQ(bombs, 1);
    Run(kMana);  // no new press; without SHOT the gauge refills
    EXPECT_EQ(Player(PlayerField::mana), 201);
    SetPlayer(PlayerField::mana, 98);
    Run(kShot);
    Run(kShot | kMana);
    EXPECT_EQ(Player(PlayerField::mana), 98);
    Run(0);
    Run(kMana);  // the refill comes first: 100 is enough
    EXPECT_EQ(Player(PlayerField::mana), 0);
}

TEST_F(DollPatternTest, FourtunerSpecialCostsFiftyMana) {
    Fly(DollKind::Fourtuner);
    Run(kMana);
    EXPECT_EQ(CountShots(ShotKind::FourtunerSpecial), 1);
    EXPECT_EQ(Player(PlayerField::mana), 50);
    Run(0);
    Run(kMana);
    EXPECT_EQ(CountShots(ShotKind::FourtunerSpecial), 2);
    Run(0);
    Run(kMana);
    EXPECT_EQ(CountShots(ShotKind::FourtunerSpecial), 2);
    EXPECT_EQ(Player(PlayerField::mana), 0);
    const int slot = FirstShot();
    EXPECT_EQ(ShotValue(ShotColumn::damage, slot), 12);
    EXPECT_EQ(ShotValue(ShotColumn::sprite, slot), 1530);
}

TEST_F(DollPatternTest, FoolBeamNeedsNoManaAndCannotRestartUntilGone) {
    Fly(DollKind::Fool);
    Run(kMana);
    EXPECT_EQ(Player(PlayerField::dollVarC), 20);
    EXPECT_EQ(Player(PlayerField::invincible), 19);
    EXPECT_EQ(Player(PlayerField::mana), 2400);
    Run(0);
    Run(kMana);
    EXPECT_EQ(Player(PlayerField::dollVarC), 18);
    Run(0, 18);
    EXPECT_EQ(Player(PlayerField::dollVarC), 0);
    Run(kMana);
    EXPECT_EQ(Player(PlayerField::dollVarC), 20);
}

// ---- Shot patterns -----------------------------------------------------

TEST_F(DollPatternTest, LeafTapFiresThreeVolleysFourFramesApart) {
    Fly(DollKind::Leaf);
    Run(kShot);
    EXPECT_EQ(CountShots(), 5);
    Run(0, 3);
    EXPECT_EQ(CountShots(), 5);
    Run(0);
    EXPECT_EQ(CountShots(), 10);
    Run(0, 4);
    EXPECT_EQ(CountShots(), 15);
    Run(0, 12);
    EXPECT_EQ(CountShots(), 15);
    EXPECT_EQ(ShotValue(ShotColumn::damage, FirstShot()), 12);
}

TEST_F(DollPatternTest, AssamFiresNoMainShotsWithEightAlive) {
    Fly(DollKind::Assam);
    SetPlayer(PlayerField::liveShots, 8);
    Run(kShot);
    EXPECT_EQ(CountShots(), 0);
    SetPlayer(PlayerField::liveShots, 7);
    Run(kShot);
    EXPECT_EQ(CountShots(), 1);
    EXPECT_EQ(Player(PlayerField::liveShots), 8);
}

TEST_F(DollPatternTest, EarlChainHitsWhatLiesOnItsWayAndStopsOnItsLastHit) {
    Fly(DollKind::Earl);
    const int enemy = PlaceEnemy(240, 300);
    Run(kShot);  // eight hits to spend: two points of the chain touch the enemy
    EXPECT_EQ(Hp(enemy), 1000000 - 4);
    EXPECT_EQ(Player(PlayerField::dollState), 7);
    EXPECT_EQ(CountShots(), 0);
    EXPECT_GT(CountQueued(1528), 20);  // on to the top of the field
    ResetDrawList();
    SetPlayer(PlayerField::dollState, 1);
    Run(0);  // one hit left, of 4
    EXPECT_EQ(Hp(enemy), 1000000 - 8);
    EXPECT_EQ(CountQueued(1528), 7);  // six steps and the mark of the last hit
}

TEST_F(DollPatternTest, LoversChargeComesEveryFrameOnceTheStatePasses24) {
    Fly(DollKind::Lovers);
    Run(kShot, 11);
    EXPECT_EQ(CountShots(ShotKind::LoversCharge), 0);
    Run(kShot);
    EXPECT_EQ(CountShots(ShotKind::LoversCharge), 1);
    Run(kShot, 3);
    EXPECT_EQ(CountShots(ShotKind::LoversCharge), 4);
    Run(0, 10);  // a release after a long hold fires no spread
    EXPECT_EQ(CountShots(DollKind::Lovers), 0);
    Run(kShot);
    Run(0);  // a tap fires the spread of five
    EXPECT_EQ(CountShots(DollKind::Lovers), 5);
}

TEST_F(DollPatternTest, FourtunerSlowsTheWorldOnceItsSpecialHasHitEnough) {
    Fly(DollKind::Fourtuner);
    SetGameValue(GameField::slowMotion, 1);
    Run(0);
    EXPECT_EQ(Game(GameField::slowMotion), 0);
    SetPlayer(PlayerField::dollVarC, 31);
    Run(0);  // counted down to 30 first
    EXPECT_EQ(Game(GameField::slowMotion) & 1, 1);
    Run(0);
    EXPECT_EQ(Game(GameField::slowMotion), 0);
}

TEST_F(DollPatternTest, DimbulaChargedShotOnRelease) {
    Fly(DollKind::Dimbula);
    Run(kShot, 40);
    EXPECT_EQ(Player(PlayerField::dollVarA), 40);
    Run(0);
    EXPECT_EQ(CountShots(ShotKind::DimbulaCharge), 1);
    EXPECT_EQ(Player(PlayerField::dollVarA), 0);
    const int slot = FirstShot();
    EXPECT_EQ(ShotValue(ShotColumn::damage, slot), 60);
    EXPECT_EQ(ShotValue(ShotColumn::drawScale, slot), 100);
    EXPECT_EQ(Player(PlayerField::shotCooldown), 4);
    // A short charge makes small shots, two charge points each.
    Run(kShot, 5);
    Run(0);
    EXPECT_EQ(CountShots(DollKind::Dimbula), 1);
    EXPECT_EQ(Player(PlayerField::dollVarA), 3);
}

}  // namespace

// ---- Replays of every doll ---------------------------------------------

namespace {

constexpr int kDollTakesOverPass = 45;  // after the entry of the first doll

// Puts doll d in place of the doll in play, with that doll's full gauge.
bool TakeOver(int d) {
    if (!IsPlayerAlive()) return false;
    SetPlayerValue(PlayerField::doll, d);
    SetPlayerValue(PlayerField::manaMax, GetDollValue(DollColumn::manaMax, d));
    SetPlayerValue(PlayerField::mana, GetDollValue(DollColumn::manaMax, d));
    return true;
}

// Holds and taps SHOT, moves about, starts and stops the mana action.
int DollWorkout(int pass) {
    static const int moves[] = {PadBits::Left, PadBits::Up | PadBits::Right, PadBits::Down,
                                PadBits::Right, 0, PadBits::Left | PadBits::Down};
    int bits = moves[(pass / 24) % 6];
    if ((pass / 40) % 2 == 0 || pass % 5 == 0) bits |= PadBits::Shot;
    if ((pass / 30) % 4 == 1) bits |= PadBits::ManaAction;
    return bits;
}

WorldTrace From(const WorldTrace& trace, size_t pass) {
    return pass < trace.size() ? WorldTrace(trace.begin() + pass, trace.end()) : WorldTrace();
}

class DollReplayTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        EnterScratchDirectory("doll_replays_" + std::to_string(GetParam()));
        ASSERT_EQ(StartTestKit(), 0);
        KitTestEnableCallLog(false);
    }
    void TearDown() override {
        StopTestKit();
        RestoreWorkingDirectory();
    }
};

// A scripted game in which the doll takes over from the first one is
// recorded and played back (every other doll with half the frames drawn).
TEST_P(DollReplayTest, PlaysBackExactly) {
    const int d = GetParam();
    ScriptedGame game;
    game.quitPass = 240;
    bool tookOver = false;
    game.pads = [d, &tookOver](int pass) {
        if (pass == kDollTakesOverPass) tookOver = TakeOver(d);
        return DollWorkout(pass);
    };
    const WorldTrace recorded = RecordScriptedGame(game, "doll.rpy");
    ASSERT_GT(recorded.size(), (size_t)game.quitPass);
    ASSERT_TRUE(tookOver);
    PlaybackOptions options;
    options.skipDrawing = d % 2 == 1;
    // Playback takes the same doll between the same two passes.
    options.tamper = [d](int pass) {
        if (pass == kDollTakesOverPass - 1) TakeOver(d);
    };
    const WorldTrace played = PlayBackReplay("doll.rpy", game, options);
    EXPECT_EQ(CompareWorldTraces(From(recorded, kDollTakesOverPass),
                                 From(played, kDollTakesOverPass)),
              "");
}

INSTANTIATE_TEST_SUITE_P(EveryDoll, DollReplayTest, ::testing::Range(0, kDollCount));

}  // namespace
