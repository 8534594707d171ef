/*
 * Brings the headless kit up and down for the tests, turns its textual call log into filtered
 * calls and numbers, and builds packs and WAV data. The pack writers use relative paths such as
 * dat/ and pic, and delete their source folder afterwards, so a test should enter a scratch
 * directory before calling them. LoggedCalls picks the entries and CallNumbers then splits one of
 * them into its arguments.
 */
#include "tests/foundation_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/config.h"
#include "foundation/da_writer.h"
#include "foundation/graphics.h"
#include "foundation/sound.h"
#include "foundation/system.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "tests/kit_test_support.h"

namespace {

// Empty until the first EnterScratchDirectory, then fixed, so entering several scratch folders
// still leads back to the original directory.
std::filesystem::path savedDirectory;

// Lowest byte first, as RIFF needs: 22050 is 0x5622 and becomes 22 56 00 00.
void AppendWord(std::vector<uint8_t>* out, uint32_t v) {
    for (int b = 0; b < 4; ++b) out->push_back(static_cast<uint8_t>(v >> (8 * b)));
}

// Without a "(" find gives npos, and substr then returns the whole text.
std::string OperationOf(const std::string& call) { return call.substr(0, call.find('(')); }

}  // namespace

int StartTestKit(const TestScreenSettings& settings, bool clearLog) {
    // Defaults come first so no setting survives from an earlier test, and all of this precedes
    // InitSystem, which starts with these values.
    SetDefaultConfig();
    SetConfigValue(ConfigWord::screenMode, 1);
    SetConfigValue(ConfigWord::screenDirection, settings.screenDirection);
    SetConfigValue(ConfigWord::frameRate, settings.frameRate);
    SetConfigValue(ConfigWord::frameControl, settings.frameControl);
    SetConfigValue(ConfigWord::colourMode, settings.colourMode);
    KitUseBackend(KitBackend::Headless);
    KitTestEnableCallLog(true);
    KitTestClearCallLog();
    SetLogEnabled(0);   // a kit call, so the clock's first reading is as set
    KitTestSetClock(settings.clock);
    // Drops the entry of SetLogEnabled, so what follows in the log belongs to InitSystem.
    KitTestClearCallLog();
    int result = InitSystem();
    if (clearLog) KitTestClearCallLog();
    return result;
}

void StopTestKit() {
    EndLibrary();
    KitTestEnableCallLog(false);
    // Comes last, so calls logged by EndLibrary go too. Read the log before stopping the kit.
    KitTestClearCallLog();
}

std::vector<std::string> LoggedCalls(const std::string& operation) {
    return LoggedCallsOf({operation});
}

std::vector<std::string> LoggedCallsOf(const std::vector<std::string>& operations) {
    std::vector<std::string> found;
    for (const std::string& call : KitTestCallLog()) {
        for (const std::string& op : operations) {
            // Whole operation names are compared, so "DrawImage" does not pick up
            // "DrawImageRotated". An operation listed twice yields its calls twice.
            if (OperationOf(call) == op) found.push_back(call);
        }
    }
    return found;
}

std::vector<double> CallNumbers(const std::string& call) {
    std::vector<double> numbers;
    size_t open = call.find('(');
    size_t close = call.rfind(')');
    if (open == std::string::npos || close == std::string::npos) return numbers;
    std::string args = call.substr(open + 1, close - open - 1);
    size_t start = 0;
    // The last argument has no comma after it, so the end of the text stands in; start then passes
    // the size and the loop ends. "SetBlendMode(1,255)" gives {1, 255}, and "()" gives an empty
    // list. Text that is not a number counts as 0 and keeps its place.
    while (start <= args.size()) {
        size_t comma = args.find(',', start);
        if (comma == std::string::npos) comma = args.size();
        std::string arg = args.substr(start, comma - start);
        if (!arg.empty()) numbers.push_back(std::strtod(arg.c_str(), nullptr));
        start = comma + 1;
    }
    return numbers;
}

