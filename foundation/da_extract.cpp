/*
 * Recreates a pack's tree on disk from the callbacks of one archive walk. ExtractDaArchive opens
 * the pack and the destination, then hands an Extraction to WalkDaArchive, which reports members
 * to VisitMember. The stack of open directories in it follows the walk, so files and directories
 * are created relative to their parent's descriptor, never through a joined path. A refused or
 * failed member sets the failed flag and the walk goes on; the flag is turned into the result at
 * the end.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/da_archive.h"
#include "foundation/da_file_times.h"
#include "foundation/da_stream.h"
#include "foundation/da_writer.h"
#include "foundation/shift_jis.h"

namespace {

constexpr size_t kCopyChunk = 0x100000;

struct Extraction {
    DaArchive* archive;
    std::vector<int> dirs;  // the open directory of each level, destination first
    int skipDepth;          // a refused directory's depth while its entries pass, else -1
    bool failed;
    uint8_t* chunk;
    DaNameMap toDisk;  // the pack's names to the file system's, or none
};

// The name as a message shows it: in the file system's form when it has one,
// else with every byte outside printable ASCII as \xNN.
std::string ShownName(const Extraction* x, const char* name) {
    std::string shown;
    if (x->toDisk != nullptr && x->toDisk(name, &shown)) return shown;
    shown.clear();
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c != 0; c++) {
        // Room for backslash, x, two digits and the terminator: byte 0x83 is shown as \x83, while
        // 0x41 stays A.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", *c);
        shown += (*c >= 0x20 && *c < 0x7F) ? std::string(1, (char)*c) : std::string(hex);
    }
    return shown;
}

// The writer's empty head for a path it could not read.
bool IsEmptySlot(const char* name, const DaFileHead& head) {
    return name[0] == 0 && head.attributes == 0 && head.dataSize == 0;
}

// Returns 0, the visitor's value for going on, so callers can return it directly. A depth of 0 or
// more also starts the skipping of that directory's entries; files pass -1.
int Refuse(Extraction* x, const char* name, const char* why, int depth) {
    std::fprintf(stderr, "da pack: member \"%s\": %s\n", ShownName(x, name).c_str(), why);
    x->failed = true;
    if (depth >= 0) x->skipDepth = depth;
    return 0;
}

bool CopyMember(Extraction* x, const DaFileHead& head, int fd) {
    DaMemberStream stream{head, x->archive, false, 0};
    for (;;) {
        size_t got = stream.Read(x->chunk, kCopyChunk);
        if (got == 0) break;
        if (write(fd, x->chunk, got) != (ssize_t)got) return false;
    }
    // Read gives 0 both at the end and on a failed read, so only the position tells them apart. An
    // empty member passes at once, 0 against 0.
    return stream.Tell() == head.dataSize;
}

// The member `name`, written as diskName.
int ExtractFile(Extraction* x, const char* name, const char* diskName, const DaFileHead& head) {
    // O_NOFOLLOW makes a link already standing under this name an error instead of writing through
    // it.
    int fd = openat(x->dirs.back(), diskName, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return Refuse(x, name, std::strerror(errno), -1);
    bool fine = CopyMember(x, head, fd);
    // Set after the copy, because writing the data would move the last-write time again.
    timespec times[2] = {TimespecFromFileTime(head.lastAccessTime), TimespecFromFileTime(head.lastWriteTime)};
    // A stored 0 counts as no time; converted, it would date the file to 1601.
    if (head.lastAccessTime == 0) times[0].tv_nsec = UTIME_OMIT;
    if (head.lastWriteTime == 0) times[1].tv_nsec = UTIME_OMIT;
    futimens(fd, times);
    struct stat info;
    if ((head.attributes & kDaReadOnlyAttribute) != 0 && fstat(fd, &info) == 0)
        fchmod(fd, info.st_mode & ~(mode_t)0222);
    // Some write errors surface only at close, so its result counts too.
    if (close(fd) != 0) fine = false;
    if (!fine) Refuse(x, name, "cannot be written", -1);
    return 0;
}

int VisitMember(const char* name, const DaFileHead& head, int depth, bool leaving, void* context) {
    Extraction* x = static_cast<Extraction*>(context);
    bool isDirectory = (head.attributes & kDaDirectoryAttribute) != 0;
    // A refused directory was never pushed, so its leaving call must not pop. Refused at depth 2,
    // it swallows the calls below it until the leaving call at depth 2 sets -1 again.
    if (x->skipDepth >= 0) {
        if (depth == x->skipDepth && leaving) x->skipDepth = -1;
        return 0;
    }
    if (leaving) {
        close(x->dirs.back());
        x->dirs.pop_back();
        return 0;
    }
    // Must come before the name checks, which would refuse the empty name and fail the whole
    // extraction.
    if (IsEmptySlot(name, head)) return 0;
    int skip = isDirectory ? depth : -1;
    switch (CheckMemberName(name)) {
    case MemberNameCheck::Plain: break;
    case MemberNameCheck::Unsafe: return Refuse(x, name, "refused: not a plain name", skip);
    case MemberNameCheck::NotShiftJis: return Refuse(x, name, "refused: not a Shift-JIS name", skip);
    }
    std::string diskName = name;
    if (x->toDisk != nullptr && !x->toDisk(name, &diskName))
        return Refuse(x, name, "refused: the name has no file-system form", skip);
    // Checked again because toDisk may yield a name that leads elsewhere although the pack's form
    // passed.
    if (diskName.empty() || diskName == "." || diskName == ".." || diskName.find('/') != std::string::npos)
        return Refuse(x, name, "refused: not a plain name", skip);
    if (!isDirectory) return ExtractFile(x, name, diskName.c_str(), head);
    // An existing directory is reused; if the name is a file or a link instead, the openat below
    // fails.
    if (mkdirat(x->dirs.back(), diskName.c_str(), 0777) != 0 && errno != EEXIST)
        return Refuse(x, name, std::strerror(errno), depth);
    int fd = openat(x->dirs.back(), diskName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return Refuse(x, name, "cannot be entered (or is a link)", depth);
    x->dirs.push_back(fd);
    return 0;
}

}  // namespace

int ExtractDaArchive(const char* packPath, const char* destinationDir, DaNameMap toDisk) {
    DaArchive archive;
    if (archive.OpenOnFile(packPath) != 0) return -1;
    int destination = open(destinationDir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (destination < 0) {
        std::fprintf(stderr, "da pack: %s: not a directory\n", destinationDir);
        return -1;
    }
    Extraction x{&archive, {destination}, -1, false, static_cast<uint8_t*>(std::malloc(kCopyChunk)), toDisk};
    if (x.chunk == nullptr) {
        close(destination);
        return -1;
    }
    WalkDaArchive(archive, VisitMember, &x);
    // Closes the destination and whatever deeper levels the walk did not leave.
    for (int fd : x.dirs) close(fd);
    std::free(x.chunk);
    return x.failed ? -1 : 0;
}
