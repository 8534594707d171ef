/*
 * Opens a pack either as one decoded image in memory or as an open file with only its tables
 * decoded, and serves lookups, copies and walks from it. Both ways of opening end in TakeTables,
 * which sets the table pointers and starts at the root; after that the directory and head code is
 * the same for both, and ReadStored alone chooses between image and file when member bytes are
 * copied. Offsets from the pack pass through ReadHead, HeadName, IsUsableHead and ReadDirectory,
 * which check them against the table sizes. Backslash lookups start at the current directory and
 * move it for the length of the call, while FindHead and WalkDaArchive start at the root and leave
 * it alone.
 */
#include "foundation/da_archive.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/da_stream.h"
#include "foundation/shift_jis.h"

namespace {

// Builds the number byte by byte, so it works at odd addresses and on any host byte order. The
// casts come before the shifts because a byte of 0x80 or more shifted by 24 would overflow a
// signed int. Bytes 18 00 00 00 (hex) give 24.
uint32_t Le32(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

uint64_t Le64(const uint8_t* p) { return (uint64_t)Le32(p) | ((uint64_t)Le32(p + 4) << 32); }

void PutLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = (uint8_t)(v >> (8 * i));
}

void PutLe64(uint8_t* p, uint64_t v) {
    PutLe32(p, (uint32_t)v);
    PutLe32(p + 4, (uint32_t)(v >> 32));
}

bool IsDirectoryHead(const DaFileHead& head) { return (head.attributes & kDaDirectoryAttribute) != 0; }

// The header's own checks and that the tables lie inside the `available`
// bytes of the file.
bool IsUsableHeader(const DaHeader& header, uint64_t available) {
    if (header.magic[0] != 'D' || header.magic[1] != 'A' || header.version != 0) return false;
    // Member data has to lie between the header and the name table; IsUsableHead later relies on
    // nameTableStart as the end of that region.
    if (header.dataStart < (uint32_t)kDaHeaderBytes || header.dataStart > header.nameTableStart) return false;
    // The sum is taken in 64 bits, since two 32-bit fields near their limit would wrap and pass as
    // a small number.
    if ((uint64_t)header.nameTableStart + header.tableSize > available) return false;
    // This order keeps the subtractions in TakeTables from going below zero. With headTableOffset
    // 40, dirTableOffset 120 and tableSize 152, the names take 40 bytes, the heads 80 (two of
    // them) and the directories 32 (two records).
    return header.headTableOffset <= header.dirTableOffset && header.dirTableOffset <= header.tableSize;
}

}  // namespace

void DecodeDaHeader(const uint8_t* bytes, DaHeader* header) {
    header->magic[0] = bytes[0];
    header->magic[1] = bytes[1];
    header->version = (uint16_t)(bytes[2] | (bytes[3] << 8));
    header->tableSize = Le32(bytes + 4);
    header->dataStart = Le32(bytes + 8);
    header->nameTableStart = Le32(bytes + 12);
    header->headTableOffset = Le32(bytes + 16);
    header->dirTableOffset = Le32(bytes + 20);
}

void EncodeDaHeader(const DaHeader& header, uint8_t* bytes) {
    bytes[0] = header.magic[0];
    bytes[1] = header.magic[1];
    bytes[2] = (uint8_t)header.version;
    bytes[3] = (uint8_t)(header.version >> 8);
    PutLe32(bytes + 4, header.tableSize);
    PutLe32(bytes + 8, header.dataStart);
    PutLe32(bytes + 12, header.nameTableStart);
    PutLe32(bytes + 16, header.headTableOffset);
    PutLe32(bytes + 20, header.dirTableOffset);
}

// The 64-bit times sit at offsets 4, 12 and 20, where a compiler would normally not place them in
// a struct, so the 40 bytes are decoded field by field instead of being copied over DaFileHead.
// EncodeDaFileHead must keep the same offsets.
void DecodeDaFileHead(const uint8_t* bytes, DaFileHead* head) {
    head->nameOffset = Le32(bytes);
    head->creationTime = Le64(bytes + 4);
    head->lastAccessTime = Le64(bytes + 12);
    head->lastWriteTime = Le64(bytes + 20);
    head->attributes = Le32(bytes + 28);
    head->dataOffset = Le32(bytes + 32);
    head->dataSize = Le32(bytes + 36);
}

