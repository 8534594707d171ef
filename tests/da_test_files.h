#pragma once

// Small file helpers for the DA pack tests: a fresh directory per test,
// whole-file reads and writes.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
