#pragma once
#include <array>
#include <cstdint>

#include "data/PlayerAttribute.h"
#include "platform/core/Ref.h"
#include "platform/runtime/MonoBehaviour.h"

class Weapons;

// The battle scene's keeper of the player tank. Nearly all of its state is class-wide and read
// directly by the enemies, projectiles, pick-ups, the HUD and the shops.
class PlayerManager : public MonoBehaviour {
public:
    enum class PlayerState : int32_t { wait = 0, birth = 1, dead = 2, Resurrection = 3 };

    // The two per-tank upgrade records kept in the preference keys (made by the flow's start-up).
    static inline std::array<PlayerAttribute, 2> playerAttribute{};
    static inline PlayerState playerState = PlayerState::wait;
    static inline Ref<Transform> playerTransform;
    static inline Ref<Weapons> WeaponsScript;
    static inline int32_t playerScoreNum = 0;
    static inline int32_t currentTank = 0;
    static inline float playerHP = 0.0f;
    static inline float playerMaxHP = 0.0f;
    static inline Ref<Transform> playerTarget;
    static inline bool tankInvincible = false;
    static inline Ref<GameObject> gridTrans;
};
