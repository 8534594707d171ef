#include "enemies/routine_table.h"

#include "enemies/behaviours.h"

// Each kind's entry names the routine that belongs there; a behaviour is
// added by writing it in its family's file and putting it in its entry.
const EnemyRoutine EnemyRoutineTable[kEnemyKindCount + 1] = {
    UpdateNoBehaviour,  // 0 none
    UpdateSpikeon,  // 1 Spikeon
    UpdateAvalone,  // 2 Avalone
    UpdateArm,  // 3 ArmRight
    UpdateArm,  // 4 ArmLeft
    UpdateShellion,  // 5 Shellion
    UpdateMissle,  // 6 Missle
    UpdateAzteca,  // 7 Azteca
    UpdateGunPod,  // 8 GunPod
    UpdateGuardshell,  // 9 Guardshell
    UpdateGalione,  // 10 Galione
    UpdateCannonPod,  // 11 CannonPod
    UpdateMishalia,  // 12 Mishalia
    UpdateMishwing,  // 13 Mishwing
    UpdateWafflio,  // 14 Wafflio
    UpdateGenerator,  // 15 Generator
    UpdateGenerator,  // 16 GeneratorStasis
    UpdateGoliathe,  // 17 Goliathe
    UpdatePolopella,  // 18 Polopella
    UpdateWafflio,  // 19 Gigafflio
    UpdateAzteca120,  // 20 Azteca120
    UpdateSiphone,  // 21 Siphone
    UpdateDeepOne,  // 22 DeepOne
    UpdateDeepOneArm,  // 23 DeepOneArm
    UpdateHeatShell,  // 24 HeatShell
    UpdateXionea,  // 25 Xionea
    UpdateRuRuIE,  // 26 RuRuIE
    UpdateWeaponBay,  // 27 WeaponBay
    UpdateIdlePart,  // 28 Rurushell
    UpdateRuruhorn,  // 29 Ruruhorn
    UpdateRuruengine,  // 30 Ruruengine
    UpdateRurushellGun,  // 31 RurushellGun
    UpdateRuruhead,  // 32 Ruruhead
    UpdateLeapshot,  // 33 Leapshot
    UpdateFortCannon,  // 34 FortCannon
    UpdateRuke,  // 35 Ruke
    UpdateHeavyGunsystem,  // 36 HeavyGunsystem
    UpdateRandomSelect,  // 37 RandomSelect
    UpdateGunarm,  // 38 Gunarm
    UpdateTenochia,  // 39 Tenochia
    UpdateGroundRemains,  // 40 Oui
    UpdateNon,  // 41 Non
    UpdateSuperCatchBeam,  // 42 SuperCatchBeam
    UpdateBukubuku,  // 43 Bukubuku
    UpdateCapturedPlayer,  // 44 CapturedPlayer
    UpdateDumpCore,  // 45 DumpCore
    UpdateTheSunBit,  // 46 TheSunBit
    UpdateQuickShot,  // 47 QuickShot
    UpdateFlammendesfeuer,  // 48 Flammendesfeuer
    UpdateSchwarzegrube,  // 49 Schwarzegrube
    UpdateSteinflugel,  // 50 Steinflugel
    UpdateGewehrhulse,  // 51 Gewehrhulse
    UpdateWenigherz,  // 52 Wenigherz
    UpdateLaputa,  // 53 Laputa
    UpdateAerostone,  // 54 Aerostone
    UpdateBabyrone,  // 55 Babyrone
    UpdateBossrushmode,  // 56 Bossrushmode
    UpdateBlaster,  // 57 Blaster
    UpdateHimhouse,  // 58 Himhouse
    UpdateDefaultSetting,  // 59 DefaultSetting
    UpdateHimalaya,  // 60 Himalaya
    UpdateLhasa,  // 61 Lhasa
    UpdateSparklight,  // 62 Sparklight
    UpdateTabullet,  // 63 Tabullet
    UpdateRedalert,  // 64 Redalert
    UpdateRobolegs,  // 65 Robolegs
    UpdateGunrobo,  // 66 Gunrobo
    UpdateGroundRemains,  // 67 Menumode
    UpdateEndlosschraube,  // 68 Endlosschraube
    UpdateKorper,  // 69 Korper
    UpdateWindowmode,  // 70 Windowmode
    UpdateRosa,  // 71 Rosa
    UpdateKreutzer,  // 72 Kreutzer
    UpdateLeaf,  // 73 Leaf
    UpdateClover,  // 74 Clover
    UpdateRooty,  // 75 Rooty
    UpdateAssam,  // 76 Assam
    UpdateEarl,  // 77 Earl
    UpdateDimbula,  // 78 Dimbula
    UpdateSikkim,  // 79 Sikkim
    UpdatePeco,  // 80 Peco
    UpdateIdlePart,  // 81 Jointpole
    UpdateCow,  // 82 Cow
    UpdateRootyGunpod,  // 83 RootyGunpod
    UpdateDiodon,  // 84 Diodon
    UpdateTessa,  // 85 Tessa
    UpdateFallingBomb,  // 86 FallingBomb
};

void UpdateNoBehaviour(int) {}
