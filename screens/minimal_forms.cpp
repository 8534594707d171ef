// Minimal forms of the screens the game flow calls, so that the main road
// runs end to end. Each returns at once; each is replaced by its screen.

#include "core/game_state.h"
#include "platform/kit.h"
#include "screens/doll_shop.h"
#include "screens/hud.h"
#include "screens/pause_menu.h"
#include "screens/title_menu.h"

int ShowSplash() { return 0; }

// Starts a new game every time, until the window is closed.
int RunTitleMenu() {
    return ProcessMessages() == -1 ? TitleResult::Closed : TitleResult::NewGame;
}

int RunPauseMenu() { return PauseResult::ContinueGame; }

void DrawHud() {}

// Keeps the doll in play.
int RunDollSelect() { return GetGameValue(GameField::nextDoll); }

// Leaves the shop without buying.
int RunDollShop() { return 0; }
