#include "core/stage/stage_script.h"

#include "base/entity_table.h"
#include "base/game_state.h"
#include "core/enemy/enemy_spawn.h"
#include "core/stage/stage_calls.h"
#include "platform/kit.h"

// Compiled from core/stage/*.txt by tools/scriptc at build time.
int32_t StageScript[kScriptWords] = {
#include "stage_script_data.inc"
};

namespace {

bool IsCommandInScript(int pc) {
    return pc >= 0 && pc < kScriptWords && pc + GetScriptOpLength(StageScript[pc]) <= kScriptWords;
}

void RunSpawn(const int32_t* a) {
    const int type = a[0];
    if ((type & kSpawnEnemyBit) == 0) return;
    int x = a[1];
    int y = a[2];
    if (x == kSpawnRandomPos) x = 40 + GetRandom(400);
    if (y == kSpawnRandomPos) y = 40 + GetRandom(520);
    const int slot = gStageCalls.spawnEnemy(x, y, type - kSpawnEnemyBit);
    if (slot < kFirstDynamicSlot) return;  // refused: the script goes on
    SetEntityValue(EntityField::velX, slot, a[3]);
    SetEntityValue(EntityField::velY, slot, a[4]);
    SetEntityValue(EnemyField::layer, slot, a[5]);
    SetEntityValue(EnemyField::paramA, slot, a[5]);
    SetEntityValue(EnemyField::paramB, slot, a[6]);
    SetEntityValue(EnemyField::paramC, slot, a[7]);
}

// Counts a frame of a Wait or WaitClear. It waits while the count is below
// the limit and the field is not clear; then the counter starts again from 0
// and the script moves on.
void CountWait(int* pc, int* w, int length, int limit, bool clear) {
    ++*w;
    if (*w < limit && !clear) return;
    *w = 0;
    *pc += length;
}

// Carries out the command at *pc and moves *pc on unless it holds. True when
// the command ends the frame's run.
bool RunCommand(int* pc, int* w) {
    if (!IsCommandInScript(*pc)) return true;  // never run off the script
    const int op = StageScript[*pc];
    const int32_t* a = &StageScript[*pc + 1];
    const int length = GetScriptOpLength(op);
    switch (op) {
        case ScriptOp::Wait:
            CountWait(pc, w, length, a[0], false);
            return true;
        case ScriptOp::Set: SetGameValue(a[0], a[1]); break;
        case ScriptOp::Add: AddGameValue(a[0], a[1]); break;
        case ScriptOp::Inc: AddGameValue(a[0], 1); break;
        case ScriptOp::Dec: AddGameValue(a[0], -1); break;
        case ScriptOp::LoopStart:
            SetGameValue(a[0], 0);
            SetGameValue(a[1], *pc);
            break;
        case ScriptOp::LoopEnd: {
            AddGameValue(a[0], 1);
            const int body = GetGameValue(a[2]) + GetScriptOpLength(ScriptOp::LoopStart);
            if (GetGameValue(a[0]) < a[1] && IsCommandInScript(body)) {
                *pc = body;
                return false;
            }
            break;
        }
        case ScriptOp::Spawn: RunSpawn(a); break;
        case ScriptOp::WaitClear: {
            if (GetGameValue(GameField::areaState) == AreaState::BossDown) return true;
            const bool clear = gStageCalls.countDestructibleEnemies() <= a[0];
            CountWait(pc, w, length, a[1], clear);
            return true;
        }
        case ScriptOp::KillAll:
            gStageCalls.killAllEnemies();
            gStageCalls.cancelAllBullets(false);
            break;
        case ScriptOp::Sound:
            if (a[0] & kSoundVoiceBit) {
                gStageCalls.playVoice(a[0] & (kSoundVoiceBit - 1));
            } else {
                gStageCalls.playSe(a[0]);
            }
            break;
        case ScriptOp::Music: gStageCalls.playBgm(a[0]); break;
        case ScriptOp::End: return true;
        case ScriptOp::Effect:
            gStageCalls.spawnFadeEffect(a[1], a[2], a[3], a[4], a[5], a[6], a[0], a[7], 2);
            break;
        case ScriptOp::Background:
            SetGameValue(GameField::bgTile, a[0]);
            SetGameValue(GameField::bgTileHeight, a[1]);
            gStageCalls.appendBackgroundStrip(a[0], a[1]);
            break;
        case ScriptOp::SetFlags: OrGameValue(GameField::stageFlags, a[0]); break;
        case ScriptOp::ClearFlags:
            SetGameValue(GameField::stageFlags, GetGameValue(GameField::stageFlags) & (65535 - a[0]));
            break;
        case ScriptOp::Alarm:
            gStageCalls.duckBgm();
            gStageCalls.playSe(25);
            break;
        default: break;  // no effect: stepped over by its length
    }
    *pc += length;
    return false;
}

}  // namespace

int GetAreaScriptStart(int area) {
    if (area < 0 || area >= kAreaCount) return -1;
    int pc = 0;
    for (int ends = 0; ends < area;) {
        if (pc >= kScriptWords) return -1;
        if (StageScript[pc] == ScriptOp::End) ++ends;
        pc += GetScriptOpLength(StageScript[pc]);
    }
    return pc < kScriptWords ? pc : -1;
}

bool SeekScript(int area) {
    const int start = GetAreaScriptStart(area);
    if (start < 0) return false;
    SetGameValue(GameField::scriptPc, start);
    SetGameValue(GameField::scriptWait, 0);
    return true;
}

void RunStageScript() {
    int pc = GetGameValue(GameField::scriptPc);
    int w = GetGameValue(GameField::scriptWait);
    while (!RunCommand(&pc, &w)) {
    }
    // Stored only now, so a script write to either field has no effect.
    SetGameValue(GameField::scriptPc, pc);
    SetGameValue(GameField::scriptWait, w);
}
