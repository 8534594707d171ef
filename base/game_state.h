#pragma once

// The game state: the entity of type 0x8000 whose fields hold one game's
// state. Everything reads and writes it by field number; the stage script
// uses the same numbers.

// Field numbers. Fields 5 to 31 are cleared at every area start.
namespace GameField {
constexpr int type = 0;
constexpr int bgOffsetX = 1;
constexpr int area = 2;
constexpr int summonStock = 3;
constexpr int stockCap = 4;
constexpr int stageFlags = 5;
constexpr int areaGrazes = 6;
constexpr int areaShootDowns = 7;
constexpr int areaBombAttacks = 8;
constexpr int areaMisses = 9;
constexpr int timeStop = 10;
constexpr int manaTint = 11;
constexpr int slowMotion = 12;
constexpr int darkness = 13;
constexpr int whiteFlash = 14;
constexpr int gameAge = 15;
constexpr int reloadTimer = 16;
constexpr int timeLeft = 17;
constexpr int overtime = 18;
constexpr int areaFrame = 19;
constexpr int scrollSpeed = 21;
constexpr int scriptPc = 22;
constexpr int scriptWait = 23;
constexpr int scriptVars = 24;   // 24 to 30
constexpr int kScriptVarCount = 7;
constexpr int nextFamiliar = 31;
constexpr int dollStock = 32;    // 32 to 44, one per doll; 999 unlimited
constexpr int kDollStockCount = 13;
constexpr int spentDolls = 45;
constexpr int bgTile = 46;
constexpr int bgTileHeight = 47;
constexpr int areaState = 48;
constexpr int tallyTimer = 49;
constexpr int gameFlags = 50;
constexpr int score = 51;
constexpr int gems = 52;
constexpr int gemValue = 53;
constexpr int bossBar = 54;
constexpr int bossPlate = 55;
constexpr int nextDoll = 56;
constexpr int fastForward = 57;
constexpr int difficulty = 58;
constexpr int kFirstAreaField = 5;   // cleared at every area start ...
constexpr int kLastAreaField = 31;   // ... up to and including this one
}  // namespace GameField

// The mode bits a game starts with (gameFlags).
namespace GameFlag {
constexpr int Base = 0x1;
constexpr int Mission = 0x2;
constexpr int OneArea = 0x20;
constexpr int Demo = 0x40;
constexpr int Replay = 0x80;
constexpr int NewGame = 0x100;
constexpr int SoloVoyage = 0x200;
constexpr int Destiny13 = 0x400;
}  // namespace GameFlag

// How an area stands or ended (areaState).
namespace AreaState {
constexpr int Playing = -1;
constexpr int BossDown = 1;
constexpr int GameOver = 2;
constexpr int Cleared = 3;
constexpr int Retry = 4;
constexpr int Quit = 5;
constexpr int TalkScene = 4096;
}  // namespace AreaState

namespace Difficulty {
constexpr int Euridice = 0;
constexpr int Nobilmente = 1;
constexpr int Allemande = 2;
constexpr int Doomsday = 3;
}  // namespace Difficulty

// Stage bits (stageFlags).
namespace StageFlag {
constexpr int Marker = 0x1;          // set and cleared by the script only
constexpr int Weather = 0x2;
constexpr int HoldTimeLimit = 0x4;
constexpr int FireAlways = 0x8;
}  // namespace StageFlag

constexpr int kAreaCount = 6;
constexpr int kDollCount = 13;

// The game-state slot (2 once a game state exists, 0 before).
int GetGameStateSlot();
void SetGameStateSlot(int slot);  // by the game's creation

int GetGameValue(int n);
void SetGameValue(int n, int v);
void AddGameValue(int n, int v);
void OrGameValue(int n, int bits);
bool DecGameValue(int n);
bool HasGameFlag(int flag);  // a GameFlag bit of gameFlags

int SumDollStock();        // fields 32 to 44
bool IsStockEmpty();       // SumDollStock() below 1
