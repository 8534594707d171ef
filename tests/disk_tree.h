#pragma once

// Trees of files and directories on disk, reached through directory
// descriptors so that no path length limits them: listed whole, compared,
// and removed.

#include <cstdint>
#include <string>
#include <vector>

struct DiskEntry {
    std::string path;     // names from the listed directory down, "/" between them
    bool directory;
    std::string bytes;    // a file's content
    int64_t writeTime;    // a file's last-write time, in 100 ns units
    bool readOnly;        // a file the owner may not write
};

// Everything below the directory `dir`, sorted by path; an entry that is
// neither a file nor a directory, or that cannot be read, is listed with
// the path "?" added so that the listing shows it.
std::vector<DiskEntry> ListDiskTree(int dir);

// The first difference between two listings, as a text, or empty.
std::string CompareDiskTrees(const std::vector<DiskEntry>& expected, const std::vector<DiskEntry>& found);

// Removes `name` inside the directory `dir`, with everything in it; false
// when something stays.
bool RemoveDiskTree(int dir, const char* name);