void WriteTestPack(const std::string& packPath, const std::string& directory,
                   const std::vector<TestPackFile>& files) {
    for (const TestPackFile& f : files) WriteScratchFile(directory + "/" + f.name, f.data);
    std::filesystem::path pack(packPath);
    if (pack.has_parent_path()) std::filesystem::create_directories(pack.parent_path());
    const char* paths[] = {directory.c_str()};
    WriteDaArchive(packPath.c_str(), paths, 1);
    // Removes the whole folder, including anything that was in it before the call.
    std::filesystem::remove_all(directory);
}

void WriteTestPicturePack(int skip, int damaged) {
    std::vector<uint8_t> png = MakePng(1024, 1024, std::vector<uint32_t>(1024 * 1024, 0xFF336699u));
    std::vector<TestPackFile> files;
    for (int i = 0; i < kPictureCount; ++i) {
        // A picture left out does not shift the others, because the file name carries the index i.
        if (!IsPictureLoaded(i) || i == skip) continue;
        char name[24];
        std::snprintf(name, sizeof name, "zqdat%02d.png", i);
        // Sixty-four equal bytes have no PNG signature, so the file is found in the pack but
        // cannot be decoded.
        files.push_back({name, i == damaged ? std::vector<uint8_t>(64, 0x5A) : png});
    }
    WriteTestPack("dat/zq00.dat", "pic", files);
}

void WriteTestSoundPacks(const char* skipEffect) {
    std::vector<TestPackFile> effects;
    // Effects are numbered from 1 and voices from 0. Adding k gives every file in a pack its own
    // length: se01.wav has 65 samples, se02.wav 66.
    for (int k = 1; k <= kSeCount; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "se%02d.wav", k);
        // The null test must come first, since a std::string may not be compared with a null
        // pointer. The name is matched in full, as in "se05.wav".
        if (skipEffect != nullptr && std::string(name) == skipEffect) continue;
        effects.push_back({name, MakeTestWav(64 + k)});
    }
    std::vector<TestPackFile> voices;
    for (int k = 0; k < kVoiceCount; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "vo%03d.wav", k);
        voices.push_back({name, MakeTestWav(32 + k)});
    }
    WriteTestPack("dat/zq02.dat", "se", effects);
    WriteTestPack("dat/zq01.dat", "vo", voices);
}

void WriteScratchFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> MakeTestWav(int samples) {
    std::vector<uint8_t> wav;
    // Copies exactly four characters, so "fmt " needs its trailing space.
    auto text = [&](const char* s) { wav.insert(wav.end(), s, s + 4); };
    auto half = [&](uint16_t v) {
        wav.push_back(static_cast<uint8_t>(v));
        wav.push_back(static_cast<uint8_t>(v >> 8));
    };
    uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes. With 100 samples the data takes 200 bytes,
    // this field holds 236 and the file is 244 bytes long.
    AppendWord(&wav, 36 + dataBytes);
    text("WAVE");
    text("fmt ");
    AppendWord(&wav, 16);
    half(1);          // PCM
    half(1);          // mono
    AppendWord(&wav, 22050);
    // Bytes per second: 22050 samples of 2 bytes. It must agree with the two fields after it, 2
    // bytes per sample frame and 16 bits.
    AppendWord(&wav, 44100);
    half(2);
    half(16);
    text("data");
    AppendWord(&wav, dataBytes);
    // A sawtooth that repeats every 50 samples and peaks at 49 * 400 = 19600, inside the signed
    // 16-bit range.
    for (int i = 0; i < samples; ++i) half(static_cast<uint16_t>((i % 50) * 400));
    return wav;
}

std::string EnterScratchDirectory(const std::string& name) {
    if (savedDirectory.empty()) savedDirectory = std::filesystem::current_path();
    // The process id keeps test programs that run at the same time out of each other's folders.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("velkari_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    return dir.string();
}

void RestoreWorkingDirectory() {
    // Does nothing when no scratch directory was entered, and may be called more than once.
    if (!savedDirectory.empty()) std::filesystem::current_path(savedDirectory);
}
