#include "core/enemy/routine_table.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A program that never installed the enemies' routines stops here, at the
// first enemy's update, rather than calling through a null pointer.
[[noreturn]] void StopUninstalled(int) {
    std::fputs("velkari: an enemy routine was called before InstallCallTables(): "
               "the program must install the call tables at start-up\n", stderr);
    std::abort();
}

struct RoutineRow {
    EnemyRoutine entry[kEnemyKindCount + 1];
};

constexpr RoutineRow MakeUninstalledRow() {
    RoutineRow row{};
    for (EnemyRoutine& routine : row.entry) routine = StopUninstalled;
    return row;
}

constexpr RoutineRow kUninstalledRow = MakeUninstalledRow();

}  // namespace

const EnemyRoutine* const UninstalledEnemyRoutines = kUninstalledRow.entry;
const EnemyRoutine* EnemyRoutines = kUninstalledRow.entry;
