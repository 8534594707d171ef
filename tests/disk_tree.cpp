/*
 * Lists, compares and removes directory trees by opening each entry relative to its parent's
 * descriptor. Listing and removal both recurse over the names collected from one directory at a
 * time, and neither follows symbolic links. Listings are sorted by path at the end, and the
 * comparison relies on that order.
 */
#include "tests/disk_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

// O_NOFOLLOW makes opening a symbolic link fail, so removal deletes the link and leaves its target
// alone. O_DIRECTORY makes opening a plain file fail.
constexpr int kOpenDirectory = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::vector<std::string> Names(int dir) {
    std::vector<std::string> names;
    // closedir also closes the descriptor it was given, so a duplicate is handed over and the
    // caller keeps its own.
    int copy = dup(dir);
    DIR* listing = copy >= 0 ? fdopendir(copy) : nullptr;
    if (listing == nullptr) {
        if (copy >= 0) close(copy);
        return names;
    }
    // The duplicate shares its read position with dir, so without this a second listing would
    // start where the first one ended.
    rewinddir(listing);
    while (dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(listing);
    return names;
}

std::string ReadAll(int fd) {
    std::string bytes;
    char chunk[4096];
    for (;;) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0) break;
        bytes.append(chunk, (size_t)got);
    }
    return bytes;
}

void ListInto(int dir, const std::string& prefix, std::vector<DiskEntry>* entries) {
    for (const std::string& name : Names(dir)) {
        DiskEntry entry{prefix + name, false, "", 0, false};
        struct stat info;
        if (fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !(S_ISDIR(info.st_mode) || S_ISREG(info.st_mode))) {
            entry.path += "?";
            entries->push_back(entry);
            continue;
        }
        entry.directory = S_ISDIR(info.st_mode);
        const int fd = openat(dir, name.c_str(), entry.directory ? kOpenDirectory : O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            entry.path += "?";
            entries->push_back(entry);
            continue;
        }
        if (!entry.directory) {
            entry.bytes = ReadAll(fd);
            // Seconds and nanoseconds become 100 ns units, dropping the remainder: 3 s and 250 ns
            // give 30000002. The cast comes first so that the product is computed in 64 bits.
            entry.writeTime = (int64_t)info.st_mtim.tv_sec * 10000000 + info.st_mtim.tv_nsec / 100;
            entry.readOnly = (info.st_mode & S_IWUSR) == 0;
        }
        entries->push_back(entry);
        // The child descriptor must stay open until its subtree is listed, so one descriptor is
        // held for each level of depth.
        if (entry.directory) ListInto(fd, entry.path + "/", entries);
        close(fd);
    }
}

std::string Shown(const std::string& path) {
    std::string shown;
    for (unsigned char c : path) {
        // Four characters and the terminating zero, as in \x0A for a newline.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        shown += (c >= 0x20 && c < 0x7F) ? std::string(1, (char)c) : std::string(hex);
    }
    return shown;
}

std::string Describe(const DiskEntry& e) {
    if (e.directory) return "directory " + Shown(e.path);
    return "file " + Shown(e.path) + " of " + std::to_string(e.bytes.size()) + " bytes";
}

}  // namespace

std::vector<DiskEntry> ListDiskTree(int dir) {
    std::vector<DiskEntry> entries;
    ListInto(dir, "", &entries);
    std::sort(entries.begin(), entries.end(), [](const DiskEntry& a, const DiskEntry& b) { return a.path < b.path; });
    return entries;
}

// Entries are paired by index, so both lists must be sorted alike. If a, b, c is expected and a, c
// is found, the report says that b came back as c; "missing" appears only when the found list runs
// out first.
std::string CompareDiskTrees(const std::vector<DiskEntry>& expected, const std::vector<DiskEntry>& found) {
    for (size_t i = 0; i < expected.size() || i < found.size(); ++i) {
        if (i >= found.size()) return "missing: " + Describe(expected[i]);
        if (i >= expected.size()) return "not expected: " + Describe(found[i]);
        const DiskEntry& e = expected[i];
        const DiskEntry& f = found[i];
        if (e.path != f.path || e.directory != f.directory) return Describe(e) + " came back as " + Describe(f);
        if (e.bytes != f.bytes) return Describe(e) + " came back with other bytes";
        if (e.writeTime != f.writeTime) return Describe(e) + " came back with another write time";
        if (e.readOnly != f.readOnly) return Describe(e) + " came back with another write permission";
    }
    return "";
}

bool RemoveDiskTree(int dir, const char* name) {
    const int fd = openat(dir, name, kOpenDirectory);
    // Anything that does not open as a directory is unlinked as a file. A name that does not exist
    // counts as removed.
    if (fd < 0) return unlinkat(dir, name, 0) == 0 || errno == ENOENT;
    fchmod(fd, 0700);  // a read-only directory keeps its entries otherwise
    // Results of the inner calls can be ignored: whatever stays behind makes the final directory
    // removal fail, and that gives false.
    for (const std::string& entry : Names(fd)) RemoveDiskTree(fd, entry.c_str());
    close(fd);
    return unlinkat(dir, name, AT_REMOVEDIR) == 0;
}
