/*
 * Builds the two sound packs by stepping into the work folder and archiving each subfolder under
 * its short relative name.
 */
#include "tools/soundgen/pack_sounds.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/da_writer.h"

namespace {

// The working directory changes before the archive is written, so packPath must be absolute.
bool PackFolder(const std::string& work, const std::string& folder, const std::string& packPath,
                std::string* error) {
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here) || chdir(work.c_str()) != 0) {
        *error = "cannot enter " + work;
        return false;
    }
    const char* paths[1] = {folder.c_str()};
    int result = WriteDaArchive(packPath.c_str(), paths, 1, kDaGeneratedFileTime);
    // The chdir stands first in the test so that the old directory is restored even when packing
    // failed.
    if (chdir(here) != 0 || result != 0) {
        *error = "cannot pack " + packPath;
        return false;
    }
    return true;
}

}  // namespace

bool PackSounds(const std::string& work, const std::string& out, std::string* error) {
    char absolute[PATH_MAX];
    // realpath also fails when the output folder does not exist; nothing here creates it.
    if (!realpath(out.c_str(), absolute)) {
        *error = "cannot find " + out;
        return false;
    }
    std::string dat = absolute;
    return PackFolder(work, "se", dat + "/zq02.dat", error) &&
           PackFolder(work, "vo", dat + "/zq01.dat", error);
}
