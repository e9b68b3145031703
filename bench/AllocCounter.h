#pragma once
#include <cstdint>

// Counts heap allocations made through the global operator new (replaced in AllocCounter.cpp
// for the whole benchmark binary). Libraries that allocate another way can report theirs with
// Record. Read the count before and after the code under test.
class AllocCounter {
  public:
    static uint64_t count();
    static void Record();
};
