#include "screens/screen_parts.h"
#include "screens/talk_scene.h"

#include <algorithm>

#include "core/dolls/doll_panel.h"
#include "foundation/field_draw.h"
#include "foundation/input.h"
#include "foundation/sound.h"
#include "foundation/sprite_cut_table.h"
#include "foundation/text.h"
#include "platform/kit.h"
#include "screens/doll_select.h"
#include "screens/screen_frame.h"

namespace {

constexpr int kSpriteTalkDoll = 1028;
constexpr int kSpriteTalkBoss = 1029;
constexpr int kLastBossLine = 657;   // panels up to this sprite are hers

// The talk scene's panels in order: line sprite, voice, frames shown.
constexpr int kTalkPanels = 7;
constexpr int kTalkSprite[kTalkPanels] = {653, 665, 654, 655, 656, 666, 657};
constexpr int kTalkVoice[kTalkPanels] = {30, 13, 31, 32, 33, 14, 34};
constexpr int kTalkFrames[kTalkPanels] = {300, 120, 300, 240, 360, 90, 180};

// The ending's scenes: picture (-1 for the sliding line), its point and
// frames, the overlay sprite (-1 none) with its point and the voice at the
// scene's first frame.
constexpr int kEndingScenes = 7;
constexpr int kSceneSprite[kEndingScenes] = {710, -1, 707, 667, 708, 668, 709};
constexpr int kSceneX[kEndingScenes] = {120, 0, 280, 200, 280, 200, 280};
constexpr int kSceneY[kEndingScenes] = {120, 200, 280, 400, 280, 400, 280};
constexpr int kSceneFrames[kEndingScenes] = {240, 300, 240, 300, 240, 240, 90};
constexpr int kOverlaySprite[kEndingScenes] = {-1, -1, 130, 129, 130, 129, 130};
constexpr int kOverlayX[kEndingScenes] = {0, 0, 360, 120, 360, 120, 360};
constexpr int kOverlayY[kEndingScenes] = {0, 0, 440, 200, 440, 200, 440};
constexpr int kSceneVoice[kEndingScenes] = {-1, -1, 93, 15, 94, 16, 95};

constexpr int kStaffPictures = 5;
constexpr int kSpriteStaff = 702;
constexpr int kStaffHold = 127;

void DrawTalkPanel(int panel) {
    SetBlend(0, 255);
    SetDrawTint(127, 127, 159);
    DrawSpriteScreen(0, 0, kSpriteScreenCapture);
    ResetTint();
    int sprite = kTalkSprite[panel];
    if (sprite <= kLastBossLine) DrawSprite(400, 400, kSpriteTalkBoss);
    else DrawSprite(80, 400, kSpriteTalkDoll);
    DrawSprite(240, 400, sprite);
}

void DrawEndingScene(int scene, int t) {
    DrawBlackField();
    SetBlend(1, 2 * std::min(t, 120));
    if (kSceneSprite[scene] < 0) {
        DrawBitmapText(std::min(t, 120), kSceneY[scene], "OVER 20 YEARS LATER");
    } else {
        DrawSprite(kSceneX[scene], kSceneY[scene], kSceneSprite[scene]);
    }
    SetBlend(0, 255);
}

// The scenes, each fading in; SHOT's release moves on, the last one fades out.
int ShowEndingScenes() {
    int scene = 0;
    int fade = -kScreenFadeFrames;
    int previous = 0;
    for (int t = 0;; ++t) {
        int input = ReadInput();
        if (fade == 0) {
            if (IsReleased(previous, input, PadBits::Shot)) {
                if (scene < kEndingScenes - 1) {
                    ++scene;
                    t = 0;
                } else {
                    fade = 1;
                }
            }
        } else {
            ++fade;
        }
        previous = input;

        DrawEndingScene(scene, t);
        if (t > kSceneFrames[scene]) {
            if (scene < kEndingScenes - 1) {
                ++scene;
                t = 0;
            } else {
                ++fade;   // every frame from here, so the closing fade runs doubled
            }
        }
        if (kOverlaySprite[scene] >= 0) {
            SetBlend(1, std::min(8 * t, 255));
            DrawSprite(kOverlayX[scene], kOverlayY[scene], kOverlaySprite[scene]);
            if (t == 0) PlayVoice(kSceneVoice[scene]);
        }
        if (!EndScreenFrame(fade)) return -1;
        if (fade >= kScreenFadeFrames) return 0;
    }
}

// The staff pictures, each held a while; the last stays until SHOT's release,
// which ends the sequence at once from any picture.
int ShowStaffPictures() {
    int fade = -kScreenFadeFrames;
    int previous = 0;
    int picture = 0;
    int hold = 0;
    for (;;) {
        int input = ReadInput();
        if (IsReleased(previous, input, PadBits::Shot)) {
            fade = kScreenFadeFrames;
        } else if (fade != 0) {
            ++fade;
        }
        previous = input;

        // The field is cleared first: the pictures' glow is see-through and
        // would thicken frame by frame over what the last frame left.
        DrawBlackField();
        DrawSprite(280, 120 + 80 * picture, kSpriteStaff + picture);
        if (!EndScreenFrame(fade)) return -1;
        if (fade >= kScreenFadeFrames) return 0;
        ++hold;
        if (picture < kStaffPictures - 1) {
            if (hold > kStaffHold && fade == 0) {
                fade = 1;
                hold = 0;
            }
            if (fade == kScreenFadeFrames - 1) {
                ++picture;
                fade = -kScreenFadeFrames;
            }
        }
    }
}

}  // namespace

int ShowTalkScene() {
    ClearScreenMargins();
    int panel = 0;
    int previous = 0;
    for (int k = 0;; ++k) {
        int input = ReadInput();
        bool ending = false;
        if (IsReleased(previous, input, PadBits::Shot) || k > kTalkFrames[panel]) {
            if (panel < kTalkPanels - 1) {
                ++panel;
                k = 0;
            } else {
                ending = true;
            }
        }
        previous = input;
        if (k == 0 && !ending) {
            if (panel < kTalkPanels - 1) PlayVoice(kTalkVoice[panel]);
            else PlayVoiceOverlap(kTalkVoice[panel]);
        }
        DrawTalkPanel(panel);
        if (!EndScreenFrame(ending ? 1 : 0)) return -1;
        if (ending) {
            RequestDollPanelRedraw();   // the fight goes on: the HUD puts its panel back
            return 0;
        }
    }
}

int ShowEnding() {
    ClearScreenMargins();
    PlayBgm(11);
    if (ShowEndingScenes() == -1) return -1;
    if (ShowStaffPictures() == -1) return -1;
    RecordClear();
    return 0;
}
