/*
 * Checks how widgets are placed, sized, ordered, faded and hidden, together with the camera,
 * panels, anchors, touch boxes and labels they depend on. The tests build small screens at chosen
 * z positions and read the results from the widgets or from static lists such as
 * UIWidget::DrawList. The screen resolution is static too, so a test whose numbers depend on it
 * sets it first. Layout that depends on a frame step, such as an anchor's, is checked only after
 * Frames.
 */
#include "platform/ui/UIWidget.h"

#include "platform/render/Camera.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

namespace {
class UIWidgetTest : public UITest {
  protected:
    // Local z stays 0, so widgets of one screen share its plane and depth decides their order. The
    // position is in the parent's units.
    UISprite* Sprite(GameObject* parent, const std::string& name, int depth, Vector2 at = {0, 0}) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->transform()->SetLocalPosition(Vector3(at.x, at.y, 0.0f));
        UISprite* s = go->AddComponent<UISprite>();
        s->spriteName = "white";
        s->depth = depth;
        return s;
    }
    // The first name is the one drawn first, which puts it behind the others.
    static std::vector<std::string> DrawnNames() {
        std::vector<std::string> names;
        for (const UIWidget* w : UIWidget::DrawList()) names.push_back(w->name());
        return names;
    }
};

// UI units are pixels of a 720-high screen centred on the root; the width follows the aspect.
TEST_F(UIWidgetTest, TheUICameraMapsScreenPixelsToUIUnits) {
    // The scale is 720 / height. At 2400 x 1080 a pixel is 2/3 of a unit, the screen is 1600 units
    // wide, and its left edge lies at -800. At 1024 x 768 the width is 960 units, so the right
    // edge is at 480.
    struct Case {
        int width, height;
        Vector2 pixel;
        Vector2 ui;
    } cases[] = {
        {1280, 720, {0, 0}, {-640, -360}},      {1280, 720, {640, 360}, {0, 0}},
        {1920, 1080, {1920, 1080}, {640, 360}}, {2400, 1080, {0, 540}, {-800, 0}},
        {1024, 768, {1024, 0}, {480, -360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetResolution(c.width, c.height);
        // Only x and y of this point are compared; ScreenToWorld below is the call that has to
        // land on z 0.
        const Vector3 world =
            root->uiCamera->ScreenToWorldPoint(Vector3(c.pixel.x, c.pixel.y, 1000.0f));
        EXPECT_NEAR(world.x, c.ui.x, 1e-2f);
        EXPECT_NEAR(world.y, c.ui.y, 1e-2f);
        Vector3 back;
        ASSERT_TRUE(UIRoot::ScreenToWorld(c.pixel, &back));
        EXPECT_NEAR(back.x, c.ui.x, 1e-2f);
        EXPECT_NEAR(back.z, 0.0f, 1e-3f) << "onto the root's plane";
    }
    // A search for the main camera by its tag must not find the UI camera.
    EXPECT_FALSE(root->uiCamera->gameObject()->CompareTag("MainCamera"));
}

TEST_F(UIWidgetTest, AWidgetsScreenRectFollowsPivotScaleAndResolution) {
    // The rect is in pixels from the lower left corner. The widget is 100 * 2 = 200 wide and 50
    // high, and its centre is at (640 + 10, 360 + 20), so the first rect starts at (550, 355).
    // Twice the screen height doubles all four numbers.
    struct Case {
        UIWidget::Pivot pivot;
        int screenHeight;
        Rect rect;
    } cases[] = {
        {UIWidget::Pivot::Center, 720, {640 + 10 - 100, 360 + 20 - 25, 200, 50}},
        {UIWidget::Pivot::BottomLeft, 720, {640 + 10, 360 + 20, 200, 50}},
        {UIWidget::Pivot::TopRight, 720, {640 + 10 - 200, 360 + 20 - 50, 200, 50}},
        {UIWidget::Pivot::Center, 1440, {2 * (640 + 10 - 100), 2 * (360 + 20 - 25), 400, 100}},
    };
    UISprite* s = Sprite(MakeScreen("S", -1.0f), "W", 0, {10, 20});
    s->width = 100.0f;
    s->height = 50.0f;
    s->transform()->SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));
    for (const Case& c : cases) {
        // The pivot names the point of the widget that sits on the object's position, so the rect
        // shifts although the object stays put.
        s->pivot = c.pivot;
        // Multiplying before dividing keeps the integer result exact: 720 * 16 / 9 = 1280.
        Screen::SetResolution(c.screenHeight * 16 / 9, c.screenHeight);
        const Rect r = s->screenRect();
        EXPECT_NEAR(r.x, c.rect.x, 1e-2f);
        EXPECT_NEAR(r.y, c.rect.y, 1e-2f);
        EXPECT_NEAR(r.width, c.rect.width, 1e-2f);
        EXPECT_NEAR(r.height, c.rect.height, 1e-2f);
    }
}

