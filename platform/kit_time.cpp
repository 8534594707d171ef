// Time: the millisecond clock (real, or the headless backend's virtual one)
// and the local date.
#include <ctime>

#include "platform/kit_internal.h"
#include "platform/kit_test.h"

namespace {

int virtualClock = 0;

}  // namespace

int GetTimeMs() {
    bool follows = KitTimeFollowsTime();
    KitCallTime(0);
    if (kitHeadless) {
        // A busy wait reads the clock over and over: each repeat moves it by
        // 1 ms, so the wait ends exactly on its target.
        if (follows) virtualClock += 1;
        return virtualClock;
    }
    return (int)(SDL_GetTicks() & 0x7fffffffu);
}

int GetLocalDateTime(LocalDateTime* out) {
    KitCall("GetLocalDateTime()");
    if (!out) return -1;
    time_t now = time(nullptr);
    struct tm local;
    if (!localtime_r(&now, &local)) return -1;
    out->year = local.tm_year + 1900;
    out->month = local.tm_mon + 1;
    out->day = local.tm_mday;
    out->hour = local.tm_hour;
    out->minute = local.tm_min;
    out->second = local.tm_sec;
    return 0;
}

int KitVirtualClock() { return virtualClock; }

// Moves the clock to the next 1/60 s boundary strictly after it.
void KitVirtualClockToNextBlank() {
    int64_t k = (int64_t)virtualClock * 60 / 1000 + 1;
    virtualClock = (int)((k * 1000 + 59) / 60);
}

// Setting the clock starts afresh: the next GetTimeMs reads it as set.
void KitTestSetClock(int ms) {
    virtualClock = ms;
    KitTimeFollowReset();
}

void KitTestAdvanceClock(int ms) {
    virtualClock += ms;
    KitTimeFollowReset();
}
