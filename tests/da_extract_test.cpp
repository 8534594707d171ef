/*
 * Extracts small packs with ExtractDaArchive and checks both the return value and what lands on
 * disk. PackWithNames lets the real writer store plain names and then patches them inside the
 * finished pack, so names that no source tree could supply still reach the extractor. One test
 * walks the tree around the destination after each patched name; the other puts symbolic links
 * where the directory and the file would go.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/da_archive.h"
#include "foundation/da_writer.h"
#include "tests/da_test_files.h"

namespace {

namespace fs = std::filesystem;

// A pack of xx/ab ("data") whose two names are then replaced, same length.
std::string PackWithNames(const fs::path& dir, const char directory[2], const char file[2]) {
    WriteTestFile(dir / "src" / "xx" / "ab", "data");
    std::string pack = (dir / "pack.dat").string(), source = (dir / "src" / "xx").string();
    const char* paths[] = {source.c_str()};
    EXPECT_EQ(WriteDaArchive(pack.c_str(), paths, 1), 0);
    EXPECT_TRUE(RenameInPack(pack, "xx", std::string(directory, 2)));
    // The length is passed because these two-byte arrays have no terminator and may hold a zero:
    // {0, 'b'} turns the stored "ab" into an empty name.
    EXPECT_TRUE(RenameInPack(pack, "ab", std::string(file, 2)));
    return pack;
}

TEST(DaExtract, NamesAreReadAsShiftJisAndThoseLeavingTheDestinationRefused) {
    struct Case {
        const char* what;
        char directory[2];
        char file[2];
        bool extracted;  // else refused: nothing but a plain xx inside the destination
    } cases[] = {
        {"parent directory", {'.', '.'}, {'a', 'b'}, false},
        {"current directory", {'.', 0}, {'a', 'b'}, false},
        {"slash in a file", {'x', 'x'}, {'a', '/'}, false},
        {"backslash in a file", {'x', 'x'}, {'\\', 'b'}, false},
        {"colon in a directory", {'x', ':'}, {'a', 'b'}, false},
        {"empty file name", {'x', 'x'}, {0, 'b'}, false},
        {"dot-dot file", {'x', 'x'}, {'.', '.'}, false},
        {"lead byte alone at a file's end", {'x', 'x'}, {'a', '\x83'}, false},
        {"lead byte before a slash", {'\x83', '/'}, {'a', 'b'}, false},
        {"directory of one character with trail 0x5C", {'\x83', '\x5C'}, {'a', 'b'}, true},
        {"file of one character with trail 0x5C", {'x', 'x'}, {'\x95', '\x5C'}, true},
    };
    for (const Case& c : cases) {
        fs::path dir = FreshTestDir("names");
        std::string pack = PackWithNames(dir, c.directory, c.file);
        // The destination lies one level below the directory walked later, so a followed ".."
        // would show up as out/ab.
        fs::create_directories(dir / "out" / "dest");
        EXPECT_EQ(ExtractDaArchive(pack.c_str(), (dir / "out" / "dest").string().c_str()), c.extracted ? 0 : -1)
            << c.what;
        std::string directory(c.directory, 2), file(c.file, 2);
        // An upper bound, not an exact listing: a refused pack passes with or without dest/xx.
        std::set<std::string> expected = {"dest", "dest/xx"};
        if (c.extracted) expected = {"dest", "dest/" + directory, "dest/" + directory + "/" + file};
        for (const auto& entry : fs::recursive_directory_iterator(dir / "out")) {
            std::string path = fs::relative(entry.path(), dir / "out").string();
            EXPECT_TRUE(expected.count(path) == 1) << c.what << ": " << path;
        }
        // The walk alone would pass on an empty destination, so the file is read back, under its
        // unconverted Shift-JIS bytes.
        if (c.extracted) {
            EXPECT_EQ(ReadTestFile(dir / "out" / "dest" / directory / file),
                      std::vector<uint8_t>({'d', 'a', 't', 'a'})) << c.what;
        }
    }
}

TEST(DaExtract, LinksInTheDestinationAreNotFollowed) {
    fs::path dir = FreshTestDir("links");
    std::string pack = PackWithNames(dir, "xx", "ab");
    fs::create_directories(dir / "dest");
    fs::create_directories(dir / "outside");
    // Followed, this link would make the extractor create outside/ab.
    fs::create_directory_symlink(dir / "outside", dir / "dest" / "xx");
    EXPECT_EQ(ExtractDaArchive(pack.c_str(), (dir / "dest").string().c_str()), -1);
    EXPECT_TRUE(fs::is_empty(dir / "outside"));

    // Removes the link itself, not the directory it points to, which the next case still uses.
    fs::remove(dir / "dest" / "xx");
    fs::create_directories(dir / "dest" / "xx");
    WriteTestFile(dir / "outside" / "target", "keep");
    fs::create_symlink(dir / "outside" / "target", dir / "dest" / "xx" / "ab");
    EXPECT_EQ(ExtractDaArchive(pack.c_str(), (dir / "dest").string().c_str()), -1);
    EXPECT_EQ(ReadTestFile(dir / "outside" / "target"), std::vector<uint8_t>({'k', 'e', 'e', 'p'}));

    // Same pack and directory with the link gone: success here ties the refusals above to the
    // links.
    fs::remove(dir / "dest" / "xx" / "ab");
    EXPECT_EQ(ExtractDaArchive(pack.c_str(), (dir / "dest").string().c_str()), 0);
    EXPECT_EQ(ReadTestFile(dir / "dest" / "xx" / "ab"), std::vector<uint8_t>({'d', 'a', 't', 'a'}));
    EXPECT_EQ(ExtractDaArchive((dir / "missing.dat").string().c_str(), (dir / "dest").string().c_str()), -1);
}

}  // namespace