void EncodeDaFileHead(const DaFileHead& head, uint8_t* bytes) {
    PutLe32(bytes, head.nameOffset);
    PutLe64(bytes + 4, head.creationTime);
    PutLe64(bytes + 12, head.lastAccessTime);
    PutLe64(bytes + 20, head.lastWriteTime);
    PutLe32(bytes + 28, head.attributes);
    PutLe32(bytes + 32, head.dataOffset);
    PutLe32(bytes + 36, head.dataSize);
}

void DecodeDaDirectory(const uint8_t* bytes, DaDirectory* directory) {
    directory->headOffset = Le32(bytes);
    directory->parentOffset = Le32(bytes + 4);
    directory->headCount = Le32(bytes + 8);
    directory->firstHeadOffset = Le32(bytes + 12);
}

void EncodeDaDirectory(const DaDirectory& directory, uint8_t* bytes) {
    PutLe32(bytes, directory.headOffset);
    PutLe32(bytes + 4, directory.parentOffset);
    PutLe32(bytes + 8, directory.headCount);
    PutLe32(bytes + 12, directory.firstHeadOffset);
}

int CompareFileTimes(uint64_t a, uint64_t b) {
    if (a == b) return 2;
    return a < b ? 1 : 0;
}

// Goes four bytes at a time, with memcpy because the buffer may not be aligned, then finishes the
// rest singly: for n = 10, two words and then bytes 8 and 9. Complementing works on each bit
// alone, so the host's byte order makes no difference.
void InvertBytes(void* buffer, size_t n) {
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t word;
        std::memcpy(&word, bytes + i, 4);
        word = ~word;
        std::memcpy(bytes + i, &word, 4);
    }
    for (; i < n; i++) bytes[i] = (uint8_t)~bytes[i];
}

size_t ReadInverted(void* buffer, size_t n, FILE* file) {
    size_t got = std::fread(buffer, 1, n, file);
    // Only the bytes that arrived are complemented; after a short read the rest of the buffer
    // stays as it was, and the caller has to compare the count.
    InvertBytes(buffer, got);
    return got;
}

size_t WriteInverted(void* buffer, size_t n, FILE* file) {
    InvertBytes(buffer, n);
    size_t put = std::fwrite(buffer, 1, n, file);
    // The caller's buffer holds complemented bytes during the write, so it must be writable and
    // not in use elsewhere. It is turned back even when the write falls short.
    InvertBytes(buffer, n);
    return put;
}

DaArchive::DaArchive()
    : image(nullptr), file(nullptr), tableCopy(nullptr), nameTable(nullptr), headTable(nullptr),
      dirTable(nullptr), nameTableSize(0), headTableSize(0), dirTableSize(0), currentOffset(0),
      currentDirectory{}, inMemory(false), imageSize(0), header{}, memberBuffer(nullptr),
      memberBufferSize(0) {}

// The result of the open is dropped here, so a caller has to ask IsOpen before relying on the
// pack.
DaArchive::DaArchive(const char* path) : DaArchive() { OpenOnFile(path); }

DaArchive::~DaArchive() {
    Close();
    // Close leaves the LoadMember buffer alone, so it has to be freed separately. A pointer from
    // LoadMember therefore outlasts Close, but not the archive object.
    FreeMemberBuffer();
}

bool DaArchive::IsOpen() const { return image != nullptr || file != nullptr; }

