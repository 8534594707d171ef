#pragma once

#include <cstdint>
#include <string>

// Building and unpacking DA packs on disk.
//
// Attributes map to the file system as follows: 0x10 marks a directory, 0x20
// a file, and 0x01 (read-only) a file or directory without the owner's write
// permission; unpacking a read-only file takes away its write permissions.
// Times are Windows file times (100 ns since 1601); a file's last-access and
// last-write times are restored, its creation time cannot be set here.
//
// Names inside a pack are Shift-JIS. A DaNameMap turns one name (never a
// path) from the file system's form into the pack's or back; false when the
// name has no such form. Without one, names are stored and written as they
// stand.
using DaNameMap = bool (*)(const char* name, std::string* mapped);

// Packs the files and directories `paths` (relative to the working directory)
// into outPath, member data in depth-first order, each directory's entries in
// name order; a tree may be deeper than the longest path the system takes. 0, or -1 when the output cannot be written, a table would pass
// 1 MB or the member data 4 GB; the output is replaced only on success. A
// path that cannot be read leaves an empty head (with a message on stderr).
// A nonzero fixedFileTime (a Windows file time) replaces every member's own
// times, so that the same files always give the same bytes. A name that
// toPack cannot map, or that would not stand as a plain member name (see
// ExtractDaArchive), fails the pack with a message naming the file.
// 2026-01-01 00:00 UTC as a Windows file time: the time of generated packs.
constexpr uint64_t kDaGeneratedFileTime = (1767225600ull + 11644473600ull) * 10000000ull;
int WriteDaArchive(const char* outPath, const char* const* paths, int count,
                   uint64_t fixedFileTime = 0, DaNameMap toPack = nullptr);

// Recreates the pack's files and directories under destinationDir, which must
// exist, each named by toDisk when given. Names read as Shift-JIS: names that
// would reach outside it ("", ".", "..", or holding a single-byte "/", "\" or
// ":"), that are not Shift-JIS (a lead byte without its trail byte) or that
// toDisk cannot map are refused with a message, with a directory's entries;
// the other members are still extracted. Links are not followed.
// 0, or -1 when the pack does not open or is damaged, or a member failed.
int ExtractDaArchive(const char* packPath, const char* destinationDir, DaNameMap toDisk = nullptr);
