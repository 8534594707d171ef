/*
 * Advances the doll in play by one frame of pad input. UpdatePlayer lets the next doll be chosen,
 * even with no doll out, then copies the player's main fields into a PlayerFrame. The gauges, then
 * either the entry or the control with its movement, change that copy, which is clamped and
 * written back last. A change made straight to a copied field in between is therefore lost, while
 * counters such as shotHold and invincible are set directly. gPreviousInput carries the pad's
 * state into the next frame, to tell new presses from held keys.
 */
#include "core/player/player_update.h"

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/dolls/doll_panel.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_damage.h"
#include "core/player/doll_patterns.h"
#include "core/shots/bullet_cancel.h"
#include "core/world/effects.h"
#include "foundation/input.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

constexpr int kBlinkMax = 180;
constexpr int kShotAnimMax = 20;
constexpr int kShotHoldMax = 96;
constexpr int kEntryCancelFrames = 40;
constexpr int kInertiaMax = 8;
constexpr int kMinX = 4;
constexpr int kMaxX = 477;
constexpr int kMinY = 20;
constexpr int kMaxY = 596;
constexpr int kBombFormFrames = 119;  // it ends when the age passes this

int gPreviousInput = 0;

// Counts a field down by one, stopping at 0.
void CountDown(int field) {
    if (GetPlayerValue(field) > 0) SetPlayerValue(field, GetPlayerValue(field) - 1);
}

// Counts a running blink up, stopping at its maximum.
void CountBlink(int field) {
    // 0 means off, and this never starts a blink: the field must first be set to 1, as
    // ChargeBombGauge does.
    if (GetPlayerValue(field) > 0 && GetPlayerValue(field) < kBlinkMax)
        SetPlayerValue(field, GetPlayerValue(field) + 1);
}

int MoveTowardZero(int v) { return v > 0 ? v - 1 : (v < 0 ? v + 1 : 0); }

bool StockAt(int doll) { return GetGameValue(GameField::dollStock + doll) >= 1; }

// NEXT SELECT, and the direction keys while the next doll is awaited.
void ChooseNextDoll(int input) {
    if (IsStockEmpty()) return;
    int n = GetGameValue(GameField::nextDoll);
    if (!IsDoll(n)) n = 0;  // a stored value that names no doll
    int step = 0;
    if ((input & PadBits::NextSelect) && !(gPreviousInput & PadBits::NextSelect)) {
        step = (input & (PadBits::Up | PadBits::Left)) ? -1 : 1;
        PlaySe(14);
    }
    if (GetGameValue(GameField::reloadTimer) > 0) {
        // Needs a frame with no key at all before it, so a held direction moves the choice once,
        // and a direction pressed while shot is held does not move it.
        if (gPreviousInput == 0) {
            if (input & PadBits::Up) step = -1;
            if (input & PadBits::Down) step = 1;
            if (input & PadBits::Left) step = -1;
            if (input & PadBits::Right) step = 1;
        }
        if (input & PadBits::Shot) AddGameValue(GameField::reloadTimer, 2);
    }
    // A doll that has run out is left going forward, even if a key asked for backward.
    if (!StockAt(n)) step = 1;
    if (step == 0) return;
    PlaySe(14);
    // The stock is not empty, so a doll with stock is found within one round.
    for (int tries = 0; tries < kDollCount; ++tries) {
        // Adding kDollCount keeps the index from going negative: from 0, a step of -1 gives the
        // last doll. The final try comes back to the starting doll, so a lone doll in stock stays
        // chosen.
        n = (n + step + kDollCount) % kDollCount;
        if (StockAt(n)) break;
    }
    RequestDollPanelRedraw();
    SetGameValue(GameField::nextDoll, n);
}

