#include <gtest/gtest.h>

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
    std::vector<uint8_t> image = FlipBytes(ReadTestFile(pack));
    DaHeader header;
    DecodeDaHeader(image.data(), &header);
    size_t names = header.nameTableStart;  // "", "xx", "ab"
    EXPECT_EQ(std::string(image.begin() + names, image.begin() + names + 7), std::string("\0xx\0ab\0", 7));
    for (int i = 0; i < 2; i++) {
        image[names + 1 + i] = (uint8_t)directory[i];
        image[names + 4 + i] = (uint8_t)file[i];
    }
    WriteTestBytes(pack, FlipBytes(image));
    return pack;
}

TEST(DaExtract, NamesThatLeaveTheDestinationAreRefused) {
    struct Case {
        const char* what;
        char directory[2];
        char file[2];
    } cases[] = {
        {"parent directory", {'.', '.'}, {'a', 'b'}},
        {"current directory", {'.', 0}, {'a', 'b'}},
        {"slash in a file", {'x', 'x'}, {'a', '/'}},
        {"backslash in a file", {'x', 'x'}, {'\\', 'b'}},
        {"colon in a directory", {'x', ':'}, {'a', 'b'}},
        {"empty file name", {'x', 'x'}, {0, 'b'}},
        {"dot-dot file", {'x', 'x'}, {'.', '.'}},
    };
    for (const Case& c : cases) {
        fs::path dir = FreshTestDir("names");
        std::string pack = PackWithNames(dir, c.directory, c.file);
        fs::create_directories(dir / "out" / "dest");
        EXPECT_EQ(ExtractDaArchive(pack.c_str(), (dir / "out" / "dest").string().c_str()), -1) << c.what;
        // Nothing beside the destination, and nothing but a plain xx inside it.
        for (const auto& entry : fs::recursive_directory_iterator(dir / "out")) {
            std::string path = fs::relative(entry.path(), dir / "out").string();
            EXPECT_TRUE(path == "dest" || path == "dest/xx") << c.what << ": " << path;
        }
    }
}

TEST(DaExtract, LinksInTheDestinationAreNotFollowed) {
    fs::path dir = FreshTestDir("links");
    std::string pack = PackWithNames(dir, "xx", "ab");
    fs::create_directories(dir / "dest");
    fs::create_directories(dir / "outside");
    fs::create_directory_symlink(dir / "outside", dir / "dest" / "xx");
    EXPECT_EQ(ExtractDaArchive(pack.c_str(), (dir / "dest").string().c_str()), -1);
    EXPECT_TRUE(fs::is_empty(dir / "outside"));

    fs::remove(dir / "dest" / "xx");
    fs::create_directories(dir / "dest" / "xx");
    WriteTestFile(dir / "outside" / "target", "keep");
    fs::create_symlink(dir / "outside" / "target", dir / "dest" / "xx" / "ab");
    EXPECT_EQ(ExtractDaArchive(pack.c_str(), (dir / "dest").string().c_str()), -1);
    EXPECT_EQ(ReadTestFile(dir / "outside" / "target"), std::vector<uint8_t>({'k', 'e', 'e', 'p'}));

    fs::remove(dir / "dest" / "xx" / "ab");
    EXPECT_EQ(ExtractDaArchive(pack.c_str(), (dir / "dest").string().c_str()), 0);
    EXPECT_EQ(ReadTestFile(dir / "dest" / "xx" / "ab"), std::vector<uint8_t>({'d', 'a', 't', 'a'}));
    EXPECT_EQ(ExtractDaArchive((dir / "missing.dat").string().c_str(), (dir / "dest").string().c_str()), -1);
}

}  // namespace
