/*
 * Runs the player's shots, each a row of columns in the shared shot pool. The spawn functions fill
 * a row and store the shot's kind in its behaviour column; from then on that number selects
 * motion, lifetime, reaction to a hit and look. Each frame UpdatePlayerShot steps the position,
 * copies the row into a ShotState and takes it through Move, Live, the hit test with React, and
 * Draw. ShotState lasts one frame, so whatever must survive goes back into the columns. Move, Live
 * and React may free the row, and the update stops as soon as one has.
 */
#include "core/player/player_shots.h"

#include "base/entity_table.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_damage.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "foundation/draw_list.h"
#include "foundation/sound.h"
#include "platform/kit.h"

// Indexed by kind, so kind 3 deals 120 and kind 19 deals 8. The value counts for one hit test: a
// kind that outlives its hits deals it again and again.
const int ShotDamageTable[ShotKind::kCount] = {12, 3,  12, 120, 1,   60, 80, 64, 32, 40,
                                               80, 960, 15, 1,  80, 40, 100, 12, 120, 8};

namespace {

constexpr int kPlayerShotFlags = ShotFlag::Live | ShotFlag::PlayerShot;
constexpr int kPeco = 7;
constexpr int kCloverBeamLife = 7;
// Matches the eight images Draw steps through as 32 + a / 4: ages 0 to 31 give sprites 32 to 39,
// and a longer life would go on to sprite 40.
constexpr int kSparkLife = 32;       // SIKKIM's and PECO's shots
constexpr int kPecoPunchSprite = 1529;
constexpr int kMissileSteerFrames = 1024;

int KindDamage(int kind) {
    return kind >= 0 && kind < ShotKind::kCount ? ShotDamageTable[kind] : ShotDamageTable[0];
}

// What one frame of a shot works on.
struct ShotState {
    int slot;
    int a;        // age before this frame
    int kind;
    int x, y;
    // In 1/256 pixel a frame, while x and y are whole pixels: 800 is a little over 3 pixels a
    // frame.
    int velX, velY;
};

void SparkBurst(const ShotState& s, int count) { SpawnSparkBurst(s.x, s.y, 56, count, 600, 32); }

// ---- Motion ------------------------------------------------------------

void SetVelocity(ShotState* s, int heading, int speed) { PolarToXY(&s->velX, &s->velY, heading, speed); }

// A hit sets the cooldown to 2, which holds the shot at 800 for two frames. Then it regains 400 a
// frame and is back at 3200 after six.
void MoveRootyShot(ShotState* s) {
    int speed = GetShotValue(ShotColumn::speed, s->slot);
    if (GetShotValue(ShotColumn::cooldown, s->slot) >= 1) {
        speed = 800;
    } else if (speed < 3200) {
        speed = speed + 400 > 3200 ? 3200 : speed + 400;
    }
    SetShotValue(ShotColumn::speed, s->slot, speed);
    SetVelocity(s, GetShotValue(ShotColumn::heading, s->slot), speed);
}

// ASSAM's missile: slows for 12 frames, then seeks the nearest free enemy.
// False when it was removed.
bool SteerMissile(ShotState* s) {
    int heading = GetShotValue(ShotColumn::heading, s->slot);
    int speed = GetShotValue(ShotColumn::speed, s->slot);
    // From age 1024 on there is no more steering: the missile keeps its last velocity and is freed
    // once it is off the field.
    if (s->a < kMissileSteerFrames) {
        if (s->a >= 12) {
            const int target = GetShotValue(ShotColumn::homingTarget, s->slot);
            // The target's slot may have stopped being an enemy since the lock, so its type is
            // checked each frame before turning toward it.
            if (target > 0 && (GetEntityValue(EntityField::type, target) & EntityType::Enemy)) {
                TurnTowardEntity(&heading, s->x, s->y, target, 16);
                if (s->a % 8 == 0) heading += RandomSpread(64);
            } else {
                ClearTargetLocks();
                const int found = FindHomingTarget(s->x, s->y);
                if (found > 0) {
                    PlaySe(14);
                    SetShotValue(ShotColumn::homingTarget, s->slot, found);
                    // Draw shows the marker at this value plus 100, and 50 comes off each frame
                    // starting with this one, so its scale goes 350, 300 and so on down to 100.
                    SetShotValue(ShotColumn::lockMarker, s->slot, 300);
                } else if (!IsOnField(s->x, s->y)) {
                    // Only a missile that finds no target is dropped here; one that is chasing may
                    // leave the field and come back.
                    FreeShot(s->slot);
                    return false;
                }
            }
            if (speed < 4096) speed += 40;
        } else if (speed > 0) {
            speed -= 64;
        }
        if (GetShotValue(ShotColumn::lockMarker, s->slot) > 0)
            SetShotValue(ShotColumn::lockMarker, s->slot, GetShotValue(ShotColumn::lockMarker, s->slot) - 50);
        SetShotValue(ShotColumn::heading, s->slot, heading);
        SetShotValue(ShotColumn::speed, s->slot, speed);
        SetVelocity(s, heading, speed);
    } else if (!IsOnField(s->x, s->y)) {
        FreeShot(s->slot);
        return false;
    }
    SetShotValue(ShotColumn::rotation, s->slot, heading);
    // Angles run 1024 to a turn, so heading + 512 points straight back along the flight.
    SpawnAnimEffect(s->x, s->y, 54, heading + 512, 64, 512, 50);
    return true;
}

// False when the shot was removed.
bool Move(ShotState* s) {
    // The position has already been stepped with the stored velocity when this runs, so a velocity
    // set here takes effect in the next frame.
    switch (s->kind) {
    case 1:  // CLOVER's beam hangs from the doll
        // Only y follows the doll. The sub-pixel columns are rewritten to match the whole pixels,
        // which drops any fraction.
        s->y = GetPlayerValue(PlayerField::posY) - 24;
        SetShotValue(ShotColumn::subX, s->slot, s->x * 256);
        SetShotValue(ShotColumn::subY, s->slot, s->y * 256);
        return true;
    case 2:
        MoveRootyShot(s);
        return true;
    case 3:
        return SteerMissile(s);
    case 6:
    case 7:
        // A step of 39 turns the shot once in about 26 frames; the parity of its serial number
        // picks the direction.
        SetShotValue(ShotColumn::rotation, s->slot,
                     GetShotValue(ShotColumn::rotation, s->slot) +
                         (GetShotValue(ShotColumn::serial, s->slot) % 2 == 0 ? 39 : -39));
        return true;
    case ShotKind::DimbulaCharge:
        // Each hit leaves a cooldown of 1, so a shot inside an enemy falls back to -200 and then
        // needs seven frames to reach -1600 again.
        if (GetShotValue(ShotColumn::cooldown, s->slot) >= 1) {
            s->velY = -200;
        } else if (s->velY > -1600) {
            s->velY -= 200;
        }
        return true;
    case ShotKind::LoversCharge:
        if (IsPlayerAlive()) s->x = GetPlayerValue(PlayerField::posX);
        // The charge lasts only while the doll state is 18 or more; below that a fading effect
        // with the same rotation takes its place.
        if (GetPlayerValue(PlayerField::dollState) < 18) {
            SpawnFadeEffect(s->x, s->y, 54, 100, GetShotValue(ShotColumn::rotation, s->slot), 0,
                            GetShotValue(ShotColumn::sprite, s->slot) + 0x4000, 0, -5);
            FreeShot(s->slot);
            return false;
        }
        return true;
    case ShotKind::FourtunerSpecial: {
        s->velY = s->velY - 64 < -4096 ? -4096 : s->velY - 64;
        SetShotValue(ShotColumn::rotation, s->slot, GetShotValue(ShotColumn::rotation, s->slot) + 23);
        int scale = GetShotValue(ShotColumn::drawScale, s->slot);
        // A hit resets velY to -256. The next two frames give -320 and -384 and the size holds;
        // from -448 on it shrinks by 8 a frame, down to 100.
        if (s->velY < -384) scale -= 8;
        SetShotValue(ShotColumn::drawScale, s->slot, scale < 100 ? 100 : scale);
        return true;
    }
    case ShotKind::FourtunerSide:
        // Positive y is down, so the shot falls half a pixel a frame faster each frame.
        s->velY += 128;
        SetShotValue(ShotColumn::rotation, s->slot, GetShotValue(ShotColumn::rotation, s->slot) + 23);
        return true;
    default:
        return true;
    }
}

// ---- Life --------------------------------------------------------------

// False when the shot was removed.
bool Live(const ShotState& s) {
    // The beam and kinds 6 and 7 go by age alone, on the field or off it. The test comes before
    // Draw, so a beam is shown at ages 0 to 6 and is gone at 7.
    bool gone = false;
    switch (s.kind) {
    case 1:
        gone = s.a >= kCloverBeamLife;
        break;
    case 3:
        break;  // the missile leaves by its own rules
    case 6:
    case 7:
        gone = s.a >= kSparkLife;
        break;
    default:
        gone = !IsOnField(s.x, s.y);
        break;
    }
    if (gone) FreeShot(s.slot);
    return !gone;
}

// ---- Hits --------------------------------------------------------------

// The beam shot finds its end; where it meets an enemy it sparks.
int SearchBeam(const ShotState& s) {
    bool hit = false;
    // TraceBeam deals the damage itself as it climbs, so a second call in the same frame would
    // hurt the enemies twice.
    const int end = TraceBeam(s.x, s.y, GetShotValue(ShotColumn::damage, s.slot), &hit);
    if (hit) {
        SpawnSparkBurst(s.x, end, 56, 1, 600, 32);
        PlaySe(1);
    }
    return end;
}

void Remove(const ShotState& s) { FreeShot(s.slot); }

// Counts a hit; the shot is removed on its last one.
void CountHit(const ShotState& s, int cooldown, int lastHit) {
    // The cooldown skips the hit tests that follow. With 2 and a last hit of 30, a shot in steady
    // contact hits every third frame and goes in the 88th frame of contact.
    SetShotValue(ShotColumn::cooldown, s.slot, cooldown);
    PlaySe(9);
    const int hits = GetShotValue(ShotColumn::param, s.slot) + 1;
    SetShotValue(ShotColumn::param, s.slot, hits);
    if (hits >= lastHit) Remove(s);
}

// SIKKIM's and PECO's sparks feed the mana gauge.
void SparkHit(const ShotState& s) {
    SparkBurst(s, 2);
    if (GetPlayerValue(PlayerField::invincible) < 1) AddMana();
    // The punch is not removed and sets no cooldown, so it hits in each frame of contact until its
    // 32 frames are over.
    if (s.kind == kPeco && GetShotValue(ShotColumn::sprite, s.slot) == kPecoPunchSprite) {
        PlaySe(7);
        return;
    }
    PlaySe(9);
    Remove(s);
}

// The reaction to a hit.
void React(const ShotState& s) {
    // Runs after HitEnemies has dealt the damage; the beam never comes here. A kind that is to
    // survive must return without Remove, and needs a cooldown if it is not to hit in every frame
    // of contact.
    switch (s.kind) {
    case 2:
        SparkBurst(s, 4);
        CountHit(s, 2, 30);
        return;
    case 3:
        SparkBurst(s, 4);
        SpawnAnimBurst(s.x, s.y, 54, 16, 800, 512);
        PlaySe(10);
        Remove(s);
        return;
    case 6:
    case 7:
        SparkHit(s);
        return;
    case 9:  // LOVERS' shots pierce while the mana action runs
        SparkBurst(s, 4);
        PlaySe(9);
        if (GetPlayerValue(PlayerField::manaMode) & ManaMode::Running) {
            SetShotValue(ShotColumn::cooldown, s.slot, 2);
        } else {
            Remove(s);
        }
        return;
    case ShotKind::DimbulaCharge:
        SparkBurst(s, 4);
        CountHit(s, 1, 60);
        return;
    case ShotKind::LoversCharge:
        // Queued here because the shot is removed at once and never reaches Draw in this frame.
        QueueSprite(s.x, s.y, 56, GetRandom(200) + 100, GetShotValue(ShotColumn::rotation, s.slot),
                    GetShotValue(ShotColumn::sprite, s.slot), kBlendAddFlag, 255);
        PlaySe(9);
        Remove(s);
        return;
    case ShotKind::FourtunerSpecial: {
        SparkBurst(s, 4);
        PlaySe(9);
        // Each hit adds 12, up to 60, while RunGauges takes one off a frame for dolls other than
        // ROOTY, so a single hit lasts 12 frames.
        const int c = GetPlayerValue(PlayerField::dollVarC) + 12;
        SetPlayerValue(PlayerField::dollVarC, c > 60 ? 60 : c);
        // Written straight to the column. This holds because UpdatePlayerShot stores its own
        // velocity before the hit test, not after it.
        SetShotValue(ShotColumn::velY, s.slot, -256);
        const int scale = GetShotValue(ShotColumn::drawScale, s.slot);
        if (scale < 200) SetShotValue(ShotColumn::drawScale, s.slot, scale + 8);
        return;
    }
    case ShotKind::CloverSpecial:
        SpawnSparkBurst(s.x, s.y, 56, 8, 600, 48);
        PlaySe(9);
        Remove(s);
        return;
    case ShotKind::FourtunerSide:
        // Neither removed nor given a cooldown, so it hits in every frame of contact until it
        // leaves the field.
        SparkBurst(s, 2);
        return;
    default:
        SparkBurst(s, 4);
        // By the damage table only kind 4 comes here with damage 1, and it gets the same sound as
        // the beam.
        PlaySe(GetShotValue(ShotColumn::damage, s.slot) <= 1 ? 1 : 9);
        Remove(s);
        return;
    }
}

// ---- Drawing -----------------------------------------------------------

void Queue(const ShotState& s, int layer, int scale, int sprite, int blendFlags, int blend) {
    QueueSprite(s.x, s.y, layer, scale, GetShotValue(ShotColumn::rotation, s.slot), sprite, blendFlags,
                blend);
}

void Draw(const ShotState& s, int beamEnd) {
    const int sprite = GetShotValue(ShotColumn::sprite, s.slot);
    switch (s.kind) {
    case 1:
        // Sixteen pixels wide, from the traced end down to the shot's own point. It fades by 20 a
        // frame, from 255 to 135 at age 6.
        QueueSpriteStretched(s.x - 8, beamEnd - 8, s.x + 8, s.y + 8, 54, sprite, kBlendAddFlag,
                             255 - 20 * s.a);
        return;
    case 2:
    case 11:
        Queue(s, 54, 100, sprite, 0, 255);
        return;
    case 3: {
        const int rotation = GetShotValue(ShotColumn::rotation, s.slot);
        int dx = 0, dy = 0;
        PolarToXY(&dx, &dy, rotation, 16);
        // The image sits 16 pixels along the heading, ahead of the point that is tested for hits.
        QueueSprite(s.x + dx, s.y + dy, 54, 100, rotation, sprite, 0, 255);
        const int target = GetShotValue(ShotColumn::homingTarget, s.slot);
        if (target > 0) {
            QueueSprite(GetEntityValue(EntityField::posX, target), GetEntityValue(EntityField::posY, target),
                        56, GetShotValue(ShotColumn::lockMarker, s.slot) + 100, 0, 70, kBlendAddFlag, 127);
        }
        return;
    }
    case 5:
        Queue(s, 54, GetShotValue(ShotColumn::drawScale, s.slot), sprite, kBlendAddFlag, 255);
        return;
    case 6:
        Queue(s, 56, 200, 32 + s.a / 4, kBlendAddFlag, 255);
        return;
    case 7:
        if (sprite == kPecoPunchSprite) {
            Queue(s, 54, 100, sprite, kBlendAddFlag, 127);
        } else {
            Queue(s, 56, 120, 32 + s.a / 4, kBlendAddFlag, 255);
        }
        return;
    case ShotKind::DimbulaCharge:
        // No sprite is queued: the shot shows only as the spark it makes each frame.
        SpawnSpark(s.x, s.y, 56, 256, 512, 40, 120);
        return;
    case ShotKind::LoversCharge:
        Queue(s, 54, 100, sprite, kBlendAddFlag, 255);
        return;
    case ShotKind::FourtunerSpecial:
        Queue(s, 54, GetShotValue(ShotColumn::drawScale, s.slot), 1530, 0, 255);
        return;
    case ShotKind::CloverSpecial:
        SpawnSpark(s.x, s.y, 54, 0, 0, 48, 200);
        return;
    case ShotKind::FourtunerSide:
        Queue(s, 56, 100, sprite, 0, 255);
        return;
    default:
        Queue(s, 54, 100, sprite, kBlendAddFlag, 127);
        return;
    }
}

}  // namespace

