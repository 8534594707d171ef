/*
 * Folds bytes into a running hash, so hashing two pieces in turn equals hashing them joined.
 */
#include "base/hash.h"

namespace {
constexpr uint64_t kHashPrime = 1099511628211ull;
}  // namespace

uint64_t HashBytes(uint64_t hash, const void* data, size_t bytes) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) {
        hash ^= p[i];
        hash *= kHashPrime;
    }
    return hash;
}
