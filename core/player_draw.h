#pragma once

// Queues the player doll for drawing (nothing without a live doll).
void DrawPlayer();
