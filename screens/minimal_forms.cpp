// Minimal forms of the screens the game flow calls, so that the main road
// runs end to end. Each returns at once; each is replaced by its screen.

#include "core/game_state.h"
#include "platform/kit.h"
#include "screens/area_intro.h"
#include "screens/config_menu.h"
#include "screens/doll_shop.h"
#include "screens/hud.h"
#include "screens/pause_menu.h"
#include "screens/records_browser.h"
#include "screens/results.h"
#include "screens/title_menu.h"

int ShowSplash() { return 0; }

// Starts a new game every time, until the window is closed.
int RunTitleMenu() {
    return ProcessMessages() == -1 ? TitleResult::Closed : TitleResult::NewGame;
}

int RunRecordsBrowser() { return 0; }

int RunConfigMenu(int) { return 0; }

int RunPauseMenu() { return PauseResult::ContinueGame; }

int ShowResults() { return 0; }

int ShowAreaIntro(int) { return 0; }

int ShowTalkScene() { return 0; }

int ShowEnding() { return 0; }

void DrawHud() {}

// Keeps the doll in play.
int RunDollSelect() { return GetGameValue(GameField::nextDoll); }

// Leaves the shop without buying.
int RunDollShop() { return 0; }