void ChargeBombGauge(const PlayerFrame& p) {
    const int max = GetPlayerValue(PlayerField::bombGaugeMax);
    const bool leafDouble = p.doll == DollKind::Leaf && (p.manaMode & ManaMode::Running);
    // LEAF charges twice as fast during its mana action, but in single steps so that the full mark
    // is met exactly: from one below it, the first pass fills the gauge and signals, and the
    // second stops.
    for (int i = 0; i < (leafDouble ? 2 : 1); ++i) {
        const int gauge = GetPlayerValue(PlayerField::bombGauge);
        if (gauge >= max) break;
        SetPlayerValue(PlayerField::bombGauge, gauge + 1);
        if (gauge + 1 == max) {
            PlaySe(8);
            SpawnSparkRing(p.x, p.y, 56, 64, 2000, 2000, 40, 120);
            SetPlayerValue(PlayerField::bombReadyBlink, 1);
        }
    }
}

void RunGauges(PlayerFrame* p) {
    if (GetPlayerValue(PlayerField::invincible) == 0) {
        CountBlink(PlayerField::bombReadyBlink);
        if (!(GetGameValue(GameField::stageFlags) & StageFlag::HoldTimeLimit)) ChargeBombGauge(*p);
    } else if (GetPlayerValue(PlayerField::invincible) >= 1) {
        SetPlayerValue(PlayerField::invincible, GetPlayerValue(PlayerField::invincible) - 1);
        // Invincible time drains the gauge by one a frame instead of charging it; ROOTY and FOOL
        // keep theirs.
        if (p->doll != DollKind::Rooty && p->doll != DollKind::Fool) CountDown(PlayerField::bombGauge);
    }
    CountBlink(PlayerField::manaFullBlink);
    if (p->manaMode & ManaMode::Running) {
        // Mana is tested before it is spent, so the frame that uses the last point still runs the
        // action and the next one ends it.
        if (p->mana < 1) {
            PlaySe(4);
            SetGameValue(GameField::slowMotion, 0);
            p->manaMode = ManaMode::Ended;
        } else {
            p->mana -= 1;
            if (p->doll == DollKind::Sphere13) SetGameValue(GameField::timeStop, 2);
        }
    }
    // shotAnim climbs to 20 while a cooldown runs and falls back once it is over.
    if (p->shotCooldown < 1) {
        CountDown(PlayerField::shotAnim);
    } else {
        if (GetPlayerValue(PlayerField::shotAnim) < kShotAnimMax)
            SetPlayerValue(PlayerField::shotAnim, GetPlayerValue(PlayerField::shotAnim) + 1);
        p->shotCooldown -= 1;
    }
    // For the other dolls these two are timers; dollVarC is the one that hits of FOURTUNER's
    // special raise.
    if (p->doll != DollKind::Rooty) {
        CountDown(PlayerField::dollVarC);
        CountDown(PlayerField::dollVarD);
    }
    CountDown(PlayerField::lastHitTimer);
}

// The Bomb form: a growing blast around the doll for 121 frames. False once
// the form has ended and the player is gone.
bool RunBombForm(const PlayerFrame& p) {
    const int a = p.age;
    // Set anew each frame, so the one that RunGauges takes off never runs it out during the blast.
    SetPlayerValue(PlayerField::invincible, 8);
    // Grows 3 pixels a frame: 126 at age 42, then held at 128.
    const int radius = 3 * a < 128 ? 3 * a : 128;
    // The call deals the damage, so it must stay on the left: with the age test first, the blast
    // would hit only every fourth frame.
    if (HitEnemiesInRadius(p.x, p.y, 14, GetPlayerValue(PlayerField::burstDamage), radius) && a % 4 == 0) {
        PlaySe(10);
    }
    // Sixteen sparks, 64 apart; the start moves on by 7 a frame, which turns the ring.
    for (int angle = (7 * a) % 64; angle <= 1023; angle += 64) {
        int dx = 0, dy = 0;
        PolarToXY(&dx, &dy, angle, radius);
        SpawnSpark(p.x + dx, p.y + dy, 56, 0, 0, 32, 120);
    }
    if (a % 4 == 0) {
        const int angle = GetRandom(1024);
        const int distance = GetRandom(80);
        int dx = 0, dy = 0;
        PolarToXY(&dx, &dy, angle, distance);
        SpawnAnimBurst(p.x + dx, p.y + dy, 56, 16, 800, 512);
        SpawnSparkBurst(p.x + dx, p.y + dy, 56, 32, 800, 32);
    }
    if (a == 40) PlaySe(16);
    if (a > kBombFormFrames) {
        LosePlayer();
        return false;
    }
    return true;
}