TEST_F(UIWidgetTest, ScreensDrawFarToNearAndWidgetsByDepthWithin) {
    // The screens and their widgets are created out of order, so the order of creation cannot
    // produce the expected lists.
    GameObject* hud = MakeScreen("HUD", -1.0f);
    GameObject* pause = MakeScreen("Pause", -26.0f);
    GameObject* background = MakeScreen("Background", -25.0f);
    Sprite(pause, "pause.back", 0);
    Sprite(hud, "hud.top", 9);
    Sprite(pause, "pause.front", 5);
    Sprite(hud, "hud.bottom", 1);
    // Depth counts only within a screen: at z -25 this widget is drawn before "pause.back" at z
    // -26, although its depth is 100 against 0.
    Sprite(background, "background", 100);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"hud.bottom", "hud.top", "background",
                                                      "pause.back", "pause.front"}));
    // Screens runs the other way round from the draw list, with the nearest screen first.
    EXPECT_EQ(UIRoot::Screens(), (std::vector<GameObject*>{pause, background, hud}));
}

TEST_F(UIWidgetTest, PanelsFadeAndHideWhatIsBelowThem) {
    GameObject* s = MakeScreen("Shop", -1.0f);
    UIPanel* outer = s->AddComponent<UIPanel>();
    outer->alpha = 0.5f;
    GameObject* slot = GameObject::Create("Slot", s->transform());
    UIPanel* inner = slot->AddComponent<UIPanel>();
    inner->alpha = 0.5f;
    UISprite* icon = Sprite(slot, "Icon", 0);
    icon->color = Color(1.0f, 0.0f, 0.0f, 0.8f);
    // The alphas multiply along the parents: 0.8 * 0.5 * 0.5 = 0.2. The colour channels are left
    // alone.
    EXPECT_FLOAT_EQ(icon->finalColor().a, 0.2f);
    EXPECT_FLOAT_EQ(icon->finalColor().r, 1.0f);

    // A panel that is switched off hides its content; it does not merely stop fading it.
    inner->SetEnabled(false);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_TRUE(DrawnNames().empty());
    // The new box is itself enabled, yet the disabled panel above it keeps it from being picked.
    icon->gameObject()->AddComponent<UIBoxCollider>();
    EXPECT_FALSE(icon->GetComponent<UIBoxCollider>()->pickable());
}

// The lists of enabled widgets, touch boxes and buttons keep the order of enabling through any
// mix of switching off, switching on again and destroying, also when a whole screen of them
// goes at once.
TEST_F(UIWidgetTest, EnabledListsKeepTheirOrderThroughRemovals) {
    GameObject* screen = MakeScreen("Big", -1.0f);
    std::vector<UISprite*> sprites;
    for (int i = 0; i < 40; ++i) {
        sprites.push_back(Sprite(screen, "w" + std::to_string(i), 0));
        sprites.back()->gameObject()->AddComponent<UIBoxCollider>();
        sprites.back()->gameObject()->AddComponent<UIButtonMessage>();
    }
    // This widget is enabled after all of the first screen's, so it marks the end of the list: the
    // survivors must stand before it, and "w3", enabled again, right after it.
    GameObject* other = MakeScreen("Other", -2.0f);
    UISprite* last = Sprite(other, "last", 0);
    auto names = [](const auto& list) {
        std::string out;
        for (const auto* c : list) out += c->gameObject()->name() + " ";
        return out;
    };
    // This switches off the sprites w0, w3, up to w39, but not the box and button on the same
    // objects.
    for (int i = 0; i < 40; i += 3) sprites[static_cast<size_t>(i)]->SetEnabled(false);
    sprites[3]->SetEnabled(true);  // enabled again: now after the others
    // Switching off the object takes its sprite, box and button out of their lists together.
    sprites[5]->gameObject()->SetActive(false);
    std::string want;
    for (int i = 1; i < 40; ++i)
        if (i % 3 != 0 && i != 5) want += "w" + std::to_string(i) + " ";
    const std::string widgets = names(UIWidget::Live());
    EXPECT_NE(widgets.find(want + "last w3 "), std::string::npos) << widgets;

    // Boxes and buttons were not touched by SetEnabled on the sprites, so only w5 is absent from
    // their lists.
    std::string boxes;
    for (int i = 0; i < 40; ++i)
        if (i != 5) boxes += "w" + std::to_string(i) + " ";
    EXPECT_NE(names(UIBoxCollider::Live()).find(boxes), std::string::npos);
    EXPECT_NE(names(UIButtonMessage::Live()).find(boxes), std::string::npos);

    Object::Destroy(screen);
    // The destroyed screen is checked only after a frame has run.
    Frames(1);
    // "last" contains no "w" and has neither box nor button, so a match could only be a leftover
    // of the destroyed screen.
    EXPECT_EQ(names(UIBoxCollider::Live()).find("w"), std::string::npos);
    EXPECT_EQ(names(UIButtonMessage::Live()).find("w"), std::string::npos);
    EXPECT_EQ(names(UIWidget::Live()).find(" w"), std::string::npos);
    EXPECT_NE(names(UIWidget::Live()).find("last"), std::string::npos);
    EXPECT_EQ(last->gameObject()->name(), "last");
}