// Needs a header that has passed IsUsableHeader, as the sizes are worked out from it unchecked. It
// only borrows the memory: on failure it drops its pointers, because the caller then frees the
// tables.
int DaArchive::TakeTables(const uint8_t* tables) {
    nameTable = tables;
    headTable = tables + header.headTableOffset;
    dirTable = tables + header.dirTableOffset;
    nameTableSize = header.headTableOffset;
    headTableSize = header.dirTableOffset - header.headTableOffset;
    dirTableSize = header.tableSize - header.dirTableOffset;
    DaDirectory root;
    DaFileHead rootHead;
    // The record at offset 0 has to be the root and carry kDaNoParent, the mark at which ".." and
    // GetCurrentPath stop climbing. Checking it here lets later code read record 0 without testing
    // the result.
    if (!ReadDirectory(0, &root) || root.parentOffset != kDaNoParent || !ReadHead(root.headOffset, &rootHead)) {
        nameTable = headTable = dirTable = nullptr;
        nameTableSize = headTableSize = dirTableSize = 0;
        return -1;
    }
    currentOffset = 0;
    currentDirectory = root;
    return 0;
}

// Takes over the malloc'd buffer whatever happens: it is kept as the image on success and freed on
// failure, so callers must not touch it afterwards. The size is tested before decoding because the
// header alone needs 24 bytes.
int DaArchive::AdoptImage(uint8_t* decoded, long size) {
    if (size >= kDaHeaderBytes) DecodeDaHeader(decoded, &header);
    if (size < kDaHeaderBytes || !IsUsableHeader(header, (uint64_t)size) ||
        TakeTables(decoded + header.nameTableStart) != 0) {
        std::free(decoded);
        header = DaHeader{};
        return -1;
    }
    image = decoded;
    imageSize = size;
    inMemory = true;
    return 0;
}

int DaArchive::OpenStoredBytes(const void* stored, size_t size) {
    if (IsOpen()) return -1;
    // The stored bytes are const and decoding works in place, so a copy is needed. At least one
    // byte is asked for, so that a null result can only mean lack of memory; an empty input is
    // then refused by AdoptImage.
    uint8_t* copy = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
    if (copy == nullptr) return -1;
    if (size > 0) std::memcpy(copy, stored, size);
    InvertBytes(copy, size);
    return AdoptImage(copy, (long)size);
}

int DaArchive::OpenInMemory(const char* path) {
    if (IsOpen()) return -1;
    FILE* in = std::fopen(path, "rb");
    if (in == nullptr) return -1;
    // Stays at -1 when seeking to the end fails, which skips the allocation and leads to the
    // common failure exit.
    long size = -1;
    if (fseeko(in, 0, SEEK_END) == 0) size = (long)ftello(in);
    uint8_t* bytes = size >= 0 ? static_cast<uint8_t*>(std::malloc(size > 0 ? (size_t)size : 1)) : nullptr;
    bool read = bytes != nullptr && fseeko(in, 0, SEEK_SET) == 0 &&
                ReadInverted(bytes, (size_t)size, in) == (size_t)size;
    std::fclose(in);
    if (!read) {
        std::free(bytes);
        return -1;
    }
    return AdoptImage(bytes, size);
}

int DaArchive::OpenOnFile(const char* path) {
    if (IsOpen()) return -1;
    FILE* in = std::fopen(path, "rb");
    if (in == nullptr) return -1;
    uint8_t bytes[kDaHeaderBytes];
    uint64_t fileSize = 0;
    // The header is read from the start first, and then the seek to the end gives the file size
    // that the header's offsets are checked against. A file shorter than 24 bytes already fails at
    // the read.
    bool fine = ReadInverted(bytes, sizeof bytes, in) == sizeof bytes && fseeko(in, 0, SEEK_END) == 0;
    if (fine) {
        fileSize = (uint64_t)ftello(in);
        DecodeDaHeader(bytes, &header);
        fine = IsUsableHeader(header, fileSize);
    }
    uint8_t* tables = nullptr;
    if (fine) {
        tables = static_cast<uint8_t*>(std::malloc(header.tableSize > 0 ? header.tableSize : 1));
        fine = tables != nullptr && fseeko(in, (off_t)header.nameTableStart, SEEK_SET) == 0 &&
               ReadInverted(tables, header.tableSize, in) == header.tableSize && TakeTables(tables) == 0;
    }
    // One exit for failures after the file was opened: the members file and tableCopy are still
    // unset, so the object stays closed, and resetting the header leaves nothing of the refused
    // pack behind.
    if (!fine) {
        std::free(tables);
        std::fclose(in);
        header = DaHeader{};
        return -1;
    }
    file = in;
    tableCopy = tables;
    imageSize = (long)fileSize;
    inMemory = false;
    return 0;
}