int TraceBeam(int x, int y, int damage, bool* hit) {
    *hit = false;
    // From y = 40 with nothing in the way the points are 24, 8 and -8, and -8 comes back; if the
    // one at 8 hits, the result is 24. The start itself is not tested here, as UpdatePlayerShot
    // does that first.
    for (;;) {
        const bool last = y < 0;
        if (!last) y -= 16;
        if (HitEnemies(x, y, 1, damage)) {
            *hit = true;
            return y + 16;
        }
        if (last) return y;
    }
}

// The doll's number becomes the shot's kind, so damage, motion and look all follow from the doll
// in play. SpawnPlayerShotKind turns both failure values into -1.
int SpawnPlayerShot(int x, int y, int heading, int speed, int sprite) {
    if (RebuildShotList(false) >= kShotSlots) return 0;
    const int slot = AllocShot();
    if (slot < 0) return -1;
    SetShotValue(ShotColumn::shotFlags, slot, kPlayerShotFlags);
    SetShotValue(ShotColumn::posX, slot, x);
    SetShotValue(ShotColumn::posY, slot, y);
    int vx = 0, vy = 0;
    PolarToXY(&vx, &vy, heading, speed);
    SetShotValue(ShotColumn::velX, slot, vx);
    SetShotValue(ShotColumn::velY, slot, vy);
    // The sub-pixel position is the one that moves: UpdatePlayerShot works posX and posY out of
    // it, so shifting a shot by posX alone would be undone in the next frame.
    SetShotValue(ShotColumn::subX, slot, x * 256);
    SetShotValue(ShotColumn::subY, slot, y * 256);
    SetShotValue(ShotColumn::sprite, slot, sprite);
    SetShotValue(ShotColumn::heading, slot, heading);
    SetShotValue(ShotColumn::speed, slot, speed);
    const int doll = IsPlayerAlive() ? GetPlayerValue(PlayerField::doll) : 0;
    const int kind = doll >= 0 && doll < ShotKind::kCount ? doll : 0;
    SetShotValue(ShotColumn::damage, slot, KindDamage(kind));
    SetShotValue(ShotColumn::behaviour, slot, kind);
    SetShotValue(ShotColumn::rotation, slot, kind == kPeco ? GetRandom(1024) : heading);
    SetShotValue(ShotColumn::serial, slot, ShotSerial);
    ShotSerial += 1;
    AddPlayerValue(PlayerField::liveShots, 1);
    return slot;
}

