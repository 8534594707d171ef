#include "tools/demogen/search_pilot.h"

#include <cmath>
#include <vector>

#include "base/entity_table.h"
#include "base/game_state.h"
#include "base/maths.h"
#include "base/player_access.h"
#include "core/dolls/dolls.h"
#include "core/enemy/enemy_kind.h"
#include "core/enemy/enemy_spawn.h"
#include "core/enemy/enemy_types.h"
#include "core/world/shot_pool.h"
#include "flow/area_loop.h"
#include "flow/world_snapshot.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "platform/kit_test.h"
#include "screens/flow_calls.h"
#include "tools/demogen/pilot_support.h"
#include "tools/replaycheck/replay_check.h"

namespace {

// A course is one of the nine moves held for a decision's passes, then
// either kept or let go for the rest of the horizon.
constexpr int kFollowUps = 2;  // 0: the keys let go, 1: the keys kept

constexpr int kShotCycle = 15;  // SHOT held 14 passes, let go for one

// What a course is worth.
constexpr double kLossCost = 1.0e9;
constexpr double kClearedWorth = 1.0e10;
constexpr double kBossDownWorth = 1.0e8;
constexpr double kDamageWorth = 4.0;
constexpr double kScoreWorth = 0.02;
constexpr double kGemWorth = 30.0;
constexpr double kBulletRoom = 44.0;    // bullets closer than this at the end cost
constexpr double kBulletCost = 0.6;
constexpr double kBodyRoom = 40.0;      // room kept from enemy bodies
constexpr double kBodyCost = 2.0;
constexpr double kAimCost = 6.0;        // per pixel across from the target
constexpr double kHeightCost = 2.0;     // per pixel from the chosen height
constexpr double kRamDollCost = 2.0e5;  // a doll spent as a bomb on a boss

constexpr int kMaxBacktracksPerArea = 400;
constexpr int kRamDolls = 3;           // a bomb rams a boss when this many dolls are left
constexpr int kHurryFrames = 3600;     // or when the time left is this short
constexpr double kOvertimeCare = 3.0;  // bullets weigh this much more in overtime
constexpr int kLastFrames = 600;       // a bomb and the wait for the next doll, and more

struct Course {
    int move;
    bool mana;
};

struct Outcome {
    bool lost = false;
    int lostAt = 0;
    double worth = 0.0;
};

// The world at a decision and what was chosen there.
struct Decision {
    std::vector<uint8_t> world;
    int pass;
    int chosen;         // the move played from here
    unsigned banned;    // moves that led only to losses
};

// The enemies' hit points when the decision was taken.
struct EnemyBook {
    int type[kEntitySlots];
    int hp[kEntitySlots];
};

struct Target {
    int x, y;           // where to stand: under it
    bool boss;
    bool ram;           // the doll may ram it as a bomb
    bool survive;       // overtime: a lost doll ends the game, and the boss
                        // wears down by itself while the doll lives
};

struct Search {
    const SearchSettings* settings;
    SearchStats* stats;
    std::vector<Decision> ring;   // the last decisions, oldest first
    EnemyBook book;
    Target target;
    uint32_t noise;
    int failStreak;
    int furthestFail;
    int areaBacktracks;
};


void PressKeys(int padBits) { KitTestSetPadState(kPadKeyboardAndPad1, RawPadsFor(padBits)); }

bool IsEnemy(int slot) {
    return (EntityTable[EntityField::type][slot] & ~0x7FF) == EntityType::Enemy;
}

bool IsDamageable(int slot) {
    const int hp = EntityTable[EntityField::hp][slot];
    return IsEnemy(slot) && hp > 0 && hp < kIndestructibleHp;
}


int Flags(int slot) { return EntityTable[EnemyField::flags][slot]; }

bool IsBossPart(int slot) {
    return (Flags(slot) & (EnemyFlag::AreaBoss | EnemyFlag::BossBar | EnemyFlag::LinkedMember)) != 0;
}

bool HasAreaEnded() { return GetGameValue(GameField::areaState) > AreaState::BossDown; }

int ShotKey(int pass) { return pass % kShotCycle == kShotCycle - 1 ? 0 : PadBits::Shot; }

int StockLeft() {
    int n = 0;
    for (int d = 0; d < kDollCount; ++d) n += GetGameValue(GameField::dollStock + d);
    return n;
}

// ---- Playing passes --------------------------------------------------------

void NoDrawing() {}
void NoFrameEnd() {}

// The copies run without drawing or pacing; the recorded passes as the game.
FlowCalls gRealCalls;
FlowCalls gCopyCalls;

void InstallCalls(bool copy) { gFlowCalls = copy ? gCopyCalls : gRealCalls; }

int PlayPass(int keys) {
    PressKeys(keys);
    return RunAreaPass();
}

// ---- Judging a course -------------------------------------------------------

void TakeBook(EnemyBook* book) {
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        book->type[s] = IsDamageable(s) ? EntityTable[EntityField::type][s] : 0;
        book->hp[s] = book->type[s] ? EntityTable[EntityField::hp][s] : 0;
    }
}

