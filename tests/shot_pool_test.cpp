/*
 * Pins down how the shot pool hands out, lists, frees, updates and draws its slots. ShotList[0] is
 * the allocation cursor, and from entry 1 on the list holds the slots found live by the last
 * RebuildShotList(true). Tests mark slots straight in ShotPool or call the spawners, rebuild the
 * list, then check what UpdateShots, FreeShot or DrawBullets did with it. The order of rebuild and
 * spawn matters: the update and the soft cap work from the last rebuild, not from the pool as it
 * stands now.
 */
#include "core/world/shot_pool.h"

#include <gtest/gtest.h>

#include "core/dolls/dolls.h"
#include "core/player/player_shots.h"
#include "core/shots/bullets.h"
#include "core/shots/gems.h"
#include "core/stage/actors.h"
#include "foundation/graphics.h"
#include "platform/kit_test.h"
#include "tests/foundation_support.h"
#include "tests/shot_support.h"

namespace {

using namespace shot_test;

class ShotPoolTest : public ShotTest {
protected:
    void SetUp() override {
        // The base set-up goes first because it creates the game state that the flag below is
        // written into.
        ShotTest::SetUp();
        SetGameValue(GameField::stageFlags, StageFlag::FireAlways);
    }

    static void FillPool() {
        // Writes the flags directly, so neither the cursor nor the list nor the rebuild count
        // changes. Slots outside kFirstShotSlot to kLastShotSlot stay as they were.
        for (int i = kFirstShotSlot; i <= kLastShotSlot; ++i) {
            ShotPool[ShotColumn::shotFlags][i] = ShotFlag::Gem | ShotFlag::Live;
        }
    }
};

TEST_F(ShotPoolTest, AllocationIsNextFitFromTheCursorAndWrapsOnce) {
    EXPECT_EQ(ShotList[0], kFirstShotSlot);
    EXPECT_EQ(AllocShot(), 2);
    EXPECT_EQ(AllocShot(), 2);  // not marked, so handed out again
    SetShotValue(ShotColumn::shotFlags, 2, ShotFlag::Gem | ShotFlag::Live);
    EXPECT_EQ(AllocShot(), 3);

    FillPool();
    EXPECT_EQ(AllocShot(), -1);
    // Only the slot just below the cursor free: the search never probes it.
    ClearShotSlot(99);
    // From cursor 100 the walk probes 100 to the last slot, then 2 to 98, and so misses the free
    // slot 99.
    ShotList[0] = 100;
    EXPECT_EQ(AllocShot(), -1);
    // From the last slot, which is taken, the walk wraps to slot 2 and climbs to 99. The cursor
    // then rests on the slot found.
    ShotList[0] = kLastShotSlot;
    EXPECT_EQ(AllocShot(), 99);
    EXPECT_EQ(ShotList[0], 99);
    // Slots 0, 1, 2398 and 2399 are never handed out.
    EXPECT_EQ(ShotPool[ShotColumn::shotFlags][2398], 0);
    // The cursor still stands on 99, so taking that slot makes the pool full again from the first
    // probe on.
    ShotPool[ShotColumn::shotFlags][99] = ShotFlag::Live;
    EXPECT_EQ(AllocShot(), -1);
}

TEST_F(ShotPoolTest, TheListHoldsTheLiveSlotsOfTheLastRebuild) {
    // Marked out of order on purpose: the rebuild lists slots in ascending order, 3, 7, 12.
    for (int slot : {7, 3, 12}) ShotPool[ShotColumn::shotFlags][slot] = ShotFlag::Live;
    EXPECT_EQ(RebuildShotList(true), 3);
    EXPECT_EQ(ShotList[1], 3);
    EXPECT_EQ(ShotList[2], 7);
    EXPECT_EQ(ShotList[3], 12);
    EXPECT_EQ(ShotList[4], 0);
    // listIndex counts from 0 while the entries start at ShotList[1], so slot 7 in entry 2 has
    // index 1.
    EXPECT_EQ(Shot(ShotColumn::listIndex, 7), 1);
    EXPECT_EQ(Shot(ShotColumn::listIndex, 12), 2);

    // Frees and spawns leave the count and the other entries alone until the next rebuild.
    FreeShot(7);
    EXPECT_EQ(ShotList[2], 0);
    EXPECT_EQ(Shot(ShotColumn::shotFlags, 7), 0);
    ASSERT_GT(SpawnBullet(&pattern, 0, 0), 0);
    // With false the call only reports the stored count, still 3 although slot 7 has been freed
    // and a bullet added.
    EXPECT_EQ(RebuildShotList(false), 3);
    EXPECT_EQ(ShotList[1], 3);
    EXPECT_EQ(RebuildShotList(true), 3);  // 3, 12 and the new bullet at slot 2
    EXPECT_EQ(ShotList[1], 2);
}

TEST_F(ShotPoolTest, FreeingASlotMadeSinceTheRebuildClearsTheFirstEntry) {
    ShotPool[ShotColumn::shotFlags][5] = ShotFlag::Live;
    ShotPool[ShotColumn::shotFlags][6] = ShotFlag::Live;
    RebuildShotList(true);
    // The gem takes slot 2 after the rebuild, so it has no entry of its own and its listIndex is
    // still 0. Freeing it therefore clears entry 1, which belongs to slot 5.
    const int fresh = SpawnGem(100, 100, 0, 0, kGemSmallSprite);
    ASSERT_GT(fresh, 0);
    FreeShot(fresh);
    EXPECT_EQ(ShotList[1], 0);  // slot 5 drops out of this frame's passes
    EXPECT_EQ(ShotList[2], 6);
    EXPECT_EQ(Shot(ShotColumn::shotFlags, 5), ShotFlag::Live);

    // A slot without the live bit is left as it is.
    ShotPool[ShotColumn::shotFlags][9] = ShotFlag::Gem;
    ShotPool[ShotColumn::posX][9] = 77;
    FreeShot(9);
    EXPECT_EQ(Shot(ShotColumn::posX, 9), 77);
    // One index below the table and one past its end: both calls must return without touching the
    // pool.
    FreeShot(-1);
    FreeShot(kShotSlots);
}

TEST_F(ShotPoolTest, FreeingAPlayerShotCountsTheDollsLiveShotsDown) {
    PutPlayer(DollKind::Leaf, 240, 500);
    // One counted shot against two live slots, so the second free meets a counter already at 0.
    SetPlayerValue(PlayerField::liveShots, 1);
    ShotPool[ShotColumn::shotFlags][4] = ShotFlag::PlayerShot | ShotFlag::Live;
    ShotPool[ShotColumn::shotFlags][5] = ShotFlag::PlayerShot | ShotFlag::Live;
    FreeShot(4);
    EXPECT_EQ(GetPlayerValue(PlayerField::liveShots), 0);
    FreeShot(5);
    EXPECT_EQ(GetPlayerValue(PlayerField::liveShots), 0);  // stops at 0
    FreeShot(6);  // never live
    EXPECT_EQ(Shot(ShotColumn::shotFlags, 5), 0);
}

TEST_F(ShotPoolTest, BulletsAndGemsAreRefusedFromTheSoftCapForTheWholeFrame) {
    for (int i = kFirstShotSlot; i < kFirstShotSlot + kShotSoftCap; ++i) {
        ShotPool[ShotColumn::shotFlags][i] = ShotFlag::Gem | ShotFlag::Live;
    }
    ASSERT_EQ(RebuildShotList(true), kShotSoftCap);
    // The cap is checked against the count of the last rebuild, so these 100 frees do not let a
    // bullet or gem in.
    for (int i = kFirstShotSlot; i < kFirstShotSlot + 100; ++i) FreeShot(i);
    EXPECT_EQ(SpawnBullet(&pattern, 0, 256), 0);
    EXPECT_EQ(SpawnGem(100, 100, 0, 0, kGemSmallSprite), 0);
    EXPECT_EQ(CountShots(ShotFlag::EnemyBullet), 0);
    // One slot fewer at the rebuild and the pool may fill up within the frame.
    FreeShot(kFirstShotSlot + 100);
    // The 100 frees above and one more give 101 slots below the cap.
    ASSERT_EQ(RebuildShotList(true), kShotSoftCap - 101);
    for (int n = 0; n < 101; ++n) ASSERT_GT(SpawnBullet(&pattern, 0, 0), 0);
    FillPool();
    // Here -1 comes from the failed slot search, while the 0 above is the refusal by the cap.
    // Callers see success only as a value above 0.
    EXPECT_EQ(SpawnBullet(&pattern, 0, 0), -1);
    EXPECT_EQ(SpawnGem(100, 100, 0, 0, kGemSmallSprite), -1);
}

TEST_F(ShotPoolTest, PlayerShotsAreRefusedOnlyByAFullPool) {
    for (int i = kFirstShotSlot; i < kFirstShotSlot + kShotSoftCap; ++i) {
        ShotPool[ShotColumn::shotFlags][i] = ShotFlag::Gem | ShotFlag::Live;
    }
    ASSERT_EQ(RebuildShotList(true), kShotSoftCap);
    EXPECT_EQ(SpawnBullet(&pattern, 0, 0), 0);
    const int shot = SpawnPlayerShot(240, 500, 768, 1024, 1520);
    // The slots before it are taken, so the first free one is just past the filled block.
    EXPECT_EQ(shot, kFirstShotSlot + kShotSoftCap);
    EXPECT_EQ(Shot(ShotColumn::shotFlags, shot), 0x1400);
    FillPool();
    EXPECT_EQ(SpawnPlayerShot(240, 500, 768, 1024, 1520), -1);
    // Every slot listed, the four never handed out among them.
    for (int i = 0; i < kShotSlots; ++i) ShotPool[ShotColumn::shotFlags][i] = ShotFlag::Live;
    ASSERT_EQ(RebuildShotList(true), kShotSlots);
    FreeShot(100);
    // Slot 100 is free again, but a rebuild count of kShotSlots refuses the player shot with 0
    // before any slot is searched.
    EXPECT_EQ(SpawnPlayerShot(240, 500, 768, 1024, 1520), 0);
}

TEST_F(ShotPoolTest, EachListedSlotRunsTheUpdateOfItsKind) {
    pattern.sprite = 1600;
    // Speeds are in 1/256 pixel a frame: 512 moves the bullet from x 240 to 242. The player shot
    // below has 1024, 4 pixels, and goes up from 500 to 496.
    const int bullet = SpawnBullet(&pattern, 0, 512);
    const int gem = SpawnGem(100, 100, 0, 0, kGemSmallSprite);
    const int shot = SpawnPlayerShot(300, 500, 768, 1024, 1520);
    ASSERT_GT(shot, 0);
    RunShotFrame();
    EXPECT_EQ(Shot(ShotColumn::posX, bullet), 242);
    EXPECT_EQ(Shot(ShotColumn::age, gem), 1);
    EXPECT_EQ(Shot(ShotColumn::posY, shot), 496);
}

TEST_F(ShotPoolTest, SpawnPointsMustLieWithinTheFieldMargin) {
    // The cases pair the last accepted value with the first refused one on each side: x from -16
    // to 496, y from -16 to 656, both ends included.
    struct Case {
        int x, y;
        bool made;
    } cases[] = {
        {496, 300, true}, {497, 300, false}, {-16, 300, true}, {-17, 300, false},
        {240, -16, true}, {240, 656, true},  {240, -17, false}, {240, 657, false},
    };
    for (const Case& c : cases) {
        ResetShots();
        pattern.x = c.x;
        pattern.y = c.y;
        // Comparing with 0 covers both refusal values, 0 and -1, since real slots begin at 2.
        EXPECT_EQ(SpawnBullet(&pattern, 0, 0) > 0, c.made) << c.x << "," << c.y;
        EXPECT_EQ(SpawnGem(c.x, c.y, 0, 0, kGemSmallSprite) > 0, c.made) << c.x << "," << c.y;
    }
}

TEST_F(ShotPoolTest, TheSnapshotRadiusFollowsTheDoll) {
    struct Case {
        bool alive;
        int doll;
        int invincible;
        // Squared pixels: 36 is a radius of 6 and 144 one of 12. No doll, an invincible doll and
        // Bomb give 0.
        int radiusSq;
    } cases[] = {
        {false, DollKind::Leaf, 0, 0},   {true, DollKind::Leaf, 0, 36},
        {true, DollKind::Fool, 0, 144},  {true, DollKind::Peco, 0, 36},
        {true, DollKind::Leaf, 1, 0},    {true, DollKind::Bomb, 0, 0},
    };
    for (const Case& c : cases) {
        ResetWorld();
        if (c.alive) PutPlayer(c.doll, 123, 456, c.invincible);
        RunShotFrame();
        EXPECT_EQ(ShotSnapshot.playerHitRadiusSq, c.radiusSq) << "doll " << c.doll;
        EXPECT_EQ(ShotSnapshot.playerX, c.alive ? 123 : 0);
        EXPECT_EQ(ShotSnapshot.playerY, c.alive ? 456 : 0);
    }
    // Slow motion freezes bullets on odd area frames only.
    SetGameValue(GameField::slowMotion, 1);
    // RunShotFrame adds 1 to areaFrame at its end, so the first run sees the even frame 4 and the
    // second the odd frame 5.
    SetGameValue(GameField::areaFrame, 4);
    RunShotFrame();
    EXPECT_TRUE(ShotSnapshot.slowFlag);
    EXPECT_FALSE(ShotSnapshot.freezeFlag);
    RunShotFrame();
    EXPECT_TRUE(ShotSnapshot.freezeFlag);
}

TEST_F(ShotPoolTest, ABulletSpawnedDuringAFrameIsFirstMovedInTheNext) {
    RebuildShotList(true);
    const int slot = SpawnBullet(&pattern, 0, 512);
    ASSERT_GT(slot, 0);
    // Called without a rebuild, so the pass walks a list made before the bullet existed and leaves
    // it at x 240.
    UpdateShots();
    EXPECT_EQ(Shot(ShotColumn::posX, slot), 240);
    EXPECT_EQ(Shot(ShotColumn::age, slot), 0);
    RunShotFrame();
    EXPECT_EQ(Shot(ShotColumn::posX, slot), 242);
    EXPECT_EQ(Shot(ShotColumn::age, slot), 1);
}

TEST_F(ShotPoolTest, TheUpdatePassSkipsEntriesClearedDuringTheFrame) {
    const int first = SpawnBullet(&pattern, 0, 512);
    const int second = SpawnBullet(&pattern, 0, 512);
    RebuildShotList(true);
    const int fresh = SpawnGem(100, 100, 0, 0, kGemSmallSprite);
    FreeShot(fresh);  // clears entry 1, the first bullet's
    // The cleared entry is stepped over rather than taken as the end of the list, so the second
    // bullet in entry 2 still moves.
    UpdateShots();
    EXPECT_EQ(Shot(ShotColumn::posX, first), 240);
    EXPECT_EQ(Shot(ShotColumn::posX, second), 242);
    // The first bullet kept its live bit, so this rebuild lists it again and it makes up its first
    // move.
    RunShotFrame();
    EXPECT_EQ(Shot(ShotColumn::posX, first), 242);
}

TEST_F(ShotPoolTest, ResetEmptiesThePoolListAndCounters) {
    ASSERT_GT(SpawnBullet(&pattern, 0, 0), 0);
    RebuildShotList(true);
    // Values that differ from the reset state, so the checks below cannot pass by chance.
    ShotSerial = 9;
    ShotList[0] = 500;
    ResetShots();
    EXPECT_EQ(RebuildShotList(false), 0);
    EXPECT_EQ(ShotList[1], 0);
    EXPECT_EQ(ShotList[0], kFirstShotSlot);
    EXPECT_EQ(ShotSerial, 0);
    EXPECT_EQ(CountShots(ShotFlag::Live), 0);
}

TEST_F(ShotPoolTest, DrawBulletsDrawsListedBulletsAndFoolsBeam) {
    ASSERT_EQ(StartTestKit(), 0);
    // Every sprite gets a handle of 1000 plus its number, so a logged handle tells which sprite
    // was drawn.
    for (int i = 0; i < kSpriteHandleCount; ++i) SpriteHandleTable[i] = 1000 + i;
    pattern.sprite = 1700;  // drawn unturned
    const int flat = SpawnBullet(&pattern, 0, 0);
    pattern.sprite = 1600;
    const int turned = SpawnBullet(&pattern, 256, 0);
    ASSERT_GT(SpawnGem(50, 50, 0, 0, kGemSmallSprite), 0);  // gems are not drawn here
    ASSERT_EQ(flat, 2);
    ASSERT_EQ(turned, 3);
    // The shift is added to the sprite number: 1600 + 256 is drawn through handle 2856.
    ShotPool[ShotColumn::slowSpriteShift][turned] = 256;
    RebuildShotList(true);
    PutPlayer(DollKind::Fool, 200, 400);
    SetPlayerValue(PlayerField::dollVarC, 0);
    KitTestClearCallLog();
    DrawBullets();
    std::vector<std::string> images = LoggedCalls("DrawImage");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(CallNumbers(images[0])[2], 1000 + 1700);
    std::vector<std::string> rotated = LoggedCalls("DrawImageRotated");
    ASSERT_EQ(rotated.size(), 1u);  // no beam while dollVarC is 0
    EXPECT_EQ(CallNumbers(rotated[0])[4], 1000 + 1600 + 256);

    // With dollVarC 30 the beam stands 60 pixels above the snapshot position.
    SetPlayerValue(PlayerField::dollVarC, 30);
    SetPlayerValue(EntityField::age, 25);
    // Refreshes the snapshot, from which the beam takes its position. Both bullets have speed 0
    // and stay put.
    RunShotFrame();
    KitTestClearCallLog();
    DrawBullets();
    rotated = LoggedCalls("DrawImageRotated");
    ASSERT_EQ(rotated.size(), 2u);
    std::vector<double> beam = CallNumbers(rotated[1]);
    // Field x 200 lands at screen x 360, 160 further right, while y has no such offset.
    EXPECT_EQ(beam[0], 160 + 200);
    EXPECT_EQ(beam[1], 400 - 60);
    EXPECT_NEAR(beam[2], 1.6, 1e-6);
    EXPECT_EQ(beam[4], 1000 + 1112 + 2);
    StopTestKit();
}

}  // namespace
