// The small fliers: SPIKEON's variants, SHELLION, MISSLE, GALIONE, TABULLET
// and DIODON, their phases and the frames they fire on.

#include <gtest/gtest.h>

#include <vector>

#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_types.h"
#include "enemies/behaviours.h"
#include "tests/behaviour_fixture.h"

namespace {

using namespace behaviour_test;
namespace F = EntityField;
namespace E = EnemyField;

// Lists from, from + n and so on, including `to` when a step lands on it: (180, 208, 4) ends on
// 208, (4, 123, 4) on 120. n must be above 0 or the loop does not end.
std::vector<int> EveryNth(int from, int to, int n) {
    std::vector<int> v;
    for (int t = from; t <= to; t += n) v.push_back(t);
    return v;
}

// The frames count updates since the spawn, with 0 for the first, and match the indexes of what
// RunFrames returns.
struct FireCase {
    int difficulty;
    std::vector<int> frames;
};

TEST(SpikeonTest, SwoopFiresItsTwinShotOnItsFramesPerDifficulty) {
    const FireCase cases[] = {
        {0, {16, 80}},
        {1, {16, 20, 80, 84}},
        {2, {0, 12, 24, 36, 48, 60, 80, 84, 88, 92}},
        {3, EveryNth(0, 116, 4)},
    };
    for (const FireCase& c : cases) {
        ResetWorld(c.difficulty);
        const int slot = Spawn(EnemyKind::Spikeon, 240, 200, 0, 0, 0, 0, 1);
        // 120 updates cover frames 0 to 119, so the last expected frame, 116, is a valid index
        // into the result.
        const auto shots = RunFrames(UpdateSpikeon, slot, 120);
        EXPECT_EQ(FireFrames(shots), c.frames) << "difficulty " << c.difficulty;
        for (int f : c.frames) {
            // An assertion rather than an expectation, because the lines below read the first
            // bullet of that frame.
            ASSERT_EQ(shots[f].size(), 2u) << "frame " << f;
            EXPECT_EQ(shots[f][0].sprite, 1552);
            EXPECT_EQ(shots[f][0].speed, 1200);
        }
    }
}

TEST(SpikeonTest, PatrolFiresInItsWindowsAndHoldsItsRow) {
    // Difficulty 0 fires in the last window alone, from 201. The others add windows from 138 and
    // 153, and differ among themselves in the number of bullets a frame.
    const struct {
        int difficulty;
        std::vector<int> frames;
        size_t perFrame;
    } cases[] = {
        {0, {201, 204, 207}, 2},
        {1, {138, 141, 153, 156, 159, 201, 204, 207}, 2},
        {2, {138, 141, 153, 156, 159, 201, 204, 207}, 6},
        {3, {138, 141, 153, 156, 159, 201, 204, 207}, 10},
    };
    for (const auto& c : cases) {
        ResetWorld(c.difficulty);
        const int slot = Spawn(EnemyKind::Spikeon, 240, 300, 0, 1, 0, 1, 2);
        std::vector<std::vector<Bullet>> shots;
        std::vector<int> heldRows;
        // Stepped by hand instead of with RunFrames, because the row has to be read before and
        // after every update.
        for (int f = 0; f < 220; ++f) {
            const int y = Field(F::posY, slot);
            UpdateSpikeon(slot);
            // Pushed even when empty, so that the index in `shots` stays the frame number.
            shots.push_back(TakeBullets());
            if (f >= 136 && f <= 143 && Field(F::posY, slot) == y) heldRows.push_back(f);
        }
        EXPECT_EQ(FireFrames(shots), c.frames) << "difficulty " << c.difficulty;
        for (int f : c.frames) {
            ASSERT_EQ(shots[f].size(), c.perFrame) << "frame " << f;
            EXPECT_EQ(shots[f][0].sprite, 1620);
        }
        // Frames 136 to 143 are eight, so the row must hold on every one of them.
        EXPECT_EQ(heldRows.size(), 8u);
    }
}

// Appends without sorting, so the lists must be passed in ascending order to match the firing
// frames. `a` is a copy and the caller's list is unchanged.
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// In variant 4 the second half of the frames repeats the first 128 later: 48 becomes 176, and the
// run 64 to 124 becomes 192 to 252.
TEST(SpikeonTest, RiserAndHunterFireOnTheirFramesPerDifficulty) {
    const struct {
        int variant, difficulty;
        std::vector<int> frames;  // below frame 256
    } cases[] = {
        {3, 0, {}},
        {3, 1, {192}},
        {3, 2, EveryNth(180, 208, 4)},
        {3, 3, EveryNth(180, 208, 4)},
        {4, 0, {}},
        {4, 1, {48, 176}},
        {4, 2, {48, 52, 56, 176, 180, 184}},
        {4, 3, Join(Join({48, 52, 56}, EveryNth(64, 124, 4)),
                    Join({176, 180, 184}, EveryNth(192, 252, 4)))},
    };
    for (const auto& c : cases) {
        ResetWorld(c.difficulty);
        // The two variants need different starts: 3 begins low at y 760 and 4 high at y 100.
        const int slot = c.variant == 3 ? Spawn(EnemyKind::Spikeon, 240, 760, 0, 0, 0, -1, 3)
                                        : Spawn(EnemyKind::Spikeon, 240, 100, 0, 0, 32, 0, 4);
        const auto shots = RunFrames(UpdateSpikeon, slot, 256);
        EXPECT_EQ(FireFrames(shots), c.frames)
            << "variant " << c.variant << ", difficulty " << c.difficulty;
    }
}

TEST(SpikeonTest, OtherVariantsOnlyDriftAndLeaveBeyondTheMargin) {
    for (int variant : {0, 8}) {
        // Difficulty 3, the highest used in these tests, where the other variants fire the most.
        ResetWorld(3);
        const int slot = Spawn(EnemyKind::Spikeon, 240, 600, 0, 2, 0, 0, variant);
        int frames = 0;
        int fired = 0;
        // The limit of 200 ends the loop if the flier never leaves, and the checks below then
        // fail.
        while (!IsGone(slot) && frames < 200) {
            UpdateSpikeon(slot);
            fired += static_cast<int>(TakeBullets().size());
            ++frames;
        }
        EXPECT_EQ(fired, 0) << "variant " << variant;
        EXPECT_TRUE(IsGone(slot));
        // After 84 updates it stands at 768 and is still there; the 85th takes it to 770 and
        // removes it.
        EXPECT_EQ(frames, 85);  // 600 + 2 x 85 passes 768
    }
}

TEST(SpikeonTest, GroundLauncherTakesOffFromFrame384) {
    ResetWorld(1);
    const int slot = Spawn(EnemyKind::Spikeon, 120, 300, 0, 0, 0, 360, 6);
    // Runs frames 0 to 383, so the next update is the first of the take-off.
    RunFrames(UpdateSpikeon, slot, 384);
    EXPECT_EQ(Field(F::hp, slot), 800);
    EXPECT_EQ(Field(F::scale, slot), 48);
    EXPECT_NE(Field(E::flags, slot) & EnemyFlag::Ground, 0);
    EXPECT_NE(Field(E::flags, slot) & EnemyFlag::NoContact, 0);
    RunFrames(UpdateSpikeon, slot, 32);
    // The scale grows by 1 a frame during the take-off, from 48 to 80 in 32 updates.
    EXPECT_EQ(Field(F::scale, slot), 80);
    EXPECT_EQ(Field(E::shadowOffset, slot), 16 + 64);
    RunFrames(UpdateSpikeon, slot, 1);
    EXPECT_EQ(Field(E::flags, slot) & EnemyFlag::NoContact, 0);
    // It slides toward its x, then sways and fires every other frame.
    const auto shots = RunFrames(UpdateSpikeon, slot, 80);
    // It started at x 120, so it has covered at least 120 pixels to the right.
    EXPECT_EQ(Field(F::posX, slot) >= 240, true);
    EXPECT_FALSE(FireFrames(shots).empty());
}

TEST(ShellionTest, BurstsOnTheFirstEvenFrameFromItsAgeWithoutReward) {
    for (int d = 0; d < 4; ++d) {
        ResetWorld(d);
        // The age is 101, an odd frame, so the burst waits for frame 102. The 103 updates below
        // make that the last frame run.
        const int slot = Spawn(EnemyKind::Shellion, 240, 200, 0, 0, 101, 0, 0);
        const auto shots = RunFrames(UpdateShellion, slot, 103);
        // 8 bullets at difficulty 0, then 16, 24 and 32.
        ASSERT_EQ(shots[102].size(), static_cast<size_t>(8 * (d + 1))) << d;
        EXPECT_EQ(shots[102][0].sprite, 1600);
        EXPECT_TRUE(shots[101].empty());
        EXPECT_EQ(Field(F::hp, slot), 0);
        EXPECT_EQ(Field(E::forcedKills, slot), 1);
    }
}

TEST(ShellionTest, AimedLineOnlyAtAHighPlayerBelowDifficulty2) {
    const struct {
        int difficulty, playerY;
        size_t perVolley;
    } cases[] = {{0, 560, 0}, {0, 200, 6}, {1, 560, 0}, {2, 560, 6}, {3, 560, 4}};
    for (const auto& c : cases) {
        ResetWorld(c.difficulty, 240, c.playerY);
        // An age of 400 keeps the burst out of the 100 frames run here, so the bullets seen are
        // those of the aimed line.
        const int slot = Spawn(EnemyKind::Shellion, 240, 100, 0, 0, 400, 0, 0);
        const auto shots = RunFrames(UpdateShellion, slot, 100);
        // Volleys come 24 frames apart from frame 48. An empty list also skips the loop below,
        // which would read bullets that were never fired.
        const std::vector<int> want =
            c.perVolley > 0 ? std::vector<int>{48, 72, 96} : std::vector<int>{};
        EXPECT_EQ(FireFrames(shots), want) << c.difficulty << " " << c.playerY;
        for (int f : want) {
            EXPECT_EQ(shots[f].size(), c.perVolley);
            EXPECT_EQ(shots[f][0].sprite, 1612);
        }
    }
}

TEST(MissleTest, HomesUntilItsDifficultysFrameThenFliesStraight) {
    for (int d : {0, 3}) {
        ResetWorld(d, 400, 500);
        const int slot = Spawn(EnemyKind::Missle, 100, 100, 0, 0, 0, 256, 0);
        // The player stands at (400, 500), below and to the right, so homing has to turn the
        // missile away from this angle.
        SetEntityValue(F::angle, slot, 768);
        // Homing lasts 72 frames at difficulty 0 and 96 at difficulty 3.
        const int stop = 72 + 8 * d;
        RunFrames(UpdateMissle, slot, stop);
        const int angle = Field(F::angle, slot);
        EXPECT_NE(angle, 768);
        // The player moves, the missile does not turn any more.
        SetPlayerValue(F::posX, 10);
        RunFrames(UpdateMissle, slot, 4);
        EXPECT_EQ(Field(F::angle, slot), angle) << "difficulty " << d;
        // The last update was frame stop + 3, and the sprite steps every 4 frames through a cycle
        // of 4. With stop 72 that is 75 / 4 = 18, remainder 2, sprite 2190; with stop 96 it is
        // 2188.
        EXPECT_EQ(Field(F::sprite, slot), 2188 + ((stop + 3) / 4) % 4);
    }
}

TEST(GalioneTest, RunsItsPhasesAndAtDifficulty0FiresOnlyItsTwinGuns) {
    ResetWorld(0);
    const int slot = Spawn(EnemyKind::Galione, 240, 100, 0, 0, 0, 60, 2);
    std::vector<int> states;
    std::vector<int> sprites;
    for (int f = 0; f < 400 && !IsGone(slot); ++f) {
        UpdateGalione(slot);
        // Leaves before the state of a removed flier is read and recorded.
        if (IsGone(slot)) break;
        // Records a state only when it changes, so the list shows the order of the phases and not
        // their length.
        if (states.empty() || states.back() != Field(E::state, slot))
            states.push_back(Field(E::state, slot));
        for (const Bullet& b : TakeBullets()) sprites.push_back(b.sprite);
    }
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3}));
    // Without this the loop below would pass on a flier that never fired.
    ASSERT_FALSE(sprites.empty());
    for (int s : sprites) EXPECT_EQ(s, 1592);
}

