// demogen: the search pilot's games.
//
//   demogen play OUT.rpy AREA DIFFICULTY MODE DOLL [ATTEMPT]
//       plays one game (MODE mission, game, solo or destiny; DIFFICULTY 0-3)
//       from AREA, saves its replay, plays it back, and prints one line per
//       area; 0 when it plays back and every area played was cleared. Each
//       ATTEMPT (from 0) seeds the game and the pilot apart and looks further.
//   demogen corpus DIR DEMODIR [JOBS]
//       plays every game of the corpus into DIR, JOBS at a time in separate
//       processes (default: one per core), tries a game that was not cleared
//       again, keeps only cleared games and prints how each went; then copies
//       three cleared missions of different areas (one of them area 3 or 4),
//       dolls and difficulties to DEMODIR/zqdemo0.rpy to zqdemo2.rpy.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "flow/flow_calls.h"
#include "foundation/replay.h"
#include "tools/demogen/pilot_game.h"
#include "tools/replaycheck/replay_check.h"
#include "tools/tool_usage.h"

namespace {

const char kUsage[] =
    "usage: demogen play OUT.rpy AREA DIFFICULTY MODE DOLL [ATTEMPT]\n"
    "       demogen corpus DIR DEMODIR [JOBS]\n"
    "play: the search pilot plays one game (MODE mission, game, solo or destiny;\n"
    "DIFFICULTY 0-3; DOLL 0-12, the doll it buys and picks; ATTEMPT from 0 seeds\n"
    "it apart) from AREA and saves its replay, then plays it back; 0 when it plays\n"
    "back and every area played was cleared.\n"
    "corpus: plays every game of the corpus into DIR, JOBS at a time in separate\n"
    "processes (default: one per core), tries again what was not cleared, keeps\n"
    "only cleared games and says how each went; then copies three cleared missions\n"
    "of different areas, dolls and difficulties to DEMODIR as the demo replays.\n";

const char* const kDollNames[] = {"LEAF", "CLOVER", "ROOTY", "ASSAM", "EARL",
                                  "DIMBULA", "SIKKIM", "PECO", "PLATINA", "LOVERS",
                                  "FOURTUNER", "FOOL", "SPHERE13"};
const char* const kDifficultyNames[] = {"EURIDICE", "NOBILMENTE", "ALLEMANDE", "DOOMSDAY"};

struct Mode {
    const char* name;
    int flags;
};
const Mode kModes[] = {
    {"mission", GameFlag::Base | GameFlag::Mission},
    {"game", GameFlag::Base | GameFlag::NewGame},
    {"solo", GameFlag::Base | GameFlag::SoloVoyage},
    {"destiny", GameFlag::Base | GameFlag::Destiny13},
};

// The gems a mission starts with: what a player who got there would have.
int MissionGems(int area) { return 1500 + 1500 * area; }

// ---- One game ------------------------------------------------------------------

int PlayOne(const char* path, int area, int difficulty, const char* modeName, int doll, int attempt) {
    const Mode* mode = nullptr;
    for (const Mode& m : kModes)
        if (std::strcmp(m.name, modeName) == 0) mode = &m;
    if (!mode || area < 0 || area >= kPilotAreas || difficulty < 0 || difficulty > 3 || doll < 0 ||
        doll >= kDollCount) {
        std::fprintf(stderr, "demogen: bad game %s %d %d %s %d\n", path, area, difficulty, modeName, doll);
        return 2;
    }
    if (StartHeadlessGame() != 0) {
        std::fprintf(stderr, "demogen: the kit does not start\n");
        return 2;
    }
    PilotPlan plan;
    plan.area = area;
    plan.flags = mode->flags;
    plan.difficulty = difficulty;
    plan.doll = doll;
    plan.missionGems = MissionGems(area);
    plan.clock = 1000 + 7919 * (area + 6 * difficulty) + 104729 * doll + 15485863 * attempt +
                 (mode->flags & GameFlag::Mission ? 0 : 32452843);
    plan.search.seed = (uint32_t)plan.clock * 2654435761u;
    plan.search.horizon += 12 * attempt;
    const auto start = std::chrono::steady_clock::now();
    PilotOutcome out;
    if (!RecordPilotGame(plan, path, &out)) {
        std::fprintf(stderr, "demogen: %s cannot be written\n", path);
        StopHeadlessGame();
        return 2;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bool cleared = true;
    int played = 0;
    for (int a = 0; a < kPilotAreas; ++a) {
        if (out.areaState[a] < 0) continue;
        ++played;
        if (out.areaState[a] != AreaState::Cleared) cleared = false;
    }
    // A whole game counts only when it cleared the last area (a game cut
    // short ends with every area it played cleared).
    if (mode->flags & GameFlag::Mission ? out.areaState[area] != AreaState::Cleared
                                        : out.areaState[kPilotAreas - 1] != AreaState::Cleared)
        cleared = false;
    const int first = out.firstDoll;
    std::printf("%s: %s %s from area %d, %s, %d dolls: %d areas, last %d, %s, score %d; %d passes, "
                "%d looked ahead, %d backtracks, %d dolls lost, %.0f s\n",
                path, modeName, kDifficultyNames[difficulty], area,
                first >= 0 && first < kDollCount ? kDollNames[first] : "no doll", out.startStock, played,
                out.lastArea, cleared && played > 0 ? "cleared" : "NOT CLEARED", out.score,
                out.stats.passes, out.stats.lookaheadPasses, out.stats.backtracks,
                out.stats.losses, seconds);
    for (int a = 0; a < kPilotAreas; ++a)
        if (out.areaState[a] >= 0) std::printf("%s:   area %d %s\n", path, a, AreaEndName(out.areaState[a], false));
    const int check = CheckReplay(path, ReplayCheckOptions(), stdout);
    StopHeadlessGame();
    if (check != ReplayCheck::Passed) {
        std::fprintf(stderr, "demogen: %s does not play back as recorded\n", path);
        return 1;
    }
    return cleared && played > 0 ? 0 : 1;
}

// ---- The corpus ------------------------------------------------------------------

// The dolls the pilot flies best: CLOVER, DIMBULA, SIKKIM.
const int kPilotDolls[] = {1, 5, 6};

struct CorpusGame {
    std::string file;
    int area;
    int difficulty;
    const char* mode;
    int doll;   // the first of kPilotDolls it flies; each new attempt the next
};

// Every area as a mission at every difficulty, with dolls in turn; full
// games from area 0 at every difficulty; SOLO VOYAGE and DESTINY13.
std::vector<CorpusGame> CorpusGames() {
    std::vector<CorpusGame> games;
    for (int d = 0; d < 4; ++d) {
        std::string name = std::string("game-") + kDifficultyNames[d] + ".rpy";
        games.push_back({name, 0, d, "game", d % 3});
    }
    games.push_back({"solo-NOBILMENTE.rpy", 0, 1, "solo", 1});
    games.push_back({"destiny-NOBILMENTE.rpy", 0, 1, "destiny", 0});
    for (int d = 0; d < 4; ++d)
        for (int a = 0; a < kPilotAreas; ++a) {
            std::string name = std::string("mission-") + std::to_string(a) + "-" + kDifficultyNames[d] + ".rpy";
            games.push_back({name, a, d, "mission", (a + d) % 3});
        }
    return games;
}

constexpr int kCorpusAttempts = 3;       // a mission's, one after another
constexpr int kWholeGameAttempts = 2;    // a whole game's, side by side

// Where an attempt is written until it is known to be cleared.
std::string AttemptPath(const std::string& dir, const CorpusGame& g, int attempt) {
    return dir + "/" + g.file + ".try" + std::to_string(attempt);
}

// Each attempt flies the next of the pilot's dolls.
int PlannedDoll(const CorpusGame& g, int attempt) { return kPilotDolls[(g.doll + attempt) % 3]; }

// The doll a game is flown with: area 0 of a mission or a new game has
// LEAF whatever is planned.
int FlownDoll(const CorpusGame& g, int attempt) {
    const bool leafOnly = g.area == 0 && (std::strcmp(g.mode, "mission") == 0 || std::strcmp(g.mode, "game") == 0);
    return leafOnly ? 0 : PlannedDoll(g, attempt);
}

bool CopyFile(const std::string& from, const std::string& to) {
    FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) return false;
    FILE* out = std::fopen(to.c_str(), "wb");
    bool ok = out != nullptr;
    char buffer[65536];
    size_t n = 0;
    while (ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0) ok = std::fwrite(buffer, 1, n, out) == n;
    std::fclose(in);
    if (out && std::fclose(out) != 0) ok = false;
    return ok;
}

// One game under way in a process of its own.
struct Job {
    pid_t pid;
    int game;
    int attempt;
};

pid_t StartGame(const char* self, const std::string& path, const CorpusGame& g, int attempt) {
    const std::string log = path + ".log";
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen(log.c_str(), "w", stdout)) _exit(2);
        execl(self, self, "play", path.c_str(), std::to_string(g.area).c_str(),
              std::to_string(g.difficulty).c_str(), g.mode,
              std::to_string(PlannedDoll(g, attempt)).c_str(),
              std::to_string(attempt).c_str(), (char*)nullptr);
        _exit(2);
    }
    return pid;
}

