/*
 * Runs the shooting and mana behaviour of the thirteen dolls. The RunDoll functions go through
 * Run, which picks the doll's row in one table and calls the branch found there, if there is one.
 * Several held branches just store a burst count or a charge in dollState or a dollVar field; the
 * main pattern then turns it into shots and counts it down, so a burst can outlast the button.
 * State lives in two places: the PlayerFrame handed in by the caller, and the player and game
 * fields reached directly through the accessors.
 */
#include "core/player/doll_patterns.h"

#include <cmath>
#include <initializer_list>

#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_damage.h"
#include "core/player/player_draw.h"
#include "core/player/player_shots.h"
#include "core/shots/bullet_cancel.h"
#include "core/shots/bullet_pattern.h"
#include "core/world/actor_list.h"
#include "core/world/effects.h"
#include "core/world/shot_pool.h"
#include "foundation/draw_list.h"
#include "foundation/input.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

// Angles run 1024 to the turn, with 0 to the right, 256 down and 512 left. The left-right mirror
// of a heading is 512 minus it, so 800 and 736 are a pair on either side of straight up.
constexpr int kUp = 768;  // the Angle straight up

// Raises a field but never lowers it, so a short refresh cannot cut off a longer invincibility
// that is already running.
void RaiseTo(int field, int v) {
    if (GetPlayerValue(field) < v) SetPlayerValue(field, v);
}

// A shot of the doll's own kind at the doll's position plus an offset.
int Shot(const PlayerFrame& p, int dx, int dy, int heading, int speed, int sprite) {
    return SpawnPlayerShot(p.x + dx, p.y + dy, heading, speed, sprite);
}
int ShotOfKind(const PlayerFrame& p, int dx, int dy, int heading, int speed, int sprite, int kind) {
    return SpawnPlayerShotKind(p.x + dx, p.y + dy, heading, speed, sprite, kind);
}
// A shot at a polar offset from the doll, flying along its own angle.
int ShotOutward(const PlayerFrame& p, int angle, int r, int speed, int sprite) {
    int dx = 0, dy = 0;
    PolarToXY(&dx, &dy, angle, r);
    return Shot(p, dx, dy, angle, speed, sprite);
}

// LEAF, EARL, LOVERS and SPHERE13: a press starts the mana action, which
// drains a mana a frame, and another press ends it.
void ToggleManaAction(PlayerFrame* p) {
    // The toggle acts on the frame the button goes down, so holding it does not flip the mode back
    // and forth.
    if (!IsNewPress(*p, PadBits::ManaAction)) return;
    if (p->manaMode & ManaMode::Running) {
        PlaySe(4);
        SetGameValue(GameField::slowMotion, 0);
        // Plain assignment replaces the whole mode, while the start below ORs its bit in. Ending
        // asks for no mana, so it also works at zero.
        p->manaMode = ManaMode::Ended;
    } else if (p->mana >= 1) {
        PlaySe(4);
        OrGameValue(GameField::slowMotion, 1);
        p->manaMode |= ManaMode::Running;
        if (p->doll == DollKind::Sphere13) PlayVoice(102);
    }
}

// The state is a reserve of volleys: each held frame refills it to three and the main pattern
// spends one per volley, so a release right after a volley still has two to come.
void StateTo3(PlayerFrame* p) { p->dollState = 3; }

// ---- LEAF ------------------------------------------------------------------

void LeafMain(PlayerFrame* p) {
    if (p->dollState < 1 || p->shotCooldown >= 1) return;
    // The longer SHOT is held, the tighter the volley. With shotHold 48, v is 4: the side shots
    // leave 4 pixels from the centre instead of 8, and the weaving pair below swings 20 pixels out
    // instead of 24.
    const int v = GetPlayerValue(PlayerField::shotHold) / 12;
    Shot(*p, 0, -20, kUp, 4800, 1531);
    Shot(*p, -v + 8, -16, kUp, 3200, 1520);
    Shot(*p, v - 8, -16, kUp, 3200, 1520);
    const int t = (7 * p->age) % 1024;
    // Two points half a turn apart circle the doll, but only their dx is used, so the pair weaves
    // from side to side along a level line.
    for (int angle : {t, t + 512}) {
        int dx = 0, dy = 0;
        PolarToXYEllipse(&dx, &dy, angle, 24 - v, 16);
        Shot(*p, dx, -12, kUp, 2400, 1531);
    }
    PlaySe(1);
    p->shotCooldown = 4;
    p->dollState -= 1;
}

