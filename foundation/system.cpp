/*
 * Brings up the kit from the settings, holds the screen size, direction and two basic colours for
 * the drawing code, and gives the start-up loaders their shared failure handling. InitSystem has
 * to run first, since the getters return only defaults until then and the loading screen needs its
 * colours. The pack helpers show the failure box themselves, so a loader only has to pass the -1
 * on.
 */
#include "foundation/system.h"

#include <cstdio>

#include "foundation/config.h"
#include "foundation/da_archive.h"
#include "foundation/frame.h"
#include "foundation/sound.h"
#include "platform/kit.h"

namespace {

int screenWidth = 640;
int screenHeight = 480;
int screenDirection = ScreenDirection::Normal;
unsigned blackColour = 0;
unsigned whiteColour = 0;
bool loadingScreenShown = false;

// "DirectX初期化に失敗しました" and "だめぽ".
const char kStartFailedText[] =
    "DirectX" "\x8f\x89\x8a\xfa\x89\xbb\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd";
// Also the caption of the box in ReportStartUpFailure.
const char kStartFailedCaption[] = "\x82\xbe\x82\xdf\x82\xdb";
// "ＭＳ ゴシック".
const char kFontFace[] = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";
// "お茶会の準備をしています。しばしごゆるりとお待ち下さい。"
const char kLoadingText[] =
    "\x82\xa8\x92\x83\x89\xef\x82\xcc\x8f\x80\x94\xf5\x82\xf0\x82\xb5\x82\xc4\x82\xa2"
    "\x82\xdc\x82\xb7\x81\x42\x82\xb5\x82\xce\x82\xb5\x82\xb2\x82\xe4\x82\xe9\x82\xe8"
    "\x82\xc6\x82\xa8\x91\xd2\x82\xbf\x89\xba\x82\xb3\x82\xa2\x81\x42";

}  // namespace

int InitSystem() {
    screenWidth = 640;
    screenHeight = 480;
    FrameTiming.fpsMark = 0;
    loadingScreenShown = false;
    if (GetConfigValue(ConfigWord::screenDirection) < 1) {
        screenWidth = 800;
        screenHeight = 600;
    }
    SetScreenMode(screenWidth, screenHeight,
                  GetConfigValue(ConfigWord::colourMode) < 1 ? 32 : 16, -1);
    SetFlipWaitsVSync(GetConfigValue(ConfigWord::frameControl) < 1 ? 1 : 0);
    ChangeWindowMode(GetConfigValue(ConfigWord::screenMode) >= 1 ? 1 : 0);
    SetWindowTitle("Velkari");
    SetLogEnabled(0);
    if (InitLibrary() == -1) {
        ShowMessageBox(kStartFailedText, kStartFailedCaption, MessageBoxKind::Ok);
        return -1;
    }

    int totalBytes = 0;
    int freeBytes = 0;
    GetVideoMemorySize(&totalBytes, &freeBytes);
    if (totalBytes < kVideoMemoryMin) {
        // Kept in the settings, so the next start asks for 16 bits at once.
        SetConfigValue(ConfigWord::colourMode, 1);
        // Keeps the size chosen above and changes only the depth. This stands before the colours
        // are made and the first screen is drawn.
        SetScreenMode(screenWidth, screenHeight, 16, -1);
    }

    SetDrawFilterMode(1);
    SetBlankImageAlpha(1);
    SetCursorVisible(0);
    SetDrawTarget(kDrawTargetBackBuffer);
    SetDefaultFontSize(12);
    SetDefaultFontWeight(3);
    SetFontFace(kFontFace, 1);
    SetFontType(1);
    blackColour = MakeColor(0, 0, 0);
    whiteColour = MakeColor(255, 255, 255);

    // Needs both colours, which are still 0 before the two lines above.
    DrawLoadingScreen();

    ClearCurrentBgm();
    FrameTiming.pacingMark = 0;
    StartRunTimer();
    // A copy taken once: a later change of the setting does not reach GetScreenDirection until the
    // next start.
    screenDirection = GetConfigValue(ConfigWord::screenDirection);
    return 0;
}

// Cheap to call after every loaded item, because calls that come too early return without drawing.
// After a draw at 1000 ms, a call at 1015 returns and one at 1016 draws. The time of the last draw
// is kept in the shared FrameTiming.fpsMark, which InitSystem clears beforehand.
void DrawLoadingScreen() {
    int now = GetTimeMs();
    // The first call always draws, wherever the clock stands.
    if (loadingScreenShown && ElapsedMs(now, FrameTiming.fpsMark) < 16) return;
    loadingScreenShown = true;
    FrameTiming.fpsMark = now;
    DrawRect(0, 0, screenWidth, screenHeight, blackColour, 1);
    DrawText(4, screenHeight - 16, kLoadingText, whiteColour, 0);
    FlipScreen();
}

int GetScreenWidth() { return screenWidth; }
int GetScreenHeight() { return screenHeight; }
int GetScreenDirection() { return screenDirection; }
unsigned GetBlackColour() { return blackColour; }
unsigned GetWhiteColour() { return whiteColour; }

void ReportStartUpFailure(const char* file, const char* member) {
    // snprintf cuts a longer message to fit, so long names can't overrun the buffer.
    char text[160];
    if (member != nullptr) {
        std::snprintf(text, sizeof text, "%s: %s is missing or damaged.", file, member);
    } else {
        std::snprintf(text, sizeof text, "%s is missing or damaged.", file);
    }
    ShowMessageBox(text, kStartFailedCaption, MessageBoxKind::Ok);
}

int OpenStartUpPack(DaArchive* pack, const char* path) {
    if (pack->OpenInMemory(path) != 0) {
        ReportStartUpFailure(path, nullptr);
        return -1;
    }
    return 0;
}

// Hands out a pointer into the pack's own image, not a copy, so the bytes must be used before the
// pack is closed, as LoadPackSounds does. On failure `data` and `size` are left unset.
int FindStartUpMember(DaArchive* pack, const char* packPath, const char* member,
                      const unsigned char** data, int* size) {
    long offset = 0;
    long length = 0;
    if (pack->GetImage() == nullptr || !pack->FindMember(member, &offset, &length)) {
        ReportStartUpFailure(packPath, member);
        return -1;
    }
    *data = pack->GetImage() + offset;
    *size = static_cast<int>(length);
    return 0;
}
