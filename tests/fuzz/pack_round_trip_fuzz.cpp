// Builds a tree of files and directories described by the input in a
// scratch folder, packs it with the writer and the name map (UTF-8 on disk,
// Shift-JIS in the pack; the first byte's low bit packs the names as they
// stand instead), and unpacks the pack into a destination inside the
// scratch folder. The destination must then hold the same tree, or the
// writer must have refused with a message and written no pack; nothing
// outside the destination may change.
//
// The input after the first byte, one entry after another: an operation
// byte (by its value mod 4: 0 a file, 1 a directory entered, 2 back out of
// a directory, 3 a read-only file), then for a file or a directory its
// name, and for a file a length byte and that many bytes of content. A
// name is a count byte and that many tokens (see AppendToken).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "flow/flow_calls.h"
#include "foundation/da_writer.h"
#include "platform/kit_code_page.h"
#include "tests/disk_tree.h"

namespace {

constexpr int kMostEntries = 48;
constexpr int kMostDepth = 48;
constexpr size_t kMostNameBytes = 255;  // the file system's own limit
constexpr int kMostTokens = 48;

const char kAscii[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ012345.\\: ~-";
static_assert(sizeof kAscii == 64 + 1, "one character for each of 64 token values");
const uint8_t kLeadBytes[] = {0x81, 0x82, 0x83, 0x84, 0x87, 0x88, 0x89, 0x95,
                              0x9F, 0xE0, 0xEA, 0xED, 0xEE, 0xFA, 0xFB, 0xFC};

std::string gScratch;  // made once; emptied after every input

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool Ended() const { return at >= size; }
    uint8_t Next() { return at < size ? data[at++] : 0; }
};

std::string Utf8(unsigned code) {
    std::string s;
    if (code < 0x80) {
        s += (char)code;
    } else if (code < 0x800) {
        s += (char)(0xC0 | code >> 6);
        s += (char)(0x80 | (code & 0x3F));
    } else {
        s += (char)(0xE0 | code >> 12);
        s += (char)(0x80 | ((code >> 6) & 0x3F));
        s += (char)(0x80 | (code & 0x3F));
    }
    return s;
}

// A two-byte Shift-JIS character as the disk names it: its UTF-8 form with
// the name map, else (or when it has none) its own bytes.
std::string SjisPair(uint8_t lead, uint8_t trail, bool mapped) {
    const char pair[3] = {(char)lead, (char)trail, 0};
    std::string utf8;
    if (mapped && KitCp932ToUtf8(pair, &utf8)) return utf8;
    return std::string(pair, 2);
}

// One token of a name, by the token byte's top three bits: an ASCII
// character (0, 1), a Shift-JIS character (2), one whose second byte is
// 0x5C (3), a lone lead byte (4), a character by its Unicode number in the
// next two bytes (5), the previous token again as often as the next byte
// says (6), or one to four dots (7).
void AppendToken(Input* in, bool mapped, std::string* token) {
    const uint8_t t = in->Next();
    switch (t >> 5) {
    case 0:
    case 1: *token = std::string(1, kAscii[t & 63]); break;
    case 2: {
        const uint8_t lead = kLeadBytes[t & 15];
        *token = SjisPair(lead, in->Next(), mapped);
        break;
    }
    case 3: *token = SjisPair(kLeadBytes[t & 15], 0x5C, mapped); break;
    case 4: *token = std::string(1, (char)kLeadBytes[t & 15]); break;
    case 5: {
        const unsigned code = (unsigned)in->Next() << 8 | in->Next();
        *token = (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) ? "" : Utf8(code);
        break;
    }
    case 6: {
        const std::string once = *token;
        for (int n = in->Next(); n > 0 && token->size() <= kMostNameBytes; --n) *token += once;
        break;
    }
    default: *token = std::string((t & 3) + 1, '.'); break;
    }
}

// The name as the disk has it: no "/" and no NUL, and at most the file
// system's length (tokens past it are left out).
std::string ReadName(Input* in, bool mapped) {
    std::string name, token;
    const int count = in->Next() % kMostTokens + 1;
    for (int k = 0; k < count && !in->Ended(); ++k) {
        AppendToken(in, mapped, &token);
        if (token.find('/') != std::string::npos || token.find('\0') != std::string::npos) continue;
        if (name.size() + token.size() <= kMostNameBytes) name += token;
    }
    return name;
}

bool WriteAll(int fd, const std::string& bytes) {
    return write(fd, bytes.data(), bytes.size()) == (ssize_t)bytes.size();
}

// The tree the input describes, made under the directory `src`; the names
// of its top entries, which are the paths handed to the writer.
std::vector<std::string> MakeTree(Input* in, int src, bool mapped) {
    std::vector<std::string> top;
    std::vector<int> dirs = {src};  // -1: a directory that could not be made
    for (int entries = 0; entries < kMostEntries && !in->Ended(); ++entries) {
        const int op = in->Next() % 4;
        if (op == 2) {
            if (dirs.size() > 1) {
                if (dirs.back() >= 0) close(dirs.back());
                dirs.pop_back();
            }
            continue;
        }
        const std::string name = ReadName(in, mapped);
        const int dir = dirs.back();
        bool made = false;
        if (op == 1) {
            int fd = -1;
            if (dir >= 0 && dirs.size() <= kMostDepth && mkdirat(dir, name.c_str(), 0755) == 0) {
                fd = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                made = fd >= 0;
            }
            dirs.push_back(fd);
        } else {
            std::string content;
            for (int n = in->Next(); n > 0 && !in->Ended(); --n) content += (char)in->Next();
            const int fd = dir >= 0 ? openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644) : -1;
            if (fd >= 0) {
                made = WriteAll(fd, content);
                if (op == 3) fchmod(fd, 0444);
                close(fd);
            }
        }
        if (made && dir == src) top.push_back(name);
    }
    for (size_t d = 1; d < dirs.size(); ++d)
        if (dirs[d] >= 0) close(dirs[d]);
    return top;
}