void MoveByKeys(PlayerFrame* p) {
    const int f = p->speed;
    // Speed on each axis when moving diagonally, rounded down: 4 becomes 3, and so does 5.
    const int w = f * 3 / 4;
    const bool fool = p->doll == DollKind::Fool;
    const bool rooty = p->doll == DollKind::Rooty;
    const bool vertical = IsHeld(*p, PadBits::Down) || IsHeld(*p, PadBits::Up);
    const bool sideways = IsHeld(*p, PadBits::Right) || IsHeld(*p, PadBits::Left);
    if (IsHeld(*p, PadBits::Right)) {
        if (p->velX < kInertiaMax) p->velX += 1;
        // velX is counted for whichever doll moves, but only FOOL moves by it: 8 gives 4 pixels a
        // frame and 1 gives none. After a change of direction FOOL slides on the old way until the
        // count crosses zero.
        p->x += fool ? p->velX / 2 : (vertical ? w : f);
        if (rooty && IsNewPress(*p, PadBits::Right)) AddPlayerValue(PlayerField::dollVarA, 8);
    }
    if (IsHeld(*p, PadBits::Left)) {
        if (p->velX > -kInertiaMax) p->velX -= 1;
        if (fool) {
            p->x += p->velX / 2;
        } else {
            p->x -= vertical ? w : f;
        }
        if (rooty && IsNewPress(*p, PadBits::Left)) AddPlayerValue(PlayerField::dollVarA, 8);
    }
    // Capped after both directions, since each can add 8 in the same frame.
    if (rooty && GetPlayerValue(PlayerField::dollVarA) > 64) SetPlayerValue(PlayerField::dollVarA, 64);
    if (!sideways) p->velX = MoveTowardZero(p->velX);
    if (IsHeld(*p, PadBits::Down)) {
        if (p->velY < kInertiaMax) p->velY += 1;
        p->y += fool ? p->velY : (sideways ? w : f);
    }
    if (IsHeld(*p, PadBits::Up)) {
        if (p->velY > -kInertiaMax) p->velY -= 1;
        if (fool) {
            p->y += p->velY;
        } else {
            p->y -= sideways ? w : f;
        }
    }
    if (!vertical) p->velY = MoveTowardZero(p->velY);
}

// Control once the entry is over. False when the Bomb form ended the player.
bool RunControl(PlayerFrame* p) {
    const bool bomb = p->doll == DollKind::Bomb;
    if (IsHeld(*p, PadBits::Shot)) {
        if (GetPlayerValue(PlayerField::shotHold) < kShotHoldMax)
            SetPlayerValue(PlayerField::shotHold, GetPlayerValue(PlayerField::shotHold) + 1);
        RunDollHeld(p);
    } else {
        SetPlayerValue(PlayerField::shotHold, 0);
        RunDollRelease(p);
    }
    // The blast takes the place of the doll's main action. The mana action and the movement are
    // skipped too, so the keys cannot move the form.
    if (bomb) {
        if (!RunBombForm(*p)) return false;
    } else {
        RunDollMain(p);
    }
    if (IsHeld(*p, PadBits::ManaAction) && !bomb) RunDollManaAction(p);
    const int hold = GetPlayerValue(PlayerField::shotHold);
    if (hold > 15) {
        // Holding shot slows the doll: by nothing at 16, by 1 at 19 and by 26 at the limit of 96,
        // but not below its minimum speed. ReadFrame loads the speed anew each frame, so the loss
        // does not add up.
        p->speed -= (hold - 16) / 3;
        const int floor = GetDollValue(DollColumn::minMoveSpeed, p->doll);
        if (p->speed < floor) p->speed = floor;
    }
    if (!bomb) MoveByKeys(p);
    return true;
}

void RunEntry(PlayerFrame* p) {
    SetPlayerValue(PlayerField::entryFrames, GetPlayerValue(PlayerField::entryFrames) - 1);
    p->x += p->velX;
    p->y += p->velY;
    // y grows downward, so this slows a rising entry. velY is cleared on the last entry frame, or
    // it would pass into the key movement as inertia.
    if (p->age % 2 == 0) p->velY += 1;
    if (GetPlayerValue(PlayerField::entryFrames) == 0) p->velY = 0;
}

