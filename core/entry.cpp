#include "core/entry.h"

#include "foundation/config.h"
#include "foundation/frame.h"
#include "foundation/graphics.h"
#include "foundation/sound.h"
#include "foundation/system.h"
#include "platform/kit.h"

int WinMain() {
    if (LoadConfig() == -1) return -1;
    if (InitSystem() == -1) return -1;
    if (LoadGraphics() != 0 || LoadSounds() != 0 || LoadMusic() != 0) {
        EndLibrary();
        return -1;
    }
    // Until the title menu stands, the loading screen stays up until the
    // window is closed.
    while (ProcessMessages() == 0) EndFrame();
    EndLibrary();
    return 0;
}
