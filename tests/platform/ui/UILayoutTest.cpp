#include <functional>

#include "platform/render/Camera.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIFillScreen.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UIScaleToFit.h"
#include "platform/ui/UISprite.h"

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

// A strip that a banner covers is no part of the screen for layout: a screen fits into the rest
// and stands in its middle, over whatever offset its opener gave it; a move made later is kept
// too; when the strip goes, the screen goes back.
TEST_F(UILayoutTest, AScreenFitsIntoThePartOfTheScreenThatNothingCovers) {
    struct Case {
        int w, h;
        float bottom, top;  // covered pixels
        float scale, lift;  // wanted: the scale, and UI units up from where the opener put it
    };
    const Case cases[] = {
        {1280, 720, 0, 0, 1.0f, 0.0f},
        {1280, 720, 80, 0, 640.0f / 720.0f, 40.0f},  // 640 units high are left
        {1280, 720, 0, 80, 640.0f / 720.0f, -40.0f},
        {1024, 768, 64, 0, 0.75f, 30.0f},  // still narrower than it is low: 60 units covered
        {2560, 1080, 90, 0, 660.0f / 720.0f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " covered " << c.bottom << "/" << c.top);
        Screen::SetResolution(c.w, c.h);
        Cover(c.bottom, c.top);
        GameObject* screen = MakeScreen("Shop", -5.0f);
        screen->transform()->SetLocalPosition({3.0f, 0.0625f, -5.0f});  // the opener's offset
        screen->AddComponent<UIScaleToFit>();
        Frames(1);
        const Transform* t = screen->transform();
        EXPECT_NEAR(t->localScale().x, c.scale, 1e-4f);
        EXPECT_NEAR(t->localScale().y, c.scale, 1e-4f);
        EXPECT_NEAR(t->position().x, 3.0f, 1e-3f);
        EXPECT_NEAR(t->position().y, 0.0625f + c.lift, 1e-3f);
        EXPECT_EQ(t->localPosition().z, -5.0f);
        // Moved by its owner: the new place holds, with the lift over it.
        screen->transform()->SetPosition({-20.0f, 10.0f, t->position().z});
        Frames(1);
        EXPECT_NEAR(t->position().x, -20.0f, 1e-3f);
        EXPECT_NEAR(t->position().y, 10.0f + c.lift, 1e-3f);
        // Nothing covered any more: back to where it was put, at its own scale.
        Cover(0);
        Frames(1);
        EXPECT_NEAR(t->position().y, 10.0f, 1e-3f);
        EXPECT_NEAR(t->localScale().x, std::min(1.0f, (c.w * 720.0f / c.h) / 1280.0f), 1e-4f);
        Object::Destroy(screen);
        Frames(1);
    }
}

TEST_F(UILayoutTest, AnchorsHoldTheCornersOfThePartThatNothingCovers) {
    Cover(80, 40);  // 80 and 40 units at 1280 x 720
    GameObject* screen = MakeScreen("Hud", -1.0f);
    UIAnchor* low = GameObject::Create("Low", screen->transform())->AddComponent<UIAnchor>();
    low->side = UIAnchor::Side::BottomRight;
    UIAnchor* high = GameObject::Create("High", screen->transform())->AddComponent<UIAnchor>();
    high->side = UIAnchor::Side::TopLeft;
    UIAnchor* middle = GameObject::Create("Mid", screen->transform())->AddComponent<UIAnchor>();
    middle->side = UIAnchor::Side::Left;
    Frames(1);
    EXPECT_NEAR(low->transform()->position().x, 640.0f, 1e-2f);
    EXPECT_NEAR(low->transform()->position().y, -280.0f, 1e-2f);
    EXPECT_NEAR(high->transform()->position().x, -640.0f, 1e-2f);
    EXPECT_NEAR(high->transform()->position().y, 320.0f, 1e-2f);
    EXPECT_NEAR(middle->transform()->position().y, 20.0f, 1e-2f);
}

// An anchor that stands in place is left alone from frame to frame; whatever would move its
// place (the screen's size, a banner, its figures, its own or its parent's placement, the UI
// camera) puts it back in place by the next frame.
TEST_F(UILayoutTest, AnAnchorFollowsEveryChangeOfWhatItsPlaceComesFrom) {
    GameObject* screen = MakeScreen("Hud", -1.0f);
    GameObject* parent = GameObject::Create("Group", screen->transform());
    UIAnchor* anchor = GameObject::Create("Corner", parent->transform())->AddComponent<UIAnchor>();
    anchor->side = UIAnchor::Side::BottomRight;
    Transform* t = anchor->transform();
    Transform* camera = UIRoot::Instance()->uiCamera->transform();
    struct Step {
        const char* what;
        std::function<void()> change;
        float x, y;  // where it stands after the next frame
    };
    const Step steps[] = {
        {"first frame", [] {}, 640, -360},
        {"a banner", [] { Cover(80); }, 640, -280},
        {"another screen", [] { Screen::SetResolution(1024, 768); }, 480, -285},
        {"moved by hand",
         [t] {
             t->SetPosition({5, 5, 0});
         },
         480, -285},
        {"its parent moved",
         [parent] {
             parent->transform()->SetLocalPosition({30, 40, 0});
         },
         480, -285},
        {"another offset",
         [anchor] {
             anchor->offset = {-10, 10};
         },
         470, -275},
        {"another side", [anchor] { anchor->side = UIAnchor::Side::TopLeft; }, -490, 370},
        {"the camera moved",
         [camera] { camera->SetPosition(camera->position() + Vector3(100, 0, 0)); }, -390, 370},
        {"the banner gone", [] { Cover(0); }, -390, 370},
        {"the first screen", [] { Screen::SetResolution(1280, 720); }, -550, 370},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        Frames(1);
        EXPECT_NEAR(t->position().x, s.x, 1e-2f);
        EXPECT_NEAR(t->position().y, s.y, 1e-2f);
        Frames(2);  // nothing changed: it stays
        EXPECT_NEAR(t->position().x, s.x, 1e-2f);
    }
}

// A backdrop covers the screen exactly, under a screen shrunk to fit or a scaled parent, on
// every shape: its box is the screen's, corner to corner.
TEST_F(UILayoutTest, ABackdropCoversTheWholeScreenWhateverTheScaleAboveIt) {
    const std::pair<int, int> sizes[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}};
    GameObject* screen = MakeScreen("Card", -40.0f);
    screen->transform()->SetLocalScale({0.75f, 0.5f, 1.0f});
    GameObject* back = GameObject::Create("Background", screen->transform());
    back->transform()->SetLocalPosition({100, -50, 0});
    UISprite* sprite = back->AddComponent<UISprite>();
    sprite->pivot = UIWidget::Pivot::TopLeft;
    back->AddComponent<UIFillScreen>();
    Cover(80);  // a backdrop lies under a banner too
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Screen::SetResolution(w, h);
        Frames(1);
        const Rect r = sprite->screenRect();
        EXPECT_NEAR(r.xMin(), 0.0f, 0.01f);
        EXPECT_NEAR(r.yMin(), 0.0f, 0.01f);
        EXPECT_NEAR(r.xMax(), static_cast<float>(w), 0.01f);
        EXPECT_NEAR(r.yMax(), static_cast<float>(h), 0.01f);
    }
}
}  // namespace