// The game's first line of report, then its log is dropped.
void ReportGame(const std::string& path, int attempt) {
    const std::string log = path + ".log";
    if (FILE* f = std::fopen(log.c_str(), "r")) {
        char line[512];
        if (std::fgets(line, sizeof line, f)) std::printf("[attempt %d] %s", attempt, line);
        std::fclose(f);
    }
    std::fflush(stdout);
    std::remove(log.c_str());
}

// The demos: three cleared missions that a demo plays whole (areas 0 to
// 4), of different areas, dolls and difficulties, one of area 3 or later.
bool ChooseDemos(const std::vector<CorpusGame>& games, const std::vector<int>& dollFlown,
                 const std::string& dir, const std::string& demoDir) {
    std::vector<int> missions;
    for (size_t k = 0; k < games.size(); ++k)
        if (dollFlown[k] >= 0 && std::strcmp(games[k].mode, "mission") == 0 && games[k].area <= 4)
            missions.push_back((int)k);
    auto apart = [&](int a, int b) {
        const CorpusGame& x = games[a];
        const CorpusGame& y = games[b];
        return x.area != y.area && x.difficulty != y.difficulty && dollFlown[a] != dollFlown[b];
    };
    for (int i : missions)
        for (int j : missions)
            for (int k : missions) {
                if (games[i].area >= games[j].area || games[j].area >= games[k].area) continue;
                if (games[k].area < 3 || !apart(i, j) || !apart(j, k) || !apart(i, k)) continue;
                const int chosen[] = {i, j, k};
                for (int n = 0; n < 3; ++n) {
                    const std::string from = dir + "/" + games[chosen[n]].file;
                    const std::string to = demoDir + "/zqdemo" + std::to_string(n) + ".rpy";
                    if (!CopyFile(from, to)) return false;
                    std::printf("demo %d: %s (%s)\n", n, games[chosen[n]].file.c_str(),
                                kDollNames[dollFlown[chosen[n]]]);
                }
                return true;
            }
    std::printf("demos: no three cleared missions apart enough\n");
    return false;
}

