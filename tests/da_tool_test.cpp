#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <string>

#include "tests/da_test_files.h"

namespace {

namespace fs = std::filesystem;

// Runs the built tool in `dir`; its exit status, and its output in `out`.
int RunTool(const fs::path& dir, const std::string& arguments, std::string* out = nullptr) {
    std::string command = "cd '" + dir.string() + "' && '" VELKARI_DAPACK "' " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    std::string text;
    char buffer[256];
    while (size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, got);
    int status = pclose(pipe);
    if (out != nullptr) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every file and directory below root, by relative path.
std::set<std::string> TreeOf(const fs::path& root) {
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        entries.insert(fs::relative(entry.path(), root).string() + (entry.is_directory() ? "/" : ""));
    return entries;
}

TEST(DaTool, PackUnpackAndListRoundTrip) {
    fs::path dir = FreshTestDir("tool");
    std::string binary;
    for (int i = 0; i < 256; i++) binary += (char)i;
    WriteTestFile(dir / "src" / "top" / "a.txt", "first file\n");
    WriteTestFile(dir / "src" / "top" / "sub" / "deeper" / "b.bin", binary);
    WriteTestFile(dir / "src" / "top" / "sub" / "empty", "");
    fs::create_directories(dir / "src" / "top" / "hollow");
    WriteTestFile(dir / "src" / "solo.txt", "solo");
    fs::last_write_time(dir / "src" / "solo.txt", fs::file_time_type(std::chrono::seconds(0)) +
                                                      std::chrono::hours(24 * 365 * 40));
    fs::permissions(dir / "src" / "solo.txt", fs::perms::owner_write | fs::perms::group_write |
                                                  fs::perms::others_write, fs::perm_options::remove);

    ASSERT_EQ(RunTool(dir / "src", "pack ../out.dat top solo.txt"), 0);
    fs::create_directories(dir / "dst");
    ASSERT_EQ(RunTool(dir, "unpack out.dat dst"), 0);
    EXPECT_EQ(TreeOf(dir / "dst"), TreeOf(dir / "src"));
    for (const auto& entry : fs::recursive_directory_iterator(dir / "src")) {
        if (entry.is_directory()) continue;
        fs::path copy = dir / "dst" / fs::relative(entry.path(), dir / "src");
        EXPECT_EQ(ReadTestFile(copy), ReadTestFile(entry.path())) << copy;
        auto drift = fs::last_write_time(entry.path()) - fs::last_write_time(copy);  // 100 ns steps
        EXPECT_TRUE(drift >= std::chrono::nanoseconds(0) && drift < std::chrono::nanoseconds(100)) << copy;
    }
    EXPECT_EQ(fs::status(dir / "dst" / "solo.txt").permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_NE(fs::status(dir / "dst" / "top" / "a.txt").permissions() & fs::perms::owner_write, fs::perms::none);

    std::string listing;
    ASSERT_EQ(RunTool(dir, "list out.dat", &listing), 0);
    EXPECT_EQ(listing,
              "top\\a.txt\t11\n"
              "top\\sub\\deeper\\b.bin\t256\n"
              "top\\sub\\empty\t0\n"
              "solo.txt\t4\n");
}

TEST(DaTool, ErrorsExitNonZero) {
    fs::path dir = FreshTestDir("tool_errors");
    WriteTestFile(dir / "f", "x");
    WriteTestFile(dir / "junk.dat", "this is not a pack at all, not even close");
    fs::create_directories(dir / "dst");
    EXPECT_EQ(RunTool(dir, "--help"), 0);
    const char* bad[] = {
        "", "frobnicate", "pack out.dat", "pack out.dat missing", "pack out.dat .",
        "pack no/such/dir/out.dat f", "unpack missing.dat dst", "unpack junk.dat dst",
        "list junk.dat", "list", "unpack junk.dat",
    };
    for (const char* arguments : bad) EXPECT_NE(RunTool(dir, arguments), 0) << arguments;
    EXPECT_FALSE(fs::exists(dir / "out.dat"));
    ASSERT_EQ(RunTool(dir, "pack out.dat f"), 0);
    EXPECT_NE(RunTool(dir, "unpack out.dat nowhere"), 0);
    EXPECT_EQ(TreeOf(dir / "dst").size(), 0u);
}

}  // namespace
