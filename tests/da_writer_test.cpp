/*
 * Checks the bytes WriteDaArchive produces and the ways DaArchive and DaMemberStream read them
 * back. The layout test decodes a stored pack by hand with Get32, while the others mostly go
 * through the archive's lookups. Further tests cover failed and partial writes, a pack written
 * into its own source, reproducible file times, and trees deeper than a path can spell. A stored
 * pack is the complement of its image, so raw bytes go through FlipBytes before any offset is
 * read.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/da_archive.h"
#include "foundation/da_stream.h"
#include "foundation/da_writer.h"
#include "tests/da_test_files.h"
#include "tests/disk_tree.h"

namespace {

// Little-endian, with no bounds check: at + 3 must lie inside the image. The casts come before the
// shifts because a byte promotes to int, and a top byte of 0x80 or more would not fit there after
// a shift by 24.
uint32_t Get32(const std::vector<uint8_t>& image, size_t at) {
    return (uint32_t)image[at] | ((uint32_t)image[at + 1] << 8) | ((uint32_t)image[at + 2] << 16) |
           ((uint32_t)image[at + 3] << 24);
}

std::string PackOne(const std::filesystem::path& dir, const std::string& what) {
    std::string pack = (dir / "out.dat").string(), path = (dir / what).string();
    const char* paths[] = {path.c_str()};
    // EXPECT rather than ASSERT, since gtest's fatal assertions cannot be used in a function that
    // returns a value.
    EXPECT_EQ(WriteDaArchive(pack.c_str(), paths, 1), 0);
    return pack;
}

TEST(DaWriter, DirectoryWithTwoFilesHasTheFixedLayout) {
    std::filesystem::path dir = FreshTestDir("layout");
    WriteTestFile(dir / "D" / "A", "aaa");
    WriteTestFile(dir / "D" / "B", "bb");
    std::vector<uint8_t> stored = ReadTestFile(PackOne(dir, "D"));
    ASSERT_GE(stored.size(), 24u);
    EXPECT_EQ(stored[0], (uint8_t)~'D');  // the file is stored complemented
    std::vector<uint8_t> image = FlipBytes(stored);

    EXPECT_EQ(std::string(image.begin(), image.begin() + 4), std::string("DA\0\0", 4));
    // Each name takes its length plus a NUL, 1 + 2 + 2 + 2 = 7; a head takes 40 bytes and a
    // directory record 16.
    const uint32_t names = 7, heads = 4 * 40, dirs = 2 * 16;  // "", "D", "A", "B"
    // 7 + 160 + 32 = 199 bytes of tables, which follow the 24-byte header and the 5 bytes of file
    // data.
    EXPECT_EQ(Get32(image, 4), names + heads + dirs);
    EXPECT_EQ(Get32(image, 8), 24u);
    EXPECT_EQ(Get32(image, 12), 24u + 5);
    // This offset and the next count from the start of the name table, not of the file: heads at
    // 7, directory records at 167.
    EXPECT_EQ(Get32(image, 16), names);
    EXPECT_EQ(Get32(image, 20), names + heads);
    EXPECT_EQ(image.size(), 24u + 5 + names + heads + dirs);
    EXPECT_EQ(std::string(image.begin() + 24, image.begin() + 29), "aaabb");
    EXPECT_EQ(std::string(image.begin() + 29, image.begin() + 36), std::string("\0D\0A\0B", 7));

    // Absolute positions in the image: heads from 36, directory records from 196.
    const size_t h = 29 + names, d = 29 + names + heads;
    struct Head {
        size_t offset;
        uint32_t name, attributes, dataOffset, dataSize;
    } expected[] = {
        {0, 0, 0x10, 0, 0},        // the root
        {40, 1, 0x10, 16, 0},      // D in root slot 0, its record at 16
        {80, 3, 0x20, 0, 3},       // A
        {120, 5, 0x20, 3, 2},      // B
    };
    for (const Head& e : expected) {
        EXPECT_EQ(Get32(image, h + e.offset), e.name) << e.offset;
        // The read-only bit is masked out so the result does not hang on the permissions the test
        // files happened to get.
        EXPECT_EQ(Get32(image, h + e.offset + 28) & ~kDaReadOnlyAttribute, e.attributes) << e.offset;
        EXPECT_EQ(Get32(image, h + e.offset + 32), e.dataOffset) << e.offset;
        EXPECT_EQ(Get32(image, h + e.offset + 36), e.dataSize) << e.offset;
    }
    EXPECT_NE(Get32(image, h + 80 + 20) | Get32(image, h + 80 + 24), 0u);  // A's last-write time
    // In order: the directory's own head, its parent's record (all ones for the root), the number
    // of heads inside, and the offset of the first of them. D's head is at 40, its parent record
    // at 0, and its two files start at 80.
    const uint32_t records[2][4] = {{0, 0xFFFFFFFF, 1, 40}, {40, 0, 2, 80}};
    for (int r = 0; r < 2; r++)
        for (int f = 0; f < 4; f++) EXPECT_EQ(Get32(image, d + 16 * r + 4 * f), records[r][f]) << r << "," << f;
}

TEST(DaWriter, EmptyFileGetsAHeadAndNoData) {
    std::filesystem::path dir = FreshTestDir("empty");
    WriteTestFile(dir / "E" / "empty", "");
    WriteTestFile(dir / "E" / "full", "xyz");
    std::string pack = PackOne(dir, "E");
    DaArchive archive;
    ASSERT_EQ(archive.OpenInMemory(pack.c_str()), 0);
    // Starting at -1 lets a size of 0 count as an answer rather than a leftover.
    long offset = -1, size = -1;
    ASSERT_TRUE(archive.FindMember("E\\empty", &offset, &size));
    EXPECT_EQ(size, 0);
    // Member offsets count from the start of the file, so the first data byte is at 24, right
    // after the header.
    EXPECT_EQ(offset, 24);
    ASSERT_TRUE(archive.FindMember("E\\full", &offset, &size));
    EXPECT_EQ(offset, 24);  // the empty file took no data
    EXPECT_EQ(size, 3);
    void* fresh = nullptr;
    // With no buffer passed in, ReadMember hands back one of its own, which the caller must
    // release with free.
    EXPECT_EQ(archive.ReadMember("E\\empty", nullptr, 0, &fresh), 0);  // a buffer even for no bytes
    EXPECT_NE(fresh, nullptr);
    std::free(fresh);
}

TEST(DaWriter, FailuresReturnMinusOneAndLeaveNoOutput) {
    std::filesystem::path dir = FreshTestDir("failures");
    WriteTestFile(dir / "f", "data");
    std::string file = (dir / "f").string();
    const char* paths[] = {file.c_str()};
    EXPECT_EQ(WriteDaArchive((dir / "no" / "such" / "out.dat").string().c_str(), paths, 1), -1);

    // 4200 names of 255 bytes pass the name table's 1 MB.
    std::filesystem::path many = dir / "many";
    std::filesystem::create_directories(many);
    // Each name costs 256 bytes with its NUL, so 4096 of them fill 1,048,576 bytes exactly and
    // 4200 need 1,075,200. The leading number keeps the padded names distinct.
    for (int i = 0; i < 4200; i++) {
        std::string name = std::to_string(i);
        name.resize(255, 'n');
        WriteTestFile(many / name, "");
    }
    std::string out = (dir / "big.dat").string(), manyPath = many.string();
    const char* big[] = {manyPath.c_str()};
    EXPECT_EQ(WriteDaArchive(out.c_str(), big, 1), -1);
    EXPECT_FALSE(std::filesystem::exists(out));
    // Matches on the prefix, so a temporary named after the output is caught as well.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().rfind("big.dat", 0), std::string::npos) << entry.path();

    // A missing path leaves an empty head slot and the rest is packed.
    std::string missing = (dir / "missing").string();
    const char* some[] = {missing.c_str(), file.c_str()};
    ASSERT_EQ(WriteDaArchive(out.c_str(), some, 2), 0);
    DaArchive archive;
    ASSERT_EQ(archive.OpenInMemory(out.c_str()), 0);
    long offset = 0, size = 0;
    EXPECT_TRUE(archive.FindMember("f", &offset, &size));
    EXPECT_EQ(size, 4);
}

TEST(DaStream, SeeksClampAndTheEndFlagIsSet) {
    std::filesystem::path dir = FreshTestDir("stream");
    WriteTestFile(dir / "S" / "first", "0123456789");
    WriteTestFile(dir / "S" / "second", "abcdefghijklmnop");
    std::string pack = PackOne(dir, "S");

    DaArchive inMemory;
    ASSERT_EQ(inMemory.OpenInMemory(pack.c_str()), 0);
    // Streams need an archive opened with OpenOnFile; one held in memory returns null.
    EXPECT_EQ(inMemory.OpenMember("S\\second"), nullptr);

    DaArchive archive;
    ASSERT_EQ(archive.OpenOnFile(pack.c_str()), 0);
    EXPECT_EQ(archive.OpenMember("S"), nullptr);
    EXPECT_EQ(archive.OpenMember("S\\none"), nullptr);
    // Lookup ignores case.
    DaMemberStream* stream = archive.OpenMember("s\\SECOND");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetSize(), 16u);
    char buffer[32] = {};
    EXPECT_EQ(stream->Read(buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "abcde");
    // The second argument picks the origin: 0 the start, 1 the current position, 2 the end.
    // Positions outside the member are clamped, and Seek still returns 0.
    EXPECT_EQ(stream->Seek(-5, 0), 0);
    EXPECT_EQ(stream->Tell(), 0u);
    stream->Seek(3, 1);
    stream->Seek(2, 1);
    EXPECT_EQ(stream->Tell(), 5u);
    stream->Seek(-4, 2);
    EXPECT_EQ(stream->Read(buffer, 32), 4u);
    EXPECT_EQ(std::string(buffer, 4), "mnop");
    // A short read that reaches the end does not set the flag; it takes a read that starts at the
    // end and gets nothing.
    EXPECT_FALSE(stream->IsEof());
    stream->Seek(16 + 10, 0);
    EXPECT_EQ(stream->Tell(), 16u);
    EXPECT_EQ(stream->Read(buffer, 1), 0u);
    EXPECT_TRUE(stream->IsEof());
    EXPECT_EQ(stream->Read(buffer, 1), 0u);
    // A seek clears the flag; 16 - 100 is clamped to 0.
    stream->Seek(-100, 1);
    EXPECT_FALSE(stream->IsEof());
    EXPECT_EQ(stream->Tell(), 0u);
    EXPECT_EQ(stream->Read(buffer, 16), 16u);
    EXPECT_EQ(std::string(buffer, 16), "abcdefghijklmnop");
    // The caller owns the stream, and it is deleted while its archive is still open.
    delete stream;
}

}  // namespace

namespace {

TEST(DaWriter, APackWrittenInsideAPackedDirectoryLeavesItselfOut) {
    std::filesystem::path dir = FreshTestDir("self");
    WriteTestFile(dir / "P" / "x", "x");
    std::string pack = (dir / "P" / "self.dat").string(), source = (dir / "P").string();
    const char* paths[] = {source.c_str()};
    ASSERT_EQ(WriteDaArchive(pack.c_str(), paths, 1), 0);
    DaArchive archive;
    ASSERT_EQ(archive.OpenInMemory(pack.c_str()), 0);
    EXPECT_EQ(archive.GetMemberSize("P\\x"), 1);
    DaFileHead head;
    ASSERT_TRUE(archive.FindHead("P", &head));
    std::vector<uint8_t> image = FlipBytes(ReadTestFile(pack));
    DaDirectory record;
    // The name table's start, plus the directory table's offset from it, plus P's own record
    // offset: 25 + 125 + 16 = 166 for this pack.
    DecodeDaDirectory(image.data() + Get32(image, 12) + Get32(image, 20) + head.dataOffset, &record);
    // Only x is counted, neither the pack nor a temporary standing in for it.
    EXPECT_EQ(record.headCount, 1u);
}

}  // namespace

TEST(DaWriter, AFixedFileTimeMakesPacksOfTheSameFilesIdentical) {
    std::filesystem::path dir = FreshTestDir("fixed_time");
    std::string pack = (dir / "out.dat").string(), path = (dir / "D").string();
    const char* paths[] = {path.c_str()};
    // Rewrites the same file with a new age and returns the pack's bytes by value, as the next
    // call overwrites the pack. A fixedTime of 0 keeps the files' own times.
    auto packAged = [&](int days, uint64_t fixedTime) {
        WriteTestFile(dir / "D" / "A", "same bytes");
        std::filesystem::last_write_time(
            dir / "D" / "A", std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * days));
        EXPECT_EQ(WriteDaArchive(pack.c_str(), paths, 1, fixedTime), 0);
        return ReadTestFile(pack);
    };
    EXPECT_NE(packAged(1, 0), packAged(2, 0));  // the files' own times differ
    EXPECT_EQ(packAged(1, kDaGeneratedFileTime), packAged(2, kDaGeneratedFileTime));
}

namespace {

// Makes `levels` directories of 255-byte names inside one another under
// `dir`, with a file at the bottom: a tree whose paths pass PATH_MAX.
void MakeDeepTree(int dir, int levels) {
    const std::string name(255, 'd');
    // A duplicate, because the loop closes each directory once its child is open and the caller's
    // descriptor must survive.
    int at = dup(dir);
    for (int level = 0; level < levels; ++level) {
        // One name at a time relative to an open directory, as 20 levels of 256 bytes make 5120,
        // past Linux's 4096. A failed ASSERT ends only this helper, not the test that called it.
        ASSERT_EQ(mkdirat(at, name.c_str(), 0755), 0);
        const int next = openat(at, name.c_str(), O_RDONLY | O_DIRECTORY);
        close(at);
        ASSERT_GE(at = next, 0);
    }
    const int file = openat(at, "deep.txt", O_WRONLY | O_CREAT, 0644);
    EXPECT_EQ(write(file, "deep", 4), 4);
    close(file);
    close(at);
}

TEST(DaWriter, ATreeDeeperThanTheLongestPathPacksAndUnpacksWhole) {
    std::filesystem::path dir = FreshTestDir("deep");
    std::filesystem::create_directories(dir / "src" / "D");
    std::filesystem::create_directories(dir / "out");
    const int top = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    const int src = openat(top, "src", O_RDONLY | O_DIRECTORY);
    const int deep = openat(src, "D", O_RDONLY | O_DIRECTORY);
    MakeDeepTree(deep, 20);
    close(deep);
    std::string pack = (dir / "out.dat").string(), path = (dir / "src" / "D").string();
    const char* paths[] = {path.c_str()};
    // These checks are not fatal, so the clean-up below runs even when packing or extracting
    // fails.
    EXPECT_EQ(WriteDaArchive(pack.c_str(), paths, 1), 0);
    EXPECT_EQ(ExtractDaArchive(pack.c_str(), (dir / "out").c_str()), 0);
    const int out = openat(top, "out", O_RDONLY | O_DIRECTORY);
    const std::vector<DiskEntry> packed = ListDiskTree(src);
    EXPECT_EQ(packed.size(), 22u);  // D, 20 directories, deep.txt
    EXPECT_EQ(CompareDiskTrees(packed, ListDiskTree(out)), "");
    close(out);
    close(src);
    // Removal starts from an open directory and a single name, so it has to happen before top is
    // closed.
    EXPECT_TRUE(RemoveDiskTree(top, "src"));
    EXPECT_TRUE(RemoveDiskTree(top, "out"));
    close(top);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::remove(dir.parent_path(), ignored);  // when no other test left anything there
}

}  // namespace
