#include "tests/fuzz/support/corpus_worlds.h"

#include <dirent.h>
#include <lz4.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/game_state.h"
#include "flow/area_loop.h"
#include "flow/flow_calls.h"
#include "flow/game_flow.h"
#include "flow/world_snapshot.h"
#include "foundation/frame.h"
#include "foundation/replay.h"
#include "platform/kit_test.h"
#include "tools/replaycheck/replay_check.h"

namespace {

// The difficulties of the missions played in full for each area: each
// difficulty twice over the six areas.
constexpr int kFullPlayDifficulties[kAreaCount][2] = {{1, 3}, {0, 2}, {2, 0}, {3, 1}, {1, 3}, {0, 2}};
// Passes between the worlds of a full play: a boss changes its attacks far
// more often than the waves change their enemies.
constexpr int kWaveStride = 500;
constexpr int kFightStride = 100;
constexpr size_t kShareBytes = (size_t)512 << 20;  // room for a full play's worlds

const char* const kCorpusFolders[] = {"/tests/corpus/", "/assets/demos/"};

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ReplaysIn(const std::string& folder) {
    std::vector<std::string> paths;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return paths;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".rpy") == 0) paths.push_back(folder + name);
    }
    closedir(dir);
    std::sort(paths.begin(), paths.end());
    return paths;
}

int NoMessages() { return 0; }

// SaveWorld's bytes before they are compressed or after they are unpacked.
std::vector<char>& WorldBuffer() {
    static std::vector<char> buffer(WorldSnapshotBytes());
    return buffer;
}

// The areas whose blocks the loaded replay holds, in file order.
std::vector<int> BlockAreas() {
    std::vector<int> areas;
    for (int i = kReplayHeaderWords; i + 1 < kReplayWords; ++i) {
        const int word = GetReplayValue(i);
        if (word == kReplayEndMarker) break;
        const int area = GetReplayValue(i + 1);
        if (word == kAreaMarker && area >= 0 && area < kAreaCount) areas.push_back(area);
    }
    return areas;
}

// One area of one replay to take worlds from.
struct Take {
    std::string path;
    int area;
    bool full;
};

std::vector<Take> PlanTakes(const char* sourceDir) {
    std::vector<Take> takes;
    for (const std::string& path : CorpusReplayPaths(sourceDir)) {
        if (LoadReplayFile(path.c_str()) != 1) continue;
        const int difficulty = GetReplayValue(ReplayHeader::difficulty);
        const bool mission = (GetReplayValue(ReplayHeader::gameFlags) & GameFlag::Mission) != 0;
        for (int area : BlockAreas()) {
            const int* chosen = kFullPlayDifficulties[area];
            const bool full = mission && (difficulty == chosen[0] || difficulty == chosen[1]);
            takes.push_back({path, area, full});
        }
    }
    return takes;
}

// A world as a play hands it back: what it is, then its compressed bytes.
struct WorldHead {
    int area, difficulty, pass, packedBytes;
};

// Room for one play's worlds, shared with the child process that plays it:
// the count and the bytes used, then the worlds one after another.
struct Share {
    uint8_t* memory = nullptr;
    size_t bytes = 0;
    pid_t child = -1;
};

struct ShareTop {
    int count;
    size_t used;
};

ShareTop* Top(const Share& share) { return reinterpret_cast<ShareTop*>(share.memory); }

// The most a world takes in a share.
size_t RecordRoom() { return sizeof(WorldHead) + (size_t)LZ4_compressBound((int)WorldSnapshotBytes()); }

bool SaveAt(int pass, const Share& share) {
    ShareTop* top = Top(share);
    if (top->used + RecordRoom() > share.bytes) return false;
    std::vector<char>& world = WorldBuffer();
    SaveWorld(world.data(), world.size());
    uint8_t* record = share.memory + top->used;
    char* packed = reinterpret_cast<char*>(record + sizeof(WorldHead));
    const int packedBytes =
        LZ4_compress_default(world.data(), packed, (int)world.size(), (int)(RecordRoom() - sizeof(WorldHead)));
    if (packedBytes <= 0) return false;
    const WorldHead head{GetGameValue(GameField::area), GetGameValue(GameField::difficulty), pass, packedBytes};
    std::memcpy(record, &head, sizeof head);
    top->used += sizeof head + (size_t)packedBytes;
    top->count += 1;
    return true;
}

