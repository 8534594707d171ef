#pragma once

#include <cstdint>
#include <ctime>

// Windows file times (100 ns units since 1601) against the file system's times.

constexpr int64_t kFileTimeUnixEpoch = 11644473600LL;  // seconds from 1601 to 1970
constexpr int64_t kFileTimeTicksPerSecond = 10000000;

inline uint64_t FileTimeFromTimespec(int64_t seconds, int64_t nanoseconds) {
    int64_t sinceEpoch = seconds + kFileTimeUnixEpoch;
    if (sinceEpoch < 0) return 0;
    return (uint64_t)sinceEpoch * kFileTimeTicksPerSecond + (uint64_t)(nanoseconds / 100);
}

inline timespec TimespecFromFileTime(uint64_t fileTime) {
    timespec t;
    t.tv_sec = (time_t)((int64_t)(fileTime / kFileTimeTicksPerSecond) - kFileTimeUnixEpoch);
    t.tv_nsec = (long)(fileTime % kFileTimeTicksPerSecond) * 100;
    return t;
}
