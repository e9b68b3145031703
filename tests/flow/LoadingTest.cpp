/*
 * Checks the loading screen's pulsing dots and its hand-over from level selection to the battle
 * scene. The first test opens the screen directly and stops its coroutines so that it stays up;
 * the second goes through the buttons and lets the screen finish and remove itself. Both step
 * frame by frame.
 */
#include "flow/Loading.h"
#include "flow/MenuFixture.h"
#include "platform/audio/AudioSource.h"

namespace {
using GS = UIManager::GameState;

class LoadingTest : public MenuTest {};

// The highlight moves on every 31st frame, 1, 2, 0, 1, ...; only dots 0 to 2 are ever
// highlighted, and the dots keep their template scale until the first move.
TEST_F(LoadingTest, TheDotsPulseByFrames) {
    Launch();
    ui().ShowLoading(-26);
    Loading* loading = ui().loading->GetComponent<Loading>();
    ASSERT_EQ(loading->loadSprite.size(), 3u);
    GameObject* extra = GameObject::Create("Dot3", ui().loading->transform());
    // Neither the plain 46 nor the highlighted 60, so ending at 46 shows that a move also rescales
    // a dot that never gets the highlight.
    extra->transform()->SetLocalScale({50, 50, 1});
    loading->loadSprite.push_back(extra->transform());
    // This is frame 1, which is why the loop below counts from 2.
    Frames(1);
    loading->StopAllCoroutines();  // keep the screen up: only the dots are looked at here

    // Gives the index of the dot at the highlight scale, or -1 while there is none, as before the
    // first move.
    auto highlighted = [&] {
        int found = -1;
        for (size_t i = 0; i < loading->loadSprite.size(); ++i)
            if (loading->loadSprite[i]->localScale() == Vector3(60, 60, 1))
                found = static_cast<int>(i);
        return found;
    };
    std::vector<std::pair<int, int>> moves;  // (frame, dot)
    int last = highlighted();
    EXPECT_EQ(last, -1);
    EXPECT_EQ(loading->loadSprite[0]->localScale(), Vector3(46, 46, 1));
    for (int frame = 2; frame <= 130; ++frame) {
        Frames(1);
        const int now = highlighted();
        // Keeps changes only: frames 31, 62, 93 and 124. The next would come at 155, past the
        // loop's end at 130.
        if (now != last) moves.emplace_back(frame, now);
        last = now;
    }
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{31, 1}, {62, 2}, {93, 0}, {124, 1}}));
    EXPECT_EQ(extra->transform()->localScale(), Vector3(46, 46, 1));
}

TEST_F(LoadingTest, AfterTheBattleSceneLoadsTheHudReplacesTheLoadingScreenAndTheBackground) {
    Launch();
    // An empty object serves as the HUD, so nothing on it starts the battle and the state is still
    // SelectLevel at the end.
    ui().GameScenePrefab =
        Template::Register("test.GameScene", [] { return GameObject::Create("GameScene"); });
    Click("StartGame");
    Click("Level_1/SubLevel_1");
    EXPECT_TRUE(ui().loading);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
    // Stops as soon as the screen is gone; after ten frames without that, the next check fails.
    for (int i = 0; i < 10 && ui().loading; ++i) Frames(1);
    EXPECT_FALSE(ui().loading);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    EXPECT_TRUE(GameObject::Find("Main Camera"));
    EXPECT_FALSE(ui().backGround);
    ASSERT_TRUE(ui().gameScene);
    EXPECT_EQ(ui().gameScene->transform()->localPosition().z, -1.0f);
    EXPECT_EQ(Screens(), (std::vector<std::string>{"GameScene", "SpecialEffect"}));
    EXPECT_EQ(UIManager::gameState, GS::SelectLevel);
    const AudioClip* music = ui().musicSource()->clip;
    // Any of clips 1 to 4 will do, but not clip 0, which the menus play.
    EXPECT_TRUE(music == ui().backClip[1] || music == ui().backClip[2] ||
                music == ui().backClip[3] || music == ui().backClip[4]);
}
}  // namespace
