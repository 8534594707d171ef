#include "screens/area_intro.h"

#include <algorithm>

#include "base/maths.h"
#include "foundation/field_draw.h"
#include "foundation/input.h"
#include "foundation/sound.h"
#include "platform/kit.h"
#include "screens/screen_frame.h"
#include "screens/screen_parts.h"
#include "screens/title_menu.h"

namespace {

// The route map's points: the intro of area a runs from point a - 1 to a.
constexpr int kRouteX[6] = {184, 131, 176, 274, 184, 412};
constexpr int kRouteY[6] = {500, 336, 132, 108, 500, 136};

constexpr int kIntroFrames = 299;     // the intro leaves by itself after these
constexpr int kHeadingLetters = 7;

constexpr int kSpriteBackdropMap = 123;
constexpr int kSpriteRouteDot = 124;
constexpr int kSpriteMarkerRing = 68;
constexpr int kSpriteMarkerGlow = 69;
constexpr int kSpriteAreaTitle = 672;     // + area
constexpr int kSpriteHeadingLetter = 678; // + letter
constexpr int kSpriteAreaEmblem = 684;    // + area
constexpr int kSpriteStoryPanel = 669;    // + panel, before area 3
constexpr int kSpriteTalkDoll = 1028;
constexpr int kSpriteArea4Line = 662;

// The story panels before area 3 and the doll's line before area 4.
int ShowPreScene(int area, int* previousInput) {
    int fade = -kScreenFadeFrames;
    int& previous = *previousInput;
    int panel = 0;
    for (int t = 0;; ++t) {
        int input = ReadInput();
        StepShotFade(&fade, previous, input);
        previous = input;

        DrawBlackField();
        if (area == 3) {
            if (panel < 4) DrawSprite(240, 480, kSpriteStoryPanel + panel);
            if (t % 90 == 60) {
                ++panel;
                if (panel > 3 && fade == 0) fade = 1;
            }
        } else {
            DrawSprite(80, 400, kSpriteTalkDoll);
            DrawSprite(280, 400, kSpriteArea4Line);
            if (t == 0) PlayVoice(10);
            if (t >= 361) ++fade;   // leaves by itself, two steps a frame
        }
        if (!EndScreenFrame(fade)) return -1;
        if (fade >= kScreenFadeFrames) return 0;
    }
}

// The dots from the last area's point toward this one, then its marker.
void DrawRoute(int area, int t) {
    int h = t / 8;
    int x0 = kRouteX[area - 1], y0 = kRouteY[area - 1];
    int x1 = kRouteX[area], y1 = kRouteY[area];
    if (h > 8) {
        SetBlend(2, 127);
        DrawSpriteRotated(x1, y1, 1.0f, t * kPi / 48, kSpriteMarkerRing, 0);
        DrawSprite(x1, y1, kSpriteMarkerGlow);
        SetBlend(0, 255);
        h = 8;
    }
    for (int m = 1; m <= h - 1; ++m) {
        DrawSprite((m * x1 + (8 - m) * x0) / 8, (m * y1 + (8 - m) * y0) / 8, kSpriteRouteDot);
    }
}

// The heading's letters come one every 8 frames; the next one pulses in,
// and once all are shown the area's emblem takes its place.
void DrawHeading(int area, int t) {
    int x = std::max(400 - 4 * t, area == 5 ? 240 : 200);
    int shown = std::min(t / 8 + 1, kHeadingLetters);
    for (int n = 0; n < shown; ++n) {
        DrawSprite(x, 32, kSpriteHeadingLetter + n);
        x += (n == 0 || n == 1 || n == 3 || n == 4) ? 24 : 40;
    }
    int g = t < 64 ? 8 - t % 8 : 0;
    float scale = (2 * g + 10) / 10.0f;
    if (shown < kHeadingLetters) {
        DrawSpriteRotated(x, 32, scale, 0.0f, kSpriteHeadingLetter + shown, 0);
    } else {
        if (area == 5) x -= 320;
        DrawSpriteRotated(x, 32, scale, 0.0f, kSpriteAreaEmblem + area, 0);
    }
}

int ShowMainIntro(int area, int* previousInput) {
    int fade = -kScreenFadeFrames;
    int& previous = *previousInput;
    int shade = 255;
    for (int t = 0;; ++t) {
        int input = ReadInput();
        if (StepShotFade(&fade, previous, input) && fade == 0) {
            if (t == 240) PlayVoice(3);
            if (t > kIntroFrames) fade = 1;
        }
        previous = input;

        DrawBlackField();
        shade = std::max(shade - 8, 159);
        SetDrawTint(shade, shade, 255);
        DrawSprite(240, 300, kSpriteBackdropMap);
        ResetTint();
        if (t >= 8 && t <= 56 && t % 8 == 0) PlaySe(25);
        if (t == 64) PlaySe(6);
        DrawRoute(area, t);

        int alpha = std::min(4 * t, 255);
        SetBlend(1, alpha);
        DrawSprite(600 - alpha, 480, kSpriteAreaTitle + area);
        SetBlend(1, 127);
        DrawSpriteRotated(40, 40, std::max(200 - t, 80) / 100.0f, -t * kPi / 96, kSpriteHalo, 0);
        DrawFieldRect(480 - 8 * t, 24, 480, 40, MakeColor(0, 0, 127), 1);
        SetBlend(0, 255);
        DrawHeading(area, t);

        if (!EndScreenFrame(fade)) return -1;
        if (fade >= kScreenFadeFrames) return 0;
    }
}

}  // namespace

int ShowAreaIntro(int area) {
    if (area < 1 || area > 5) return 0;   // the route table holds areas 1 to 5
    ClearScreenMargins();
    PlayBgm(-1);
    int previous = 0;
    if ((area == 3 || area == 4) && ShowPreScene(area, &previous) == -1) return -1;
    return ShowMainIntro(area, &previous);
}