// The area from its start; played in full, a world at each boss's entry,
// at the boss's fall and at strides between them.
void PlayTake(const Take& take, const Share& share) {
    if (LoadReplayFile(take.path.c_str()) != 1) return;
    if (SetupGame(take.area, GameFlag::Replay | GameFlag::Base, 0) < 0) return;
    if (GetGameValue(GameField::areaState) == AreaState::Quit || BeginAreaLoop() < 0) return;
    SaveAt(0, share);
    bool bar = false;
    int lastSave = 0;
    for (int pass = 1; take.full && IsAreaLoopRunning(); ++pass) {
        if (RunAreaPass() != 0) return;
        const bool barUp = GetGameValue(GameField::bossBar) > 0;
        const bool down = GetGameValue(GameField::areaState) == AreaState::BossDown;
        const int stride = barUp ? kFightStride : kWaveStride;
        if ((barUp && !bar) || down || pass - lastSave >= stride) {
            if (!SaveAt(pass, share)) return;
            lastSave = pass;
        }
        if (down) return;
        bar = barUp;
    }
}

Share MakeShare(size_t bytes) {
    Share share;
    share.bytes = bytes;
    const int flags = MAP_SHARED | MAP_ANONYMOUS | MAP_NORESERVE;
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, flags, -1, 0);
    share.memory = memory == MAP_FAILED ? nullptr : static_cast<uint8_t*>(memory);
    if (share.memory != nullptr) *Top(share) = {0, sizeof(ShareTop)};
    return share;
}

// A full play runs in a child process of its own, all of them at once, so
// that the start takes as long as the longest area rather than all of them;
// without a child it runs here, when its worlds are collected.
void StartFullPlay(const Take& take, Share* share) {
    *share = MakeShare(kShareBytes);
    if (share->memory == nullptr) return;
    share->child = fork();
    if (share->child == 0) {
        PlayTake(take, *share);
        _exit(0);
    }
}

// False when a full play's child failed: the corpus does not play back.
bool CollectWorlds(const Take& take, Share* share, std::vector<SavedWorld>* worlds) {
    if (!take.full) *share = MakeShare(sizeof(ShareTop) + RecordRoom());
    if (share->memory == nullptr) return true;
    bool played = true;
    if (share->child > 0) {
        int status = 0;
        played = waitpid(share->child, &status, 0) == share->child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    } else {
        PlayTake(take, *share);
    }
    const uint8_t* record = share->memory + sizeof(ShareTop);
    for (int n = 0; n < Top(*share)->count; ++n) {
        WorldHead head;
        std::memcpy(&head, record, sizeof head);
        const char* packed = reinterpret_cast<const char*>(record + sizeof head);
        worlds->push_back(
            {std::vector<char>(packed, packed + head.packedBytes), head.area, head.difficulty, head.pass});
        record += sizeof head + (size_t)head.packedBytes;
    }
    munmap(share->memory, share->bytes);
    return played;
}

}  // namespace

std::vector<std::string> CorpusReplayPaths(const char* sourceDir) {
    std::vector<std::string> paths;
    std::vector<std::vector<uint8_t>> seen;
    for (const char* folder : kCorpusFolders) {
        for (const std::string& path : ReplaysIn(std::string(sourceDir) + folder)) {
            std::vector<uint8_t> bytes = FileBytes(path);
            if (std::find(seen.begin(), seen.end(), bytes) != seen.end()) continue;
            seen.push_back(std::move(bytes));
            paths.push_back(path);
        }
    }
    return paths;
}

bool StartWorldPlayback() {
    InstallCallTables();
    if (StartHeadlessGame() != 0) return false;
    SetDrawingOff(true);
    gReplaySearchPump = NoMessages;  // no window: the block search has nothing to answer
    KitTestSetPadState(kPadKeyboardAndPad1, 0);
    return true;
}

std::vector<SavedWorld> TakeCorpusWorlds(const char* sourceDir) {
    std::vector<SavedWorld> worlds;
    if (!StartWorldPlayback()) return worlds;
    const std::vector<Take> takes = PlanTakes(sourceDir);
    std::vector<Share> shares(takes.size());
    for (size_t t = 0; t < takes.size(); ++t)
        if (takes[t].full) StartFullPlay(takes[t], &shares[t]);
    bool played = true;
    for (size_t t = 0; t < takes.size(); ++t) {
        if (CollectWorlds(takes[t], &shares[t], &worlds)) continue;
        std::fprintf(stderr, "corpus worlds: area %d of %s did not play back\n", takes[t].area, takes[t].path.c_str());
        played = false;
    }
    if (!played) worlds.clear();
    return worlds;
}

bool RestoreSavedWorld(const SavedWorld& world) {
    std::vector<char>& bytes = WorldBuffer();
    const int size =
        LZ4_decompress_safe(world.packed.data(), bytes.data(), (int)world.packed.size(), (int)bytes.size());
    return size == (int)bytes.size() && RestoreWorld(bytes.data(), bytes.size());
}
