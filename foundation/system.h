#pragma once

// Starting the kit from the settings, the screen state every drawing reads,
// and the loading screen shown while the pictures load.

#include "foundation/config.h"   // ScreenDirection

// Below this much video memory the screen falls back to 16-bit colour.
constexpr int kVideoMemoryMin = 60000000;

// Starts the kit; 0, or -1 (after the failure box) when it cannot start.
int InitSystem();
// Redraws the loading message, at most once every 16 ms.
void DrawLoadingScreen();

// Screen state, fixed for the whole run by InitSystem.
int GetScreenWidth();
int GetScreenHeight();
int GetScreenDirection();   // the direction in effect
unsigned GetBlackColour();
unsigned GetWhiteColour();

// Start-up data files. A missing or damaged pack, member or music file ends
// start-up: the box names it (member may be null) and the loader returns -1.
class DaArchive;
void ReportStartUpFailure(const char* file, const char* member);
// 0, or -1 after the box.
int OpenStartUpPack(DaArchive* pack, const char* path);
// The member's bytes inside the open pack; 0, or -1 after the box.
int FindStartUpMember(DaArchive* pack, const char* packPath, const char* member,
                      const unsigned char** data, int* size);
