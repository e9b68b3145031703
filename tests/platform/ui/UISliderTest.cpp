/*
 * Drives a UISlider by queued touches and by SetValue, then checks its value, the fill of the
 * foreground sprite, the thumb and the messages it sends. SetUp builds the slider and names the
 * screen as its receiver, where VolumeScreen records each value. A queued touch takes effect only
 * when Frames runs, so the checks come after that call.
 */
#include "platform/ui/UISlider.h"

#include "platform/ui/UIFixture.h"
#include "platform/ui/UISprite.h"

namespace {
// The settings screen's volume handler: records each value it is sent.
class VolumeScreen : public SteppedBehaviour {
  public:
    std::vector<float> values;
    VolumeScreen() {
        // This name must equal the functionName given to the slider in SetUp, since the message is
        // matched by that string.
        RegisterMessage("SoundChange",
                        [this](const MessageArg& arg) { values.push_back(arg.asFloat()); });
    }
};

class UISliderTest : public UITest {
  protected:
    // A 400-unit track centred at (0, 100): a filled foreground sprite, a thumb, a touch box.
    void SetUp() override {
        UITest::SetUp();
        GameObject* s = MakeScreen("GameSetting", -1.0f);
        screen = s->AddComponent<VolumeScreen>();
        GameObject* go = GameObject::Create("Sound", s->transform());
        go->transform()->SetLocalPosition(Vector3(0.0f, 100.0f, 0.0f));
        UISprite* bar = go->AddComponent<UISprite>();
        bar->spriteName = "slider_fill";
        bar->type = UISprite::Type::Filled;
        bar->width = 400.0f;
        bar->height = 30.0f;
        go->AddComponent<UIBoxCollider>();
        thumb = GameObject::Create("Thumb", go->transform())->transform();
        slider = go->AddComponent<UISlider>();
        slider->foreground = bar;
        slider->thumb = thumb;
        slider->eventReceiver = s;
        slider->functionName = "SoundChange";
        fill = bar;
        // This frame runs after the wiring and sends no message: the tests count on an empty list
        // of values when they begin.
        Frames(1);
    }
    VolumeScreen* screen = nullptr;
    UISlider* slider = nullptr;
    UISprite* fill = nullptr;
    Transform* thumb = nullptr;
};

TEST_F(UISliderTest, PressingAlongTheTrackSetsTheValueAndNotifies) {
    // The track spans x -200 to 200, so a press at 100 gives (100 + 200) / 400 = 0.75.
    Input::QueueTouchDown(0, Pixel(100, 100));
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(screen->values, std::vector<float>{0.75f});
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);
    EXPECT_NEAR(thumb->position().x, 100.0f, 1e-3f);

    // Dragging past the end stops at 1; the finger may leave the track while dragging.
    Input::QueueTouchMove(0, Pixel(600, 300));
    Input::QueueTouchUp(0, Pixel(600, 300));
    // The drag alone would give (600 + 200) / 400 = 2, which is held to 1. The release at the same
    // point adds no further message.
    Frames(2);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(screen->values, (std::vector<float>{0.75f, 1.0f}));
}

TEST_F(UISliderTest, SettingTheValueNotifiesOnlyOnAChange) {
    // The notes column is a running total, so the order of the rows matters. Going from 0.25 to -3
    // is held to 0 and counts as a change; setting 0 after that does not.
    struct Case {
        float set;
        float value;
        size_t notes;
    } cases[] = {
        {0.25f, 0.25f, 1}, {0.25f, 0.25f, 1}, {-3.0f, 0.0f, 2}, {0.0f, 0.0f, 2}, {1.0f, 1.0f, 3}};
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        EXPECT_EQ(screen->values.size(), c.notes);
    }
    EXPECT_NEAR(thumb->position().x, 200.0f, 1e-3f);
}

TEST_F(UISliderTest, AVerticalSliderRunsBottomToTop) {
    // The bar is turned upright to match, so the track spans y -100 to 300. A press at 0 gives 100
    // / 400 = 0.25, and the thumb stands at -100 + 0.25 * 400 = 0.
    slider->direction = UISlider::Direction::Vertical;
    fill->width = 30.0f;
    fill->height = 400.0f;
    Input::QueueTouchDown(0, Pixel(0, 0));
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_NEAR(thumb->position().y, 0.0f, 1e-3f);
    Input::QueueTouchUp(0, Pixel(0, 0));
    Frames(1);
}
}  // namespace
