/*
 * Drives the built pack tool through the shell and judges it by exit status, printed text and the
 * files it leaves. Most tests follow one path: write a source tree, pack it, unpack into a
 * directory made beforehand, then compare trees, bytes or stored name tables. The Japanese tests
 * check the conversion between UTF-8 names on disk and Shift-JIS names in the pack in both
 * directions. Where a pack must hold names the tool would not store itself, it is written by
 * WriteDaArchive or patched with RenameInPack.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <string>

#include "foundation/da_writer.h"
#include "tests/da_test_files.h"
#include "tests/run_command.h"

namespace {

namespace fs = std::filesystem;

// Runs the built tool in `dir`; its exit status, and its output in `out`
// (with its messages when `withMessages`).
int RunTool(const fs::path& dir, const std::string& arguments, std::string* out = nullptr,
            bool withMessages = false) {
    // The arguments go to the shell unquoted so that they split into words; a caller must quote
    // any name holding a backslash. The redirection applies to the tool alone, not to cd.
    return RunCommand("cd '" + dir.string() + "' && '" VELKARI_DAPACK "' " + arguments +
                          (withMessages ? " 2>&1" : " 2>/dev/null"),
                      out);
}

// Every file and directory below root, by relative path.
std::set<std::string> TreeOf(const fs::path& root) {
    // Directories get a trailing slash, so an empty directory and an empty file of the same name
    // compare as different.
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        entries.insert(fs::relative(entry.path(), root).string() + (entry.is_directory() ? "/" : ""));
    return entries;
}

TEST(DaTool, PackUnpackAndListRoundTrip) {
    fs::path dir = FreshTestDir("tool");
    std::string binary;
    // Every byte value once, so any conversion of the content on the way in or out shows.
    for (int i = 0; i < 256; i++) binary += (char)i;
    WriteTestFile(dir / "src" / "top" / "a.txt", "first file\n");
    WriteTestFile(dir / "src" / "top" / "sub" / "deeper" / "b.bin", binary);
    WriteTestFile(dir / "src" / "top" / "sub" / "empty", "");
    fs::create_directories(dir / "src" / "top" / "hollow");
    WriteTestFile(dir / "src" / "solo.txt", "solo");
    // Set from the file clock's epoch rather than from now, so a copy that merely carries its time
    // of unpacking fails the drift check.
    fs::last_write_time(dir / "src" / "solo.txt", fs::file_time_type(std::chrono::seconds(0)) +
                                                      std::chrono::hours(24 * 365 * 40));
    fs::permissions(dir / "src" / "solo.txt", fs::perms::owner_write | fs::perms::group_write |
                                                  fs::perms::others_write, fs::perm_options::remove);

    // Run inside src so the stored names are relative, with the pack placed outside it so that src
    // and dst can be compared whole.
    ASSERT_EQ(RunTool(dir / "src", "pack ../out.dat top solo.txt"), 0);
    fs::create_directories(dir / "dst");
    ASSERT_EQ(RunTool(dir, "unpack out.dat dst"), 0);
    EXPECT_EQ(TreeOf(dir / "dst"), TreeOf(dir / "src"));
    for (const auto& entry : fs::recursive_directory_iterator(dir / "src")) {
        if (entry.is_directory()) continue;
        fs::path copy = dir / "dst" / fs::relative(entry.path(), dir / "src");
        EXPECT_EQ(ReadTestFile(copy), ReadTestFile(entry.path())) << copy;
        // Stored times are cut down to whole 100 ns steps, so the copy is never newer: a source
        // time ending in 250 ns comes back as 200, a drift of 50.
        auto drift = fs::last_write_time(entry.path()) - fs::last_write_time(copy);  // 100 ns steps
        EXPECT_TRUE(drift >= std::chrono::nanoseconds(0) && drift < std::chrono::nanoseconds(100)) << copy;
    }
    EXPECT_EQ(fs::status(dir / "dst" / "solo.txt").permissions() & fs::perms::owner_write, fs::perms::none);
    // The control for the line above: a file that was writable when packed stays writable.
    EXPECT_NE(fs::status(dir / "dst" / "top" / "a.txt").permissions() & fs::perms::owner_write, fs::perms::none);

    std::string listing;
    ASSERT_EQ(RunTool(dir, "list out.dat", &listing), 0);
    // Only files are listed, so the empty directory "hollow" is absent here although it was
    // unpacked. Sizes are in bytes: "first file" and its newline make 11.
    EXPECT_EQ(listing,
              "top\\a.txt\t11\n"
              "top\\sub\\deeper\\b.bin\t256\n"
              "top\\sub\\empty\t0\n"
              "solo.txt\t4\n");
}

TEST(DaTool, ErrorsExitNonZero) {
    fs::path dir = FreshTestDir("tool_errors");
    WriteTestFile(dir / "f", "x");
    // At 41 bytes this is longer than the 24-byte header, so it cannot be refused just for being
    // too short to hold one.
    WriteTestFile(dir / "junk.dat", "this is not a pack at all, not even close");
    fs::create_directories(dir / "dst");
    EXPECT_EQ(RunTool(dir, "--help"), 0);
    const char* bad[] = {
        "", "frobnicate", "pack out.dat", "pack out.dat missing", "pack out.dat .",
        "pack no/such/dir/out.dat f", "unpack missing.dat dst", "unpack junk.dat dst",
        "list junk.dat", "list", "unpack junk.dat",
    };
    for (const char* arguments : bad) EXPECT_NE(RunTool(dir, arguments), 0) << arguments;
    // Must come before the successful pack below, which creates this very file.
    EXPECT_FALSE(fs::exists(dir / "out.dat"));
    ASSERT_EQ(RunTool(dir, "pack out.dat f"), 0);
    // The destination has to exist already; the tool does not make it.
    EXPECT_NE(RunTool(dir, "unpack out.dat nowhere"), 0);
    EXPECT_EQ(TreeOf(dir / "dst").size(), 0u);
}

// The same three members by their UTF-8 names (on disk) and their Shift-JIS
// names (in a pack); each character's second Shift-JIS byte is 0x5C.
struct NamedMember {
    const char* utf8;
    const char* sjis;
    const char* bytes;
};
// A hex escape swallows every hex digit that follows it; these end properly only because z, the
// dot and the slash are not hex digits.
const NamedMember kJapaneseMembers[] = {
    {"ソz.bin", "\x83\x5Cz.bin", "so"},
    {"表.txt", "\x95\x5C.txt", "hyou"},
    {"十/a.txt", "\x8F\x5C/a.txt", "juu"},
};
const char kJapaneseList[] = "ソz.bin\t2\n表.txt\t4\n十\\a.txt\t3\n";

// Writes the members under root by one form of their names; the paths to pack.
std::string WriteJapaneseTree(const fs::path& root, bool sjis) {
    for (const NamedMember& m : kJapaneseMembers) WriteTestFile(root / (sjis ? m.sjis : m.utf8), m.bytes);
    // Single quotes keep the shell from treating the 0x5C bytes as escapes. The third path is the
    // directory, which brings its a.txt along.
    return sjis ? "'\x83\x5Cz.bin' '\x95\x5C.txt' '\x8F\x5C'" : "'ソz.bin' '表.txt' '十'";
}

TEST(DaTool, ShiftJisNamesUnpackAndListInUtf8) {
    fs::path dir = FreshTestDir("tool_sjis");
    WriteJapaneseTree(dir / "src", true);
    std::string pack = (dir / "sjis.dat").string();
    std::string paths[] = {(dir / "src" / "\x83\x5Cz.bin").string(), (dir / "src" / "\x95\x5C.txt").string(),
                           (dir / "src" / "\x8F\x5C").string()};
    const char* pathList[] = {paths[0].c_str(), paths[1].c_str(), paths[2].c_str()};
    ASSERT_EQ(WriteDaArchive(pack.c_str(), pathList, 3), 0);  // names stored as they stand

    fs::create_directories(dir / "dst");
    ASSERT_EQ(RunTool(dir, "unpack sjis.dat dst"), 0);
    // A reader that took each 0x5C byte for a separator would split "\x83\x5Cz.bin" into a
    // directory and z.bin.
    EXPECT_EQ(TreeOf(dir / "dst"), (std::set<std::string>{"ソz.bin", "表.txt", "十/", "十/a.txt"}));
    for (const NamedMember& m : kJapaneseMembers)
        EXPECT_EQ(ReadTestFile(dir / "dst" / m.utf8), ReadTestFile(dir / "src" / m.sjis)) << m.utf8;
    std::string listing;
    ASSERT_EQ(RunTool(dir, "list sjis.dat", &listing), 0);
    EXPECT_EQ(listing, kJapaneseList);
}

TEST(DaTool, Utf8NamesPackToShiftJisAndBack) {
    fs::path dir = FreshTestDir("tool_utf8");
    std::string paths = WriteJapaneseTree(dir / "src", false);
    ASSERT_EQ(RunTool(dir / "src", "pack ../utf8.dat " + paths), 0);
    std::string names = PackNameTable((dir / "utf8.dat").string());
    const char expected[] = "\0\x83\x5Cz.bin\0\x95\x5C.txt\0\x8F\x5C\0a.txt";
    // The size is needed because the table begins with a NUL; it also counts the literal's own
    // terminator, which stands for the NUL that ends a.txt.
    EXPECT_EQ(names, std::string(expected, sizeof expected));

    // Unpacked and packed again, the names come back byte for byte.
    fs::create_directories(dir / "dst");
    ASSERT_EQ(RunTool(dir, "unpack utf8.dat dst"), 0);
    // The same paths in the same order, since the name table follows the order of the arguments.
    ASSERT_EQ(RunTool(dir / "dst", "pack ../again.dat " + paths), 0);
    EXPECT_EQ(PackNameTable((dir / "again.dat").string()), names);
}

TEST(DaTool, PackRefusesNamesAPackCannotHold) {
    struct Case {
        const char* file;       // written beside ok.txt
        const char* arguments;  // after "pack out.dat ok.txt"
    } cases[] = {
        {"😀.txt", "😀.txt"},          // no code page 932 form
        {"sub/😀.txt", "sub"},         // the same, inside a directory
        {"a\\b.txt", "'a\\b.txt'"},  // a single-byte backslash in the pack
        {"〜.txt", "〜.txt"},          // its form would unpack as "～.txt"
    };
    for (const Case& c : cases) {
        fs::path dir = FreshTestDir("tool_refused");
        WriteTestFile(dir / "ok.txt", "ok");
        WriteTestFile(dir / c.file, "x");
        // Taken after the inputs are written and before the tool runs, so any file the tool leaves
        // behind makes the sets differ.
        std::set<std::string> before = TreeOf(dir);
        std::string messages;
        EXPECT_NE(RunTool(dir, std::string("pack out.dat ok.txt ") + c.arguments, &messages, true), 0) << c.file;
        // For the nested case the message must give sub/ and the file name, not just the argument
        // "sub".
        EXPECT_NE(messages.find(c.file), std::string::npos) << messages;
        EXPECT_EQ(TreeOf(dir), before) << c.file;  // no pack, nor a temporary left
    }
}

TEST(DaTool, ANameThatIsNotShiftJisIsRefusedAndTheRestUnpacks) {
    fs::path dir = FreshTestDir("tool_lone_lead");
    WriteTestFile(dir / "src" / "first.txt", "first");
    WriteTestFile(dir / "src" / "xx", "lone");
    WriteTestFile(dir / "src" / "zlast.txt", "last");
    ASSERT_EQ(RunTool(dir / "src", "pack ../pack.dat first.txt xx zlast.txt"), 0);
    ASSERT_TRUE(RenameInPack((dir / "pack.dat").string(), "xx", "x\x83"));  // a lead byte, then the end
    fs::create_directories(dir / "dst");
    std::string messages;
    EXPECT_NE(RunTool(dir, "unpack pack.dat dst", &messages, true), 0);
    // The message shows the stray byte as the four characters \x83, not raw.
    EXPECT_NE(messages.find("x\\x83"), std::string::npos) << messages;
    // zlast.txt was packed after the bad name, so its presence proves that unpacking went on past
    // it.
    EXPECT_EQ(TreeOf(dir / "dst"), (std::set<std::string>{"first.txt", "zlast.txt"}));
    EXPECT_EQ(ReadTestFile(dir / "dst" / "zlast.txt"), ReadTestFile(dir / "src" / "zlast.txt"));
}

}  // namespace
