#include "screens/flow_calls.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A program that never installed the flow's routines stops here, at its
// first call, rather than calling through a null pointer deep in play.
[[noreturn]] void StopUninstalled() {
    std::fputs("velkari: a flow call was made before InstallCallTables(): "
               "the program must install the call tables at start-up\n", stderr);
    std::abort();
}

int MissingResult() { StopUninstalled(); }
int MissingResultOf(int) { StopUninstalled(); }
int MissingGame(int, int) { StopUninstalled(); }
void MissingStep() { StopUninstalled(); }
void MissingStepOf(int) { StopUninstalled(); }

}  // namespace

constexpr FlowCalls UninstalledFlowCalls = {
    MissingResult,    // showSplash
    MissingResult,    // runTitleMenu
    MissingResult,    // runRecordsBrowser
    MissingResultOf,  // runConfigMenu
    MissingGame,      // runGame
    MissingResult,    // runArea
    MissingResult,    // showResults
    MissingResult,    // showEnding
    MissingResult,    // saveConfig
    MissingResult,    // runDollShop
    MissingResult,    // runDollSelect
    MissingResult,    // enterArea
    MissingStep,      // updateActors
    MissingStepOf,    // updatePlayer
    MissingStep,      // drawPlayer
    MissingStep,      // drawBullets
    MissingStep,      // drawHud
    MissingResult,    // showTalkScene
    MissingResult,    // runPauseMenu
    MissingStep,      // endFrame
};

FlowCalls gFlowCalls = UninstalledFlowCalls;
