// Loads any bytes as a settings file image; the loaded record must always
// hold legal settings.
#include <cstdlib>

#include "flow/flow_calls.h"
#include "foundation/config.h"

// The call tables are installed first, as in every program.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InstallCallTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadConfigImage(data, size > 4096 ? 4096 : (int)size);
    for (int n = ConfigWord::shotKey; n <= ConfigWord::pauseKey; n++) {
        int key = GetConfigValue(n);
        if (key < 0x10 || key > 0x8000 || (key & (key - 1)) != 0) std::abort();
    }
    int direction = GetConfigValue(ConfigWord::screenDirection);
    int difficulty = GetConfigValue(ConfigWord::difficulty);
    if (direction < 0 || direction > 2 || difficulty < 0 || difficulty > 3) std::abort();
    if (GetConfigValue(ConfigWord::scrambleSeed) != 0) std::abort();
    return 0;
}
