// The command-line answers every tool shares: its usage on stdout when asked
// with --help or -h (exit 0), on stderr after a wrong option (exit 2).
#pragma once

#include <cstdio>
#include <cstring>

inline bool IsHelpOption(const char* argument) {
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

// True when any argument asks for help.
inline bool AsksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (IsHelpOption(argv[i])) return true;
    return false;
}

// The usage where it belongs; the exit status: 0 when asked for, else 2.
inline int PrintUsage(const char* usage, bool asked) {
    std::fputs(usage, asked ? stdout : stderr);
    return asked ? 0 : 2;
}
