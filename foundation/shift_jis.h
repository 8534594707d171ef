#pragma once

#include <cstddef>

// Shift-JIS helpers for names inside DA packs: a lead byte and the byte after
// it form one character, so the second byte is never a separator.

// True for the first byte of a two-byte character (0x81-0x9F, 0xE0-0xFC).
bool IsSjisLeadByte(unsigned char c);

// 0 when the two names are equal: ASCII letters match either case, a
// two-byte character matches only itself.
int CompareMemberNames(const char* a, const char* b);

// Position of the last byte of `path` (of `length` bytes) that is one of
// `separators`, skipping the second bytes of two-byte characters; -1 when none.
long SplitMemberPath(const char* path, size_t length, const char* separators);

// Position of the first separator at or after `from`, or `length` when none.
size_t FindMemberSeparator(const char* path, size_t length, size_t from, const char* separators);

// How a member name stands as one entry of its directory, read as Shift-JIS.
enum class MemberNameCheck {
    Plain,         // a name of its own
    Unsafe,        // empty, ".", "..", or a single-byte "/", "\" or ":"
    NotShiftJis,   // a lead byte without its trail byte (0x40-0x7E, 0x80-0xFC)
};
MemberNameCheck CheckMemberName(const char* name);
