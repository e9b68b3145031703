#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/gl/OffscreenFrame.h"
#include "platform/runtime/Screen.h"
#include "support/BattleFixture.h"
#include "support/GlDrivers.h"

// A battle of the player side alone (no wave director) drawn by the GL renderer off screen, for
// the tests that measure the picture: SetUp runs until the tank is born, then opens `frame` at
// the screen's size; TearDown lets the GL context go before the battle is put away.
class BattleDrawTest : public BattleTest {
  protected:
    bool withWaveDirector() const override { return false; }

    void SetUp() override {
        BattleTest::SetUp();
        Frames(3);  // the tank is born
        std::string error;
        ASSERT_TRUE(frame.Open(Screen::width(), Screen::height(), &error)) << error;
        KeepGlDriversLoaded();
    }
    void TearDown() override {
        frame.Close();
        CloseOffscreenGl();
        BattleTest::TearDown();
    }

    OffscreenFrame frame;
};
