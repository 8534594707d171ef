// dapack: builds, unpacks and lists DA packs.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "flow/flow_calls.h"
#include "foundation/da_archive.h"
#include "foundation/da_writer.h"
#include "platform/kit_code_page.h"
#include "tools/tool_usage.h"

namespace {

// Turns a command line into one of three jobs on a DA pack and returns the job's result as the
// exit status. Packing and unpacking check their arguments here, then hand the work to
// WriteDaArchive or ExtractDaArchive with a function that converts names between UTF-8 and code
// page 932. Listing walks the open archive, and a callback rebuilds each path from the directories
// it has passed through. Failures are reported on stderr where they are found, so callers just
// pass the status on.
const char kUsage[] =
    "usage: dapack pack OUT.dat PATH...   pack files and directories (paths relative to\n"
    "                                     the working directory; each is stored by its own name)\n"
    "       dapack unpack PACK DIR        recreate the members under the existing directory DIR\n"
    "       dapack list PACK              print each member's path and size, one a line\n"
    "       dapack --help\n"
    "\n"
    "Members are stored with Windows file times and attributes. Attribute 0x10 marks a\n"
    "directory and 0x20 a file; 0x01 (read-only) is set when the owner may not write the\n"
    "file or directory, and an unpacked read-only file loses its write permissions.\n"
    "Last-access and last-write times are restored on unpacking; a creation time is\n"
    "stored (when the file system keeps one) but cannot be set here, and directories\n"
    "keep the times of their creation. Names that would leave DIR (empty, \".\", \"..\",\n"
    "or holding \"/\", \"\\\" or \":\") are refused, and links are not followed; links and\n"
    "special files inside packed directories are left out.\n"
    "\n"
    "Names are Shift-JIS (code page 932) inside a pack and UTF-8 on disk and in the\n"
    "list: pack refuses a name code page 932 cannot hold, unpack one that is not\n"
    "Shift-JIS.\n";

// A path that stat can't reach counts as not a directory. As stat follows links, a link to a
// directory is accepted.
bool IsDirectory(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// The name a path is stored by: its last component.
std::string StoredName(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // With trailing slashes gone, "a/b/" gives "b". The path "/" keeps its slash in the loop above
    // and comes out here as an empty name, which Pack refuses.
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A pack's name as the file system names it.
bool DiskName(const char* name, std::string* mapped) { return KitCp932ToUtf8(name, mapped); }

// Checks all the paths before writing, so a mistake in the last one stops the command before
// WriteDaArchive is called.
int Pack(int count, char** paths, const char* out) {
    for (int i = 0; i < count; i++) {
        struct stat info;
        std::string name = StoredName(paths[i]);
        if (stat(paths[i], &info) != 0 || !(S_ISDIR(info.st_mode) || S_ISREG(info.st_mode))) {
            std::fprintf(stderr, "dapack: %s: no such file or directory\n", paths[i]);
            return 1;
        }
        if (name.empty() || name == "." || name == ".." || name == "/") {
            std::fprintf(stderr, "dapack: %s: name the directory itself, not \".\" or \"..\"\n", paths[i]);
            return 1;
        }
    }
    if (WriteDaArchive(out, paths, count, 0, KitUtf8ToCp932) != 0) {
        std::fprintf(stderr, "dapack: %s: the pack could not be written\n", out);
        return 1;
    }
    return 0;
}

// Prints the error itself, so callers add no message of their own.
bool OpenPack(DaArchive* archive, const char* path) {
    if (archive->OpenOnFile(path) == 0) return true;
    std::fprintf(stderr, "dapack: %s: cannot be read, or is not a DA pack (or is damaged)\n", path);
    return false;
}

// Opens the pack first only to report an unreadable one early, and closes it again because
// ExtractDaArchive takes the path, not the open archive.
int Unpack(const char* pack, const char* dir) {
    DaArchive archive;
    if (!OpenPack(&archive, pack)) return 1;
    archive.Close();
    if (!IsDirectory(dir)) {
        std::fprintf(stderr, "dapack: %s: not a directory (create it first)\n", dir);
        return 1;
    }
    if (ExtractDaArchive(pack, dir, DiskName) != 0) {
        std::fprintf(stderr, "dapack: %s: some members could not be unpacked\n", pack);
        return 1;
    }
    return 0;
}

// The path of each file member below the directories being walked.
struct Listing {
    // Names of the directories around the current member, outermost first and already converted
    // for display.
    std::vector<std::string> dirs;
};

int ListMember(const char* name, const DaFileHead& head, int depth, bool leaving, void* context) {
    Listing* listing = static_cast<Listing*>(context);
    // Cutting back to the member's depth drops directories the walk has left. After a file in a\b,
    // dirs is {a, b}; a next file at depth 1 trims it to {a} and prints under a\.
    listing->dirs.resize((size_t)depth);
    if (leaving) return 0;
    std::string shown;
    // The result is ignored so that the listing goes on whatever the name holds, whereas DiskName
    // hands its result back to the extraction.
    KitCp932ToUtf8(name, &shown, '?');
    if ((head.attributes & kDaDirectoryAttribute) != 0) {
        listing->dirs.push_back(shown);
        return 0;
    }
    std::string path;
    for (const std::string& dir : listing->dirs) path += dir + "\\";
    std::printf("%s%s\t%u\n", path.c_str(), shown.c_str(), head.dataSize);
    return 0;
}

int List(const char* pack) {
    DaArchive archive;
    if (!OpenPack(&archive, pack)) return 1;
    Listing listing;
    WalkDaArchive(archive, ListMember, &listing);
    // Output may sit in the buffer until now, so a full disk or similar write error can first show
    // up here.
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "dapack: the list could not be written\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    InstallCallTables();
    if (argc < 2) return PrintUsage(kUsage, false);
    if (IsHelpOption(argv[1])) return PrintUsage(kUsage, true);
    std::string command = argv[1];
    // For "dapack pack out.dat a b", argc is 5: the pack is argv[2], and the count is 2 with paths
    // from argv[3] on.
    if (command == "pack" && argc >= 4) return Pack(argc - 3, argv + 3, argv[2]);
    if (command == "unpack" && argc == 4) return Unpack(argv[2], argv[3]);
    if (command == "list" && argc == 3) return List(argv[2]);
    std::fprintf(stderr, "dapack: unknown command or wrong arguments: %s\n", command.c_str());
    return PrintUsage(kUsage, false);
}
