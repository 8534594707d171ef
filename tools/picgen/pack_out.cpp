/*
 * Stages the encoded pictures as files in a folder, then archives that folder. Empty entries leave
 * no file behind, even from an earlier run, because whatever lies in the folder is packed. The
 * packing runs with the working directory moved into the stage and moved back afterwards; that
 * directory belongs to the whole process, so no other thread should be using relative paths
 * meanwhile.
 */
#include "tools/picgen/pack_out.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "foundation/da_writer.h"
#include "tools/picgen/png_out.h"

namespace picgen {

bool MakeFolder(const std::string& path) {
  std::string partial;
  for (size_t i = 0; i <= path.size(); ++i) {
    // For "a/b" this makes "a", then "a/b" on the extra pass at the end. Errors from mkdir are
    // ignored since a folder may already exist; the stat below decides the result.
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
  const bool packed = WriteDaArchive(packPath.c_str(), members, 1, kDaGeneratedFileTime) == 0;
  // Runs even when packing failed, so the caller gets its working directory back.
  const bool back = chdir(here) == 0;
  if (!packed || !back) {
    std::fprintf(stderr, "picgen: cannot write the pack %s\n", packPath.c_str());
    return false;
  }
  return true;
}

}  // namespace picgen