// ---- CLOVER ----------------------------------------------------------------

void CloverHeld(PlayerFrame* p) { p->dollState = 24; }

void CloverMain(PlayerFrame* p) {
    if (p->shotCooldown >= 1) {
        // The special runs while the cool-down counts down from 200.
        RaiseTo(PlayerField::invincible, 20);
        int h = 3 * p->velX;
        if (p->shotCooldown < 169) {
            PlaySe(18);
            ShotOfKind(*p, 0, -16, h + kUp, 6400, 48, ShotKind::CloverSpecial);
        } else {
            if (p->shotCooldown == 180) PlayVoice(53);
            // Down to 169 the cross of sparks turns by 32 for each count. Its arms are 256 apart,
            // so it looks the same again after 8 counts; from 168 on it only leans with velX.
            h += 32 * p->shotCooldown - 3776;
        }
        for (int k = 0; k < 4; ++k) SpawnSpark(p->x, p->y, 54, h + 256 * k, 3200, 48, 200);
        p->speed = 2;
        p->mana -= 1;
    } else if (p->dollState >= 1) {
        // CloverHeld sets 24, so a held frame fires and leaves 23. After the release, states 23 to
        // 14 fire for ten more frames, and 13 to 1 only run out while DrawClover still shows the
        // beam.
        if (p->dollState - 1 > 12) Shot(*p, 0, -24, kUp, 0, 1521);
        p->dollState -= 1;
    }
}

void CloverMana(PlayerFrame* p) {
    // The full 200 is asked for up front because CloverMain takes one mana a frame during the
    // special without testing the amount again.
    if (p->shotCooldown < 1 && p->mana > 199) {
        PlaySe(5);
        p->shotCooldown = 200;
    }
}

// ---- ROOTY -----------------------------------------------------------------

void RootyHeld(PlayerFrame* p) {
    if (p->shotCooldown > 0) return;
    // The two options sit opposite each other, 40 pixels out; dollVarC is the angle of the first,
    // and RootyMana turns it.
    const int c = GetPlayerValue(PlayerField::dollVarC);
    for (int o : {c, c + 512}) ShotOutward(*p, o, 40, 3200, 1524);
    PlaySe(1);
    p->shotCooldown = 4;
}

void RootyMain(PlayerFrame* p) {
    if (GetPlayerValue(PlayerField::dollVarA) > 0)
        SetPlayerValue(PlayerField::dollVarA, GetPlayerValue(PlayerField::dollVarA) - 1);
    // The countdown above comes first, so a spin frame needs dollVarA to be at least 10 on entry.
    // DrawRooty uses the same limit of 9 to choose the spinning frames.
    if (GetPlayerValue(PlayerField::dollVarA) >= 9 && p->mana >= 1) {
        // The spin: invincible while it lasts, at a mana a frame.
        SpawnSpark(p->x, p->y - 16, 54, 256, 2000, 32, 320);
        RaiseTo(PlayerField::invincible, 8);
        if (p->age % 4 == 0) PlaySe(1);
        p->mana -= 1;
    }
}

// The options turn toward the direction the keys point.
int RootyOptionAim(const PlayerFrame& p) {
    const bool left = IsHeld(p, PadBits::Left);
    const bool right = IsHeld(p, PadBits::Right);
    // Down is tested before Up and Left before Right, so opposite keys held together count as Down
    // or Left. With no direction held the result is 768, the same as for Down alone.
    if (IsHeld(p, PadBits::Down)) return left ? 896 : (right ? 640 : 768);
    if (IsHeld(p, PadBits::Up)) return left ? 128 : (right ? 384 : 256);
    return left ? 0 : (right ? 512 : 768);
}