TEST(GalioneTest, SweepAndLeavingVolleyFromDifficulty1) {
    ResetWorld(1);
    const int slot = Spawn(EnemyKind::Galione, 240, 100, 0, 0, 0, 60, 0);
    int sweep = 0;
    while (Field(E::state, slot) < 3) {
        UpdateGalione(slot);
        // Counts the bullets of sprite 1560 alone; the other guns may fire in the same phases.
        for (const Bullet& b : TakeBullets()) sweep += b.sprite == 1560;
    }
    EXPECT_GT(sweep, 0);
    // Leaving: a volley of 8 x d ways every 4 frames of 180 to 299.
    SetEntityValue(E::stateTime, slot, 176);
    // Set in mid-field at rest, so that it does not drift out while the volleys are counted.
    SetMotion(240, 300, 0, 0, slot);
    const auto shots = RunFrames(UpdateGalione, slot, 128);
    // Frame f runs at state time 176 + f: the first volley at 180 is frame 4, the last at 296 is
    // frame 120. The 128 updates go on past 299 to show that the firing stops.
    EXPECT_EQ(FireFrames(shots), EveryNth(4, 123, 4));
    EXPECT_EQ(shots[4].size(), 16u);
    EXPECT_EQ(shots[4][0].sprite, 1612);
}

