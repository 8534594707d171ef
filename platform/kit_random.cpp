// The kit's random numbers: MT19937 as in the 1998 reference code, with its
// own seeding (mt[i] = 69069 * mt[i-1]). Replays and the settings file's
// scramble depend on this exact sequence.
#include "platform/kit.h"

namespace {

constexpr int kN = 624;
constexpr int kM = 397;
constexpr uint32_t kMatrixA = 0x9908b0dfu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7fffffffu;

MtState playRandom;
bool playSeeded = false;

// Seeds only on first use, so a draw made before any SeedRandom or SetRandomState still follows a
// fixed sequence.
void EnsureSeeded() {
    if (!playSeeded) {
        MtSeed(&playRandom, 4357);
        playSeeded = true;
    }
}

}  // namespace

void MtSeed(MtState* state, uint32_t seed) {
    state->mt[0] = seed;
    for (int i = 1; i < kN; i++) state->mt[i] = 69069u * state->mt[i - 1];
    // Marks the block as used up, so the next MtNext renews all words before handing one out.
    state->index = kN;
}

uint32_t MtNext(MtState* state) {
    static const uint32_t mag01[2] = {0u, kMatrixA};
    uint32_t* mt = state->mt;
    if (state->index >= kN) {
        int k = 0;
        for (; k < kN - kM; k++) {
            uint32_t y = (mt[k] & kUpperMask) | (mt[k + 1] & kLowerMask);
            mt[k] = mt[k + kM] ^ (y >> 1) ^ mag01[y & 1u];
        }
        // The offset is negative here: k = 227 reads mt[0], a word already renewed in this pass,
        // so the order matters.
        for (; k < kN - 1; k++) {
            uint32_t y = (mt[k] & kUpperMask) | (mt[k + 1] & kLowerMask);
            mt[k] = mt[k + (kM - kN)] ^ (y >> 1) ^ mag01[y & 1u];
        }
        uint32_t y = (mt[kN - 1] & kUpperMask) | (mt[0] & kLowerMask);
        mt[kN - 1] = mt[kM - 1] ^ (y >> 1) ^ mag01[y & 1u];
        state->index = 0;
    }
    uint32_t y = mt[state->index++];
    // Tempering alters only the returned copy; the state keeps the raw word.
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

int GetRandom(int maxValue) {
    EnsureSeeded();
    uint64_t x = MtNext(&playRandom);
    // Scales to 0..maxValue inclusive: with maxValue 9, x = 0x80000000 gives 5. Widening before
    // the +1 keeps INT_MAX from overflowing.
    return (int)((x * (uint64_t)((int64_t)maxValue + 1)) >> 32);
}

int SeedRandom(int seed) {
    MtSeed(&playRandom, (uint32_t)seed);
    playSeeded = true;
    return 0;
}

// Points at the live state, which later draws change; copy it to keep a snapshot.
const MtState* GetRandomState() {
    EnsureSeeded();
    return &playRandom;
}

void SetRandomState(const MtState* state) {
    playRandom = *state;
    // Otherwise the next draw would reseed over the restored state.
    playSeeded = true;
}
