#include "tools/picgen/pack_out.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "foundation/da_archive.h"
#include "foundation/da_writer.h"
#include "tools/picgen/png_out.h"

namespace picgen {
namespace {

// 2026-01-01 00:00 UTC as a Windows file time: every member carries it.
constexpr uint64_t kMemberTime = 134116992000000000ULL;

uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Sets the three times of every head of a written pack to kMemberTime (the writer takes
// them from the file system, whose creation times cannot be set).
bool FixMemberTimes(const std::string& packPath) {
  std::ifstream in(packPath, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  for (uint8_t& v : b) v = static_cast<uint8_t>(~v);
  if (b.size() < static_cast<size_t>(kDaHeaderBytes) || b[0] != 'D' || b[1] != 'A') return false;
  const size_t names = ReadU32(b, 12);
  const size_t heads = names + ReadU32(b, 16), dirs = names + ReadU32(b, 20);
  if (heads > dirs || dirs > b.size()) return false;
  for (size_t h = heads; h + kDaHeadBytes <= dirs; h += kDaHeadBytes) {
    for (int t = 0; t < 3; ++t) {
      for (int k = 0; k < 8; ++k) b[h + 4 + 8 * t + k] = static_cast<uint8_t>(kMemberTime >> (8 * k));
    }
  }
  for (uint8_t& v : b) v = static_cast<uint8_t>(~v);
  return WriteFileBytes(packPath, b);
}

}  // namespace

bool MakeFolder(const std::string& path) {
  std::string partial;
  for (size_t i = 0; i <= path.size(); ++i) {
    if ((i == path.size() || path[i] == '/') && !partial.empty()) mkdir(partial.c_str(), 0755);
    if (i < path.size()) partial += path[i];
  }
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WritePicturePack(const std::vector<std::vector<uint8_t>>& pngs, const std::string& stage,
                      const std::string& packPath) {
  const std::string folder = stage + "/pic";
  const size_t slash = packPath.rfind('/');
  if (!MakeFolder(folder) || (slash != std::string::npos && !MakeFolder(packPath.substr(0, slash)))) {
    std::fprintf(stderr, "picgen: cannot make the folders for %s\n", packPath.c_str());
    return false;
  }
  for (size_t p = 0; p < pngs.size(); ++p) {
    char name[32];
    std::snprintf(name, sizeof name, "/zqdat%02zu.png", p);
    const std::string path = folder + name;
    std::remove(path.c_str());
    if (pngs[p].empty()) continue;
    if (!WriteFileBytes(path, pngs[p])) {
      std::fprintf(stderr, "picgen: cannot write %s\n", path.c_str());
      return false;
    }
  }
  char here[4096];
  if (!getcwd(here, sizeof here) || chdir(stage.c_str()) != 0) {
    std::fprintf(stderr, "picgen: cannot enter %s\n", stage.c_str());
    return false;
  }
  const char* members[] = {"pic"};
  const bool packed = WriteDaArchive(packPath.c_str(), members, 1) == 0;
  const bool back = chdir(here) == 0;
  if (!packed || !back || !FixMemberTimes(packPath)) {
    std::fprintf(stderr, "picgen: cannot write the pack %s\n", packPath.c_str());
    return false;
  }
  return true;
}

}  // namespace picgen