void RootyMana(PlayerFrame* p) {
    SetPlayerValue(PlayerField::dollVarC,
                   TurnAwayFrom(GetPlayerValue(PlayerField::dollVarC), RootyOptionAim(*p) + 512, 64));
}

// ---- ASSAM -----------------------------------------------------------------

void AssamHeld(PlayerFrame* p) { p->dollState = 4; }

void AssamMain(PlayerFrame* p) {
    // With eight shots alive the pattern waits, and it returns before dollState is lowered, so the
    // rest of the burst is delayed rather than lost.
    if (p->dollState < 1 || p->shotCooldown >= 1 || GetPlayerValue(PlayerField::liveShots) > 7) return;
    // The heading is 160, 224, 288 or 352 depending on age, a fan centred on straight down.
    Shot(*p, 0, 16, 64 * (p->age % 4) + 160, 2048, 1525);
    PlaySe(1);
    p->shotCooldown = 3;
    p->dollState -= 1;
}

void AssamMana(PlayerFrame* p) {
    // There is no new-press test here, so each call with at least 3 mana sends out another shot.
    if (p->mana < 3) return;
    PlaySe(1);
    const int heading = GetRandom(1023);
    Shot(*p, 0, 0, heading, 2048, 1525);
    p->mana -= 3;
}

// ---- EARL ------------------------------------------------------------------

void EarlHeld(PlayerFrame* p) { p->dollState = 8; }

// A chain traced anew each frame of a burst: it steers from enemy to enemy
// and hits each on its way until its hits are spent or it leaves the field.
void EarlMain(PlayerFrame* p) {
    if (p->dollState < 1) return;
    const bool running = (p->manaMode & ManaMode::Running) != 0;
    int px = 0, py = 0;
    PolarToXY(&px, &py, kUp, 4 * (p->age % 4));
    px += p->x;
    py += p->y;
    int h = kUp;
    // The chain's hits follow the burst count: 8 on a held frame, then 7, 6 and so on after the
    // release, which makes it die away. A running mana action adds 16.
    int n = p->dollState + (running ? 16 : 0);
    BuildActorList(true);
    ClearTargetLocks();
    int s = 13 * p->age;
    for (int i = 0;; ++i) {
        // Homing stops after 256 steps, so a chain that keeps circling a target can still run on
        // and leave the field.
        if (i < 256) TurnTowardEntity(&h, px, py, FindHomingTarget(px, py), 16);
        // Sideways inertia is added at each step, so the whole chain bends as the doll moves.
        h += p->velX;
        int dx = 0, dy = 0;
        PolarToXY(&dx, &dy, h, 16);
        px += dx;
        py += dy;
        QueueSprite(px, py, 54, 70, s, 1528, kBlendAddFlag, 255);
        // The last hit counts double. A full chain of 8 deals 7 x 2 + 4 = 18; with the mana action
        // running, 24 hits deal 23 x 4 + 8 = 100.
        const int damage = (n == 1 ? 4 : 2) * (running ? 2 : 1);
        if (HitEnemies(px, py, DollKind::Earl, damage)) {
            PlaySe(9);
            n -= 1;
            if (n < 1) QueueSprite(px, py, 54, 200, s, 1528, kBlendAddFlag, 255);
        }
        if (!IsOnField(px, py) || n < 1) break;
        s += 7;
    }
    p->dollState -= 1;
}

// ---- DIMBULA ---------------------------------------------------------------

void DimbulaHeld(PlayerFrame*) {
    const int charge = GetPlayerValue(PlayerField::dollVarA);
    // The charge stops at 91, not 90: a charge resting on 90 would pass the multiple-of-30 test
    // below and repeat the sound on each held frame.
    if (charge < 91) SetPlayerValue(PlayerField::dollVarA, charge + 1);
    const int now = GetPlayerValue(PlayerField::dollVarA);
    if (now > 0 && now % 30 == 0) PlaySe(5);
}

