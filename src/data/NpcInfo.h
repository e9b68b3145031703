#pragma once

// One enemy kind of a sub-level: how strong it is and how many of it each wave holds.
class NpcInfo {
  public:
    int npcId = 0;     // enemy kind (1 to 5, 101 to 107); the key in SubLevelInfo::npcs
    float blood = 0;   // full health
    float damage = 0;  // damage of its hits on the player tank
    int num = 0;       // entries of this kind in each wave's spawn list
    int boss = 0;      // 1: boss behaviour, 0: an ordinary enemy
};
