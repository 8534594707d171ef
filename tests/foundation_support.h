#pragma once

// Shared helpers of the foundation's headless tests: a kit started through
// InitSystem with chosen settings, the call log filtered by operation, and
// DA packs and pictures built in memory.

#include <cstdint>
#include <string>
#include <vector>

// Settings applied over the defaults before the kit starts.
struct TestScreenSettings {
    int screenDirection = 0;
    int frameRate = 0;
    int frameControl = 1;
    int colourMode = 0;
    int clock = 1000;   // the virtual clock at start-up
};

// Starts the headless kit through InitSystem (0 on success) with the call
// log on; the log then holds InitSystem's calls, or nothing when cleared.
int StartTestKit(const TestScreenSettings& settings = TestScreenSettings(),
                 bool clearLog = true);
void StopTestKit();

// The logged calls whose operation is `operation` (the text before "(").
std::vector<std::string> LoggedCalls(const std::string& operation);
// The logged calls of any of the operations, in log order.
std::vector<std::string> LoggedCallsOf(const std::vector<std::string>& operations);

// The numeric arguments of a logged call, in order.
std::vector<double> CallNumbers(const std::string& call);

// Writes a DA pack of one directory holding the named files.
struct TestPackFile {
    std::string name;
    std::vector<uint8_t> data;
};
void WriteTestPack(const std::string& packPath, const std::string& directory,
                   const std::vector<TestPackFile>& files);
void WriteScratchFile(const std::string& path, const std::vector<uint8_t>& bytes);

// The game's packs in dat/: every loaded picture a plain 1024 x 1024 PNG
// (`skip` leaves picture `skip` out, `damaged` fills it with noise); every
// effect and voice a short WAV (`skipEffect` names an effect left out).
void WriteTestPicturePack(int skip = -1, int damaged = -1);
void WriteTestSoundPacks(const char* skipEffect = nullptr);

// A short 16-bit mono WAV.
std::vector<uint8_t> MakeTestWav(int samples);

// A fresh scratch folder for a test's data files, made the working
// directory until RestoreWorkingDirectory.
std::string EnterScratchDirectory(const std::string& name);
void RestoreWorkingDirectory();
