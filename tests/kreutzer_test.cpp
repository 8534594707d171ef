// KREUTZER: her entry and talk request, the hub's waits and choices, every
// attack's length and next pick, the hit-point floor and the next familiar,
// the summon phases with their stock, and the finale's plates, clocks and
// the last phase's protection.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/dolls/dolls.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "core/stage/actors.h"
#include "core/world/actor_list.h"
#include "enemies/behaviours.h"
#include "foundation/draw_list.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;
namespace E = EnemyField;

// Spawns her above the screen at y = -64 in a fresh world. The gems matter because her picks are
// worked out from them, and the scroll speed of -2 carries her down during the entry.
int SpawnKreutzer(int difficulty, int gems = 0) {
    ResetWorld(difficulty);
    SetGameValue(GameField::gems, gems);
    SetGameValue(GameField::scrollSpeed, -2);
    return Spawn(EnemyKind::Kreutzer, 240, -64, 0, 0, 31, 0, 0);
}

// KREUTZER standing at the hub's point, ready to pick, with summons left.
int HubKreutzer(int difficulty, int gems, int pick) {
    // Skips the entry by writing its results straight into her fields. With the player out of bomb
    // form, one update is then enough for her to leave the hub for the given pick. The stock of 50
    // keeps her clear of the finale, which starts when it is down to 1.
    const int boss = SpawnKreutzer(difficulty, gems);
    SetEntityValue(E::state, boss, 1);
    SetEntityValue(E::stateTime, boss, 64);
    SetEntityValue(F::posX, boss, 240);
    SetEntityValue(F::posY, boss, 160);
    SetEntityValue(E::layer, boss, 40);
    SetEntityValue(E::paramA, boss, pick);
    SetGameValue(GameField::summonStock, 50);
    return boss;
}

// Returns the zero-based index of the update that changed the state, or -1 if none did within
// maxFrames. A result of 256 therefore means that the 257th update made the change. Bullets are
// drained on each frame so that they do not pile up.
int RunUntilStateChange(int boss, int maxFrames) {
    const int s = Field(E::state, boss);
    for (int f = 0; f < maxFrames; ++f) {
        UpdateKreutzer(boss);
        TakeBullets();
        if (Field(E::state, boss) != s) return f;
    }
    return -1;
}

TEST(KreutzerTest, EntersWithTheScrollAndAsksForTheTalkScene) {
    const int boss = SpawnKreutzer(2, 7);
    // At 2 pixels a frame, 112 frames cover 224 pixels and bring her from -64 to 160. She stays in
    // state 0 there, because the talk scene also waits for the scroll to stop.
    for (int f = 0; f < 112; ++f) UpdateKreutzer(boss);
    EXPECT_EQ(Field(F::posY, boss), -64 + 224);
    EXPECT_EQ(Field(E::state, boss), 0);
    EXPECT_NE(GetGameValue(GameField::areaState), AreaState::TalkScene);
    SetGameValue(GameField::scrollSpeed, 0);
    UpdateKreutzer(boss);
    EXPECT_EQ(Field(E::state, boss), 1);
    EXPECT_EQ(GetGameValue(GameField::areaState), AreaState::TalkScene);
    // At difficulty 2 the stock comes to 16 * 3 + 49 = 97, and 7 gems give the first pick 7 % 3 +
    // 2 = 3.
    EXPECT_EQ(GetGameValue(GameField::summonStock), 16 * 3 + 49);
    EXPECT_EQ(Field(E::paramA, boss), 7 % 3 + 2);
    EXPECT_EQ(GetGameValue(GameField::nextFamiliar), 0);
}

