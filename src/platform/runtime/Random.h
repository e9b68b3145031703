#pragma once
#include <cstdint>

// The engine's random source: one seedable generator for the whole game, so a run is
// repeatable given its seed (the headless runner's --seed).
class Random {
  public:
    static void InitState(uint64_t seed);
    // A whole number from min to max - 1; returns min when max <= min.
    static int Range(int min, int maxExclusive);
    // A float from min to max, both ends included.
    static float Range(float min, float max);
    // A float from 0 to 1, both ends included.
    static float value();
    // Raw 64 random bits.
    static uint64_t Next();
};
