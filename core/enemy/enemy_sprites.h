#pragma once

// The sprite parts that make up each kind's picture, in queue order.

// Queues the kind's parts for the enemy in slot through the part-draw
// context that DrawEnemy has set up. Kinds outside 1..86 queue nothing.
void QueueEnemyComposition(int slot, int kind);
