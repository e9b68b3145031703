/*
 * Checks how an overlay's alpha follows the player's health, the game state and game time. The
 * fixture builds the overlay with its component, and the tests set the class-wide health and
 * state, step frames and read the alpha back. The starting alpha of 0.5 is a marker: in the table
 * test, finding it unchanged means that the component left the overlay alone.
 */
#include "battle/effects/DeathFlash.h"

#include "battle/effects/EffectFixture.h"
#include "platform/ui/UISprite.h"

namespace {

using GS = UIManager::GameState;

class DeathFlashTest : public EffectTest {
  protected:
    void SetUp() override {
        EffectTest::SetUp();
        GameObject* go = GameObject::Create("Overlay");
        overlay = go->AddComponent<UISprite>();
        overlay->SetAlpha(0.5f);
        go->AddComponent<DeathFlash>()->deadthSprite = overlay;
    }
    UISprite* overlay = nullptr;
};

TEST_F(DeathFlashTest, TheOverlayPulsesOnlyWhileHealthIsAboveZeroAndBelowTwenty) {
    struct Case {
        GS state;
        float hp;
        float expected;  // at game time 0.1 (a pulse reads 0.3 there); -1: kept at 0.5
    };
    const Case cases[] = {
        {GS::run, 20.0f, 0.0f},    {GS::run, 19.5f, 0.3f},     {GS::run, 0.0f, 0.0f},
        {GS::run, 100.0f, 0.0f},   {GS::run, 0.1f, 0.3f},      {GS::GameOver, 10.0f, 0.0f},
        {GS::Pause, 10.0f, -1.0f}, {GS::GameWin, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(UIManager::StateName(c.state)) + " " + std::to_string(c.hp));
        // Rebuilds the world for each row, so the clock starts at zero and the overlay is at 0.5
        // again.
        TearDown();
        SetUp();
        UIManager::gameState = c.state;
        PlayerManager::playerHP = c.hp;
        Frames(10, 0.01);
        EXPECT_NEAR(overlay->alpha(), c.expected < 0 ? 0.5f : c.expected, 1e-3f);
    }
}

TEST_F(DeathFlashTest, ThePulseRisesInAThirdOfASecondFallsInTheNextAndFreezesInAPause) {
    PlayerManager::playerHP = 10.0f;
    // Pairs of time and alpha: rising by 3 a second gives 0.6 at 0.2 s, and half way down gives
    // 0.5 at 0.5 s.
    const float samples[][2] = {{0.2f, 0.6f}, {1.0f / 3, 1.0f}, {0.5f, 0.5f}, {2.0f / 3, 0.0f}};
    for (const auto& s : samples) {
        while (Time::time() + 1e-4f < s[0]) Frames(1, 0.001);
        EXPECT_NEAR(overlay->alpha(), s[1], 0.01f) << "at " << s[0];
    }
    // Moves on from the zero at two thirds of a second before pausing.
    RunFor(0.1, 0.01);
    UIManager::gameState = GS::Pause;
    const float held = overlay->alpha();
    RunFor(0.2, 0.01);
    EXPECT_FLOAT_EQ(overlay->alpha(), held);
}

}  // namespace