int SpawnPlayerShotKind(int x, int y, int heading, int speed, int sprite, int kind) {
    const int slot = SpawnPlayerShot(x, y, heading, speed, sprite);
    if (slot <= 0) return -1;
    // SpawnPlayerShot has already set kind and damage from the doll. Both must be replaced
    // together, or the shot would act as one kind and strike as another.
    SetShotValue(ShotColumn::behaviour, slot, kind);
    SetShotValue(ShotColumn::damage, slot, KindDamage(kind));
    // The starting angle follows the player's age, so shots made in successive frames start 39
    // further round.
    const int spin = GetPlayerValue(PlayerField::age) * 39;
    if (kind == ShotKind::LoversCharge || kind == ShotKind::CloverSpecial) {
        SetShotValue(ShotColumn::rotation, slot, spin);
    } else if (kind == ShotKind::FourtunerSide) {
        SetShotValue(ShotColumn::rotation, slot, spin);
        SetShotValue(ShotColumn::animFrame, slot, RandomSpread(7));  // kept, never read
    }
    return slot;
}

void UpdatePlayerShot(int slot) {
    ShotState s = {};
    s.slot = slot;
    s.a = GetShotValue(ShotColumn::age, slot);
    s.kind = GetShotValue(ShotColumn::behaviour, slot);
    SetShotValue(ShotColumn::age, slot, s.a + 1);
    const int subX = GetShotValue(ShotColumn::subX, slot) + GetShotValue(ShotColumn::velX, slot);
    const int subY = GetShotValue(ShotColumn::subY, slot) + GetShotValue(ShotColumn::velY, slot);
    SetShotValue(ShotColumn::subX, slot, subX);
    SetShotValue(ShotColumn::subY, slot, subY);
    // Division rounds toward zero, so a subX from -255 to 255 gives pixel 0.
    s.x = subX / 256;
    s.y = subY / 256;
    s.velX = GetShotValue(ShotColumn::velX, slot);
    s.velY = GetShotValue(ShotColumn::velY, slot);
    // False means the slot has been freed, so nothing more may be written to it.
    if (!Move(&s)) return;
    SetShotValue(ShotColumn::posX, slot, s.x);
    SetShotValue(ShotColumn::posY, slot, s.y);
    SetShotValue(ShotColumn::velX, slot, s.velX);
    SetShotValue(ShotColumn::velY, slot, s.velY);
    if (!Live(s)) return;
    int beamEnd = s.y;
    const int cooldown = GetShotValue(ShotColumn::cooldown, slot);
    if (cooldown >= 1) {
        // A cooling shot still moves and is drawn; it only misses the hit test.
        SetShotValue(ShotColumn::cooldown, slot, cooldown - 1);
    } else {
        const bool hit = HitEnemies(s.x, s.y, s.kind, GetShotValue(ShotColumn::damage, slot));
        if (s.kind == 1) {
            // The test above covers the foot of the beam, and its result is not used for this
            // kind; only the trace decides where the beam ends.
            beamEnd = SearchBeam(s);
        } else if (hit) {
            React(s);
            // React may have freed the slot, and Draw would then read columns that no longer
            // belong to this shot.
            if (!IsShotLive(slot)) return;
        }
    }
    Draw(s, beamEnd);
}
