#pragma once

// FNV-1a, 64 bits: a short, well-known hash for telling states apart
// (traces of play compare runs by it). Not for security.

#include <cstddef>
#include <cstdint>

constexpr uint64_t kHashStart = 14695981039346656037ull;

// Goes on from hash over the bytes given; start with kHashStart.
uint64_t HashBytes(uint64_t hash, const void* data, size_t bytes);