void Clamp(PlayerFrame* p) {
    if (p->doll == DollKind::Dimbula) {
        // DIMBULA wraps round: x = 3 comes out at 477 and 478 at 4, while the two edge positions
        // themselves stay.
        if (p->x < kMinX) {
            p->x = kMaxX;
        } else if (p->x > kMaxX) {
            p->x = kMinX;
        }
    } else {
        p->x = p->x < kMinX ? kMinX : (p->x > kMaxX ? kMaxX : p->x);
    }
    p->y = p->y < kMinY ? kMinY : (p->y > kMaxY ? kMaxY : p->y);
}

// Changes to age, doll or speed in the copy last for this frame only, as WriteFrame does not store
// them.
PlayerFrame ReadFrame(int input) {
    PlayerFrame p = {};
    p.input = input;
    p.previousInput = gPreviousInput;
    p.age = GetPlayerValue(PlayerField::age);
    p.doll = GetPlayerValue(PlayerField::doll);
    p.x = GetPlayerValue(PlayerField::posX);
    p.y = GetPlayerValue(PlayerField::posY);
    p.velX = GetPlayerValue(PlayerField::velX);
    p.velY = GetPlayerValue(PlayerField::velY);
    p.shotCooldown = GetPlayerValue(PlayerField::shotCooldown);
    p.dollState = GetPlayerValue(PlayerField::dollState);
    p.mana = GetPlayerValue(PlayerField::mana);
    p.manaMode = GetPlayerValue(PlayerField::manaMode);
    p.speed = GetDollValue(DollColumn::moveSpeed, p.doll);
    return p;
}

void WriteFrame(const PlayerFrame& p) {
    SetPlayerValue(PlayerField::manaMode, p.manaMode);
    SetPlayerValue(PlayerField::shotCooldown, p.shotCooldown);
    SetPlayerValue(PlayerField::dollState, p.dollState);
    // The cap is applied only here, so p.mana may stand above the maximum during the frame.
    const int manaMax = GetPlayerValue(PlayerField::manaMax);
    SetPlayerValue(PlayerField::mana, p.mana < manaMax ? p.mana : manaMax);
    SetMotion(p.x, p.y, p.velX, p.velY, kPlayerSlot);
}

}  // namespace

int GetPreviousInput() { return gPreviousInput; }
void SetPreviousInput(int input) { gPreviousInput = input; }

void UpdatePlayer(int input) {
    ChooseNextDoll(input);
    if (GetEntityValue(EntityField::type, kPlayerSlot) != EntityType::Player) {
        // Kept up without a doll too, or a held NEXT SELECT would count as a new press in each
        // frame.
        gPreviousInput = input;
        return;
    }
    PlayerFrame p = ReadFrame(input);
    // The rest of the frame goes on with the old age in p.
    SetPlayerValue(PlayerField::age, p.age + 1);
    const bool bomb = p.doll == DollKind::Bomb;
    // Both maxima must be set before their use: RunGauges reads bombGaugeMax and WriteFrame reads
    // manaMax.
    SetPlayerValue(PlayerField::bombGaugeMax,
                   bomb ? kBombFormGaugeMax : GetDollValue(DollColumn::bombGaugeMax, p.doll));
    SetPlayerValue(PlayerField::manaMax, bomb ? kBombFormManaMax : GetDollValue(DollColumn::manaMax, p.doll));
    RunGauges(&p);
    // Clears the bullets in each frame from age 0 to 39, whether or not the entry is over.
    if (p.age < kEntryCancelFrames && !bomb) CancelAllBullets(false);
    if (GetPlayerValue(PlayerField::entryFrames) >= 1) {
        RunEntry(&p);
    } else if (!RunControl(&p)) {
        // WriteFrame would put the ended doll's position and mana over those of the new one.
        return;  // the Bomb form ended: the next doll, if any, is already in
    }
    Clamp(&p);
    gPreviousInput = input;
    WriteFrame(p);
}
