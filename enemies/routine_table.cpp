#include "enemies/routine_table.h"

// Each kind's entry names the routine that belongs there; a behaviour is
// added by writing it in its family's file and putting it in its entry.
const EnemyRoutine EnemyRoutineTable[kEnemyKindCount + 1] = {
    UpdateNoBehaviour,  // 0 none
    UpdateNoBehaviour,  // 1 Spikeon: UpdateSpikeon
    UpdateNoBehaviour,  // 2 Avalone: UpdateAvalone
    UpdateNoBehaviour,  // 3 ArmRight: UpdateArm
    UpdateNoBehaviour,  // 4 ArmLeft: UpdateArm
    UpdateNoBehaviour,  // 5 Shellion: UpdateShellion
    UpdateNoBehaviour,  // 6 Missle: UpdateMissle
    UpdateNoBehaviour,  // 7 Azteca: UpdateAzteca
    UpdateNoBehaviour,  // 8 GunPod: UpdateGunPod
    UpdateNoBehaviour,  // 9 Guardshell: UpdateGuardshell
    UpdateNoBehaviour,  // 10 Galione: UpdateGalione
    UpdateNoBehaviour,  // 11 CannonPod: UpdateCannonPod
    UpdateNoBehaviour,  // 12 Mishalia: UpdateMishalia
    UpdateNoBehaviour,  // 13 Mishwing: UpdateMishwing
    UpdateNoBehaviour,  // 14 Wafflio: UpdateWafflio
    UpdateNoBehaviour,  // 15 Generator: UpdateGenerator
    UpdateNoBehaviour,  // 16 GeneratorStasis: UpdateGenerator
    UpdateNoBehaviour,  // 17 Goliathe: UpdateGoliathe
    UpdateNoBehaviour,  // 18 Polopella: UpdatePolopella
    UpdateNoBehaviour,  // 19 Gigafflio: UpdateWafflio
    UpdateNoBehaviour,  // 20 Azteca120: UpdateAzteca120
    UpdateNoBehaviour,  // 21 Siphone: UpdateSiphone
    UpdateNoBehaviour,  // 22 DeepOne: UpdateDeepOne
    UpdateNoBehaviour,  // 23 DeepOneArm: UpdateDeepOneArm
    UpdateNoBehaviour,  // 24 HeatShell: UpdateHeatShell
    UpdateNoBehaviour,  // 25 Xionea: UpdateXionea
    UpdateNoBehaviour,  // 26 RuRuIE: UpdateRuRuIE
    UpdateNoBehaviour,  // 27 WeaponBay: UpdateWeaponBay
    UpdateNoBehaviour,  // 28 Rurushell: UpdateIdlePart
    UpdateNoBehaviour,  // 29 Ruruhorn: UpdateRuruhorn
    UpdateNoBehaviour,  // 30 Ruruengine: UpdateRuruengine
    UpdateNoBehaviour,  // 31 RurushellGun: UpdateRurushellGun
    UpdateNoBehaviour,  // 32 Ruruhead: UpdateRuruhead
    UpdateNoBehaviour,  // 33 Leapshot: UpdateLeapshot
    UpdateNoBehaviour,  // 34 FortCannon: UpdateFortCannon
    UpdateNoBehaviour,  // 35 Ruke: UpdateRuke
    UpdateNoBehaviour,  // 36 HeavyGunsystem: UpdateHeavyGunsystem
    UpdateNoBehaviour,  // 37 RandomSelect: UpdateRandomSelect
    UpdateNoBehaviour,  // 38 Gunarm: UpdateGunarm
    UpdateNoBehaviour,  // 39 Tenochia: UpdateTenochia
    UpdateNoBehaviour,  // 40 Oui: UpdateGroundRemains
    UpdateNoBehaviour,  // 41 Non: UpdateNon
    UpdateNoBehaviour,  // 42 SuperCatchBeam: UpdateSuperCatchBeam
    UpdateNoBehaviour,  // 43 Bukubuku: UpdateBukubuku
    UpdateNoBehaviour,  // 44 CapturedPlayer: UpdateCapturedPlayer
    UpdateNoBehaviour,  // 45 DumpCore: UpdateDumpCore
    UpdateNoBehaviour,  // 46 TheSunBit: UpdateTheSunBit
    UpdateNoBehaviour,  // 47 QuickShot: UpdateQuickShot
    UpdateNoBehaviour,  // 48 Flammendesfeuer: UpdateFlammendesfeuer
    UpdateNoBehaviour,  // 49 Schwarzegrube: UpdateSchwarzegrube
    UpdateNoBehaviour,  // 50 Steinflugel: UpdateSteinflugel
    UpdateNoBehaviour,  // 51 Gewehrhulse: UpdateGewehrhulse
    UpdateNoBehaviour,  // 52 Wenigherz: UpdateWenigherz
    UpdateNoBehaviour,  // 53 Laputa: UpdateLaputa
    UpdateNoBehaviour,  // 54 Aerostone: UpdateAerostone
    UpdateNoBehaviour,  // 55 Babyrone: UpdateBabyrone
    UpdateNoBehaviour,  // 56 Bossrushmode: UpdateBossrushmode
    UpdateNoBehaviour,  // 57 Blaster: UpdateBlaster
    UpdateNoBehaviour,  // 58 Himhouse: UpdateHimhouse
    UpdateNoBehaviour,  // 59 DefaultSetting: UpdateDefaultSetting
    UpdateNoBehaviour,  // 60 Himalaya: UpdateHimalaya
    UpdateNoBehaviour,  // 61 Lhasa: UpdateLhasa
    UpdateNoBehaviour,  // 62 Sparklight: UpdateSparklight
    UpdateNoBehaviour,  // 63 Tabullet: UpdateTabullet
    UpdateNoBehaviour,  // 64 Redalert: UpdateRedalert
    UpdateNoBehaviour,  // 65 Robolegs: UpdateRobolegs
    UpdateNoBehaviour,  // 66 Gunrobo: UpdateGunrobo
    UpdateNoBehaviour,  // 67 Menumode: UpdateGroundRemains
    UpdateNoBehaviour,  // 68 Endlosschraube: UpdateEndlosschraube
    UpdateNoBehaviour,  // 69 Korper: UpdateKorper
    UpdateNoBehaviour,  // 70 Windowmode: UpdateWindowmode
    UpdateNoBehaviour,  // 71 Rosa: UpdateRosa
    UpdateNoBehaviour,  // 72 Kreutzer: UpdateKreutzer
    UpdateNoBehaviour,  // 73 Leaf: UpdateLeaf
    UpdateNoBehaviour,  // 74 Clover: UpdateClover
    UpdateNoBehaviour,  // 75 Rooty: UpdateRooty
    UpdateNoBehaviour,  // 76 Assam: UpdateAssam
    UpdateNoBehaviour,  // 77 Earl: UpdateEarl
    UpdateNoBehaviour,  // 78 Dimbula: UpdateDimbula
    UpdateNoBehaviour,  // 79 Sikkim: UpdateSikkim
    UpdateNoBehaviour,  // 80 Peco: UpdatePeco
    UpdateNoBehaviour,  // 81 Jointpole: UpdateIdlePart
    UpdateNoBehaviour,  // 82 Cow: UpdateCow
    UpdateNoBehaviour,  // 83 RootyGunpod: UpdateRootyGunpod
    UpdateNoBehaviour,  // 84 Diodon: UpdateDiodon
    UpdateNoBehaviour,  // 85 Tessa: UpdateTessa
    UpdateNoBehaviour,  // 86 FallingBomb: UpdateFallingBomb
};

void UpdateNoBehaviour(int) {}