// Works on an archive that is already closed, since the pointers are null by then and free accepts
// null. Open streams keep their pointer to this object, so they should be finished with first.
int DaArchive::Close() {
    std::free(image);
    std::free(tableCopy);
    if (file != nullptr) std::fclose(file);
    image = nullptr;
    tableCopy = nullptr;
    file = nullptr;
    nameTable = headTable = dirTable = nullptr;
    nameTableSize = headTableSize = dirTableSize = 0;
    currentOffset = 0;
    currentDirectory = DaDirectory{};
    inMemory = false;
    imageSize = 0;
    header = DaHeader{};
    return 0;
}

const uint8_t* DaArchive::GetImage() const { return inMemory ? image : nullptr; }

long DaArchive::GetImageSize() const { return inMemory ? imageSize : 0; }

bool DaArchive::ReadHead(uint64_t headOffset, DaFileHead* head) const {
    // The offset is 64 bits wide so that adding 40 cannot wrap. With a table of 80 bytes, offset
    // 40 is the last one accepted.
    if (headOffset + kDaHeadBytes > headTableSize) return false;
    DecodeDaFileHead(headTable + headOffset, head);
    return true;
}

const char* DaArchive::HeadName(const DaFileHead& head) const {
    if (head.nameOffset >= nameTableSize) return nullptr;
    const uint8_t* name = nameTable + head.nameOffset;
    // The terminator has to lie inside the name table; otherwise the string comparisons on this
    // name would run on into the bytes behind it.
    if (std::memchr(name, 0, nameTableSize - head.nameOffset) == nullptr) return nullptr;
    return reinterpret_cast<const char*>(name);
}

bool DaArchive::IsUsableHead(const DaFileHead& head) const {
    if (HeadName(head) == nullptr) return false;
    if (IsDirectoryHead(head)) return true;  // its record is checked on entry
    // A file's data has to end at or before the name table, which IsUsableHeader has placed inside
    // the pack. With dataStart 24, dataOffset 100 and dataSize 50 the end is 174, so a
    // nameTableStart of 174 passes and 173 does not.
    return (uint64_t)header.dataStart + head.dataOffset + head.dataSize <= header.nameTableStart;
}

// Checks the record, its own head and the whole run of its entries' heads, and fills the output
// only when all three fit. Loops over a directory obtained here can therefore call ReadHead
// without looking at its result.
bool DaArchive::ReadDirectory(uint64_t recordOffset, DaDirectory* directory) const {
    if (recordOffset + kDaDirectoryBytes > dirTableSize) return false;
    DaDirectory record;
    DecodeDaDirectory(dirTable + recordOffset, &record);
    if ((uint64_t)record.headOffset + kDaHeadBytes > headTableSize) return false;
    if ((uint64_t)record.firstHeadOffset + (uint64_t)kDaHeadBytes * record.headCount > headTableSize) return false;
    *directory = record;
    return true;
}

// A sub-directory's record is entered only when it names its parent as its
// parent, so parent links always lead back to the root.
bool DaArchive::EnterChild(const DaFileHead& head, uint32_t parentOffset, uint32_t* recordOffset,
                           DaDirectory* directory) const {
    DaDirectory record;
    // For a directory head, dataOffset is the offset of its record. The root's record can never be
    // entered again this way, because its kDaNoParent matches no real record offset.
    if (!IsDirectoryHead(head) || !ReadDirectory(head.dataOffset, &record) || record.parentOffset != parentOffset)
        return false;
    *recordOffset = head.dataOffset;
    *directory = record;
    return true;
}

