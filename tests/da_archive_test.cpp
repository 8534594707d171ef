/*
 * Builds a small pack in a fresh folder and reads it back through DaArchive, from memory, from
 * stored bytes and from disk. In memory, FindMember gives offsets into the image; on disk there is
 * no image, and the bytes come from ReadMember or LoadMember. The tests that damage a pack turn
 * its stored bytes into readable form with FlipBytes, patch them and turn them back. Relative
 * paths start from the archive's current directory, which a failed lookup must leave unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/da_archive.h"
#include "foundation/da_writer.h"
#include "foundation/shift_jis.h"
#include "tests/da_test_files.h"

namespace {

// "\x95\x5C" is one two-byte character whose second byte is the backslash code.
const char kSjisName[] = "\x95\x5C.bin";

// A pack of: pic/ (zqdat00.png, the two-byte name, sub/deep.txt), top.txt.
struct SamplePack {
    std::filesystem::path dir;
    std::string pack;
};

SamplePack MakeSamplePack(const std::string& name) {
    SamplePack s{FreshTestDir(name), ""};
    WriteTestFile(s.dir / "pic" / "zqdat00.png", "picture zero");
    WriteTestFile(s.dir / "pic" / kSjisName, "sjis member");
    WriteTestFile(s.dir / "pic" / "sub" / "deep.txt", "deep");
    WriteTestFile(s.dir / "top.txt", "top file");
    s.pack = (s.dir / "pack.dat").string();
    // Named strings, because paths keeps only pointers into them and temporaries would be gone
    // before WriteDaArchive runs. The order sets the root slots, pic first and top.txt second,
    // which the damage test counts on.
    std::string pic = (s.dir / "pic").string(), top = (s.dir / "top.txt").string();
    const char* paths[] = {pic.c_str(), top.c_str()};
    EXPECT_EQ(WriteDaArchive(s.pack.c_str(), paths, 2), 0);
    return s;
}

// Works only on an archive held in memory, since it reads the image at the member's offset. The
// length comes from FindMember, so the member needs no ending zero.
std::string MemberText(DaArchive& archive, const char* path) {
    long offset = -1, size = -1;
    if (!archive.FindMember(path, &offset, &size)) return "<missing>";
    return std::string(reinterpret_cast<const char*>(archive.GetImage()) + offset, (size_t)size);
}

std::string CurrentPath(const DaArchive& archive) {
    char buffer[64];
    EXPECT_EQ(archive.GetCurrentPath(buffer, sizeof buffer), 0);
    return buffer;
}

// Lengths 0 to 10 cover the empty buffer, whole 4-byte and 8-byte blocks and the tails after them,
// so an InvertBytes that works in larger steps must still handle the rest.
TEST(DaCodec, ComplementingTwiceRestoresEveryLength) {
    for (size_t n = 0; n < 11; n++) {
        std::vector<uint8_t> bytes(n), original(n);
        for (size_t i = 0; i < n; i++) original[i] = bytes[i] = (uint8_t)(i * 37 + 5);
        InvertBytes(bytes.data(), n);
        for (size_t i = 0; i < n; i++) EXPECT_EQ(bytes[i], (uint8_t)~original[i]);
        InvertBytes(bytes.data(), n);
        EXPECT_EQ(bytes, original);
    }
}

TEST(DaNames, CompareFoldsOnlyAsciiLettersAndKeepsPairsWhole) {
    // The result is 0 for equal and 1 for different, with no order: a shorter name gives 1 on
    // either side. The characters @ and [ stand just outside A to Z and differ from ` and { by the
    // same 0x20 as a letter's two cases, so they catch a folding range that is too wide.
    struct Case {
        const char* a;
        const char* b;
        int result;
    } cases[] = {
        {"ZQDAT00.PNG", "zqdat00.png", 0},
        {"abc", "abd", 1},
        {"ab", "abc", 1},
        {"abc", "ab", 1},
        {"@[", "`{", 1},                // only A to Z fold
        {"\x82\xa0x", "\x82\xa0X", 0},  // a pair, then a folded letter
        {"\x82\x41", "\x82\x61", 1},    // a pair's second byte never folds
        {"", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CompareMemberNames(c.a, c.b), c.result) << c.a << " / " << c.b;
    EXPECT_EQ(SplitMemberPath("pic\\\x95\x5C.bin", 10, "\\"), 3);
    // The character's second byte has the backslash's code, so a byte-by-byte search would find a
    // separator at 1 and split the name.
    EXPECT_EQ(SplitMemberPath("\x95\x5C", 2, "\\"), -1);
    EXPECT_EQ(CompareFileTimes(5, 5), 2);
    EXPECT_EQ(CompareFileTimes(4, 5), 1);
    EXPECT_EQ(CompareFileTimes(6, 5), 0);
}

TEST(DaArchive, CapitalLettersAndTwoByteNamesFindTheirMembers) {
    SamplePack s = MakeSamplePack("find");
    DaArchive archive;
    ASSERT_EQ(archive.OpenInMemory(s.pack.c_str()), 0);
    EXPECT_EQ(MemberText(archive, "pic\\zqdat00.png"), "picture zero");
    EXPECT_EQ(MemberText(archive, "PIC\\ZQDAT00.PNG"), "picture zero");
    EXPECT_EQ(MemberText(archive, "pic\\\x95\x5C.bin"), "sjis member");
    EXPECT_EQ(MemberText(archive, "PIC\\SUB\\Deep.TXT"), "deep");
    EXPECT_EQ(MemberText(archive, "top.txt"), "top file");
    EXPECT_EQ(archive.ChangeDirectory("pic\\sub\\"), 0);
    EXPECT_EQ(CurrentPath(archive), "\\pic\\sub");
    EXPECT_EQ(MemberText(archive, "deep.txt"), "deep");
    EXPECT_EQ(archive.ChangeDirectory(".."), 0);
    EXPECT_EQ(CurrentPath(archive), "\\pic");
    EXPECT_EQ(archive.ChangeDirectory("\\"), 0);
    EXPECT_EQ(CurrentPath(archive), "");
    EXPECT_EQ(archive.ChangeDirectory(".."), -1);
    EXPECT_EQ(archive.Close(), 0);
    EXPECT_EQ(archive.GetImage(), nullptr);
}

TEST(DaArchive, MissesAndDirectoriesLeaveOutputsAndDirectoryAlone) {
    SamplePack s = MakeSamplePack("miss");
    DaArchive archive;
    ASSERT_EQ(archive.OpenInMemory(s.pack.c_str()), 0);
    ASSERT_EQ(archive.ChangeDirectory("sub"), -1);  // only inside pic
    ASSERT_EQ(archive.ChangeDirectory("pic"), 0);
    // Seen from inside pic, these are directories, absent names and paths that fail at the first
    // or the last step. sub\none passes a real directory before it fails, and the current
    // directory must still be pic afterwards.
    const char* misses[] = {"\\pic", "pic", "sub", "missing.png", "nowhere\\zqdat00.png", "sub\\none", ""};
    for (const char* path : misses) {
        long offset = 1234, size = 5678;
        EXPECT_FALSE(archive.FindMember(path, &offset, &size)) << path;
        EXPECT_EQ(offset, 1234) << path;
        EXPECT_EQ(size, 5678) << path;
        EXPECT_EQ(CurrentPath(archive), "\\pic") << path;
    }
    EXPECT_EQ(archive.ChangeDirectory("sub\\nothing"), -1);
    EXPECT_EQ(CurrentPath(archive), "\\pic");
    EXPECT_EQ(archive.OpenInMemory(s.pack.c_str()), -1);  // already open
    EXPECT_EQ(CurrentPath(archive), "\\pic");
}

TEST(DaArchive, BadVersionIsRefusedAndALaterOpenWorks) {
    SamplePack s = MakeSamplePack("version");
    std::vector<uint8_t> image = FlipBytes(ReadTestFile(s.pack));
    // The patch is made in the turned bytes, where the header can be read, and the image is turned
    // back before it is written.
    image[2] = 1;
    std::string bad = (s.dir / "bad.dat").string();
    WriteTestBytes(bad, FlipBytes(image));
    DaArchive archive;
    EXPECT_EQ(archive.OpenInMemory(bad.c_str()), -1);
    EXPECT_FALSE(archive.IsOpen());
    EXPECT_EQ(archive.GetImage(), nullptr);
    EXPECT_EQ(archive.OpenOnFile(bad.c_str()), -1);
    EXPECT_EQ(archive.OpenInMemory((s.dir / "absent.dat").string().c_str()), -1);
    // The same object is used after three refused opens, so a refusal must leave nothing half
    // open.
    ASSERT_EQ(archive.OpenInMemory(s.pack.c_str()), 0);
    EXPECT_EQ(MemberText(archive, "top.txt"), "top file");
}

void Put32(std::vector<uint8_t>& image, size_t at, uint32_t value) {
    for (int i = 0; i < 4; i++) image[at + i] = (uint8_t)(value >> (8 * i));
}

TEST(DaArchive, DamagedPacksAreRefusedOrTheirHeadsMissing) {
    SamplePack s = MakeSamplePack("damage");
    const std::vector<uint8_t> good = FlipBytes(ReadTestFile(s.pack));
    DaHeader header;
    DecodeDaHeader(good.data(), &header);
    const size_t heads = header.nameTableStart + header.headTableOffset;
    // Both table offsets count from nameTableStart. A head takes 40 bytes and a directory record
    // 16, so heads + 80 is top.txt's head, after the root's and pic's, and dirs + 16 is pic's
    // record.
    const size_t dirs = header.nameTableStart + header.dirTableOffset;
    // Root slot 0 is pic (head 40), its record at 16; top.txt is root slot 1.
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        // Damage to the header or the root record refuses the whole pack; damage to one head or to
        // pic's record only hides what depends on it. The last two fields are not looked at when
        // opens is false.
        bool opens, topThere, picThere;
    } cases[] = {
        {"tables past the end", 4, 0x7FFFFFF0, false, false, false},
        {"name table past tables", 16, header.tableSize + 1, false, false, false},
        {"data after the name table", 8, header.nameTableStart + 1, false, false, false},
        {"root heads past the table", dirs + 8, 0x10000000, false, false, false},
        {"root with a parent", dirs + 4, 16, false, false, false},
        {"name outside the name table", heads + 80, 0xFFFFFF, true, false, true},
        {"name without its end", heads + 80, header.headTableOffset - 1, true, false, true},
        {"data outside the data area", heads + 80 + 36, 0xFFFFFFF, true, false, true},
        {"pic's record outside", heads + 40 + 32, 0xFFFF, true, true, false},
        {"pic's record naming itself as parent", dirs + 16 + 4, 16, true, true, false},
        {"pic's heads past the table", dirs + 16 + 8, 0x0FFFFFFF, true, true, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> image = good;
        Put32(image, c.at, c.value);
        std::vector<uint8_t> stored = FlipBytes(image);
        DaArchive archive;
        int opened = archive.OpenStoredBytes(stored.data(), stored.size());
        EXPECT_EQ(opened == 0, c.opens) << c.what;
        if (opened != 0) {
            EXPECT_FALSE(archive.IsOpen()) << c.what;
            continue;
        }
        EXPECT_EQ(MemberText(archive, "top.txt"), c.topThere ? "top file" : "<missing>") << c.what;
        EXPECT_EQ(MemberText(archive, "pic\\zqdat00.png"), c.picThere ? "picture zero" : "<missing>") << c.what;
    }
    // Without damage every case's member is there.
    DaArchive archive;
    std::vector<uint8_t> stored = FlipBytes(good);
    ASSERT_EQ(archive.OpenStoredBytes(stored.data(), stored.size()), 0);
    EXPECT_EQ(MemberText(archive, "top.txt"), "top file");
    // A short file is refused.
    EXPECT_EQ(archive.Close(), 0);
    EXPECT_EQ(archive.OpenStoredBytes(stored.data(), 20), -1);
}

TEST(DaArchive, OnDiskReadsAndExactHeads) {
    SamplePack s = MakeSamplePack("ondisk");
    DaArchive archive(s.pack.c_str());
    ASSERT_TRUE(archive.IsOpen());
    EXPECT_EQ(archive.GetImage(), nullptr);
    EXPECT_EQ(archive.GetMemberSize("PIC\\zqdat00.png"), 12);
    EXPECT_EQ(archive.GetMemberSize("pic"), -1);
    char small[4];
    EXPECT_EQ(archive.ReadMember("top.txt", small, sizeof small, nullptr), 8);  // too small: the size
    // The zeros matter: top.txt fills 8 of the 16 bytes, and the zero after them ends the string
    // for EXPECT_STREQ.
    char buffer[16] = {};
    EXPECT_EQ(archive.ReadMember("top.txt", buffer, sizeof buffer, nullptr), 0);
    EXPECT_STREQ(buffer, "top file");
    void* fresh = nullptr;
    // With no buffer given, ReadMember allocates one and hands it over through the last argument,
    // and the caller must free it. The pointer from LoadMember below is not freed here;
    // FreeMemberBuffer ends its use.
    EXPECT_EQ(archive.ReadMember("pic\\sub\\deep.txt", nullptr, 0, &fresh), 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(std::memcmp(fresh, "deep", 4), 0);
    std::free(fresh);
    const uint8_t* loaded = archive.LoadMember("pic\\zqdat00.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::memcmp(loaded, "picture zero", 12), 0);
    EXPECT_EQ(archive.LoadMember("pic\\none"), nullptr);

    DaFileHead head;
    // FindHead takes slash and colon as separators and, unlike FindMember, tells capital letters
    // from small ones; an empty path gives the root's head.
    ASSERT_TRUE(archive.FindHead("pic/sub:deep.txt", &head));
    EXPECT_EQ(head.dataSize, 4u);
    EXPECT_FALSE(archive.FindHead("PIC/sub/deep.txt", &head));  // exact compare
    ASSERT_TRUE(archive.FindHead("pic", &head));
    EXPECT_EQ(head.attributes & kDaDirectoryAttribute, kDaDirectoryAttribute);
    ASSERT_TRUE(archive.FindHead("", &head));
    EXPECT_EQ(head.nameOffset, 0u);
    archive.FreeMemberBuffer();
}

}  // namespace
