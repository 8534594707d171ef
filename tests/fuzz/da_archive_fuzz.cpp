// Opens any bytes as a decoded pack image and looks members up, walks the
// directories and reads what is found; nothing may read outside the image.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "flow/flow_calls.h"
#include "foundation/da_archive.h"

namespace {

// The context is the caller's visit counter and must point to a long, as the cast cannot check it.
int CountVisit(const char* name, const DaFileHead&, int depth, bool, void* context) {
    if (name == nullptr || depth < 0) std::abort();
    ++*static_cast<long*>(context);
    return 0;
}

}  // namespace

// The call tables are installed first, as in every program.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InstallCallTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> stored(data, data + size);
    // The input is treated as the decoded image, so it is complemented into the stored form that
    // OpenStoredBytes expects: 0x44 is passed as 0xBB.
    for (uint8_t& b : stored) b = (uint8_t)~b;
    DaArchive archive;
    if (archive.OpenStoredBytes(stored.data(), stored.size()) != 0) {
        // A failed open must leave the archive closed and without an image.
        if (archive.IsOpen() || archive.GetImage() != nullptr) std::abort();
        return 0;
    }
    // Covers other letter case, missing folders, parent steps, empty names, and a two-byte
    // Shift-JIS character whose second byte equals a backslash.
    const char* paths[] = {"pic\\zqdat00.png", "PIC\\ZQDAT01.PNG", "se\\se01.wav", "vo\\vo000.wav", "a",
                           "a\\b\\c", "\\a", "..\\a", "\x95\x5C\\a", "", "\\"};
    const long imageSize = archive.GetImageSize();
    for (const char* path : paths) {
        // A failed lookup must leave both values at -1, which the else branch checks.
        long offset = -1, size = -1;
        if (archive.FindMember(path, &offset, &size)) {
            if (offset < 0 || size < 0 || offset + size > imageSize) std::abort();
            // volatile keeps the compiler from dropping the reads, so every byte of the member is
            // really touched.
            volatile uint8_t sum = 0;
            for (long i = 0; i < size; i++) sum = (uint8_t)(sum + archive.GetImage()[offset + i]);
            void* copy = nullptr;
            if (archive.ReadMember(path, nullptr, 0, &copy) != 0) std::abort();
            std::free(copy);
        } else if (offset != -1 || size != -1) {
            std::abort();
        }
        DaFileHead head;
        archive.FindHead(path, &head);
        archive.ChangeDirectory(path);
        char current[256];
        archive.GetCurrentPath(current, sizeof current);
        // Back to the root, so each path is looked up from the same starting point.
        archive.ChangeDirectory("\\");
    }
    long visits = 0;
    WalkDaArchive(archive, CountVisit, &visits);
    return 0;
}