void DimbulaRelease(PlayerFrame* p) {
    const int charge = GetPlayerValue(PlayerField::dollVarA);
    if (p->shotCooldown >= 1 || charge <= 0) return;
    // From 30 charge upward the release fires large shots, overriding the draw scale and behaviour
    // that the spawn gave them.
    if (charge > 29) {
        const int slot = Shot(*p, 0, -24, kUp, 1600, 69);
        if (slot > 0) {
            SetShotValue(ShotColumn::drawScale, slot, 100);
            SetShotValue(ShotColumn::behaviour, slot, ShotKind::DimbulaCharge);
        }
        SpawnSparkRing(p->x, p->y - 24, 56, 32, 600, 400, 40, 50);
        PlaySe(6);
        // A remainder under 30 is dropped, so large shots are not followed by small ones. A charge
        // of 90 goes 60, 30, 0 for three shots; 75 goes 45, 0 for two.
        SetPlayerValue(PlayerField::dollVarA, charge - 30 < 30 ? 0 : charge - 30);
        p->shotCooldown = 4;
    } else {
        // Below 30 the charge trickles out at 2 a shot, aimed close to straight up. No cool-down
        // is set here, so a charge of 20 gives ten shots on successive calls.
        const int heading = GetRandom(64) + 736;
        const int slot = Shot(*p, 0, -24, heading, 2000, 69);
        if (slot > 0) SetShotValue(ShotColumn::drawScale, slot, 40);
        PlaySe(1);
        SetPlayerValue(PlayerField::dollVarA, charge - 2 < 0 ? 0 : charge - 2);
    }
}

// DIMBULA's mana is its life: without mana, or below full mana with the
// mana action let go, it detonates.
void DimbulaMain(PlayerFrame* p) {
    if (p->mana >= 1 && (IsHeld(*p, PadBits::ManaAction) || p->mana >= 100)) return;
    SpawnSparkBurst(p->x, p->y, 56, 64, 600, 40);
    // A full bomb gauge turns the detonation into a bomb, with age reset so that DrawPlayer grows
    // it from nothing; otherwise the player is lost.
    if (GetPlayerValue(PlayerField::bombGauge) >= GetPlayerValue(PlayerField::bombGaugeMax)) {
        PlayVoice(69);
        SetPlayerValue(PlayerField::doll, DollKind::Bomb);
        SetPlayerValue(PlayerField::age, 0);
    } else {
        PlaySe(7);
        LosePlayer();
    }
}

void DimbulaMana(PlayerFrame* p) {
    if (IsNewPress(*p, PadBits::ManaAction)) PlaySe(24);
    // The action trades mana for bomb gauge one for one until the gauge reaches 599. After that
    // the mana still drains.
    if (GetPlayerValue(PlayerField::bombGauge) < 599)
        SetPlayerValue(PlayerField::bombGauge, GetPlayerValue(PlayerField::bombGauge) + 1);
    p->mana -= 1;
}

// ---- SIKKIM ----------------------------------------------------------------
// Arms: left dollVarC (at x - 10), right dollVarD (at x + 10). State 1: the
// left arm grows, 2: the right one, 3: the special.

void SikkimGrowArm(PlayerFrame* p, int field, int side, int state, int limit, int count, int step,
                   int first) {
    const int reach = GetPlayerValue(field);
    if (reach <= 0 || p->dollState != state) return;
    // Past its limit the arm bursts into a full circle, as count x step is 1024 for both arms (16
    // x 64 and 32 x 32). Starting at 16 and growing by 24, the left arm bursts at 208 and the
    // right one at 376.
    if (reach > limit) {
        for (int k = 0; k < count; ++k) Shot(*p, side, -reach, step * k + first, 640, 32);
        p->dollState = 0;
    } else {
        // Each step leaves a motionless shot at the tip, so a growing arm lays a column of shots
        // behind it.
        Shot(*p, side, -reach, 0, 0, 32);
        SetPlayerValue(field, reach + 24);
    }
}