TEST_F(UIWidgetTest, DisabledWidgetsAndEmptyObjectsAreNotDrawn) {
    GameObject* s = MakeScreen("S", -1.0f);
    Sprite(s, "shown", 0);
    // SetEnabled switches off just the widget, SetActive the whole object; either keeps it off the
    // draw list.
    Sprite(s, "off", 0)->SetEnabled(false);
    Sprite(s, "hidden", 0)->gameObject()->SetActive(false);
    EXPECT_EQ(DrawnNames(), std::vector<std::string>{"shown"});
}

TEST_F(UIWidgetTest, AnchorsHoldTheirSideOfTheScreen) {
    // The offset is added to the side's point in UI units. At 1280 x 720 the top right corner is
    // (640, 360), which gives (630, 350); at 2400 x 1080 it is (800, 360), which gives (790, 350).
    // Bottom means the middle of the lower edge, so x is just the offset of 10.
    struct Case {
        UIAnchor::Side side;
        int width;
        Vector2 at;
    } cases[] = {
        {UIAnchor::Side::TopRight, 1280, {630, 350}},
        {UIAnchor::Side::TopRight, 2400, {790, 350}},
        {UIAnchor::Side::BottomLeft, 1280, {-630, -350}},
        {UIAnchor::Side::Bottom, 2400, {10, -350}},
    };
    GameObject* go = GameObject::Create("Anchor", MakeScreen("HUD", -1.0f)->transform());
    UIAnchor* anchor = go->AddComponent<UIAnchor>();
    for (const Case& c : cases) {
        anchor->side = c.side;
        // Each offset points inward, so the sign differs between the top right and the bottom
        // sides.
        anchor->offset = c.side == UIAnchor::Side::TopRight ? Vector2(-10, -10) : Vector2(10, 10);
        Screen::SetResolution(c.width, c.width == 2400 ? 1080 : 720);
        // The anchor takes up a new side or resolution in its frame step, not when the field is
        // set.
        Frames(1);
        EXPECT_NEAR(go->transform()->position().x, c.at.x, 1e-2f);
        EXPECT_NEAR(go->transform()->position().y, c.at.y, 1e-2f);
        EXPECT_NEAR(go->transform()->localPosition().z, 0.0f, 1e-4f);
    }
}

TEST_F(UIWidgetTest, ALabelsBoxComesFromItsText) {
    UILabel* label =
        GameObject::Create("L", MakeScreen("S", -1.0f)->transform())->AddComponent<UILabel>();
    label->fontSize = 20.0f;
    label->text = "12\n3";
    EXPECT_EQ(label->lines(), (std::vector<std::string>{"12", "3"}));
    // Two lines at a font size of 20 make a height of 40.
    EXPECT_FLOAT_EQ(label->localSize().y, 40.0f);
    const float latin = label->localSize().x;
    // Both this text and the widest line before it, "12", have two characters, so the comparison
    // is about the width of a character.
    label->text = "金币";
    EXPECT_GT(label->localSize().x, latin) << "CJK characters are wider";
    label->transform()->SetLocalScale(Vector3(1.2f, 1.2f, 1.0f));
    Screen::SetResolution(2560, 1440);
    // The size on screen is 20 * 1.2 * 1440 / 720 = 48 pixels: font size, object scale and
    // resolution multiply.
    EXPECT_FLOAT_EQ(label->screenFontSize(), 48.0f);
}
}  // namespace