TEST(TabulletTest, FallsFasterUntilAHitStopsIt) {
    ResetWorld(0);
    const int slot = Spawn(EnemyKind::Tabullet, 240, 100, 0, 0, 0, 0, 0);
    RunFrames(UpdateTabullet, slot, 9);
    EXPECT_EQ(Field(F::velY, slot), 3);
    // A hit is imitated by writing the fields directly. One update must then bring the fall speed
    // from 3 to 0.
    SetEntityValue(F::flash, slot, 20);
    SetEntityValue(F::radius, slot, 20);
    UpdateTabullet(slot);
    EXPECT_EQ(Field(F::velY, slot), 0);
}

TEST(DiodonTest, SpinsUpThenFiresItsVolleyPerDifficulty) {
    const struct {
        int difficulty;
        size_t perVolley;
    } cases[] = {{0, 2}, {1, 6}, {2, 9}, {3, 16}};
    for (const auto& c : cases) {
        ResetWorld(c.difficulty);
        const int slot = Spawn(EnemyKind::Diodon, 200, 300, 0, 0, 0, 10, 200);
        const auto shots = RunFrames(UpdateDiodon, slot, 200);
        // 39 even frames from frame 10 spin it up; then every even frame fires.
        const std::vector<int> frames = FireFrames(shots);
        // Guards front() and the indexing below against a run without any volley.
        ASSERT_FALSE(frames.empty());
        // The 39 even frames 10 to 86 go into the spin-up, which puts the first volley on frame
        // 88.
        EXPECT_EQ(frames.front(), 10 + 2 * 39);
        EXPECT_EQ(shots[frames.front()].size(), c.perVolley) << c.difficulty;
        EXPECT_EQ(shots[frames.front()][0].sprite, 1592);
        EXPECT_EQ(Field(E::layer, slot), 40);
    }
}

}  // namespace