// What the writer and the extractor say on stderr goes into a text of its
// own while they run (the sanitizers write to the descriptor, not here).
struct Messages {
    char* text = nullptr;
    size_t size = 0;
    FILE* saved = nullptr;

    void Start() {
        saved = stderr;
        stderr = open_memstream(&text, &size);
    }
    std::string Stop() {
        std::fclose(stderr);
        stderr = saved;
        std::string said(text, size);
        std::free(text);
        text = nullptr;
        return said;
    }
};

bool DiskName(const char* name, std::string* mapped) { return KitCp932ToUtf8(name, mapped); }

// Empties the scratch folder; false when something stays.
bool EmptyScratch(int scratch) {
    const char* const made[] = {"src", "out", "pack.dat"};
    bool emptied = true;
    for (const char* name : made) emptied = RemoveDiskTree(scratch, name) && emptied;
    return emptied && ListDiskTree(scratch).empty();
}

void RemoveScratch() {
    const int scratch = open(gScratch.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (scratch >= 0) {
        EmptyScratch(scratch);
        close(scratch);
    }
    rmdir(gScratch.c_str());
}

[[noreturn]] void Fail(const std::string& what, const std::string& said) {
    std::fprintf(stderr, "pack round trip: %s\n%s", what.c_str(), said.c_str());
    RemoveScratch();
    std::abort();
}

// Everything in the scratch folder but the destination.
std::vector<DiskEntry> OutsideDestination(int scratch) {
    std::vector<DiskEntry> all = ListDiskTree(scratch), outside;
    for (const DiskEntry& e : all)
        if (e.path.compare(0, 9, "out/dest/") != 0) outside.push_back(e);
    return outside;
}

}  // namespace

// The call tables are installed first, as in every program.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InstallCallTables();
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/velkari-pack-fuzz-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) {
        std::fprintf(stderr, "pack round trip: no scratch folder at %s\n", pattern.c_str());
        std::abort();
    }
    gScratch = pattern;
    std::atexit(RemoveScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    const bool mapped = (in.Next() & 1) == 0;
    const int scratch = open(gScratch.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (scratch < 0 || mkdirat(scratch, "src", 0755) != 0 || mkdirat(scratch, "out", 0755) != 0 ||
        mkdirat(scratch, "out/dest", 0755) != 0)
        Fail("the scratch folder " + gScratch + " cannot be used", "");
    const int src = openat(scratch, "src", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::vector<std::string> paths;
    for (const std::string& name : MakeTree(&in, src, mapped)) paths.push_back(gScratch + "/src/" + name);
    std::vector<const char*> pathTexts;
    for (const std::string& path : paths) pathTexts.push_back(path.c_str());

    const std::string pack = gScratch + "/pack.dat";
    Messages messages;
    messages.Start();
    const int written = WriteDaArchive(pack.c_str(), pathTexts.data(), (int)pathTexts.size(), 0,
                                       mapped ? KitUtf8ToCp932 : nullptr);
    const std::string writerSaid = messages.Stop();
    const std::vector<DiskEntry> before = OutsideDestination(scratch);
    if (written != 0) {
        if (writerSaid.empty()) Fail("the writer refused without a message", "");
        if (access(pack.c_str(), F_OK) == 0) Fail("the writer refused and still wrote the pack", writerSaid);
        for (const DiskEntry& e : before)
            if (e.path.compare(0, 4, "src/") != 0 && e.path != "src" && e.path != "out" && e.path != "out/dest")
                Fail("the writer refused and left " + e.path, writerSaid);
    } else {
        messages.Start();
        const std::string destination = gScratch + "/out/dest";
        const int extracted = ExtractDaArchive(pack.c_str(), destination.c_str(), mapped ? DiskName : nullptr);
        const std::string extractorSaid = messages.Stop();
        if (extracted != 0) Fail("the extractor refused a pack the writer made", writerSaid + extractorSaid);
        const int dest = openat(scratch, "out/dest", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const std::string difference = CompareDiskTrees(ListDiskTree(src), ListDiskTree(dest));
        close(dest);
        if (!difference.empty()) Fail("the unpacked tree differs: " + difference, writerSaid + extractorSaid);
        const std::string outside = CompareDiskTrees(before, OutsideDestination(scratch));
        if (!outside.empty())
            Fail("unpacking changed the scratch folder outside the destination: " + outside, extractorSaid);
    }
    close(src);
    if (!EmptyScratch(scratch)) Fail("the scratch folder " + gScratch + " does not empty", "");
    close(scratch);
    return 0;
}
