/*
 * Reads one member piecewise from the pack, starting each read at the stream's own position, which
 * stays between 0 and the member's size.
 */
#include "foundation/da_stream.h"

#include <cstdint>

size_t DaMemberStream::Read(void* buffer, size_t n) {
    if (atEnd || position >= head.dataSize) {
        atEnd = true;
        return 0;
    }
    uint32_t left = head.dataSize - position;
    size_t count = n < left ? n : left;
    // Summed in 64 bits, so large 32-bit offsets cannot wrap round.
    uint64_t at = (uint64_t)archive->header.dataStart + head.dataOffset + position;
    // On failure the position stays put, so Tell falls short of GetSize.
    if (!archive->ReadStored(at, buffer, count)) {
        atEnd = true;
        return 0;
    }
    position += (uint32_t)count;
    atEnd = false;
    return count;
}

int DaMemberStream::Seek(int64_t offset, int origin) {
    // Offsets far past any member clamp the same as just past it.
    const int64_t kFar = (int64_t)1 << 40;
    if (offset > kFar) offset = kFar;
    if (offset < -kFar) offset = -kFar;
    int64_t base = origin == 1 ? position : origin == 2 ? head.dataSize : 0;
    int64_t target = base + offset;
    // For a 100-byte member, -10 from the end gives 90 and -200 gives 0.
    if (target < 0) target = 0;
    if (target > head.dataSize) target = head.dataSize;
    position = (uint32_t)target;
    atEnd = false;
    return 0;
}

uint32_t DaMemberStream::Tell() const { return position; }

bool DaMemberStream::IsEof() const { return atEnd; }

uint32_t DaMemberStream::GetSize() const { return head.dataSize; }
