#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// DA packs: a small file system in one file (member data, then a name table,
// a file-head table and a directory table), every byte stored complemented.
// Numbers are little-endian; the structs below hold decoded fields.

constexpr int kDaHeaderBytes = 24;
constexpr int kDaHeadBytes = 40;
constexpr int kDaDirectoryBytes = 16;
constexpr uint32_t kDaDirectoryAttribute = 0x10;
constexpr uint32_t kDaReadOnlyAttribute = 0x01;
constexpr uint32_t kDaArchiveAttribute = 0x20;
constexpr uint32_t kDaNoParent = 0xFFFFFFFF;  // the root's parentOffset

struct DaHeader {
    uint8_t magic[2];          // "D", "A"
    uint16_t version;          // 0
    uint32_t tableSize;        // bytes of the three tables together
    uint32_t dataStart;        // absolute offset of the member data (24)
    uint32_t nameTableStart;   // absolute offset of the name table
    uint32_t headTableOffset;  // from nameTableStart
    uint32_t dirTableOffset;   // from nameTableStart
};

struct DaFileHead {
    uint32_t nameOffset;
    uint64_t creationTime;  // Windows file times: 100 ns units since 1601
    uint64_t lastAccessTime;
    uint64_t lastWriteTime;
    uint32_t attributes;  // Windows attributes; 0x10 a directory
    uint32_t dataOffset;  // a file: from dataStart; a directory: its record
    uint32_t dataSize;    // a file: its size; a directory: 0
};

struct DaDirectory {
    uint32_t headOffset;       // its own head in the head table
    uint32_t parentOffset;     // the parent's record; kDaNoParent for the root
    uint32_t headCount;
    uint32_t firstHeadOffset;  // its heads follow one another from here
};

struct DaMemberStream;

// A visit of WalkDaArchive: a head's name and head, its depth below the root
// (0 for the root's entries), and for a directory whether it is being left.
using DaVisit = int (*)(const char* name, const DaFileHead& head, int depth, bool leaving, void* context);

// Reads a pack, whole in memory or from the open file. Every offset read from
// the pack is checked before use: a pack whose header or tables fail is
// refused, a head that fails is treated as missing.
class DaArchive {
public:
    DaArchive();
    explicit DaArchive(const char* path);  // opens on disk
    ~DaArchive();
    DaArchive(const DaArchive&) = delete;
    DaArchive& operator=(const DaArchive&) = delete;

    // 0, or -1 when already open, unreadable, short of memory or damaged.
    int OpenInMemory(const char* path);
    // As OpenInMemory, from a copy of a pack file's stored bytes.
    int OpenStoredBytes(const void* stored, size_t size);
    // Keeps the file open and reads only the header and the tables.
    int OpenOnFile(const char* path);
    int Close();
    bool IsOpen() const;

    // The decoded file, or none when not open in memory.
    const uint8_t* GetImage() const;
    long GetImageSize() const;

    // True when found: offset (into the image) and size of the member. On a
    // miss, or for a directory, both are left as they were. The current
    // directory is the same afterwards.
    bool FindMember(const char* path, long* offset, long* size);

    // 0 or -1: ".", "..", "\" (the root), a name, or a backslash path.
    int ChangeDirectory(const char* path);

    // 0 when copied, the member's size when no (big enough) buffer is given,
    // -1 when missing. With newBuffer, allocates it (free() it) and copies.
    long ReadMember(const char* path, void* buffer, long bufferSize, void** newBuffer);
    long GetMemberSize(const char* path);
    // The member's bytes in the archive's own buffer; none when missing.
    const uint8_t* LoadMember(const char* path);
    void FreeMemberBuffer();

    // 0, or the needed length + 1: "\a\b" from the root down ("" at the root).
    int GetCurrentPath(char* buffer, int bufferSize) const;

    // The head of a path compared exactly (split at "\", "/" or ":"); the
    // root's head for "". False when missing.
    bool FindHead(const char* path, DaFileHead* head) const;

    // A stream over one member of a pack opened on disk; none when open in
    // memory, missing or a directory. The caller deletes it.
    DaMemberStream* OpenMember(const char* path);

private:
    friend struct DaMemberStream;

// A visit of WalkDaArchive: a head's name and head, its depth below the root
// (0 for the root's entries), and for a directory whether it is being left.
using DaVisit = int (*)(const char* name, const DaFileHead& head, int depth, bool leaving, void* context);
    friend int WalkDaArchive(const DaArchive& archive, DaVisit visit, void* context);

    int AdoptImage(uint8_t* image, long size);
    int TakeTables(const uint8_t* tables);
    bool ReadHead(uint64_t headOffset, DaFileHead* head) const;
    const char* HeadName(const DaFileHead& head) const;
    bool IsUsableHead(const DaFileHead& head) const;
    bool ReadDirectory(uint64_t recordOffset, DaDirectory* directory) const;
    bool EnterChild(const DaFileHead& head, uint32_t parentOffset, uint32_t* recordOffset,
                    DaDirectory* directory) const;
    int ChangeDirectoryStep(const char* name);
    bool FindInDirectory(const DaDirectory& directory, const char* name, bool exact, bool wantFile,
                         DaFileHead* head) const;
    bool LookUpMember(const char* path, DaFileHead* head);
    bool FindHeadAt(const char* path, size_t length, DaFileHead* head, uint32_t* recordOffset) const;
    bool ReadStored(uint64_t offset, void* buffer, size_t n) const;

    uint8_t* image;        // in memory: the decoded file
    FILE* file;            // on disk: the open pack
    uint8_t* tableCopy;    // on disk: the decoded tables
    const uint8_t* nameTable;
    const uint8_t* headTable;
    const uint8_t* dirTable;
    uint32_t nameTableSize;
    uint32_t headTableSize;
    uint32_t dirTableSize;
    uint32_t currentOffset;  // the current directory's record offset
    DaDirectory currentDirectory;
    bool inMemory;
    long imageSize;
    DaHeader header;
    uint8_t* memberBuffer;
    long memberBufferSize;
};

// Visits every head below the root, depth first: a directory's head, then its
// entries, then the directory again with leaving set. Heads that fail the
// checks are left out. A visit returning non-zero stops the walk, whose
// result it becomes; 0 after a full walk, -1 when the archive is not open.
int WalkDaArchive(const DaArchive& archive, DaVisit visit, void* context);

// 2 when equal, 1 when a is earlier, 0 when later.
int CompareFileTimes(uint64_t a, uint64_t b);

// The complement codec, its own inverse.
void InvertBytes(void* buffer, size_t n);
size_t ReadInverted(void* buffer, size_t n, FILE* file);
// Complements, writes and complements back; the bytes written.
size_t WriteInverted(void* buffer, size_t n, FILE* file);

// Decoding and encoding of the stored records.
void DecodeDaHeader(const uint8_t* bytes, DaHeader* header);
void EncodeDaHeader(const DaHeader& header, uint8_t* bytes);
void DecodeDaFileHead(const uint8_t* bytes, DaFileHead* head);
void EncodeDaFileHead(const DaFileHead& head, uint8_t* bytes);
void DecodeDaDirectory(const uint8_t* bytes, DaDirectory* directory);
void EncodeDaDirectory(const DaDirectory& directory, uint8_t* bytes);