void SikkimHeld(PlayerFrame* p) {
    if (IsNewPress(*p, PadBits::Shot)) {
        // Left gives the right arm the first turn. Otherwise the left arm goes first and the right
        // one is used while the left is still out. A press with both out changes nothing.
        if (IsHeld(*p, PadBits::Left) && GetPlayerValue(PlayerField::dollVarD) < 1) {
            SetPlayerValue(PlayerField::dollVarD, 16);
            p->dollState = 2;
        } else if (GetPlayerValue(PlayerField::dollVarC) < 1) {
            SetPlayerValue(PlayerField::dollVarC, 16);
            p->dollState = 1;
        } else if (GetPlayerValue(PlayerField::dollVarD) < 1) {
            SetPlayerValue(PlayerField::dollVarD, 16);
            p->dollState = 2;
        }
    } else if (p->previousInput & PadBits::Shot) {
        // Growth starts on the frame after the press. The state lets one arm at most grow at a
        // time.
        SikkimGrowArm(p, PlayerField::dollVarC, -10, 1, 199, 16, 64, 32);
        SikkimGrowArm(p, PlayerField::dollVarD, 10, 2, 359, 32, 32, 16);
    }
}

void SikkimRelease(PlayerFrame* p) {
    // Letting go drops states 1 and 2, which makes SikkimMain pull the arm back in; the special
    // keeps its state 3 and runs on.
    if (p->dollState < 3) p->dollState = 0;
}

void SikkimMain(PlayerFrame* p) {
    if (p->dollState != 3) {
        const int c = GetPlayerValue(PlayerField::dollVarC);
        const int d = GetPlayerValue(PlayerField::dollVarD);
        // An arm that is not growing shrinks by 12 a frame, half its growing speed, and must reach
        // 0 before SikkimHeld can use it again.
        if (c > 0 && p->dollState != 1) SetPlayerValue(PlayerField::dollVarC, c - 12 < 0 ? 0 : c - 12);
        if (d >= 1 && p->dollState != 2) SetPlayerValue(PlayerField::dollVarD, d - 12 < 0 ? 0 : d - 12);
        return;
    }
    // From 8, thirteen steps of 24 bring the reach to 320, and the next call ends the special.
    // Both arms then shrink in the usual way.
    if (GetPlayerValue(PlayerField::dollVarC) > 319) {
        p->dollState = 0;
        return;
    }
    // The special waits here, without growing or firing, for as long as the time stop set by
    // SikkimMana lasts.
    if (GetGameValue(GameField::timeStop) > 0) return;
    AddPlayerValue(PlayerField::dollVarC, 24);
    AddPlayerValue(PlayerField::dollVarD, 24);
    const int v = GetPlayerValue(PlayerField::dollVarC);
    // Eight shots 64 apart cover half a circle, and the 13 x v term turns that half with each step
    // outward.
    for (int k = 0; k < 8; ++k) Shot(*p, 0, -v, 64 * k + 13 * v + 32, 640, 40);
    if (HitEnemies(p->x, p->y - v, DollKind::Sikkim, 1)) {
        FireBulletRing(p->x, p->y - v, 13 * v + 5 * p->age, 600, 1724, 0, 16, 5);
        FireBulletRing(p->x, p->y - v, -5 * p->age - 13 * v, 600, 1724, 0, 16, 5);
        PlaySe(9);
    }
}

void SikkimMana(PlayerFrame* p) {
    if (!IsNewPress(*p, PadBits::ManaAction) || p->mana < 200) return;
    // Starting at 8 rather than 0 matters: SikkimHeld refuses a press while both arms are out, so
    // SHOT cannot knock the doll out of state 3.
    SetPlayerValue(PlayerField::dollVarD, 8);
    SetPlayerValue(PlayerField::dollVarC, 8);
    PlayVoice(75);
    SetPlayerValue(PlayerField::invincible, 20);
    SetGameValue(GameField::timeStop, 10);
    PlaySe(4);
    p->mana = 0;
    p->dollState = 3;
}

// ---- PECO ------------------------------------------------------------------
// Fists: right dollVarC, left dollVarD, each a timer the update counts down.