TEST(KreutzerTest, HubWaitsForItsPointAndTheBombFormToPass) {
    const int boss = HubKreutzer(1, 0, 5);
    // 40 pixels off her point, which takes five moves of 8. The fifth brings her to 240, yet she
    // picks no earlier than the next update, because the position is tested before the move.
    SetEntityValue(F::posX, boss, 200);
    std::vector<int> xs;
    for (int f = 0; f < 5; ++f) {
        UpdateKreutzer(boss);
        xs.push_back(Field(F::posX, boss));
    }
    EXPECT_EQ(xs, (std::vector<int>{208, 216, 224, 232, 240}));
    EXPECT_EQ(Field(E::state, boss), 1);  // it stood at 232 before the last move
    // She now stands on her point, so the bomb form is the one thing that holds her in the hub.
    // The first update after it ends takes the stored pick, 5.
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    for (int f = 0; f < 10; ++f) UpdateKreutzer(boss);
    EXPECT_EQ(Field(E::state, boss), 1);
    SetPlayerValue(PlayerField::doll, 0);
    UpdateKreutzer(boss);
    EXPECT_EQ(Field(E::state, boss), 5);
    EXPECT_EQ(Field(E::commandD, boss), 1);
}

TEST(KreutzerTest, HubPicksSummonsBelowTheMarkAndTheFinaleWhenStockRunsOut) {
    struct Case {
        int hp, pick, stock, next;
    };
    // The first two cases follow the pick as it is. In the third, 200000 hit points override pick
    // 5 with the next summon, 21 + 3 = 24, where the 3 comes from paramC. In the fourth, a stock
    // of 1 overrides the pick with the first finale phase, 29.
    for (const Case& c : {Case{300000, 5, 50, 5}, Case{300000, 24, 50, 21 + 3},
                          Case{200000, 5, 50, 21 + 3}, Case{300000, 5, 1, 29}}) {
        const int boss = HubKreutzer(1, 0, c.pick);
        SetEntityValue(E::paramC, boss, 3);
        SetEntityValue(F::hp, boss, c.hp);
        SetGameValue(GameField::summonStock, c.stock);
        UpdateKreutzer(boss);
        EXPECT_EQ(Field(E::state, boss), c.next) << c.hp << " " << c.pick;
        // The plate is the phase number plus 89: 29 + 89 = 118.
        if (c.next == 29) EXPECT_EQ(GetGameValue(GameField::bossPlate), 118);
    }
}

// Each attack phase from its first frame: its length and the pick it leaves.
TEST(KreutzerTest, AttacksEndOnTheirFramesWithTheirPicks) {
    // The length is the index of the update that returns her to the hub. The gems are set before
    // the phase starts, and the pick is what paramA must hold when it ends.
    struct Case {
        int phase, length, gems, pick;
    };
    // The sums keep a base pick apart from the part that varies: after phase 11, 7 gems give 25 +
    // 1 = 26, and after phase 15, 8 gems give 25 + 2 = 27. The picks in this table all lie from 21
    // to 28, so each of these attacks leads on to a summon phase.
    const Case cases[] = {
        {2, 256, 5, 21},           {5, 256, 5, 22 + 1},     {3, 256, 5, 21},
        {8, 256, 4, 24 + 0},       {16, 256, 5, 24 + 1},    {4, 384, 5, 21},
        {9, 384, 5, 26 + 1},       {6, 256, 5, 22 + 6},     {7, 256, 4, 22},
        {10, 256, 7, 21 + 3},      {11, 256, 7, 25 + 1},    {15, 256, 8, 25 + 2},
        {12, 257, 5, 23 + 1},      {14, 257, 4, 23},        {13, 512, 5, 21 + 1},
    };
    for (const Case& c : cases) {
        const int boss = HubKreutzer(1, c.gems, 0);
        SetEntityValue(E::state, boss, c.phase);
        SetEntityValue(E::stateTime, boss, 0);
        EXPECT_EQ(RunUntilStateChange(boss, 1000), c.length) << c.phase;
        EXPECT_EQ(Field(E::state, boss), 1) << c.phase;
        EXPECT_EQ(Field(E::paramA, boss), c.pick) << c.phase;
    }
}