bool DaArchive::FindInDirectory(const DaDirectory& directory, const char* name, bool exact, bool wantFile,
                                DaFileHead* head) const {
    for (uint32_t i = 0; i < directory.headCount; i++) {
        DaFileHead candidate;
        ReadHead((uint64_t)directory.firstHeadOffset + (uint64_t)kDaHeadBytes * i, &candidate);
        // A damaged head is passed over and does not end the search, so a later usable entry of
        // the same name can still be found. With wantFile, directories of that name are passed
        // over in the same way.
        if (!IsUsableHead(candidate)) continue;
        const char* own = HeadName(candidate);
        bool same = exact ? std::strcmp(own, name) == 0 : CompareMemberNames(own, name) == 0;
        if (!same || (wantFile && IsDirectoryHead(candidate))) continue;
        *head = candidate;
        return true;
    }
    return false;
}

int DaArchive::ChangeDirectoryStep(const char* name) {
    if (std::strcmp(name, ".") == 0) return 0;
    if (std::strcmp(name, "\\") == 0) {
        ReadDirectory(0, &currentDirectory);
        currentOffset = 0;
        return 0;
    }
    if (std::strcmp(name, "..") == 0) {
        // Going up from the root is an error and does not stay at the root.
        if (currentDirectory.parentOffset == kDaNoParent) return -1;
        DaDirectory parent;
        if (!ReadDirectory(currentDirectory.parentOffset, &parent)) return -1;
        currentOffset = currentDirectory.parentOffset;
        currentDirectory = parent;
        return 0;
    }
    DaFileHead head;
    if (!FindInDirectory(currentDirectory, name, false, false, &head)) return -1;
    uint32_t child;
    DaDirectory record;
    // FindInDirectory may have returned a file here; EnterChild refuses it. The current directory
    // is assigned only after this check, so a failed step leaves it unchanged.
    if (!EnterChild(head, currentOffset, &child, &record)) return -1;
    currentOffset = child;
    currentDirectory = record;
    return 0;
}

int DaArchive::ChangeDirectory(const char* path) {
    if (!IsOpen()) return -1;
    size_t length = std::strlen(path);
    // A single step changes nothing when it fails, so only longer paths need the saved position
    // below.
    if (std::strcmp(path, "\\") == 0 || FindMemberSeparator(path, length, 0, "\\") == length)
        return ChangeDirectoryStep(path);
    uint32_t savedOffset = currentOffset;
    DaDirectory saved = currentDirectory;
    size_t pos = 0;
    for (;;) {
        size_t end = FindMemberSeparator(path, length, pos, "\\");
        std::string component(path + pos, end - pos);
        // An empty component before a separator means the root, wherever it stands. "\a\b" thus
        // goes to the root, then a, then b, and a doubled separator in the middle of a path also
        // restarts at the root.
        int result = component.empty() && end < length ? ChangeDirectoryStep("\\")
                                                        : ChangeDirectoryStep(component.c_str());
        if (result != 0) {
            currentOffset = savedOffset;
            currentDirectory = saved;
            return -1;
        }
        // Stops after the last component, or when only a trailing separator remains: "a\" ends in
        // a, without an empty component being taken.
        if (end >= length || end + 1 == length) return 0;
        pos = end + 1;
    }
}

// Borrows the current directory to walk the path and puts it back on a hit and on a miss alike,
// which is why it is not const. Two lookups on one archive must not run at the same time. With a
// split of 3, "a\b\c" becomes directory "a\b" and name "c".
bool DaArchive::LookUpMember(const char* path, DaFileHead* head) {
    if (!IsOpen()) return false;
    uint32_t savedOffset = currentOffset;
    DaDirectory saved = currentDirectory;
    size_t length = std::strlen(path);
    long split = SplitMemberPath(path, length, "\\");
    const char* name = path;
    bool found = true;
    if (split >= 0) {
        found = ChangeDirectory(std::string(path, (size_t)split).c_str()) == 0;
        name = path + split + 1;
    }
    if (found) found = FindInDirectory(currentDirectory, name, false, true, head);
    currentOffset = savedOffset;
    currentDirectory = saved;
    return found;
}

bool DaArchive::FindMember(const char* path, long* offset, long* size) {
    DaFileHead head;
    if (!LookUpMember(path, &head)) return false;
    *offset = (long)header.dataStart + (long)head.dataOffset;
    *size = (long)head.dataSize;
    return true;
}