// Hit points taken from the enemies of the book since: a slot that no
// longer holds its enemy counts whole (shot down, or gone for every course
// alike).
double DamageSince(const EnemyBook& book) {
    double damage = 0.0;
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        if (book.type[s] == 0) continue;
        if (EntityTable[EntityField::type][s] == book.type[s] && IsDamageable(s)) {
            const int lost = book.hp[s] - EntityTable[EntityField::hp][s];
            if (lost > 0) damage += lost;
        } else {
            damage += book.hp[s];
        }
    }
    return damage;
}

double Square(double v) { return v * v; }

// The squeeze of bullets and enemy bodies around the doll.
double Crowding(int px, int py) {
    double cost = 0.0;
    for (int s = kFirstShotSlot; s <= kLastShotSlot; ++s) {
        const int flags = ShotPool[ShotColumn::shotFlags][s];
        if ((flags & ShotFlag::Live) == 0 || (flags & ShotFlag::EnemyBullet) == 0) continue;
        const double dx = ShotPool[ShotColumn::subX][s] / 256.0 - px;
        const double dy = ShotPool[ShotColumn::subY][s] / 256.0 - py;
        if (std::fabs(dx) > kBulletRoom || std::fabs(dy) > kBulletRoom) continue;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < kBulletRoom) cost += kBulletCost * Square(kBulletRoom - d);
    }
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        if (!IsDamageable(s) || !IsOnPlayPlane(s) || (Flags(s) & EnemyFlag::NoContact)) continue;
        const double dx = EntityTable[EntityField::posX][s] - px;
        const double dy = EntityTable[EntityField::posY][s] - py;
        const double reach = kBodyRoom + EntityTable[EntityField::radius][s];
        if (std::fabs(dx) > reach || std::fabs(dy) > reach) continue;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < reach) cost += kBodyCost * Square(reach - d);
    }
    return cost;
}

double PlaceCost(const Target& target, int px, int py) {
    double cost = kAimCost * std::abs(px - target.x) + kHeightCost * std::abs(py - target.y);
    if (px < 30) cost += 20.0 * (30 - px);
    if (px > 450) cost += 20.0 * (px - 450);
    return cost;
}

// The doll spent: out of play, or turned into a bomb when it may not ram.
bool IsLoss(bool mayRam) {
    if (GetGameValue(GameField::areaState) == AreaState::GameOver) return true;
    if (!IsPlayerAlive()) return true;
    return !mayRam && GetPlayerValue(PlayerField::doll) == DollKind::Bomb;
}

int CourseKeys(const Course& course, int followUp, int t, int pass, int interval) {
    int keys = ShotKey(pass + t);
    if (t < interval || followUp == 1) keys |= kPilotMoveKeys[course.move];
    if (course.mana && t == 0) keys |= PadBits::ManaAction;
    return keys;
}

Outcome TryCourse(Search* s, const Decision& at, const Course& course, int followUp) {
    const SearchSettings& set = *s->settings;
    RestoreWorld(at.world.data(), at.world.size());
    const int score0 = GetGameValue(GameField::score);
    const int gems0 = GetGameValue(GameField::gems);
    Outcome out;
    for (int t = 0; t < set.horizon; ++t) {
        PlayPass(CourseKeys(course, followUp, t, at.pass, set.interval));
        ++s->stats->lookaheadPasses;
        const int state = GetGameValue(GameField::areaState);
        if (state == AreaState::Cleared) {
            out.worth += kClearedWorth - t;
            return out;
        }
        if (IsLoss(s->target.ram)) {
            out.lost = true;
            out.lostAt = t;
            out.worth -= kLossCost * (set.horizon - t);
            break;
        }
        if (!IsAreaLoopRunning()) break;
    }
    if (GetGameValue(GameField::areaState) == AreaState::BossDown) out.worth += kBossDownWorth;
    if (!s->target.survive) out.worth += kDamageWorth * DamageSince(s->book);
    out.worth += kScoreWorth * (GetGameValue(GameField::score) - score0);
    out.worth += kGemWorth * (GetGameValue(GameField::gems) - gems0);
    if (!out.lost && IsPlayerAlive()) {
        const int px = GetPlayerValue(PlayerField::posX);
        const int py = GetPlayerValue(PlayerField::posY);
        if (GetPlayerValue(PlayerField::doll) == DollKind::Bomb) {
            out.worth -= kRamDollCost;
        } else {
            const double care = s->target.survive ? kOvertimeCare : 1.0;
            out.worth -= care * Crowding(px, py) + PlaceCost(s->target, px, py);
        }
    }
    return out;
}

