#include "tools/soundgen/pack_sounds.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/da_archive.h"
#include "foundation/da_writer.h"

namespace {

// 2026-01-01 00:00 UTC as a Windows file time (100 ns units since 1601).
constexpr uint64_t kPackFileTime = (1767225600ull + 11644473600ull) * 10000000ull;

bool ReadWhole(const std::string& path, std::vector<uint8_t>* bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Gives every head but the root's the fixed time in place of the files' own.
bool FixPackTimes(const std::string& path, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!ReadWhole(path, &bytes) || bytes.size() < (size_t)kDaHeaderBytes) {
        *error = "cannot read back " + path;
        return false;
    }
    InvertBytes(bytes.data(), bytes.size());
    DaHeader header;
    DecodeDaHeader(bytes.data(), &header);
    uint64_t first = (uint64_t)header.nameTableStart + header.headTableOffset;
    uint64_t end = (uint64_t)header.nameTableStart + header.dirTableOffset;
    if (end > bytes.size() || first > end) {
        *error = path + " has tables outside the file";
        return false;
    }
    for (uint64_t at = first + kDaHeadBytes; at + kDaHeadBytes <= end; at += kDaHeadBytes) {
        DaFileHead head;
        DecodeDaFileHead(bytes.data() + at, &head);
        head.creationTime = head.lastAccessTime = head.lastWriteTime = kPackFileTime;
        EncodeDaFileHead(head, bytes.data() + at);
    }
    InvertBytes(bytes.data(), bytes.size());
    std::string temporary = path + ".part";
    FILE* f = std::fopen(temporary.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool PackFolder(const std::string& work, const std::string& folder, const std::string& packPath,
                std::string* error) {
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here) || chdir(work.c_str()) != 0) {
        *error = "cannot enter " + work;
        return false;
    }
    const char* paths[1] = {folder.c_str()};
    int result = WriteDaArchive(packPath.c_str(), paths, 1);
    if (chdir(here) != 0 || result != 0) {
        *error = "cannot pack " + packPath;
        return false;
    }
    return FixPackTimes(packPath, error);
}

}  // namespace

bool PackSounds(const std::string& work, const std::string& out, std::string* error) {
    char absolute[PATH_MAX];
    if (!realpath(out.c_str(), absolute)) {
        *error = "cannot find " + out;
        return false;
    }
    std::string dat = absolute;
    return PackFolder(work, "se", dat + "/zq02.dat", error) &&
           PackFolder(work, "vo", dat + "/zq01.dat", error);
}
