// The doll shop between areas: the shopkeeper's scene before the shops of
// areas 1 and 5, then a grid of the offered dolls bought with gems.

#include "screens/doll_shop.h"

#include <algorithm>
#include <cmath>

#include "base/game_state.h"
#include "core/dolls/doll_price.h"
#include "foundation/field_draw.h"
#include "foundation/frame.h"
#include "foundation/input.h"
#include "foundation/replay.h"
#include "foundation/sound.h"
#include "foundation/system.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "screens/doll_select.h"
#include "screens/hud.h"
#include "screens/screen_parts.h"
#include "screens/title_menu.h"

namespace {

// The veil darkens by 3 a frame and reaches its cap of 255 at fade 85, so the last frames before
// the exit are fully covered.
constexpr int kFadeOutEnd = 96;
constexpr int kSceneEndFrame = 659;
constexpr int kTimedMessageFrames = 300;
constexpr int kVoiceCooldown = 30;
constexpr int kKeeperStopX = 281;
constexpr int kSlideMax = 256;
constexpr int kNoArea = 4;  // the shop before the last area says no goodbye

constexpr int kSpriteSlash = 99;
constexpr int kSpriteBackdrop = 105;
constexpr int kSpriteKeeper = 121;
constexpr int kSpriteGhostLight = 126;
constexpr int kSpriteLastKeeper = 127;
constexpr int kSpriteMessage = 640;       // + message

constexpr int kSeBought = 19;

namespace ShopMessage {
constexpr int None = -1;
constexpr int AreaOneFirst = 0;
constexpr int AreaOneSecond = 1;
constexpr int Welcome = 2;
constexpr int Bought = 3;
constexpr int TooDear = 4;
constexpr int LimitReached = 5;
constexpr int Goodbye = 6;
constexpr int AreaFive = 12;
}  // namespace ShopMessage

// The voice that goes with each message.
int MessageVoice(int message) { return message == ShopMessage::AreaFive ? 29 : 17 + message; }

// State of one visit, shared by the scene and the shop. stockSum and runPurchases are counted once
// in RunDollShop and then kept in step by TryPurchase.
struct ShopState {
    int area = 0;
    int offered = 0;
    int stockSum = 0;
    int runPurchases = 0;
    int fade = -kScreenFadeFrames;
    // Frames since the current part began; RunDollShop sets it back to 0 between the scene and the
    // shop, as the slides of both are worked out from it.
    int t = 0;
    int b = 0;         // counts every frame of the visit, for the ghost light's float
    int message = ShopMessage::None;
    // Frames the message has left. 0 means that it has no time limit and stays until another
    // replaces it.
    int messageTimer = 0;
    int voiceCooldown = 0;
    int cursor = 0;
    int slide = 0;
};

int Gems() { return GetGameValue(GameField::gems); }

// Leaves messageTimer alone; a caller that wants the message to expire sets it.
void Say(ShopState* s, int message) {
    PlayVoice(MessageVoice(message));
    s->message = message;
}

// Swings up to 16 pixels either way, one full swing taking 384 frames.
int FloatOffset(int b) { return static_cast<int>(16 * std::sin(b * 3.14159265358979 / 192)); }

void DrawSpeechBox(int x1, int x2, int message, int spriteX, bool withMessage) {
    SetBlend(1, 63);
    DrawFieldRect(x1, 8, x2, 40, MakeColor(127, 63, 63), 1);
    SetBlend(0, 255);
    DrawFieldRect(x1, 8, x2, 40, GetWhiteColour(), 0);
    if (withMessage) DrawSprite(spriteX, 24, kSpriteMessage + message);
}

void DrawLastKeeper(int x, int b) {
    SetBlend(1, 127);
    DrawSprite(x, 300 + FloatOffset(b), kSpriteGhostLight);
    SetBlend(0, 255);
    DrawSprite(x, 300, kSpriteLastKeeper);
}

// The shopkeeper's scene: false when the window was closed. `previous`
// ends as the last word read, so a SHOT that ends the scene buys nothing.
bool RunShopScene(ShopState* s, int* previousOut) {
    int& previous = *previousOut;
    for (;;) {
        const int input = ReadInput();
        // The counter rises by one each frame, the fade-in included, so each of these lines is
        // spoken once.
        if (s->t == 60) Say(s, s->area == 1 ? ShopMessage::AreaOneFirst : ShopMessage::AreaFive);
        if (s->t == 360 && s->area == 1) Say(s, ShopMessage::AreaOneSecond);
        // SHOT cannot skip the scene until the fade-in is over.
        if (s->fade < 0) {
            ++s->fade;
        } else if (((input & PadBits::Shot) && previous == 0) || s->t > kSceneEndFrame) {
            previous = input;
            return true;
        }
        SetBlend(0, 255);
        ResetTint();
        DrawSprite(240, 300, kSpriteBackdrop);
        // The keeper slides in from the right by 8 pixels a frame and stops from frame 25 on.
        const int x = std::max(480 - 8 * s->t, kKeeperStopX);
        if (s->area == 1) {
            DrawSprite(x, 300, kSpriteKeeper);
        } else {
            DrawLastKeeper(x, s->b);
        }
        DrawSpeechBox(8, 472, s->message, 240, s->message != ShopMessage::None);
        if (s->fade < 0) DrawFadeVeil(8 * s->fade);
        if (ProcessMessages() == -1) return false;
        EndFrame();
        ++s->t;
        ++s->b;
        previous = input;
    }
}

// Checks the run's purchase limit, then the doll's stock cap, then the price. Only passing all
// three changes the game; the refusals differ in what they say.
void TryPurchase(ShopState* s) {
    const int doll = s->cursor;
    // Keeps quick repeated presses from restarting the voice. A purchase or a lack of gems stays
    // silent only while its own message is already up, so a changed answer is still spoken; the
    // limit answer waits out any cooldown.
    const bool cooling = s->voiceCooldown > 0;
    if (s->runPurchases >= kShopPurchaseLimit) {
        PlaySe(MenuSe::Refused);
        if (!cooling) PlayVoice(MessageVoice(ShopMessage::LimitReached));
        s->message = ShopMessage::LimitReached;
        s->messageTimer = 0;  // stays until the next answer
    } else if (GetGameValue(GameField::dollStock + doll) < GetGameValue(GameField::stockCap)) {
        const int price = GetDollPrice(doll);
        if (Gems() < price) {
            PlaySe(MenuSe::Refused);
            if (!(cooling && s->message == ShopMessage::TooDear)) {
                PlayVoice(MessageVoice(ShopMessage::TooDear));
            }
            s->message = ShopMessage::TooDear;
            s->messageTimer = 0;
        } else {
            // The purchase is counted in the replay as well as in the stock, under the same doll
            // index.
            IncReplayValue(ReplayHeader::dollPurchases + doll);
            AddGameValue(GameField::dollStock + doll, 1);
            AddGameValue(GameField::gems, -price);
            PlaySe(kSeBought);
            if (!(cooling && s->message == ShopMessage::Bought)) {
                PlayVoice(MessageVoice(ShopMessage::Bought));
            }
            // These totals are not counted again during the visit, so they must rise with the
            // stored values; the limit check and the exit check rely on them.
            ++s->runPurchases;
            ++s->stockSum;
            s->message = ShopMessage::Bought;
            s->messageTimer = kTimedMessageFrames;
        }
    } else {
        // A full stock gives only the sound: the current message, its timer and the cooldown stay
        // as they were.
        PlaySe(MenuSe::Refused);
        return;
    }
    s->voiceCooldown = kVoiceCooldown;
}

void TakeShopInput(ShopState* s, int input, int previous) {
    // The welcome on the first live frame and whenever a timed message ends.
    if (s->messageTimer > 0) {
        --s->messageTimer;
        // An expired welcome stays on screen, while any other timed message is cleared and the
        // welcome follows at once in the next step.
        if (s->messageTimer == 0 && s->message != ShopMessage::Welcome) s->message = ShopMessage::None;
    }
    if (s->messageTimer == 0 && s->message == ShopMessage::None) {
        Say(s, ShopMessage::Welcome);
        s->messageTimer = kTimedMessageFrames;
    }
    if (s->voiceCooldown > 0) --s->voiceCooldown;
    if (previous == 0) {
        const int steps[4][2] = {
            {PadBits::Left, -1}, {PadBits::Right, 1}, {PadBits::Up, -4}, {PadBits::Down, 4}};
        // The grid is four wide, so up and down move by 4. Directions pressed together add up: up
        // and right move by -3.
        for (const auto& step : steps) {
            if (!(input & step[0])) continue;
            s->cursor += step[1];
            s->slide = 0;
            PlaySe(MenuSe::Cursor);
        }
        // Wraps over the offered dolls, also from below 0: with 10 offered, up from 1 gives -3 and
        // ends on 7. RunDollShop has made sure that offered is at least 1.
        s->cursor = ((s->cursor % s->offered) + s->offered) % s->offered;
        // After the move, so a direction and SHOT pressed together buy the doll just reached.
        if (input & PadBits::Shot) TryPurchase(s);
    }
    // MANA ACTION is read on every live frame, held or not.
    if (input & PadBits::ManaAction) {
        // The shop is not left without a doll in stock. RunDollShop therefore turns away a player
        // who has none and can afford none.
        if (s->stockSum == 0) {
            PlaySe(MenuSe::Refused);
        } else {
            s->fade = 1;
            PlaySe(MenuSe::Confirm);
            if (s->area != kNoArea) Say(s, ShopMessage::Goodbye);
        }
    }
}

void DrawShop(ShopState* s) {
    // Over the first 96 frames the backdrop darkens from full white to a bluish 63, 63, 159.
    const int m = std::min(s->t, 96);
    SetBlend(0, 255);
    SetDrawTint(255 - 2 * m, 255 - 2 * m, 255 - m);
    DrawSprite(240, 300, kSpriteBackdrop);
    ResetTint();
    if (s->area == 5) {
        DrawLastKeeper(kKeeperStopX, s->b);
    } else {
        // In area 1 the scene has already brought the keeper in; in the areas without a scene the
        // slide happens here.
        const int x = s->area == 1 ? kKeeperStopX : std::max(480 - 8 * s->t, kKeeperStopX);
        DrawSprite(x, 300, kSpriteKeeper);
    }
    // The grid rises by 16 pixels a frame and settles at frame 40, where 1280 - 640 falls below
    // 648. Only then do the speech box and the large picture's slide begin.
    int y0 = 1280 - 16 * s->t;
    if (y0 < 648) {
        y0 = 648;
        DrawSpeechBox(264, 472, s->message, 368, s->message > 0);
        s->slide = std::min(s->slide + 16, kSlideMax);
    }
    // One row's height is taken off per row, so the bottom row always rests at 488: with 12 dolls
    // the rows are at 168, 328 and 488.
    y0 -= 160;
    if (s->offered > 4) y0 -= 160;
    if (s->offered > 8) y0 -= 160;
    const int gems = Gems();
    for (int d = 0; d < s->offered; ++d) {
        // Doll 5 is in column 1 of row 1, at x 180 and y0 + 160.
        const int x = 120 * (d % 4) + 60;
        const int y = y0 + 160 * (d / 4);
        const int shade = d == s->cursor ? 255 : 95;
        SetDrawTint(shade, shade, shade);
        DrawSprite(x, y, kSpritePortrait + d);
        const int price = GetDollPrice(d);
        // A price beyond the gems in hand is greyed, whether or not the cursor is on it.
        if (price > gems) {
            SetDrawTint(95, 95, 95);
        } else {
            ResetTint();
        }
        SetBlend(1, 63);
        DrawFieldRect(x - 40, y + 60, x + 40, y + 76, MakeColor(255, 255, 0), 1);
        SetBlend(0, 255);
        DrawSprite(x - 28, y + 68, kSpriteGem);
        DrawNumber(x - 24, y + 60, price, 5, false);
    }
    ResetTint();
    // The slide runs from 0 to 256, moving the picture from x -128 to 128; each cursor move starts
    // it again.
    DrawSprite(s->slide - 128, y0 - 124, kSpriteLargePicture + s->cursor);
    DrawBitmapText(200, 568, "TOTAL DOLLS");
    SetDrawTint(255, 255, 127);
    DrawNumber(318, 568, s->stockSum, 3, true);
    DrawSprite(363, 576, kSpriteSlash);
    if (s->runPurchases >= kShopPurchaseLimit) SetDrawTint(255, 127, 127);
    DrawNumber(364, 568, s->runPurchases, 3, true);
    // The exit hint stays faint for as long as TakeShopInput would refuse to leave.
    if (s->stockSum == 0) SetBlend(1, 63);
    DrawBitmapText(200, 584, "B BOTTUN TO EXIT");
    SetBlend(0, 255);
    ResetTint();
    DrawGemsLine();
    DrawDollPanel();
    if (s->fade < 0) DrawFadeVeil(8 * s->fade);
    if (s->fade > 0) DrawFadeVeil(std::min(3 * s->fade, 255));
}

}  // namespace