// The best of a course's follow-ups: the course is as good as the best
// way to go on after it.
Outcome JudgeCourse(Search* s, const Decision& at, const Course& course) {
    Outcome best;
    for (int f = 0; f < kFollowUps; ++f) {
        if (course.move == 0 && f == 1) break;  // standing still has one follow-up
        const Outcome o = TryCourse(s, at, course, f);
        if (f == 0 || o.worth > best.worth) best = o;
    }
    return best;
}

// ---- Where to go -------------------------------------------------------------


// Parts whose loss opens a boss: AVALONE's body is shielded until its
// right arm is gone (its left arm first leads only to more states).
const int kOpeningKinds[] = {EnemyKind::ArmRight};

bool IsOpeningPart(int slot) {
    const int kind = (EntityTable[EntityField::type][slot] - EntityType::Enemy) & 0x7FF;
    for (int k : kOpeningKinds)
        if (kind == k) return true;
    return false;
}

// Under the enemy most worth shooting: a boss's open parts first, else the
// nearest across; a bomb may ram a boss's part when dolls are to spare.
Target ChooseTarget(int px, int py) {
    Target target{240, 500, false, false, false};
    // Overtime, or so close to it that a lost doll's successor would come
    // too late: stay alive, low and central.
    const int timeLeft = GetGameValue(GameField::timeLeft);  // 0: no limit set yet
    if (timeLeft >= 1 && timeLeft < kLastFrames) {
        target.y = 560;
        target.survive = true;
        return target;
    }
    int best = 0;
    int bestScore = 0;
    for (int s = kFirstDynamicSlot; s <= kLastDynamicSlot; ++s) {
        if (!IsDamageable(s) || !IsOnPlayPlane(s) || (Flags(s) & EnemyFlag::Shield)) continue;
        const int x = EntityTable[EntityField::posX][s];
        const int y = EntityTable[EntityField::posY][s];
        if (x < 0 || x > kFieldWidth || y < 0 || y > py - 16) continue;
        // A boss's parts before the rest, the weakest first: a part shot
        // away opens the next (a shielded body, a new state).
        int score = std::abs(x - px) + (py - y) / 4;
        if (IsBossPart(s)) score += EntityTable[EntityField::hp][s] / 64;
        if (IsOpeningPart(s)) score -= 400;
        if (IsBossPart(s)) score -= 300;
        if (best == 0 || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    if (best == 0) return target;
    target.x = EntityTable[EntityField::posX][best];
    target.boss = IsBossPart(best);
    const int below = EntityTable[EntityField::posY][best] + (target.boss ? 200 : 160);
    target.y = below < 380 ? 380 : below > 560 ? 560 : below;
    const bool hurry = timeLeft > 1 && timeLeft < kHurryFrames;
    if (target.boss && IsBombReady() && (StockLeft() >= kRamDolls || hurry)) {
        target.ram = true;
        target.y = EntityTable[EntityField::posY][best];
    }
    return target;
}

// ---- Deciding ------------------------------------------------------------------

// The best course from a decision, among the moves not banned there.
Course Decide(Search* s, Decision* at, Outcome* result) {
    TakeBook(&s->book);
    s->target = ChooseTarget(GetPlayerValue(PlayerField::posX), GetPlayerValue(PlayerField::posY));
    InstallCalls(true);
    Course best{0, false};
    Outcome bestOutcome;
    bool any = false;
    const int first = (int)(NextPilotNoise(&s->noise) % kPilotMoves);  // ties go to a move of chance
    for (int k = 0; k < kPilotMoves; ++k) {
        const int m = (first + k) % kPilotMoves;
        if (at->banned & (1u << m)) continue;
        const Course course{m, false};
        const Outcome o = JudgeCourse(s, *at, course);
        if (!any || o.worth > bestOutcome.worth) {
            best = course;
            bestOutcome = o;
            any = true;
        }
    }
    RestoreWorld(at->world.data(), at->world.size());
    const int manaMax = GetPlayerValue(PlayerField::manaMax);
    const bool manaFull = manaMax > 0 && GetPlayerValue(PlayerField::mana) >= manaMax &&
                          (GetPlayerValue(PlayerField::manaMode) & ManaMode::Running) == 0;
    if (any && manaFull) {
        const Course withMana{best.move, true};
        const Outcome o = JudgeCourse(s, *at, withMana);
        if (o.worth > bestOutcome.worth) {
            best = withMana;
            bestOutcome = o;
        }
    }
    RestoreWorld(at->world.data(), at->world.size());
    InstallCalls(false);
    *result = bestOutcome;
    if (!any) result->lost = true;
    return best;
}

// Goes back to an earlier decision after every course from here was lost;
// false when there is none left to try (the loss is then played).
bool Backtrack(Search* s, int pass) {
    if (s->areaBacktracks >= kMaxBacktracksPerArea && !s->target.survive) return false;
    if (pass > s->furthestFail + s->settings->horizon) s->failStreak = 0;
    if (pass > s->furthestFail) s->furthestFail = pass;
    ++s->failStreak;
    const int newest = (int)s->ring.size() - 1;
    // Back one decision at first, further as the failures at this place go on.
    const int want = 1 + (s->failStreak - 1) / 2;
    int back = want < newest ? want : newest;
    while (back > 0) {
        Decision& d = s->ring[newest - back];
        d.banned |= 1u << d.chosen;
        if (d.banned != (1u << kPilotMoves) - 1) break;
        --back;
    }
    if (back <= 0) return false;
    s->ring.resize(newest - back + 1);
    RestoreWorld(s->ring.back().world.data(), s->ring.back().world.size());
    ++s->areaBacktracks;
    ++s->stats->backtracks;
    return true;
}

// The keys while no doll is in play: SHOT brings the next one sooner.
int WaitingKeys() { return PadBits::Shot; }

}  // namespace

int RunSearchedArea(const SearchSettings& settings, SearchStats* stats) {
    if (BeginAreaLoop() < 0) return -1;
    gRealCalls = gFlowCalls;
    gCopyCalls = gFlowCalls;
    gCopyCalls.drawPlayer = NoDrawing;
    gCopyCalls.drawBullets = NoDrawing;
    gCopyCalls.drawHud = NoDrawing;
    gCopyCalls.endFrame = NoFrameEnd;

    static Search search;  // the ring's worlds are allocated once
    Search* s = &search;
    s->settings = &settings;
    s->stats = stats;
    s->noise = settings.seed ? settings.seed : 0x9E3779B9u;
    s->failStreak = 0;
    s->furthestFail = 0;
    s->areaBacktracks = 0;
    s->ring.clear();
    s->ring.reserve(settings.backtrackDepth + 1);

    int pass = 0;          // this area's passes in the recording
    bool redecide = false; // the newest decision is to be taken again
    int status = 0;
    while (IsAreaLoopRunning() && status == 0) {
        if (HasAreaEnded()) {
            status = PlayPass(0);
            ++pass;
            continue;
        }
        if (pass >= settings.passLimit) {
            status = PlayPass(PadBits::Pause | PadBits::Shot | PadBits::ManaAction);  // quits
            ++pass;
            continue;
        }
        // No doll to steer: waiting for the next, or a bomb that runs by itself.
        if (!IsPlayerAlive() || GetPlayerValue(PlayerField::doll) == DollKind::Bomb) {
            status = PlayPass(WaitingKeys());
            ++pass;
            continue;
        }
        if (!redecide) {
            if ((int)s->ring.size() > settings.backtrackDepth) {
                Decision oldest = std::move(s->ring.front());
                s->ring.erase(s->ring.begin());
                s->ring.push_back(std::move(oldest));
            } else {
                s->ring.emplace_back();
                s->ring.back().world.resize(WorldSnapshotBytes());
            }
            Decision& d = s->ring.back();
            d.pass = pass;
            d.banned = 0;
            SaveWorld(d.world.data(), d.world.size());
        }
        redecide = false;
        Decision& at = s->ring.back();
        pass = at.pass;
        Outcome outcome;
        const Course course = Decide(s, &at, &outcome);
        if (outcome.lost && Backtrack(s, pass)) {
            redecide = true;
            continue;
        }
        at.chosen = course.move;
        const int lossesBefore = GetReplayValue(ReplayHeader::misses);
        for (int t = 0; t < settings.interval && status == 0 && IsAreaLoopRunning(); ++t) {
            status = PlayPass(CourseKeys(course, 0, t, pass, settings.interval));
            ++pass;
            if (HasAreaEnded() || !IsPlayerAlive()) break;
        }
        stats->losses += GetReplayValue(ReplayHeader::misses) - lossesBefore;
        // A loss played is kept: no going back to before it.
        if (GetReplayValue(ReplayHeader::misses) != lossesBefore) {
            s->ring.clear();
            s->failStreak = 0;
        }
    }
    stats->passes += pass;
    return status;
}
