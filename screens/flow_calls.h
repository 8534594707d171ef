#pragma once

// The routines of other modules that the program entry, the game flow, the
// area loop and the records browser call, held in one table so that tests
// can stand in for the screens and the world and watch the calls. The flow
// fills it at start-up (InstallCallTables in flow/flow_calls.h); play always
// runs with those defaults.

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
// What the table holds until the flow fills it: every entry stops the
// program with a message naming the missing install.
extern const FlowCalls UninstalledFlowCalls;