void PecoHeld(PlayerFrame* p) {
    // A punch sets 24 and the next is allowed at 7. At one count a frame that is 17 frames, when
    // the first fist still has 7 left, so repeated punches alternate.
    if (p->shotCooldown > 7 || p->dollState >= 1) return;
    // Punching gives up any invincibility still running.
    if (GetPlayerValue(PlayerField::invincible) > 0) SetPlayerValue(PlayerField::invincible, 0);
    if (IsHeld(*p, PadBits::Left) && GetPlayerValue(PlayerField::dollVarD) < 1) {
        SetPlayerValue(PlayerField::dollVarD, 24);
    } else if (GetPlayerValue(PlayerField::dollVarC) < 1) {
        SetPlayerValue(PlayerField::dollVarC, 24);
    } else if (GetPlayerValue(PlayerField::dollVarD) < 1) {
        SetPlayerValue(PlayerField::dollVarD, 24);
    }
    p->shotCooldown = 24;
}

// Four sparks of shots along a fist; r runs on from one fist to the next.
void PecoFist(const PlayerFrame& p, int v, int g, int* r) {
    for (int k = 0; k < 4; ++k) {
        int dx = 0, dy = 0;
        PolarToXY(&dx, &dy, g, *r);
        const int heading = GetRandom(1024);
        Shot(p, dx, dy + v / 3 - 4, heading, 256, 32);
        *r += 8;
    }
}

void PecoMain(PlayerFrame* p) {
    if (p->dollState < 1) {
        int r = 48;
        const int right = GetPlayerValue(PlayerField::dollVarC) - 4;
        // The last four counts of a timer do no harm. Before that the right fist swings by 24 a
        // count, and the left one mirrors it about the vertical. DrawPeco uses the same angles.
        if (right > 0) PecoFist(*p, right, 128 - 24 * right + 3 * p->velX, &r);
        const int left = GetPlayerValue(PlayerField::dollVarD) - 4;
        if (left > 0) PecoFist(*p, left, 384 + 24 * left + 3 * p->velX, &r);
        return;
    }
    if (p->dollState < 60) {
        // Below 60 the special fires on the multiples of 8 from 56 down to 8: seven volleys of
        // four diagonal shots. Random timers make the drawn fists flail.
        if (p->dollState % 8 == 0) {
            for (int k = 0; k < 4; ++k) Shot(*p, 0, -48, 256 * k + 128, 1600, 1529);
            PlaySe(4);
            SetPlayerValue(PlayerField::dollVarC, GetRandom(30));
            SetPlayerValue(PlayerField::dollVarD, GetRandom(30));
        }
        // The doll is held still for the volleys but not for the wind-up from 90 to 60.
        p->speed = 0;
    }
    if (p->dollState == 75) PlayVoice(80);
    // The last frame undoes what PecoMana started: normal speed returns, and the fists restart at
    // 20 as if in mid-punch.
    if (p->dollState == 1) {
        SetGameValue(GameField::slowMotion, 0);
        SetPlayerValue(PlayerField::dollVarC, 20);
        SetPlayerValue(PlayerField::dollVarD, 20);
    }
    p->dollState -= 1;
}

void PecoMana(PlayerFrame* p) {
    // At least 400 mana is needed, and all of it is spent, including what lies above 400.
    if (p->mana < 400) return;
    PlaySe(16);
    OrGameValue(GameField::slowMotion, 1);
    SetPlayerValue(PlayerField::dollVarC, 10);
    SetPlayerValue(PlayerField::dollVarD, 10);
    SetPlayerValue(PlayerField::invincible, 120);
    SetGameValue(GameField::timeStop, 30);
    p->mana = 0;
    p->dollState = 90;
}

// ---- PLATINA ---------------------------------------------------------------

void PlatinaHeld(PlayerFrame* p) {
    if (p->shotCooldown > 5) return;
    // The radius swings between 32 and 64. Two rings of six, 171 apart (about a sixth of a turn),
    // rotate in opposite directions at different speeds. DrawPlatina repeats these formulas for
    // its glows, so change both together.
    const int r = SineSwing(p->age, 16, 64) + 48;
    for (int i = 0; i < 6; ++i) {
        ShotOutward(*p, 3 * p->age + 171 * i, r, 2400, 1522);
        ShotOutward(*p, -(4 * p->age + 171 * i), r, 2400, 1522);
    }
    PlaySe(1);
    p->shotCooldown = 8;
}

