/*
 * Holds one generator state that every draw advances, so a fixed seed and order of calls repeat
 * the same results. Without InitState, a built-in seed is used.
 */
#include "platform/runtime/Random.h"

namespace {
// xoshiro256** seeded through splitmix64.
struct State {
    uint64_t s[4];
};
State& state() {
    static State st = [] {
        State x{};
        uint64_t seed = 0x9E3779B97F4A7C15ull;
        for (auto& v : x.s) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            v = z ^ (z >> 31);
        }
        return x;
    }();
    return st;
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::InitState(uint64_t seed) {
    State& st = state();
    // Four different seed values are mixed, so at most one word comes out zero; an all-zero state
    // would yield only zeros.
    for (auto& v : st.s) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        v = z ^ (z >> 31);
    }
}

uint64_t Random::Next() {
    uint64_t* s = state().s;
    // Taken before the state moves on.
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits, since max minus min can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection sampling keeps the draw exactly uniform.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    // For a span of 6, UINT64_MAX % 6 is 3, so the four highest values are drawn again; keeping
    // them would favour low remainders.
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 24 bits over [0, 2^24] inclusive so both 0 and 1 can come out.
    const uint64_t r = Next() % ((1u << 24) + 1);
    return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}
