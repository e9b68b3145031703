// The pause screen over a running stage 1-1, driven through its buttons and the back key.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "battle/NPCManager.h"
#include "battle/player/PlayerManager.h"
#include "flow/shops/ShopFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/SceneManager.h"
#include "platform/storage/Application.h"

namespace {

// The ways out of the pause screen; the back key resumes as "Continue" does.
enum class Way { Continue, Close, Retry, ReturnGameLevel, Quit, Back };

const char* Name(Way way) {
    switch (way) {
        case Way::Continue:
            return "Continue";
        case Way::Close:
            return "Close";
        case Way::Retry:
            return "Retry";
        case Way::ReturnGameLevel:
            return "ReturnGameLevel";
        case Way::Quit:
            return "Quit";
        case Way::Back:
            return "back";
    }
    return "?";
}

// Where a way out leaves the game once it has run its course.
struct Outcome {
    std::vector<std::string> screens;  // front-most first; the battle effects stand last
    UIManager::GameState state;
    float timeScale;
    int scene;
    bool sameBattle;  // the battle scene that was paused is still the one loaded
    bool quitting;
};

Outcome Expected(Way way) {
    using GS = UIManager::GameState;
    switch (way) {
        case Way::Continue:
        case Way::Close:
        case Way::Back:
            return {{"GameScene", "SpecialEffect"}, GS::run, 1.0f, 1, true, false};
        case Way::Retry:
            return {{"GameScene", "SpecialEffect"}, GS::run, 1.0f, 1, false, false};
        case Way::ReturnGameLevel:
            return {{"GameLevel", "BackGround", "SpecialEffect"},
                    GS::SelectLevel,
                    1.0f,
                    2,
                    false,
                    false};
        case Way::Quit:
            return {{"GamePause", "BackGround", "GameScene", "SpecialEffect"},
                    GS::Pause,
                    0.0f,
                    1,
                    true,
                    true};
    }
    return {};
}

class GamePauseTest : public ShopTest {
  protected:
    void OpenPause() {
        EnterStage();
        ASSERT_TRUE(PlayerManager::playerTransform);
        Click("Pause");
        ASSERT_TRUE(ui().pause);
        // The back key is held down from here, so that a press of it is its release alone
        // and lands in the next frame, as a click does.
        Input::QueueKey(KeyCode::Escape, true);
        Frames(1);
    }
    // A press that takes effect in the coming frame; false when there is no such button (the
    // screen is gone).
    static bool Press(Way way) {
        if (way == Way::Back) {
            Input::QueueKey(KeyCode::Escape, false);
            return true;
        }
        return UIKit::Click(Name(way), nullptr);
    }
    Outcome Now() const {
        return {Screens(),
                UIManager::gameState,
                Time::timeScale(),
                SceneManager::activeSceneIndex(),
                static_cast<bool>(battle_),
                Application::isQuitting()};
    }
    struct TwoWays {
        Way first, second;
        int framesBetween;
    };
    // A fresh launch to the pause screen, the two presses, and where they lead.
    void Take(const TwoWays& c) {
        Engine::Instance().Reset();
        Application::ResetQuit();
        Launch();
        OpenPause();
        battle_ = PlayerManager::playerTransform;
        ASSERT_TRUE(Press(c.first));
        Frames(c.framesBetween);
        Press(c.second);  // too late when the screen has already gone
        RunFor(2.0);
        const Outcome want = Expected(c.first);
        const Outcome got = Now();
        EXPECT_EQ(got.screens, want.screens);
        EXPECT_EQ(got.state, want.state);
        EXPECT_EQ(got.timeScale, want.timeScale);
        EXPECT_EQ(got.scene, want.scene);
        EXPECT_EQ(got.sameBattle, want.sameBattle);
        EXPECT_EQ(got.quitting, want.quitting);
        if (want.scene == 1 && want.state == UIManager::GameState::run) {
            // The stage plays on: a tank in play, and the HUD takes its buttons again.
            ASSERT_TRUE(PlayerManager::playerTransform);
            EXPECT_TRUE(PlayerManager::playerTransform->gameObject()->activeInHierarchy());
            Click("Pause");
            EXPECT_TRUE(ui().pause);
        }
    }

