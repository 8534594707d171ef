/*
 * Builds a pack in a temporary file next to the output and renames it into place once complete. A
 * provisional header goes first, then member data as the tree is walked, then the three tables
 * gathered in memory, and last the final header over the first. WriteEntry and
 * WriteDirectoryMember call each other down the tree; a directory reserves the heads of its
 * entries before writing them, so siblings' heads lie together while data runs depth-first. A
 * false result stops the whole pack, whereas an entry that cannot be examined just leaves its
 * reserved head zero.
 */
#include "foundation/da_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/da_archive.h"
#include "foundation/da_file_times.h"
#include "foundation/shift_jis.h"

namespace {

constexpr uint32_t kTableLimit = 0x100000;  // each table at most 1 MB
constexpr size_t kCopyChunk = 0x100000;

// The tables wait in memory because their place in the file is known only after the last member's
// data. Each size is both the bytes used and the offset of the next record; dataSize counts from
// the end of the header.
struct PackWriter {
    FILE* out;
    uint8_t* names;
    uint8_t* heads;
    uint8_t* dirs;
    uint32_t nameSize;
    uint32_t headSize;
    uint32_t dirSize;
    uint64_t dataSize;
    uint8_t* chunk;
    bool failed;
    dev_t outDevice;  // the output being written, never packed into itself
    ino_t outInode;
    uint64_t fixedFileTime;  // nonzero: every member gets this time instead of its own
    DaNameMap toPack;        // the file system's names to the pack's, or none
};

bool Fail(PackWriter* w, const char* what, const std::string& path) {
    std::fprintf(stderr, "da pack: %s: %s\n", path.c_str(), what);
    w->failed = true;
    return false;
}

// Where an entry is: its name inside an open directory, reached from there
// so that no path length limits how deep a tree goes (the paths given
// stand as they are, beside the working directory), and the path that the
// messages show.
struct Place {
    int dir;
    std::string name;
    std::string path;
    bool followLink;  // the paths given are followed, the listings' entries not
};

// This and OpenFlags read the same flag, so examining an entry and opening it treat links alike.
int LinkFlag(const Place& p) { return p.followLink ? 0 : AT_SYMLINK_NOFOLLOW; }
int OpenFlags(const Place& p) { return O_RDONLY | O_CLOEXEC | (p.followLink ? 0 : O_NOFOLLOW); }

// Times and attributes of a file or directory from the file system.
bool ReadFileInfo(const Place& place, DaFileHead* head, struct stat* info) {
    if (fstatat(place.dir, place.name.c_str(), info, LinkFlag(place)) != 0) return false;
    struct statx ext;
    // The last-write time stands in for the creation time when statx fails or its mask shows that
    // the file system reports none.
    int64_t bornSeconds = info->st_mtim.tv_sec, bornNanoseconds = info->st_mtim.tv_nsec;
    if (statx(place.dir, place.name.c_str(), LinkFlag(place), STATX_BTIME, &ext) == 0 &&
        (ext.stx_mask & STATX_BTIME) != 0) {
        bornSeconds = ext.stx_btime.tv_sec;
        bornNanoseconds = ext.stx_btime.tv_nsec;
    }
    head->creationTime = FileTimeFromTimespec(bornSeconds, bornNanoseconds);
    head->lastAccessTime = FileTimeFromTimespec(info->st_atim.tv_sec, info->st_atim.tv_nsec);
    head->lastWriteTime = FileTimeFromTimespec(info->st_mtim.tv_sec, info->st_mtim.tv_nsec);
    head->attributes = S_ISDIR(info->st_mode) ? kDaDirectoryAttribute : kDaArchiveAttribute;
    // A regular file of mode 0444 thus gets 0x21, one of mode 0644 gets 0x20.
    if ((info->st_mode & S_IWUSR) == 0) head->attributes |= kDaReadOnlyAttribute;
    return true;
}

// The part after the last slash, trailing slashes ignored: "a/b/" gives "b". For "/" the result is
// empty.
std::string OwnName(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    size_t slash = trimmed.find_last_of('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// The path's own name, as the pack stores it, appended to the name table.
bool AppendName(PackWriter* w, const std::string& path, uint32_t* offset) {
    // The mapping reads from own while it fills name, so its input does not change under it.
    std::string name = OwnName(path), own = name;
    if (w->toPack != nullptr && !w->toPack(own.c_str(), &name))
        return Fail(w, "its name cannot be written in Shift-JIS (code page 932)", path);
    // Checks the mapped form, since that is what the pack will hold.
    switch (CheckMemberName(name.c_str())) {
    case MemberNameCheck::Plain: break;
    case MemberNameCheck::Unsafe:
        return Fail(w, "its name is not a plain pack name (it holds \"\\\" or \":\", or is \".\" or \"..\")", path);
    case MemberNameCheck::NotShiftJis:
        return Fail(w, "its name is not Shift-JIS", path);
    }
    // The extra byte is the terminator, which is stored too, as a head refers to its name by start
    // offset alone. Names are not shared: the same name in two directories takes space twice.
    if ((uint64_t)w->nameSize + name.size() + 1 > kTableLimit) return Fail(w, "name table passes 1 MB", path);
    *offset = w->nameSize;
    std::memcpy(w->names + w->nameSize, name.c_str(), name.size() + 1);
    w->nameSize += (uint32_t)name.size() + 1;
    return true;
}

// Reserves count consecutive heads, which stay zero until each entry fills its own. The product is
// taken in 64 bits so that a huge count cannot wrap below the limit. At 40 bytes a head, the table
// holds 26214, the root's included.
bool GrowHeads(PackWriter* w, uint64_t count, const std::string& path) {
    if (w->headSize + (uint64_t)kDaHeadBytes * count > kTableLimit) return Fail(w, "head table passes 1 MB", path);
    w->headSize += (uint32_t)(kDaHeadBytes * count);
    return true;
}

bool WriteFileMember(PackWriter* w, const Place& place, DaFileHead head, const struct stat& info,
                     uint32_t slot) {
    const std::string& path = place.path;
    uint64_t size = (uint64_t)info.st_size;
    // Offsets in the pack are 32 bits wide, and the name table's start, header plus all data, must
    // fit as well.
    if (size > 0xFFFFFFFFu || kDaHeaderBytes + w->dataSize + size > 0xFFFFFFFFu)
        return Fail(w, "member data passes 4 GB", path);
    if (!AppendName(w, path, &head.nameOffset)) return false;
    // The head is complete before any data is copied. That is sound because a copy that fails
    // later fails the pack, and the temporary file is then removed.
    head.dataOffset = (uint32_t)w->dataSize;
    head.dataSize = (uint32_t)size;
    EncodeDaFileHead(head, w->heads + slot);
    // An empty file is never opened, so it packs even without read permission. Its data offset
    // equals that of the next member.
    if (size == 0) return true;
    const int fd = openat(place.dir, place.name.c_str(), OpenFlags(place));
    FILE* in = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    // Once fdopen succeeds, fclose closes the descriptor as well; only when it fails must fd be
    // closed by itself.
    if (in == nullptr) {
        if (fd >= 0) close(fd);
        return Fail(w, "cannot be read", path);
    }
    uint64_t left = size;
    while (left > 0) {
        size_t want = left < kCopyChunk ? (size_t)left : kCopyChunk;
        // The head already promises the size seen earlier, so a file that has shrunk since then
        // fails the pack. Bytes added in the meantime are not read.
        if (std::fread(w->chunk, 1, want, in) != want) break;
        if (WriteInverted(w->chunk, want, w->out) != want) {
            std::fclose(in);
            return Fail(w, "cannot be written", "output");
        }
        left -= want;
    }
    std::fclose(in);
    if (left > 0) return Fail(w, "changed or failed while being read", path);
    w->dataSize += size;
    return true;
}

bool WriteDirectoryMember(PackWriter* w, const Place& place, DaFileHead head, uint32_t parent,
                          uint32_t slot);

// One entry of a listing or of the command line: a file or a directory.
bool WriteEntry(PackWriter* w, const Place& place, uint32_t parent, uint32_t slot) {
    DaFileHead head{};
    struct stat info;
    // Returning true keeps the pack going. The parent's count still includes this slot, whose zero
    // head the extractor passes over.
    if (!ReadFileInfo(place, &head, &info)) {
        std::fprintf(stderr, "da pack: %s: cannot be read, left empty\n", place.path.c_str());
        return true;
    }
    if (w->fixedFileTime != 0)
        head.creationTime = head.lastAccessTime = head.lastWriteTime = w->fixedFileTime;
    if (S_ISDIR(info.st_mode)) return WriteDirectoryMember(w, place, head, parent, slot);
    if (S_ISREG(info.st_mode)) return WriteFileMember(w, place, head, info, slot);
    std::fprintf(stderr, "da pack: %s: neither a file nor a directory, left empty\n", place.path.c_str());
    return true;
}

bool WriteDirectoryMember(PackWriter* w, const Place& place, DaFileHead head, uint32_t parent,
                          uint32_t slot) {
    const std::string& path = place.path;
    if (!AppendName(w, path, &head.nameOffset)) return false;
    if (w->dirSize + (uint32_t)kDaDirectoryBytes > kTableLimit)
        return Fail(w, "directory table passes 1 MB", path);
    // For a directory the head's data offset points into the directory table, not into the member
    // data.
    uint32_t record = w->dirSize;
    head.dataOffset = record;
    head.dataSize = 0;
    EncodeDaFileHead(head, w->heads + slot);

    // The listing, in name order so that a tree always packs the same way;
    // links and other special files are left out.
    const int fd = openat(place.dir, place.name.c_str(), OpenFlags(place) | O_DIRECTORY);
    // closedir closes the duplicate, while fd stays open as the base for reaching the entries. One
    // descriptor per level is therefore held during the descent.
    const int listed = fd >= 0 ? dup(fd) : -1;
    DIR* dir = listed >= 0 ? fdopendir(listed) : nullptr;
    if (dir == nullptr) {
        if (listed >= 0) close(listed);
        if (fd >= 0) close(fd);
        return Fail(w, "cannot be listed", path);
    }
    std::vector<std::string> entries;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info;
        // Filtering happens before the count is taken, because the number of reserved heads is
        // fixed from this list.
        if (fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !(S_ISDIR(info.st_mode) || S_ISREG(info.st_mode))) {
            std::fprintf(stderr, "da pack: %s/%s: neither a file nor a directory, left out\n", path.c_str(),
                         name.c_str());
            continue;
        }
        // The temporary output can appear in the listing when the pack is written inside a packed
        // directory. Device and inode identify it whatever its name.
        if (info.st_dev == w->outDevice && info.st_ino == w->outInode) continue;
        entries.push_back(name);
    }
    closedir(dir);
    // The comparison is by byte value, independent of locale: "B" comes before "a".
    std::sort(entries.begin(), entries.end());

    // The first head offset must be read before GrowHeads moves headSize. With two paths given,
    // headSize starts at 120; a first directory of three entries gets 120, and headSize becomes
    // 240.
    DaDirectory directory{slot, parent, (uint32_t)entries.size(), w->headSize};
    bool fine = GrowHeads(w, entries.size(), path);
    if (fine) {
        EncodeDaDirectory(directory, w->dirs + record);
        // Advanced before the entries are written, so that subdirectories take the records after
        // this one.
        w->dirSize += kDaDirectoryBytes;
    }
    for (size_t j = 0; fine && j < entries.size(); j++) {
        // With the first head at 120, the third entry (j = 2) goes to 200.
        uint32_t entrySlot = directory.firstHeadOffset + (uint32_t)(kDaHeadBytes * j);
        fine = WriteEntry(w, Place{fd, entries[j], path + "/" + entries[j], false}, record, entrySlot);
    }
    close(fd);
    return fine;
}

// Called twice. The first call leaves the file position where member data begins; the second must
// follow the tables, because it moves the position back to the front.
bool WriteHeader(PackWriter* w, const DaHeader& header) {
    uint8_t bytes[kDaHeaderBytes];
    EncodeDaHeader(header, bytes);
    return std::fseek(w->out, 0, SEEK_SET) == 0 && WriteInverted(bytes, sizeof bytes, w->out) == sizeof bytes;
}

bool WritePack(PackWriter* w, const char* const* paths, int count) {
    // The table size and positions are not known yet, so this header mainly holds the room at the
    // front of the file.
    DaHeader header{{'D', 'A'}, 0, 0xFFFFFFFF, (uint32_t)kDaHeaderBytes, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    if (!WriteHeader(w, header)) return Fail(w, "cannot be written", "output");

    // The root: empty name, head 0, record 0, its heads from head offset 40.
    w->nameSize = 1;
    // Its name offset stays 0, the single zero byte already counted in the name table. Untouched
    // heads point at the same empty name.
    DaFileHead rootHead{};
    rootHead.attributes = kDaDirectoryAttribute;
    EncodeDaFileHead(rootHead, w->heads);
    w->headSize = kDaHeadBytes;
    if (!GrowHeads(w, (uint64_t)count, "root")) return false;
    DaDirectory root{0, kDaNoParent, (uint32_t)count, (uint32_t)kDaHeadBytes};
    EncodeDaDirectory(root, w->dirs);
    w->dirSize = kDaDirectoryBytes;
    // The given paths keep their order and are not sorted. Slot 0 is the root's, so the first
    // path's head is at 40 and the second's at 80.
    for (int i = 0; i < count; i++)
        if (!WriteEntry(w, Place{AT_FDCWD, paths[i], paths[i], true}, 0, (uint32_t)(kDaHeadBytes * (i + 1))))
            return false;

    // The order names, heads, directories must match the offsets computed below.
    if (WriteInverted(w->names, w->nameSize, w->out) != w->nameSize ||
        WriteInverted(w->heads, w->headSize, w->out) != w->headSize ||
        WriteInverted(w->dirs, w->dirSize, w->out) != w->dirSize)
        return Fail(w, "cannot be written", "output");
    header.tableSize = w->nameSize + w->headSize + w->dirSize;
    // Only this start counts from the beginning of the file; the two offsets count from it. With
    // 30 bytes of names and 120 of heads they are 30 and 150.
    header.nameTableStart = (uint32_t)(kDaHeaderBytes + w->dataSize);
    header.headTableOffset = w->nameSize;
    header.dirTableOffset = w->nameSize + w->headSize;
    if (!WriteHeader(w, header)) return Fail(w, "cannot be written", "output");
    return true;
}

// The mask can be read only by setting it, so it is put back at once; it belongs to the whole
// process. A mask of 022 gives the output mode 0644.
mode_t CurrentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

int WriteDaArchive(const char* outPath, const char* const* paths, int count, uint64_t fixedFileTime,
                   DaNameMap toPack) {
    if (count < 0) return -1;
    PackWriter w{};
    w.fixedFileTime = fixedFileTime;
    w.toPack = toPack;
    // The tables must start zeroed: reserved heads that no entry fills, and the root's empty name,
    // rely on it.
    w.names = static_cast<uint8_t*>(std::calloc(kTableLimit, 1));
    w.heads = static_cast<uint8_t*>(std::calloc(kTableLimit, 1));
    w.dirs = static_cast<uint8_t*>(std::calloc(kTableLimit, 1));
    w.chunk = static_cast<uint8_t*>(std::malloc(kCopyChunk));
    // In the output's own directory, so that the rename stays within one file system and replaces
    // the old pack in one step.
    std::string temporary = std::string(outPath) + ".XXXXXX";
    int fd = -1;
    bool fine = w.names != nullptr && w.heads != nullptr && w.dirs != nullptr && w.chunk != nullptr;
    if (!fine) std::fprintf(stderr, "da pack: out of memory\n");
    if (fine) {
        fd = mkstemp(&temporary[0]);
        w.out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
        fine = w.out != nullptr;
        struct stat info;
        if (fine && fstat(fd, &info) == 0) {
            w.outDevice = info.st_dev;
            w.outInode = info.st_ino;
        }
        if (!fine) std::fprintf(stderr, "da pack: %s: cannot be created\n", outPath);
        if (!fine && fd >= 0) close(fd);
    }
    if (fine) {
        fine = WritePack(&w, paths, count);
        fchmod(fileno(w.out), 0666 & ~CurrentUmask());  // mkstemp made it private
        // Closing flushes the last buffered bytes, so it must succeed before the rename.
        if (std::fclose(w.out) != 0) fine = Fail(&w, "cannot be written", outPath);
        if (fine && std::rename(temporary.c_str(), outPath) != 0) fine = Fail(&w, "cannot be replaced", outPath);
        if (!fine) std::remove(temporary.c_str());
    }
    std::free(w.names);
    std::free(w.heads);
    std::free(w.dirs);
    std::free(w.chunk);
    return fine ? 0 : -1;
}
