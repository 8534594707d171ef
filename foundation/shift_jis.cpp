/*
 * Reads names and paths from the front, testing each byte for a Shift-JIS lead before taking it as
 * a letter or separator. A trail byte may have the value of a capital or a backslash, and stepping
 * over whole pairs keeps it from being read as one. The splitter repeats the forward separator
 * search and keeps its last hit.
 */
#include "foundation/shift_jis.h"

#include <cstring>

bool IsSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

namespace {

unsigned char FoldAsciiUpper(unsigned char c) { return (c >= 'A' && c <= 'Z') ? (unsigned char)(c + 0x20) : c; }

bool IsSeparator(unsigned char c, const char* separators) {
    // strchr also finds the terminator of `separators`, so without the zero test a zero byte would
    // pass as a separator.
    return c != 0 && std::strchr(separators, c) != nullptr;
}

}  // namespace

int CompareMemberNames(const char* a, const char* b) {
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
    while (*x != 0 && *y != 0) {
        if (IsSjisLeadByte(*x)) {
            if (x[0] != y[0] || x[1] != y[1]) return 1;
            if (x[1] == 0) return 0;  // both end inside the pair
            x += 2;
            y += 2;
            continue;
        }
        if (FoldAsciiUpper(*x) != FoldAsciiUpper(*y)) return 1;
        x++;
        y++;
    }
    return (*x == 0 && *y == 0) ? 0 : 1;
}

size_t FindMemberSeparator(const char* path, size_t length, size_t from, const char* separators) {
    size_t i = from;
    while (i < length) {
        unsigned char c = (unsigned char)path[i];
        if (IsSjisLeadByte(c)) {
            // A lead byte at the very end carries `i` past `length`; the loop then ends and
            // `length` is returned.
            i += 2;
            continue;
        }
        if (IsSeparator(c, separators)) return i;
        i++;
    }
    return length;
}

long SplitMemberPath(const char* path, size_t length, const char* separators) {
    long last = -1;
    size_t i = FindMemberSeparator(path, length, 0, separators);
    while (i < length) {
        last = (long)i;
        i = FindMemberSeparator(path, length, i + 1, separators);
    }
    return last;
}

MemberNameCheck CheckMemberName(const char* name) {
    if (name[0] == 0 || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return MemberNameCheck::Unsafe;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c != 0; c++) {
        if (IsSjisLeadByte(*c)) {
            bool trail = (c[1] >= 0x40 && c[1] <= 0x7E) || (c[1] >= 0x80 && c[1] <= 0xFC);
            // A name ending on its lead byte stops here too, so the skip below can't pass the
            // terminator.
            if (!trail) return MemberNameCheck::NotShiftJis;
            c++;
        } else if (IsSeparator(*c, "/\\:")) {
            return MemberNameCheck::Unsafe;
        }
    }
    return MemberNameCheck::Plain;
}