// Takes an absolute offset in the pack. The image is already decoded, so it is just copied, while
// bytes from the file are decoded as they are read. The seek on each call makes the read
// independent of where an earlier one left the file.
bool DaArchive::ReadStored(uint64_t offset, void* buffer, size_t n) const {
    if (inMemory) {
        if (offset + n > (uint64_t)imageSize) return false;
        std::memcpy(buffer, image + offset, n);
        return true;
    }
    return file != nullptr && fseeko(file, (off_t)offset, SEEK_SET) == 0 && ReadInverted(buffer, n, file) == n;
}

long DaArchive::ReadMember(const char* path, void* buffer, long bufferSize, void** newBuffer) {
    DaFileHead head;
    if (!LookUpMember(path, &head)) return -1;
    long size = (long)head.dataSize;
    // newBuffer takes precedence: buffer and bufferSize are then ignored. The caller's pointer is
    // set only after a complete read, and on failure the new memory is freed here.
    if (newBuffer != nullptr) {
        buffer = std::malloc(size > 0 ? (size_t)size : 1);
        if (buffer == nullptr) return -1;
    } else if (buffer == nullptr || bufferSize <= 0 || bufferSize < size) {
        // No bytes have been copied at this point, so a positive result means "give this much
        // room". An empty member gives 0 here too, the same value as a finished copy.
        return size;
    }
    if (!ReadStored((uint64_t)header.dataStart + head.dataOffset, buffer, (size_t)size)) {
        if (newBuffer != nullptr) std::free(buffer);
        return -1;
    }
    if (newBuffer != nullptr) *newBuffer = buffer;
    return 0;
}

long DaArchive::GetMemberSize(const char* path) { return ReadMember(path, nullptr, 0, nullptr); }

const uint8_t* DaArchive::LoadMember(const char* path) {
    long size = GetMemberSize(path);
    if (size < 0) return nullptr;
    // The buffer is reused when it is big enough and never shrinks, so each call may overwrite or
    // free what the previous call returned. A caller that needs two members at once has to copy
    // the first.
    if (memberBuffer == nullptr || memberBufferSize < size) {
        FreeMemberBuffer();
        memberBuffer = static_cast<uint8_t*>(std::malloc(size > 0 ? (size_t)size : 1));
        if (memberBuffer == nullptr) return nullptr;
        memberBufferSize = size > 0 ? size : 1;
    }
    if (ReadMember(path, memberBuffer, memberBufferSize, nullptr) != 0) return nullptr;
    return memberBuffer;
}

void DaArchive::FreeMemberBuffer() {
    std::free(memberBuffer);
    memberBuffer = nullptr;
    memberBufferSize = 0;
}

// Climbs from the current directory and puts each name in front: from b inside a, the path grows
// from "\b" to "\a\b". That is 4 characters, so a buffer under 5 bytes gets 5 back and stays
// untouched. At the root the text is empty and needs 1 byte.
int DaArchive::GetCurrentPath(char* buffer, int bufferSize) const {
    std::string path;
    DaDirectory directory = currentDirectory;
    // Each step goes one level up; the bound only guards the loop.
    for (uint32_t steps = 0; IsOpen() && directory.parentOffset != kDaNoParent && steps <= dirTableSize; steps++) {
        DaFileHead head;
        const char* name = ReadHead(directory.headOffset, &head) ? HeadName(head) : nullptr;
        path.insert(0, std::string("\\") + (name != nullptr ? name : ""));
        if (!ReadDirectory(directory.parentOffset, &directory)) break;
    }
    if (buffer == nullptr || bufferSize < (int)path.size() + 1) return (int)path.size() + 1;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return 0;
}