void PlatinaRelease(PlayerFrame* p) {
    // Mana comes back one at a time up to manaMax, through the release branch, so not while SHOT
    // is held.
    if (p->mana < GetPlayerValue(PlayerField::manaMax)) p->mana += 1;
}

void PlatinaMain(PlayerFrame* p) {
    // The slowing radius grows with the hold: 40 at first, 60 after 40 counts. DrawPlatina draws
    // its circle with the same formula.
    SlowBulletsNear(p->x, p->y, GetPlayerValue(PlayerField::shotHold) / 2 + 40);
}

void PlatinaMana(PlayerFrame* p) {
    if (!IsNewPress(*p, PadBits::ManaAction) || p->mana < 100) return;
    PlaySe(4);
    SpawnSpreadBomb(kUp);
    p->mana -= 100;
}

// ---- LOVERS ----------------------------------------------------------------

void LoversHeld(PlayerFrame* p) {
    if (p->dollState < 12) p->dollState = 12;
}

void LoversMain(PlayerFrame* p) {
    if (p->dollState < 1) return;
    if (IsHeld(*p, PadBits::Shot)) {
        // With the decrement at the end, holding gains 1 a frame. From 12, the twelfth held frame
        // reaches 25 and fires; the state then settles at 23, so each further held frame fires
        // again.
        p->dollState += 2;
        if (p->dollState > 24) {
            ShotOfKind(*p, 0, -16, kUp, 6400, 1528, ShotKind::LoversCharge);
            PlaySe(18);
            p->dollState = 24;
        }
    } else if (p->dollState > 22) {
        // A release from full charge ends the pattern at once. From 22 or less, the remaining
        // count runs down as a fan of five shots every few frames.
        p->dollState = 0;
    } else if (p->shotCooldown < 2) {
        for (int i = -2; i <= 2; ++i) ShotOutward(*p, kUp + 24 * i, 24, 4800, 1522);
        PlaySe(1);
        p->shotCooldown = 6;
    }
    p->dollState -= 1;
}

// ---- FOURTUNER -------------------------------------------------------------

void FourtunerMain(PlayerFrame* p) {
    if (p->dollState >= 1 && p->shotCooldown < 2) {
        for (int i : {-1, 1}) {
            Shot(*p, 8 * i, -16, kUp, 6400, 1522);
            // The side shots mirror each other. Over nine ages the right one turns from 96, below
            // level, through straight right to -160, up and to the right.
            ShotOfKind(*p, 16 * i, -8, 256 - (32 * (p->age % 9) + 160) * i, 800, 1533,
                       ShotKind::FourtunerSide);
        }
        PlaySe(12);
        p->shotCooldown = 5;
        p->dollState -= 1;
    }
    // The special's hits raise dollVarC; from 30 on the world slows down.
    if (GetPlayerValue(PlayerField::dollVarC) < 30) {
        // This is written on each call, so slow motion ends on the first frame that finds dollVarC
        // under 30.
        SetGameValue(GameField::slowMotion, 0);
    } else {
        OrGameValue(GameField::slowMotion, 1);
    }
}

void FourtunerMana(PlayerFrame* p) {
    if (!IsNewPress(*p, PadBits::ManaAction) || p->mana < 50) return;
    PlaySe(4);
    ShotOfKind(*p, 0, 0, kUp, 256, 1530, ShotKind::FourtunerSpecial);
    p->mana -= 50;
}

// ---- FOOL ------------------------------------------------------------------

void FoolHeld(PlayerFrame* p) {
    if (p->shotCooldown > 0) return;
    Shot(*p, 0, -16, kUp, 1200, 1523);
    p->shotCooldown = 24;
}

// The beam costs no mana; FOOL's mana shields it from hits instead.
void FoolMana(PlayerFrame* p) {
    // A beam still running blocks a restart, so a second press cannot prolong it.
    if (!IsNewPress(*p, PadBits::ManaAction) || GetPlayerValue(PlayerField::dollVarC) > 0) return;
    SetPlayerValue(PlayerField::dollVarC, 20);
    SetPlayerValue(PlayerField::invincible, 19);
    PlaySe(21);
}

// ---- SPHERE13 --------------------------------------------------------------

