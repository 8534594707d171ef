#pragma once

// Runs a shell command for the tests that drive the built tools.

#include <sys/wait.h>

#include <cstdio>
#include <string>

// The command's exit status (-1 when it did not run or exit), and what it
// wrote on stdout in `out`.
inline int RunCommand(const std::string& command, std::string* out = nullptr) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    std::string text;
    char buffer[256];
    while (size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, got);
    int status = pclose(pipe);
    if (out != nullptr) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
