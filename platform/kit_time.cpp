// Time: the millisecond clock (real, or the headless backend's virtual one)
// and the local date.
#include <ctime>

#include "platform/kit_internal.h"
#include "platform/kit_test.h"

namespace {

// The clock is a system tick count kept to 31 bits: it wraps from
// 0x7FFFFFFF to 0, and callers take differences through that wrap.
constexpr uint32_t kClockMask = 0x7fffffffu;

int virtualClock = 0;

int Wrapped(int64_t ms) { return (int)((uint64_t)ms & kClockMask); }

// Milliseconds since the machine started (time asleep included), so the
// clock reads differently on every run and already before the kit starts.
int SystemTicks() {
    struct timespec now;
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0 && clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return 0;
    return Wrapped((int64_t)now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

}  // namespace

int GetTimeMs() {
    bool follows = KitTimeFollowsTime();
    KitCallTime(0);
    if (kitHeadless) {
        // A busy wait reads the clock over and over: each repeat moves it by
        // 1 ms, so the wait ends exactly on its target.
        if (follows) virtualClock = Wrapped((int64_t)virtualClock + 1);
        return virtualClock;
    }
    return SystemTicks();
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
    virtualClock = Wrapped((k * 1000 + 59) / 60);
}

// Setting the clock starts afresh: the next GetTimeMs reads it as set.
void KitTestSetClock(int ms) {
    virtualClock = Wrapped(ms);
    KitTimeFollowReset();
}

void KitTestAdvanceClock(int ms) {
    virtualClock = Wrapped((int64_t)virtualClock + ms);
    KitTimeFollowReset();
}
