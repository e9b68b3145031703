#pragma once
#include <array>

// The fixed enemy tables, as far as the game reads them.
class NPCAttribute {
  public:
    // The standalone boss's full health by NPCManager::currentWaveNum / 5 (integer division):
    // waves 1 to 4 give 0, waves 5 to 9 give 100000; there is no entry from wave 10 on.
    static inline const std::array<float, 2> bossMaxBlood{0.0f, 100000.0f};

    NPCAttribute() = delete;
};
