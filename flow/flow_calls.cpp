/*
 * Connects gFlowCalls and EnemyRoutines to the routines that carry them out in the flow, screens,
 * core and foundation layers. DefaultFlowCalls builds a table by value and InstallCallTables
 * copies it over the global one, so callers such as RunGame reach the shop, the results or the
 * area loop through pointers. main installs both tables before WinMain, which calls through
 * gFlowCalls for the splash and the title menu.
 */
#include "flow/flow_calls.h"

#include "base/game_state.h"
#include "core/player/player_draw.h"
#include "core/player/player_update.h"
#include "core/shots/bullets.h"
#include "core/stage/actors.h"
#include "core/world/actor_list.h"
#include "core/world/shot_pool.h"
#include "enemies/routine_table.h"
#include "flow/area_loop.h"
#include "flow/area_start.h"
#include "flow/game_flow.h"
#include "foundation/config.h"
#include "foundation/frame.h"
#include "screens/area_intro.h"
#include "screens/config_menu.h"
#include "screens/doll_select.h"
#include "screens/doll_shop.h"
#include "screens/hud.h"
#include "screens/pause_menu.h"
#include "screens/records_browser.h"
#include "screens/results.h"
#include "screens/talk_scene.h"
#include "screens/title_menu.h"

FlowCalls DefaultFlowCalls() {
    // An entry not assigned below keeps the value it has in the uninstalled table.
    FlowCalls c = UninstalledFlowCalls;
    c.showSplash = ShowSplash;
    c.runTitleMenu = RunTitleMenu;
    c.runRecordsBrowser = RunRecordsBrowser;
    c.runConfigMenu = RunConfigMenu;
    c.runGame = RunGame;
    c.runArea = RunArea;
    c.showResults = ShowResults;
    c.showEnding = ShowEnding;
    c.saveConfig = SaveConfig;
    c.runDollShop = RunDollShop;
    c.runDollSelect = RunDollSelect;
    c.enterArea = EnterArea;
    c.updateActors = UpdateActors;
    c.updatePlayer = UpdatePlayer;
    c.drawPlayer = DrawPlayer;
    c.drawBullets = DrawBullets;
    c.drawHud = DrawHud;
    c.showTalkScene = ShowTalkScene;
    c.runPauseMenu = RunPauseMenu;
    c.endFrame = EndFrame;
    return c;
}

void InstallCallTables() {
    gFlowCalls = DefaultFlowCalls();
    EnemyRoutines = EnemyRoutineTable;
}