// Returns 0 once the player has left the shop. It returns -1 when the window was closed, and also
// when there is no shop to hold: no doll offered, or none in stock and none affordable.
int RunDollShop() {
    ShopState s;
    s.area = GetGameValue(GameField::area);
    s.offered = GetOfferedDollCount();
    if (s.offered < 1) return -1;
    SetFieldClipRect();
    const int gems = Gems();
    int affordable = 0;
    for (int d = 0; d < s.offered; ++d) {
        if (GetDollPrice(d) <= gems) ++affordable;
    }
    // Counts all buyable dolls, not just the offered ones, since any doll in stock is enough to
    // leave with.
    for (int d = 0; d < kBuyableDolls; ++d) s.stockSum += GetGameValue(GameField::dollStock + d);
    s.runPurchases = SumDollPurchases();
    if (affordable == 0 && s.stockSum == 0) return -1;
    PlayBgm(3);
    int previous = 0;
    if (s.area == 1 || s.area == 5) {
        if (!RunShopScene(&s, &previous)) return -1;
        // The scene has already faded in, so the shop starts live. Clearing the message makes
        // TakeShopInput speak the welcome on the first frame, while b runs on so the ghost light
        // does not jump.
        s.fade = 0;
        s.t = 0;
        s.message = ShopMessage::None;
    }
    while (s.fade < kFadeOutEnd) {
        const int input = ReadInput();
        // During either fade input is ignored, but drawing and the counters go on.
        if (s.fade != 0) {
            ++s.fade;
        } else {
            TakeShopInput(&s, input, previous);
        }
        DrawShop(&s);
        if (ProcessMessages() == -1) return -1;
        EndFrame();
        ++s.t;
        ++s.b;
        previous = input;
    }
    return 0;
}