TEST(KreutzerTest, DashFansFireEveryFourthFramePerDifficulty) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        const int boss = HubKreutzer(difficulty, 0, 0);
        SetEntityValue(E::state, boss, 2);
        SetEntityValue(E::stateTime, boss, 0);
        // Nine frames take in the shots at 0, 4 and 8 and show that nothing is fired between them.
        const auto shots = RunFrames(UpdateKreutzer, boss, 9);
        const int L = difficulty + 1;
        EXPECT_EQ(FireFrames(shots), (std::vector<int>{0, 4, 8})) << difficulty;
        // At difficulty 0 this is 4 * 4 = 16 bullets at speed 720, and at difficulty 3 it is 4 *
        // 10 = 40 at speed 960.
        EXPECT_EQ(shots[0].size(), static_cast<size_t>(4 * (2 * L + 2))) << difficulty;
        EXPECT_EQ(shots[0][0].speed, 80 * L + 640);
    }
}

TEST(KreutzerTest, HitPointsHoldAtTheFloorAndNewDollsMoveTheNextFamiliar) {
    const int boss = HubKreutzer(1, 0, 5);
    SetEntityValue(F::posX, boss, 100);  // keep it waiting in the hub
    SetEntityValue(F::hp, boss, 5);
    SetEntityValue(E::paramC, boss, 7);
    // A doll reaching age 30 outside the bomb form moves paramC on by one, and nextFamiliar
    // follows it. Starting from 7 shows the wrap to 0.
    SetPlayerValue(PlayerField::age, 30);
    UpdateKreutzer(boss);
    EXPECT_EQ(Field(F::hp, boss), 100000);
    EXPECT_EQ(Field(E::paramC, boss), 0);  // 7 + 1, mod 8
    EXPECT_EQ(GetGameValue(GameField::nextFamiliar), 0);
    // The age is still 30, so a step here would make paramC 1. The bomb form must prevent it, and
    // so must age 31 below, or one doll would count more than once.
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    UpdateKreutzer(boss);
    EXPECT_EQ(Field(E::paramC, boss), 0);
    SetPlayerValue(PlayerField::doll, 0);
    SetPlayerValue(PlayerField::age, 31);
    UpdateKreutzer(boss);
    EXPECT_EQ(Field(E::paramC, boss), 0);
}

TEST(KreutzerTest, TimeOverAddsAnAimedRingEverySixtyFourFrames) {
    const int boss = HubKreutzer(0, 0, 5);
    // Held in the hub she starts no attack, so the shots counted are the time-over rings alone.
    // Her age starts on a multiple of 64, which puts the first ring on frame 0 and the second on
    // frame 64.
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);  // the hub waits
    SetEntityValue(F::age, boss, 64);
    SetGameValue(GameField::timeLeft, 1);
    const auto shots = RunFrames(UpdateKreutzer, boss, 65);
    EXPECT_EQ(FireFrames(shots), (std::vector<int>{0, 64}));
    EXPECT_EQ(shots[0].size(), 75u);
}

// Runs the world (so familiars move and die) for a frame.
void WorldFrame() {
    UpdateActors();
    // Nothing is drawn in these tests, so the list is emptied here on each frame. The bullets are
    // dropped for the same reason.
    ResetDrawList();
    TakeBullets();
}

// Returns positions in her child list, 0 to 7, and not entity slots. Checking the kind leaves out
// entries whose familiar has gone.
std::vector<int> LiveChildren(int boss, int kind) {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) {
        const int c = Field(E::child + i, boss);
        if (IsEnemyOfKind(c, kind)) out.push_back(i);
    }
    return out;
}

