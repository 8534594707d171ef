#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/da_archive.h"

// One member of a pack opened on disk, read in parts of any size
// (DaArchive::OpenMember makes it; the archive must stay open meanwhile).
struct DaMemberStream {
    DaFileHead head;
    DaArchive* archive;
    bool atEnd;         // set when a read finds nothing left
    uint32_t position;  // 0 to the member's size

    // The bytes read, at most n; 0 at the end (which sets the end flag).
    size_t Read(void* buffer, size_t n);
    // Origin 1: from the position, 2: from the end, else from the start;
    // clamped to the member, clears the end flag. Returns 0.
    int Seek(int64_t offset, int origin);
    uint32_t Tell() const;
    bool IsEof() const;
    uint32_t GetSize() const;
};
