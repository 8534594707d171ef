#pragma once

// A stand-in for the world around the stage script and the game rules:
// every call through gStageCalls is logged as "name(arg,arg)"; enemies are
// made as bare slots of their kind unless refused.

#include <string>
#include <vector>

namespace StageDouble {

extern std::vector<std::string> log;
extern int destructibleCount;   // what WaitClear sees
extern bool refuseSpawns;       // spawnEnemy gives -1
extern bool (*buyDoll)(int doll);

void Install();  // clears the log and settings, installs the double
void Remove();   // puts the default calls back
// The log entries that begin with `name`.
std::vector<std::string> Calls(const std::string& name);

}  // namespace StageDouble
