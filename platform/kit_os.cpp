// Operating-system services: message boxes (also written to stderr), the quit
// request, starting the program anew after it ends, file attributes and sizes.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/kit_internal.h"
#include "platform/kit_test.h"

namespace {

char restartPath[PATH_MAX];
bool restartPending = false;
bool restartHookSet = false;

// Runs at exit: starts the program's own executable, found by its full
// path, in a child of its own; this process then ends as it would.
void RestartAtExit() {
    if (!restartPending) return;
    restartPending = false;
    pid_t child = fork();
    if (child == 0) {
        setsid();
        char* argv[] = {restartPath, nullptr};
        execv(restartPath, argv);
        _exit(127);
    }
}

}  // namespace

MessageBoxAnswer ShowMessageBox(const char* text, const char* caption, MessageBoxKind kind) {
    KitCall("ShowMessageBox(\"%s\",\"%s\",%d)", text ? text : "", caption ? caption : "",
            (int)kind);
    MessageBoxAnswer fallback = kind == MessageBoxKind::Ok ? MessageBoxAnswer::Ok
                                                           : MessageBoxAnswer::No;
    std::string body = KitShiftJisToUtf8(text ? text : "");
    std::string title = KitShiftJisToUtf8(caption ? caption : "");
    // Also on the terminal: without a display the box itself never shows.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
    if (kitHeadless) return KitTestAnswerFor(kind);
    const SDL_MessageBoxButtonData okButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
         (int)MessageBoxAnswer::Ok, "OK"}};
    const SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, (int)MessageBoxAnswer::Yes, "Yes"},
        {0, (int)MessageBoxAnswer::No, "No"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, (int)MessageBoxAnswer::Cancel, "Cancel"}};
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = kitCore.window;
    box.title = title.c_str();
    box.message = body.c_str();
    if (kind == MessageBoxKind::Ok) {
        box.numbuttons = 1;
        box.buttons = okButtons;
    } else {
        box.numbuttons = 3;
        box.buttons = yesNoButtons;
    }
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0) return fallback;
    return (MessageBoxAnswer)pressed;
}

void PostQuitRequest() {
    KitCall("PostQuitRequest()");
    kitCore.closed = true;
}

// Recorded now, carried out by an exit handler once the program has ended
// (after EndLibrary): the executable is the one /proc/self/exe names.
int RequestRestartAfterExit() {
    KitCall("RequestRestartAfterExit()");
    if (kitHeadless) {
        KitTestNoteRestart();
        return 0;
    }
    ssize_t n = readlink("/proc/self/exe", restartPath, sizeof restartPath - 1);
    if (n <= 0) return -1;
    restartPath[n] = '\0';
    restartPending = true;
    if (!restartHookSet) restartHookSet = atexit(RestartAtExit) == 0;
    return restartHookSet ? 0 : -1;
}

int ClearReadOnly(const char* path) {
    KitCall("ClearReadOnly(\"%s\")", path ? path : "");
    struct stat info;
    if (!path || stat(path, &info) != 0) return -1;
    return chmod(path, info.st_mode | S_IWUSR) == 0 ? 0 : -1;
}

long GetFileSizeBytes(const char* path) {
    KitCall("GetFileSizeBytes(\"%s\")", path ? path : "");
    struct stat info;
    if (!path || stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return (long)info.st_size;
}
