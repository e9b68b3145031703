#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UIScaleToFit.h"

namespace {
class UILayoutTest : public UITest {};

// The UI is 720 units high whatever the screen; its width follows the aspect.
TEST_F(UILayoutTest, AnchorsHoldTheirCornerOnEveryScreenShape) {
    struct Case {
        int w, h;
        float halfWidth;  // UI units
    };
    const Case screens[] = {{1024, 768, 480}, {1280, 720, 640}, {2560, 1080, 2560.0f / 3.0f}};
    struct Anchor {
        UIAnchor::Side side;
        float x, y;  // the point, in half widths and half heights from the middle
    };
    const Anchor anchors[] = {{UIAnchor::Side::TopLeft, -1, 1},     {UIAnchor::Side::Top, 0, 1},
                              {UIAnchor::Side::TopRight, 1, 1},     {UIAnchor::Side::Right, 1, 0},
                              {UIAnchor::Side::BottomRight, 1, -1}, {UIAnchor::Side::Bottom, 0, -1},
                              {UIAnchor::Side::BottomLeft, -1, -1}, {UIAnchor::Side::Left, -1, 0},
                              {UIAnchor::Side::Center, 0, 0}};
    GameObject* screen = MakeScreen("Hud", -1.0f);
    std::vector<UIAnchor*> made;
    for (const Anchor& a : anchors) {
        GameObject* go = GameObject::Create("Group", screen->transform());
        go->transform()->SetLocalPosition({0, 0, 3});
        UIAnchor* anchor = go->AddComponent<UIAnchor>();
        anchor->side = a.side;
        anchor->offset = {10, -20};
        made.push_back(anchor);
    }
    for (const Case& c : screens) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen::SetResolution(c.w, c.h);
        Frames(1);
        for (size_t i = 0; i < made.size(); ++i) {
            const Vector3 p = made[i]->transform()->position();
            EXPECT_NEAR(p.x, anchors[i].x * c.halfWidth + 10.0f, 1e-2f);
            EXPECT_NEAR(p.y, anchors[i].y * 360.0f - 20.0f, 1e-2f);
            EXPECT_EQ(made[i]->transform()->localPosition().z, 3.0f);
        }
    }
}

TEST_F(UILayoutTest, AnAnchoredObjectIsInPlaceBeforeItsFirstFrame) {
    GameObject* screen = MakeScreen("Hud", -1.0f);
    GameObject* go = GameObject::Create("Group", screen->transform());
    UIAnchor* anchor = go->AddComponent<UIAnchor>();
    anchor->side = UIAnchor::Side::TopRight;
    anchor->Place();
    EXPECT_NEAR(go->transform()->position().x, 640.0f, 1e-2f);
    EXPECT_NEAR(go->transform()->position().y, 360.0f, 1e-2f);
}

TEST_F(UILayoutTest, AScreenShrinksToFitANarrowScreenAndKeepsItsOwnScaleOnAWideOne) {
    struct Case {
        int w, h;
        float base;  // the scale its opener gave it
        float want;
    };
    const Case cases[] = {
        {1280, 720, 1.0f, 1.0f},               // the design's own shape
        {2560, 1080, 1.0f, 1.0f},              // wider: never larger
        {1024, 768, 1.0f, 0.75f},              // 960 units across for 1280
        {1024, 768, 0.88f, 0.75f},             // the smaller of the two
        {1280, 720, 0.88f, 0.88f},             // the opener's scale where it fits
        {1280, 1024, 1.0f, 900.0f / 1280.0f},  // 900 units across: a squarer screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.base);
        Screen::SetResolution(c.w, c.h);
        GameObject* screen = MakeScreen("Menu", -1.0f);
        screen->transform()->SetLocalScale({c.base, c.base, 1.0f});
        screen->AddComponent<UIScaleToFit>();
        Frames(1);
        EXPECT_NEAR(screen->transform()->localScale().x, c.want, 1e-4f);
        EXPECT_NEAR(screen->transform()->localScale().y, c.want, 1e-4f);
        EXPECT_EQ(screen->transform()->localScale().z, 1.0f);
        Object::Destroy(screen);
        Frames(1);
    }
}
}  // namespace
