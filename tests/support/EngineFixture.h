#pragma once
#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"

// Gives each test a fresh engine: no objects, clocks at zero, time scale 1.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Instance().Reset(); }
    void TearDown() override { Engine::Instance().Reset(); }

    // Runs frames of `dt` seconds of real time.
    static void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Engine::Instance().Frame(dt);
    }
    // Runs frames until `seconds` of real time have passed.
    static void RunFor(double seconds, double dt = 1.0 / 60.0) {
        const int n = static_cast<int>(seconds / dt + 0.5);
        Frames(n, dt);
    }
};
