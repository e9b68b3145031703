#include "platform/ui/UIButtonSound.h"

#include "platform/audio/AudioClip.h"
#include "platform/ui/UIFixture.h"

namespace {
using Trigger = UIButtonSound::Trigger;

class UIButtonSoundTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        clip.name = "click";
        // Stands in for the game's sound call: once at the saved sound volume, nothing at 0.
        UIKit::SetClickSoundPlayer([this](const AudioClip* c) {
            if (soundVolume > 0.0f) Audio::PlayOneShot(c, soundVolume, 1.0f);
        });
    }
    UIButtonSound* Sound(Trigger trigger) {
        GameObject* b = MakeButton(MakeScreen("S", -1.0f), "B")->gameObject();
        UIButtonSound* s = b->AddComponent<UIButtonSound>();
        s->audioClip = &clip;
        s->trigger = trigger;
        s->volume = 0.4f;
        s->pitch = 1.5f;
        return s;
    }
    AudioClip clip;
    float soundVolume = 0.0f;
};

// One tap over the button; what plays, by trigger and saved sound volume.
TEST_F(UIButtonSoundTest, ClicksFollowTheSoundVolumeOtherTriggersPlayTheirOwn) {
    struct Case {
        Trigger trigger;
        float soundVolume;
        size_t played;
        float volume, pitch;
    } cases[] = {
        {Trigger::OnClick, 0.0f, 0, 0.0f, 0.0f},     {Trigger::OnClick, 0.7f, 1, 0.7f, 1.0f},
        {Trigger::OnPress, 0.0f, 1, 0.4f, 1.5f},     {Trigger::OnRelease, 0.0f, 1, 0.4f, 1.5f},
        {Trigger::OnMouseOver, 0.0f, 1, 0.4f, 1.5f}, {Trigger::OnMouseOut, 0.0f, 1, 0.4f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.trigger));
        SetUp();
        soundVolume = c.soundVolume;
        Sound(c.trigger);
        Tap(Pixel(0, 0));
        ASSERT_EQ(Audio::history().size(), c.played);
        if (c.played) {
            EXPECT_EQ(Audio::history()[0].clip, "click");
            EXPECT_FLOAT_EQ(Audio::history()[0].volume, c.volume);
            EXPECT_FLOAT_EQ(Audio::history()[0].pitch, c.pitch);
        }
        TearDown();
    }
}

TEST_F(UIButtonSoundTest, ADisabledSoundPlaysNothing) {
    soundVolume = 1.0f;
    for (Trigger trigger : {Trigger::OnClick, Trigger::OnPress}) {
        UIButtonSound* s = Sound(trigger);
        s->SetEnabled(false);
        Tap(Pixel(0, 0));
        Object::Destroy(s->gameObject());
        Frames(30);
    }
    EXPECT_TRUE(Audio::history().empty());
}

TEST_F(UIButtonSoundTest, WithoutTheGamesSoundCallClicksAreSilent) {
    UIKit::SetClickSoundPlayer({});
    Sound(Trigger::OnClick);
    Tap(Pixel(0, 0));
    EXPECT_TRUE(Audio::history().empty());
}
}  // namespace
