/*
 * Checks that the two sliders, the volumes in UserData and the music source stay in step, and that
 * leaving the settings writes the save file. Slider 0 carries the sound volume and slider 1 the
 * music volume. Moving either changes UserData at once, and slider 1 also starts, stops or adjusts
 * the music.
 */
#include "flow/GameSetting.h"
#include "flow/MenuFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UISlider.h"

namespace {
using GS = UIManager::GameState;

class GameSettingTest : public MenuTest {
  protected:
    // Launches with these volumes saved and opens the settings from the main menu.
    void OpenSettings(float sound, float music) {
        Launch();
        // Set after the launch, so that nothing it does to the user data replaces them, and before
        // the click, because the sliders take their values as the screen opens.
        UserData::Instance().setting.soundVolume = sound;
        UserData::Instance().setting.musicVolume = music;
        Click("SetAnOption");
        ASSERT_TRUE(ui().gameSetting);
    }
    // Needs the settings screen open: the reference leads into that screen's component and must
    // not be kept once it closes.
    UISlider& Slider(size_t i) {
        return *ui().gameSetting->GetComponent<GameSetting>()->slider.at(i);
    }
    AudioSource& Music() { return *ui().musicSource(); }
};

TEST_F(GameSettingTest, TheSlidersOpenAtTheSavedVolumes) {
    OpenSettings(0.3f, 0.6f);
    EXPECT_EQ(UIManager::gameState, GS::GameSetting);
    EXPECT_FLOAT_EQ(Slider(0).value(), 0.3f);
    EXPECT_FLOAT_EQ(Slider(1).value(), 0.6f);
    // Opening must not write other values back while it places the sliders. The two volumes
    // differ, so swapped sliders would show as well.
    EXPECT_FLOAT_EQ(UserData::Instance().setting.soundVolume, 0.3f);
    EXPECT_FLOAT_EQ(UserData::Instance().setting.musicVolume, 0.6f);
}

TEST_F(GameSettingTest, TheSlidersSetTheVolumesAndTheMusicFollowsAtOnce) {
    OpenSettings(1.0f, 1.0f);
    Slider(0).SetValue(0.25f);
    EXPECT_FLOAT_EQ(UserData::Instance().setting.soundVolume, 0.25f);
    EXPECT_TRUE(Music().isPlaying());

    // Zero stops the source instead of playing it silently, so the next step has to start it again
    // with its clip, loop and volume.
    Slider(1).SetValue(0.0f);
    EXPECT_FLOAT_EQ(UserData::Instance().setting.musicVolume, 0.0f);
    EXPECT_FALSE(Music().isPlaying());

    Slider(1).SetValue(0.4f);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Music().loop);
    EXPECT_FLOAT_EQ(Music().volume, 0.4f);
    EXPECT_EQ(Music().clip, ui().backClip[0]);
}

TEST_F(GameSettingTest, DraggingTheMusicSliderToItsStartSilencesTheMusic) {
    OpenSettings(1.0f, 1.0f);
    // A press just left of the track, inside the slider's touch box.
    Vector2 corners[4];
    ASSERT_TRUE(Slider(1).GetComponent<UIBoxCollider>()->ScreenCorners(corners));
    // Corners 0 and 2 are opposite, so this is the box's centre moved left by 47% of its width.
    // For a box from x = 100 to 300 it gives 200 - 94 = 106, just inside the left edge.
    const Vector2 left((corners[0].x + corners[2].x) * 0.5f - 0.47f * (corners[2].x - corners[0].x),
                       (corners[0].y + corners[2].y) * 0.5f);
    Input::QueueTouchDown(0, left);
    Input::QueueTouchUp(0, left);
    Frames(2);
    // The press lies before the track's start, so the value must be held at exactly 0, the one
    // that stops the music.
    EXPECT_FLOAT_EQ(Slider(1).value(), 0.0f);
    EXPECT_FALSE(Music().isPlaying());
}

// "Close" and the back key both write the save file, with the volumes, and show the main menu;
// the preference keys are not written.
TEST_F(GameSettingTest, ClosingWritesTheSaveFileAndReturnsToTheMenu) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "Close");
        Engine::Instance().Reset();
        UIManager::ResetClassState();
        OpenSettings(0.5f, 0.5f);
        // Only the music changes after opening; the sound stays at 0.5 to show that an untouched
        // volume is written too.
        Slider(1).SetValue(0.0f);
        if (byBackKey)
            ReleaseBack();
        else
            Click("Close");
        Frames(1);
        EXPECT_NE(SaveFile().find("<musicVolume>0</musicVolume>"), std::string::npos);
        EXPECT_NE(SaveFile().find("<soundVolume>0.5</soundVolume>"), std::string::npos);
        EXPECT_FALSE(Preferences::HasKey("MusicVulome"));
        EXPECT_EQ(Screens(), (std::vector<std::string>{"GameMenu", "BackGround", "SpecialEffect"}));
        EXPECT_EQ(UIManager::gameState, GS::GameMenu);
        EXPECT_FALSE(Application::isQuitting());
    }
}

TEST_F(GameSettingTest, ClosingWritesTheSaveFileEvenWithNoChange) {
    // No slider is moved here, so the gold reaches the file only if closing writes without looking
    // for a changed volume.
    OpenSettings(1.0f, 1.0f);
    UserData::Instance().goldNum = 77;  // kept in memory only, until the next write
    Click("Close");
    EXPECT_NE(SaveFile().find("<goldNum>77</goldNum>"), std::string::npos);
}
}  // namespace
