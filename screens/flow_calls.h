#pragma once

// The routines of other modules that the program entry, the game flow and
// the area loop call, held in one table so that tests can stand in for the
// screens and the world and watch the calls. Play always runs with the
// defaults.

struct FlowCalls {
    // The program entry.
    int (*showSplash)();
    int (*runTitleMenu)();             // a TitleResult
    int (*runRecordsBrowser)();
    int (*runConfigMenu)(int inGame);  // title form: 1 when a display setting changed
    int (*runGame)(int area, int flags);
    // The game flow.
    int (*runArea)();
    int (*showResults)();
    int (*showEnding)();
    int (*saveConfig)();               // the settings file, once a game has ended
    // The area start.
    int (*runDollShop)();              // 0, or -1 when the game is over
    int (*runDollSelect)();            // the doll chosen, or -1
    // The area loop.
    int (*enterArea)();                // 0, or -1 when the next doll has no stock
    void (*updateActors)();
    void (*updatePlayer)(int input);
    void (*drawPlayer)();
    void (*drawBullets)();
    void (*drawHud)();
    int (*showTalkScene)();
    int (*runPauseMenu)();             // a PauseResult
    void (*endFrame)();
};

// The table in use; tests change entries and put back DefaultFlowCalls().
extern FlowCalls gFlowCalls;
FlowCalls DefaultFlowCalls();