void Sphere13Main(PlayerFrame* p) {
    if (p->dollState < 1 || p->shotCooldown >= 1) return;
    const int v = GetPlayerValue(PlayerField::shotHold) / 12;
    Shot(*p, 0, -20, kUp, 6400, 1531);
    Shot(*p, -v + 8, -16, kUp, 4800, 1520);
    Shot(*p, v - 8, -16, kUp, 4800, 1520);
    // The four side shots mirror each other about straight up and open and close over 48 frames.
    // At s = 32 the headings are 896, 832, 704 and 640; at -32 all four are 768.
    const int s = SineSwing(p->age, 32, 24);
    Shot(*p, 24, -12, 832 + 2 * s, 3200, 1531);
    Shot(*p, 16, -12, 800 + s, 3200, 1531);
    Shot(*p, -16, -12, 736 - s, 3200, 1531);
    Shot(*p, -24, -12, 704 - 2 * s, 3200, 1531);
    SpawnSpark(p->x + 20, p->y - 8, 56, 256, 64, 32, 100);
    SpawnSpark(p->x - 20, p->y - 8, 56, 256, 64, 48, 100);
    PlaySe(1);
    p->shotCooldown = 2;
    p->dollState -= 1;
}

// ---- The table -------------------------------------------------------------

using Branch = void (*)(PlayerFrame*);

struct DollBranches {
    Branch held;
    Branch release;
    Branch main;
    Branch mana;
};

// Rows are indexed by the doll number, so their order must match it. A null entry means that the
// doll has no such branch.
const DollBranches DollBranchTable[kDollCount] = {
    {StateTo3, nullptr, LeafMain, ToggleManaAction},                   // LEAF
    {CloverHeld, nullptr, CloverMain, CloverMana},                     // CLOVER
    {RootyHeld, nullptr, RootyMain, RootyMana},                        // ROOTY
    {AssamHeld, nullptr, AssamMain, AssamMana},                        // ASSAM
    {EarlHeld, nullptr, EarlMain, ToggleManaAction},                   // EARL
    {DimbulaHeld, DimbulaRelease, DimbulaMain, DimbulaMana},           // DIMBULA
    {SikkimHeld, SikkimRelease, SikkimMain, SikkimMana},               // SIKKIM
    {PecoHeld, nullptr, PecoMain, PecoMana},                           // PECO
    {PlatinaHeld, PlatinaRelease, PlatinaMain, PlatinaMana},           // PLATINA
    {LoversHeld, nullptr, LoversMain, ToggleManaAction},               // LOVERS
    {StateTo3, nullptr, FourtunerMain, FourtunerMana},                 // FOURTUNER
    {FoolHeld, nullptr, nullptr, FoolMana},                            // FOOL
    {StateTo3, nullptr, Sphere13Main, ToggleManaAction},               // SPHERE13
};

void Run(Branch DollBranches::*which, PlayerFrame* p) {
    // This test keeps other numbers, such as the bomb that DIMBULA can become, from indexing past
    // the table.
    if (!IsDoll(p->doll)) return;
    const Branch branch = DollBranchTable[p->doll].*which;
    if (branch != nullptr) branch(p);
}

}  // namespace

// One full swing takes twice the divisor: with amplitude 16 and divisor 64 it is 16 at a = 32, 0
// at 64 and -16 at 96.
int SineSwing(int a, int amplitude, int divisor) {
    const float radians = static_cast<float>(a) * kPi / static_cast<float>(divisor);
    return static_cast<int>(static_cast<float>(amplitude) * std::sin(radians));
}

bool IsHeld(const PlayerFrame& p, int bit) { return (p.input & bit) != 0; }
bool IsNewPress(const PlayerFrame& p, int bit) { return (p.input & bit) && !(p.previousInput & bit); }

void RunDollHeld(PlayerFrame* p) { Run(&DollBranches::held, p); }
void RunDollRelease(PlayerFrame* p) { Run(&DollBranches::release, p); }
void RunDollMain(PlayerFrame* p) { Run(&DollBranches::main, p); }
void RunDollManaAction(PlayerFrame* p) { Run(&DollBranches::mana, p); }