int RemakeCorpus(const char* self, const std::string& dir, const std::string& demoDir, int jobs) {
    const std::vector<CorpusGame> games = CorpusGames();
    const auto start = std::chrono::steady_clock::now();
    std::vector<Job> running;
    std::vector<Job> waiting;  // taken from the back
    for (int k = (int)games.size() - 1; k >= 0; --k) {
        const bool whole = std::strcmp(games[k].mode, "mission") != 0;
        // A whole game is long: its attempts run side by side from the start.
        for (int a = whole ? kWholeGameAttempts - 1 : 0; a >= 0; --a) waiting.push_back({0, k, a});
    }
    std::vector<bool> cleared(games.size(), false);
    std::vector<int> dollFlown(games.size(), -1);
    while (!waiting.empty() || !running.empty()) {
        while (!waiting.empty() && (int)running.size() < jobs) {
            Job job = waiting.back();
            waiting.pop_back();
            if (cleared[job.game]) continue;
            job.pid = StartGame(self, AttemptPath(dir, games[job.game], job.attempt), games[job.game],
                                job.attempt);
            running.push_back(job);
        }
        if (running.empty()) break;
        int code = 0;
        const pid_t done = wait(&code);
        if (done < 0) break;
        for (size_t k = 0; k < running.size(); ++k) {
            if (running[k].pid != done) continue;
            const Job job = running[k];
            running.erase(running.begin() + k);
            const CorpusGame& g = games[job.game];
            const std::string path = AttemptPath(dir, g, job.attempt);
            ReportGame(path, job.attempt);
            const bool ok = WIFEXITED(code) && WEXITSTATUS(code) == 0;
            if (ok && !cleared[job.game] && std::rename(path.c_str(), (dir + "/" + g.file).c_str()) == 0) {
                cleared[job.game] = true;
                dollFlown[job.game] = FlownDoll(g, job.attempt);
                for (const Job& other : running)  // the game's other attempts are not needed
                    if (other.game == job.game) kill(other.pid, SIGKILL);
            } else {
                std::remove(path.c_str());
                const bool whole = std::strcmp(g.mode, "mission") != 0;
                if (!cleared[job.game] && !whole && job.attempt + 1 < kCorpusAttempts)
                    waiting.push_back({0, job.game, job.attempt + 1});
            }
            break;
        }
    }
    int failed = 0;
    for (size_t k = 0; k < games.size(); ++k) {
        if (cleared[k]) continue;
        ++failed;
        std::printf("not cleared: %s\n", games[k].file.c_str());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("corpus: %zu games, %d not cleared, %.0f s with %d jobs\n", games.size(), failed,
                seconds, jobs);
    return ChooseDemos(games, dollFlown, dir, demoDir) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    InstallCallTables();
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    if (argc >= 7 && std::strcmp(argv[1], "play") == 0)
        return PlayOne(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5], std::atoi(argv[6]),
                       argc >= 8 ? std::atoi(argv[7]) : 0);
    if (argc >= 4 && std::strcmp(argv[1], "corpus") == 0) {
        const long cores = sysconf(_SC_NPROCESSORS_ONLN);
        const int jobs = argc >= 5 ? std::atoi(argv[4]) : cores > 0 ? (int)cores : 1;
        return RemakeCorpus("/proc/self/exe", argv[2], argv[3], jobs < 1 ? 1 : jobs);
    }
    return PrintUsage(kUsage, false);
}