TEST(KreutzerSummonTest, LeafPhaseCallsEightAndEndsWhenTheyAreGone) {
    const int boss = HubKreutzer(1, 4, 0);
    SetEntityValue(E::state, boss, 21);
    SetEntityValue(E::stateTime, boss, 0);
    std::vector<int> order;
    // Notes the order in which child positions are first filled. Each position is added once,
    // however long its leaf lives.
    for (int f = 0; f <= 44; ++f) {
        WorldFrame();
        for (int i = 0; i < 8; ++i) {
            if (IsEnemyOfKind(Field(E::child + i, boss), EnemyKind::Leaf) &&
                std::find(order.begin(), order.end(), i) == order.end())
                order.push_back(i);
        }
    }
    EXPECT_EQ(order, (std::vector<int>{1, 0, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(GetGameValue(GameField::summonStock), 50 - 8);
    EXPECT_EQ(Field(E::paramC, boss), 1);
    // The leaves cannot be hit before their 90th frame.
    EXPECT_EQ(Field(F::radius, Field(E::child + 2, boss)), 0);
    // Child 2 is the last leaf called, so it is the youngest. Once it can be hit after 100 more
    // frames, the leaves called before it have had at least as long.
    for (int f = 0; f < 100; ++f) WorldFrame();
    EXPECT_EQ(Field(F::radius, Field(E::child + 2, boss)), 48);
    // The phase ends because its leaves are gone, not by a clock. Two frames are allowed for her
    // to return to the hub, with 4 % 3 + 5 = 6 as the next pick.
    for (int i = 0; i < 8; ++i) ForceKillEnemy(Field(E::child + i, boss));
    WorldFrame();
    WorldFrame();
    EXPECT_EQ(Field(E::state, boss), 1);
    EXPECT_EQ(Field(E::paramA, boss), 4 % 3 + 5);
}

TEST(KreutzerSummonTest, BombFormStopsTheLeafPhaseClockAndHerSideways) {
    const int boss = HubKreutzer(1, 0, 0);
    SetEntityValue(E::state, boss, 21);
    // The clock is placed on a frame that calls a leaf, and she is given a sideways speed, so that
    // both would show if the bomb form failed to hold them.
    SetEntityValue(E::stateTime, boss, 16);
    SetEntityValue(F::velX, boss, 6);
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    for (int f = 0; f < 10; ++f) UpdateKreutzer(boss);
    EXPECT_EQ(Field(E::stateTime, boss), 16);
    EXPECT_EQ(Field(F::posX, boss), 240);
    // Ten updates ran with the clock standing at 16, yet one leaf came and the stock fell by one.
    // A held clock must not repeat its call.
    EXPECT_EQ(LiveChildren(boss, EnemyKind::Leaf), (std::vector<int>{1}));
    EXPECT_EQ(GetGameValue(GameField::summonStock), 49);
    SetPlayerValue(PlayerField::doll, 0);
    UpdateKreutzer(boss);
    EXPECT_EQ(Field(E::stateTime, boss), 17);
}

TEST(KreutzerSummonTest, WithOneSummonLeftNothingComesAndThePhaseEndsAtSixtyFour) {
    for (int phase = 21; phase <= 28; ++phase) {
        const int boss = HubKreutzer(1, 0, 0);
        // The last summon is never spent: the phase ends at frame 64 with the stock still at 1,
        // the value that sends the hub into the finale.
        SetGameValue(GameField::summonStock, 1);
        SetEntityValue(E::state, boss, phase);
        SetEntityValue(E::stateTime, boss, 0);
        EXPECT_EQ(RunUntilStateChange(boss, 100), 64) << phase;
        EXPECT_EQ(GetGameValue(GameField::summonStock), 1);
    }
}

TEST(KreutzerSummonTest, DimbulaComesAtOnceWithADashToTheLeft) {
    const int boss = HubKreutzer(2, 0, 0);
    SetEntityValue(E::state, boss, 26);
    SetEntityValue(E::stateTime, boss, 0);
    UpdateKreutzer(boss);
    EXPECT_LT(Field(F::velX, boss), 0);
    // Slot 0 stands for not found, which the assertion after the loop rejects.
    int dimbula = 0;
    for (int s = 0; s < kEntitySlots; ++s) {
        if (IsEnemyOfKind(s, EnemyKind::Dimbula)) dimbula = s;
    }
    ASSERT_GT(dimbula, 0);
    EXPECT_EQ(Field(F::velX, dimbula), -3);
    EXPECT_EQ(Field(E::layer, dimbula), 36);
    EXPECT_EQ(GetGameValue(GameField::summonStock), 49);
}

TEST(KreutzerSummonTest, PartFamiliarsAreKilledFromFrame1200) {
    const int boss = HubKreutzer(1, 0, 0);
    SetEntityValue(E::state, boss, 23);  // ROOTY
    SetEntityValue(E::stateTime, boss, 0);
    WorldFrame();
    EXPECT_EQ(LiveChildren(boss, EnemyKind::Rooty).size(), 8u);
    // Moves the clock to the limit instead of running 1200 frames. The familiars then have to go
    // without adding to the score.
    SetEntityValue(E::stateTime, boss, 1200);
    WorldFrame();
    WorldFrame();
    EXPECT_TRUE(LiveChildren(boss, EnemyKind::Rooty).empty());
    EXPECT_EQ(Field(E::state, boss), 1);
    EXPECT_EQ(GetGameValue(GameField::score), 0);
}

// KREUTZER at the start of a finale phase.
int FinaleKreutzer(int difficulty, int phase) {
    // The hub's fields are set first and its state is then replaced. The clock goes back to 0
    // because HubKreutzer leaves it at 64.
    const int boss = HubKreutzer(difficulty, 0, 0);
    SetEntityValue(E::state, boss, phase);
    SetEntityValue(E::stateTime, boss, 0);
    return boss;
}

TEST(KreutzerFinaleTest, PhasesRunInTurnWithTheirPlatesAndFloors) {
    const int lengths[9] = {728, 512, 512, 512, 512, 512, 800, 640, 600};
    // The entry of 0 means that phase 37 has no floor, so a single hit point stays 1 there.
    const int floors[9] = {90000, 70000, 60000, 60000, 50000, 40000, 30000, 70000, 0};
    for (int i = 0; i < 9; ++i) {
        const int phase = 29 + i;
        const int boss = FinaleKreutzer(1, phase);
        SetEntityValue(F::hp, boss, 1);
        UpdateKreutzer(boss);
        EXPECT_EQ(Field(F::hp, boss), floors[i] > 0 ? floors[i] : 1) << phase;
        // Well above the floors, so hit points play no part while the length is measured.
        SetEntityValue(F::hp, boss, 500000);
        // One update was already spent on the floor check, so the helper's count comes out one
        // lower than the length in the table.
        EXPECT_EQ(RunUntilStateChange(boss, 1000), lengths[i] - 1) << phase;
        EXPECT_EQ(Field(E::state, boss), phase + 1);
        EXPECT_EQ(GetGameValue(GameField::bossPlate), phase + 1 + 89);
        EXPECT_EQ(GetGameValue(GameField::nextFamiliar), -1);
    }
}

TEST(KreutzerFinaleTest, ClocksHoldWhileNoPlayerIsAlive) {
    struct Case {
        int phase, start, held;
    };
    // With no player the clock is held at a fixed value, whether it has to go forward (0 to 129 in
    // phase 29) or back (200 to 61 in phase 31). Phase 30 has two such values: 61 from a start of
    // 100, and 321 from 400.
    for (const Case& c : {Case{29, 0, 129}, Case{31, 200, 61}, Case{30, 400, 321}, Case{30, 100, 61}}) {
        const int boss = FinaleKreutzer(1, c.phase);
        SetEntityValue(E::stateTime, boss, c.start);
        RemovePlayer();
        for (int f = 0; f < 5; ++f) UpdateKreutzer(boss);
        EXPECT_EQ(Field(E::stateTime, boss), c.held) << c.phase;
    }
}

TEST(KreutzerFinaleTest, TheFinaleSpeedsTheScrollAndDarkens) {
    const int boss = FinaleKreutzer(1, 31);
    SetGameValue(GameField::scrollSpeed, 0);
    // Phase 31 lasts 512 frames, so these 200 stay within it.
    for (int f = 0; f < 200; ++f) UpdateKreutzer(boss);
    TakeBullets();
    EXPECT_EQ(GetGameValue(GameField::scrollSpeed), -8);
    EXPECT_EQ(GetGameValue(GameField::darkness), 160);
}

TEST(KreutzerFinaleTest, LastPhaseUndoesDamageOutsideTheBombForm) {
    const int boss = FinaleKreutzer(1, 38);
    UpdateKreutzer(boss);
    EXPECT_EQ(Field(E::flags, boss) & EnemyFlag::NoContact, 0);
    EXPECT_EQ(Field(F::radius, boss), 40);
    // Read after the first update, so the checks below compare with whatever the phase itself has
    // set.
    const int hp = Field(F::hp, boss);
    for (int f = 0; f < 100; ++f) UpdateKreutzer(boss);
    SetEntityValue(F::hp, boss, hp - 5000);
    UpdateKreutzer(boss);
    EXPECT_EQ(Field(F::hp, boss), hp);
    // The same loss of 5000 is applied twice: it is undone without the bomb form and stays with
    // it.
    SetPlayerValue(PlayerField::doll, DollKind::Bomb);
    SetEntityValue(F::hp, boss, hp - 5000);
    UpdateKreutzer(boss);
    EXPECT_EQ(Field(F::hp, boss), hp - 5000);
}

TEST(KreutzerFinaleTest, LastPhaseFiresWithoutADollAndRegrowsForANewOne) {
    const int boss = FinaleKreutzer(1, 38);
    for (int f = 0; f < 100; ++f) UpdateKreutzer(boss);
    TakeBullets();
    RemovePlayer();
    UpdateKreutzer(boss);
    EXPECT_GT(TakeBullets().size(), 0u);
    EXPECT_GT(Field(E::commandB, boss), 0);
    // Writing the type fills the player's slot again after RemovePlayer. The position and a low
    // age then make it look like a doll that has just arrived.
    SetEntityValue(F::type, kPlayerSlot, EntityType::Player);  // a fresh doll comes in
    SetPlayerValue(F::posX, 240);
    SetPlayerValue(F::posY, 560);
    SetPlayerValue(PlayerField::age, 5);
    UpdateKreutzer(boss);
    EXPECT_EQ(Field(E::commandB, boss), 0);
    // Her clock starts over from an early point in the phase for the new doll, and commandB is
    // back at 0.
    EXPECT_EQ(Field(E::stateTime, boss), 31);
}

}  // namespace

namespace {

// The whole fight in the world: familiars are shot down as soon as they
// can be hit, her hit points wear down between the floors, and every phase
// she enters is noted.
TEST(KreutzerFightTest, RunsFromTheHubThroughAttacksAndSummonsToTheLastPhase) {
    for (int difficulty : {0, 3}) {
        const int boss = HubKreutzer(difficulty, 0, 2);
        // Less than half of what HubKreutzer gives, so the summons run out and the finale begins
        // within the frame limit.
        SetGameValue(GameField::summonStock, 24);
        SetPlayerValue(PlayerField::invincible, 1 << 30);
        std::set<int> phases;
        // The limit stops a fight that hangs. In that case the check of state 38 after the loop
        // fails.
        for (int f = 0; f < 40000 && Field(E::state, boss) != 38; ++f) {
            // The gems change every seven frames so that picks worked out from them vary during
            // the fight.
            SetGameValue(GameField::gems, f / 7);
            WorldFrame();
            phases.insert(Field(E::state, boss));
            for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
                const int type = Field(F::type, s);
                const int kind = type - EntityType::Enemy;
                // A radius of 0 means that the familiar cannot be hit yet, so it is spared until
                // it could really be shot down.
                if (kind >= EnemyKind::Leaf && kind <= EnemyKind::Peco && Field(F::radius, s) > 0) {
                    ForceKillEnemy(s);
                }
            }
            // Wears her down by 100 a frame. The floors are applied in her own update, so a value
            // that falls below one is raised on the next world frame.
            AddEntityValue(F::hp, boss, -100);
        }
        EXPECT_EQ(Field(E::state, boss), 38) << difficulty;
        EXPECT_EQ(GetGameValue(GameField::bossPlate), 127);
        for (int p = 29; p <= 38; ++p) EXPECT_TRUE(phases.count(p)) << p;
        int attacks = 0;
        int summons = 0;
        for (int p : phases) {
            // The set holds each phase once, so these sums count different phases and not visits.
            // A comparison adds 1 when it is true.
            attacks += p >= 2 && p <= 16;
            summons += p >= 21 && p <= 28;
        }
        EXPECT_GE(attacks, 3) << difficulty;
        EXPECT_GE(summons, 3) << difficulty;
    }
}

}  // namespace