    Ref<Transform> battle_;  // the paused stage's tank, gone with its scene
};

// Two ways out taken in the same frame or one frame apart, while the first one is under way
// (a scene loading, the screen closing, the game quitting): the first one alone decides where
// the game ends up, and no screen is left half-open behind it.
TEST_F(GamePauseTest, TheFirstWayOutTakenIsTheOnlyOne) {
    const TwoWays cases[] = {
        {Way::Retry, Way::ReturnGameLevel, 1},
        {Way::Retry, Way::ReturnGameLevel, 0},
        {Way::Retry, Way::Continue, 1},
        {Way::Retry, Way::Back, 1},
        {Way::Retry, Way::Retry, 1},
        {Way::Retry, Way::Quit, 1},
        {Way::ReturnGameLevel, Way::Retry, 1},
        {Way::ReturnGameLevel, Way::Retry, 0},
        {Way::ReturnGameLevel, Way::Continue, 1},
        {Way::ReturnGameLevel, Way::Back, 0},
        {Way::ReturnGameLevel, Way::Back, 1},
        {Way::ReturnGameLevel, Way::Quit, 0},
        {Way::Continue, Way::Retry, 0},
        {Way::Continue, Way::ReturnGameLevel, 0},
        {Way::Close, Way::Quit, 0},
        {Way::Continue, Way::Back, 0},
        {Way::Back, Way::Retry, 1},
        {Way::Quit, Way::Retry, 0},
        {Way::Quit, Way::ReturnGameLevel, 1},
        {Way::Quit, Way::Continue, 1},
    };
    for (const TwoWays& c : cases) {
        SCOPED_TRACE(std::string(Name(c.first)) + " then " + Name(c.second) + ", " +
                     std::to_string(c.framesBetween) + " frame(s) apart");
        Take(c);
    }
}

// "Retry" replays the stage in a battle scene loaded afresh: the pause screen stays up, the
// stage frozen, while it loads; then the kept HUD runs it at once, at full health and from the
// first wave, under the scene's own light rather than the tint the last waves left.
TEST_F(GamePauseTest, RetryReplaysTheStageInAFreshBattleAtOnce) {
    OpenPause();
    battle_ = PlayerManager::playerTransform;
    PlayerManager::playerHP = 10.0f;
    // The first spawns have tinted the light.
    ASSERT_NE(RenderSettings::ambientLight(), RenderSettings::kDefaultAmbientLight);
    Click("Retry");
    EXPECT_TRUE(ui().pause);
    EXPECT_EQ(UIManager::gameState, GS::Pause);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    for (int i = 0; i < 10 && ui().pause; ++i) Frames(1);
    ASSERT_FALSE(ui().pause);
    EXPECT_FALSE(battle_);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    EXPECT_EQ(UIManager::gameState, GS::run);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Screens(), (std::vector<std::string>{"GameScene", "SpecialEffect"}));
    EXPECT_EQ(RenderSettings::ambientLight(), RenderSettings::kDefaultAmbientLight);
    // Battle music again in place of the menu music behind the pause screen.
    const AudioSource* music = ui().musicSource();
    const auto& clips = ui().backClip;
    EXPECT_NE(std::find(clips.begin() + 1, clips.begin() + 5, music->clip), clips.begin() + 5);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    Frames(3);
    ASSERT_TRUE(PlayerManager::playerTransform);
    EXPECT_TRUE(PlayerManager::playerTransform->gameObject()->activeInHierarchy());
    EXPECT_EQ(PlayerManager::playerHP, PlayerManager::playerMaxHP);
    EXPECT_EQ(NPCManager::currentWaveNum, 1);
}

}  // namespace
