#pragma once

// The behaviour routines of the enemy kinds: one frame of the kind's
// behaviour for the enemy in that entity slot.

// Small fliers.
void UpdateSpikeon(int slot);
void UpdateShellion(int slot);
void UpdateMissle(int slot);
void UpdateGalione(int slot);
void UpdateTabullet(int slot);
void UpdateDiodon(int slot);

// Parts driven by their parents' commands, and passive parts.
void UpdateCannonPod(int slot);
void UpdateGunPod(int slot);
void UpdateGuardshell(int slot);
void UpdateMishwing(int slot);
void UpdatePolopella(int slot);
void UpdateGunarm(int slot);
void UpdateArm(int slot);        // ARM RIGHT and ARM LEFT
void UpdateHeatShell(int slot);
void UpdateIdlePart(int slot);   // RURUSHELL and JOINTPOLE

// Air carriers.
void UpdateMishalia(int slot);
void UpdateSiphone(int slot);
void UpdateXionea(int slot);
void UpdateBukubuku(int slot);

// The rush's mid-bosses.
void UpdateLaputa(int slot);
void UpdateAerostone(int slot);
void UpdateBabyrone(int slot);
void UpdateBossrushmode(int slot);
// True when no listed live AEROSTONE's square overlaps the one centred on (x, y).
bool IsAerostoneCellFree(int x, int y);

// The rush's last mid-boss and its pieces.
void UpdateQuickShot(int slot);
void UpdateFlammendesfeuer(int slot);
void UpdateSchwarzegrube(int slot);
void UpdateSteinflugel(int slot);
void UpdateGewehrhulse(int slot);
void UpdateWenigherz(int slot);
void UpdateBlaster(int slot);

// The third area's boss, its parts and the volley it rains at time over.
void UpdateRuRuIE(int slot);
void UpdateWeaponBay(int slot);
void UpdateRuruhorn(int slot);
void UpdateRuruengine(int slot);
void UpdateRurushellGun(int slot);
void UpdateRuruhead(int slot);
void UpdateLeapshot(int slot);
// A LEAPSHOT at (x, y) that fires an aimed volley after `delay` frames.
void SpawnLeapshot(int x, int y, int delay, int speed, int sprite, int randomCount, int ways,
                   int perWay, int spread);

// The rush's area boss and its guns, searchlights and balls of light.
void UpdateDefaultSetting(int slot);
void UpdateHimalaya(int slot);
void UpdateLhasa(int slot);
void UpdateSparklight(int slot);

// The fourth area's boss with its beam, guns, tentacles and shells.
void UpdateNon(int slot);
void UpdateTessa(int slot);
void UpdateSuperCatchBeam(int slot);
void UpdateCapturedPlayer(int slot);
void UpdateDumpCore(int slot);
void UpdateTheSunBit(int slot);

// The first area's boss and the boss warning.
void UpdateAvalone(int slot);
void UpdateRedalert(int slot);

// The walker and the worm.
void UpdateRobolegs(int slot);
void UpdateGunrobo(int slot);
void UpdateEndlosschraube(int slot);
void UpdateKorper(int slot);

// Ground carriers, turrets and remains.
void UpdateWafflio(int slot);  // WAFFLIO and GIGAFFLIO
void UpdateGenerator(int slot);  // GENERATOR and GENERATOR STASIS
void UpdateFortCannon(int slot);
void UpdateRuke(int slot);
void UpdateHeavyGunsystem(int slot);
void UpdateTenochia(int slot);
void UpdateGroundRemains(int slot);  // OUI and MENUMODE
void UpdateHimhouse(int slot);
void UpdateCow(int slot);

// The last area's first boss and what it turns into.
void UpdateWindowmode(int slot);  // the real one and its copies
void UpdateRosa(int slot);

// The second area's boss in its two forms.
void UpdateAzteca(int slot);
void UpdateAzteca120(int slot);

// The mid-bosses and DEEP ONE's arm segments.
void UpdateGoliathe(int slot);
void UpdateDeepOne(int slot);
void UpdateDeepOneArm(int slot);
void UpdateRandomSelect(int slot);

// The final boss, her familiars and her falling bomb.
void UpdateKreutzer(int slot);
void UpdateLeaf(int slot);
void UpdateClover(int slot);
void UpdateRooty(int slot);
void UpdateRootyGunpod(int slot);
void UpdateAssam(int slot);
void UpdateEarl(int slot);
void UpdateDimbula(int slot);
void UpdateSikkim(int slot);
void UpdatePeco(int slot);
void UpdateFallingBomb(int slot);
