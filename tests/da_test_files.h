#pragma once

// Small file helpers for the DA pack tests: a fresh directory per test,
// whole-file reads and writes.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/da_archive.h"

inline std::filesystem::path FreshTestDir(const std::string& name) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velkari_da_" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteTestFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::vector<uint8_t> ReadTestFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteTestBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

// The decoded bytes of a stored pack, and back.
inline std::vector<uint8_t> FlipBytes(std::vector<uint8_t> bytes) {
    for (uint8_t& b : bytes) b = (uint8_t)~b;
    return bytes;
}

// The name table of a stored pack: NUL-terminated names, the root's "" first.
inline std::string PackNameTable(const std::string& pack) {
    std::vector<uint8_t> image = FlipBytes(ReadTestFile(pack));
    if (image.size() < (size_t)kDaHeaderBytes) return "";
    DaHeader header;
    DecodeDaHeader(image.data(), &header);
    if (header.nameTableStart + (uint64_t)header.headTableOffset > image.size()) return "";
    return std::string(image.begin() + header.nameTableStart,
                       image.begin() + header.nameTableStart + header.headTableOffset);
}

// Replaces the first stored name `from` with `to`, of the same length (it may
// hold bytes the writer would refuse); false when no such name is stored.
inline bool RenameInPack(const std::string& pack, const std::string& from, const std::string& to) {
    std::vector<uint8_t> image = FlipBytes(ReadTestFile(pack));
    std::string names = PackNameTable(pack);
    size_t at = names.find(std::string(1, '\0') + from + std::string(1, '\0'));
    if (at == std::string::npos || from.size() != to.size()) return false;
    DaHeader header;
    DecodeDaHeader(image.data(), &header);
    std::copy(to.begin(), to.end(), image.begin() + header.nameTableStart + at + 1);
    WriteTestBytes(pack, FlipBytes(image));
    return true;
}
