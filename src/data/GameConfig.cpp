/*
 * Hands out the single shared GameConfig, built on first call.
 */
#include "data/GameConfig.h"

GameConfig& GameConfig::Instance() {
    static GameConfig instance;
    return instance;
}