// Resolves the part before the split by calling itself, down to the empty path, which is the root;
// "a/b" looks up the root, then a, then b. The record offset is filled in only for directories.
bool DaArchive::FindHeadAt(const char* path, size_t length, DaFileHead* head, uint32_t* recordOffset) const {
    if (length == 0) {
        DaDirectory root;
        if (!ReadDirectory(0, &root) || !ReadHead(root.headOffset, head)) return false;
        *recordOffset = 0;
        return true;
    }
    long split = SplitMemberPath(path, length, "\\/:");
    // Without a separator the split is negative (-1) and the name starts at 0. With a separator in
    // front it is 0, so the parent is the root and "/a" finds the same head as "a".
    size_t nameStart = (size_t)(split + 1);
    DaFileHead parentHead;
    uint32_t parentOffset;
    DaDirectory parent;
    // The order matters: parentOffset has no value when the parent turns out to be a file, so the
    // directory test has to come before it is used.
    if (!FindHeadAt(path, split < 0 ? 0 : (size_t)split, &parentHead, &parentOffset) ||
        !IsDirectoryHead(parentHead) || !ReadDirectory(parentOffset, &parent))
        return false;
    std::string name(path + nameStart, length - nameStart);
    DaFileHead found;
    if (!FindInDirectory(parent, name.c_str(), true, false, &found)) return false;
    if (IsDirectoryHead(found)) {
        DaDirectory record;
        if (!EnterChild(found, parentOffset, recordOffset, &record)) return false;
    }
    *head = found;
    return true;
}

bool DaArchive::FindHead(const char* path, DaFileHead* head) const {
    if (!IsOpen()) return false;
    uint32_t recordOffset;
    return FindHeadAt(path, std::strlen(path), head, &recordOffset);
}

// The stream gets its own copy of the head, so later directory changes do not affect it, but it
// points back to this archive and must not outlive it.
DaMemberStream* DaArchive::OpenMember(const char* path) {
    DaFileHead head;
    if (inMemory || file == nullptr || !LookUpMember(path, &head)) return nullptr;
    DaMemberStream* stream = new DaMemberStream();
    stream->head = head;
    stream->archive = this;
    stream->atEnd = false;
    stream->position = 0;
    return stream;
}

// Keeps its own stack of open directories instead of recursing, so a deeply nested pack cannot
// exhaust the call stack. The current directory is neither used nor changed.
int WalkDaArchive(const DaArchive& archive, DaVisit visit, void* context) {
    if (!archive.IsOpen()) return -1;
    struct Level {
        DaFileHead head;  // the directory's own head
        uint32_t offset;
        DaDirectory record;
        uint32_t next;
    };
    std::vector<Level> levels;
    // Indexed by a record's byte offset in the directory table. Of two heads that share a record,
    // the second is left out without a visit.
    std::vector<bool> walked(archive.dirTableSize, false);  // each record once
    Level root{};
    archive.ReadDirectory(0, &root.record);
    walked[0] = true;
    levels.push_back(root);
    while (!levels.empty()) {
        Level& level = levels.back();
        int depth = (int)levels.size() - 1;
        if (level.next >= level.record.headCount) {
            // Copied before the pop, which destroys the element that level refers to.
            Level done = level;
            levels.pop_back();
            if (levels.empty()) break;
            // While a directory is on the stack, depth is that of its entries, so one less gives
            // the value it was entered with: a directory in the root is reported with 0 both
            // times. The root itself is popped without a visit.
            int result = visit(archive.HeadName(done.head), done.head, depth - 1, true, context);
            if (result != 0) return result;
            continue;
        }
        DaFileHead head;
        archive.ReadHead((uint64_t)level.record.firstHeadOffset + (uint64_t)kDaHeadBytes * level.next, &head);
        // Advanced before the checks, so that a skipped head is not read again forever, and before
        // the push_back below, which may move the stack and leave level dangling.
        level.next++;
        if (!archive.IsUsableHead(head)) continue;
        Level child{};
        child.head = head;
        // EnterChild has to run first: it sets child.offset and makes sure the record fits in the
        // table, which keeps the index into walked in range.
        if (IsDirectoryHead(head) &&
            (!archive.EnterChild(head, level.offset, &child.offset, &child.record) || walked[child.offset]))
            continue;
        int result = visit(archive.HeadName(head), head, depth, false, context);
        if (result != 0) return result;
        if (IsDirectoryHead(head)) {
            walked[child.offset] = true;
            levels.push_back(child);
        }
    }
    return 0;
}
