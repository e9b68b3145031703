/*
 * Opens each menu screen in turn in both languages and checks its texts, its fit on several screen
 * shapes, and that icons and padlocks keep clear of the words beside them. Openers pairs a
 * screen's name with the call that shows it, and Open restarts the game for every screen, so no
 * screen sees what another left behind. The layout checks work on the widgets' screen rectangles,
 * not on drawn pixels.
 */
#include <functional>

#include "flow/MenuFixture.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/Localize.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace {
// The menu screens as the game opens them, in English and in Chinese.
class MenuScreensTest : public MenuTest, public ::testing::WithParamInterface<const char*> {
  protected:
    // The test parameter is the language the fixture works with, so every test below runs once in
    // each.
    std::string language() const override { return GetParam(); }
    bool Chinese() const { return language() != "English"; }

    // The name must equal that of the screen's object, since Open finds the screen by it after
    // calling `open`.
    struct Opened {
        const char* screen;
        std::function<void(UIManager&)> open;
    };
    static std::vector<Opened> Openers() {
        // The main menu needs no call, as Launch already shows it.
        return {{"GameMenu", [](UIManager&) {}},
                {"GameHelp", [](UIManager& u) { u.ShowGameHelp(); }},
                {"GameInfo", [](UIManager& u) { u.ShowGameInfo(); }},
                {"Information", [](UIManager& u) { u.ShowInfo(); }},
                {"GameSetting", [](UIManager& u) { u.ShowGameSetting(); }},
                {"GameLevel", [](UIManager& u) { u.ShowGameLevel(); }},
                {"Loading", [](UIManager& u) { u.ShowLoading(-26); }}};
    }
    // Opens one screen alone in front of the background and lets its texts settle.
    GameObject* Open(const Opened& o) {
        // The engine and the static state of UIManager are both cleared before Launch, so the new
        // run starts fresh. This also ends the life of any screen returned earlier: a caller must
        // finish with one before opening the next.
        Engine::Instance().Reset();
        UIManager::ResetClassState();
        Launch();
        // The menu goes before the other screen is opened, so that the screen asked for stands
        // alone; when the menu itself is wanted it has to stay.
        if (std::string(o.screen) != "GameMenu") Object::Destroy(ui().gameMenu.get());
        o.open(ui());
        Frames(1);
        for (GameObject* go : UIRoot::Screens())
            if (go->name() == o.screen) return go;
        return nullptr;
    }
};

// A text that needs no translation: digits and dashes only.
bool isNumber(const std::string& text) {
    // "1-2" and "-" count as numbers, "Level 1" does not, and neither does an empty text.
    return !text.empty() && text.find_first_not_of("0123456789-") == std::string::npos;
}

TEST_P(MenuScreensTest, EveryFixedTextIsLocalised) {
    for (const Opened& o : Openers()) {
        SCOPED_TRACE(o.screen);
        // Cleared before the screen opens, so a missing key reported at the end of the loop
        // belongs to this screen.
        Debug::ClearHistory();
        GameObject* screen = Open(o);
        ASSERT_NE(screen, nullptr);
        std::vector<UILabel*> labels;
        screen->GetComponentsInChildren<UILabel>(labels);
        EXPECT_FALSE(labels.empty());
        for (const UILabel* label : labels) {
            SCOPED_TRACE(label->transform()->path());
            const Localize* localize = label->GetComponent<Localize>();
            // A label without Localize would read the same in both languages, which is right only
            // for digits and dashes.
            if (!localize) {
                EXPECT_TRUE(isNumber(label->text)) << label->text;
                continue;
            }
            EXPECT_FALSE(localize->EN.empty());
            // Equal texts would mean that the Chinese one was never translated, and the check on
            // the shown text could not tell the languages apart.
            EXPECT_NE(localize->CN, localize->EN);
            EXPECT_EQ(label->text, Chinese() ? localize->CN : localize->EN);
        }
        EXPECT_FALSE(Debug::Contains("Localization: no text for key"));
    }
}

// Laid out for a 16:9 landscape screen and shrunk on a narrower one: on every screen from 4:3
// to 21:9 every widget lies on the screen.
TEST_P(MenuScreensTest, EveryWidgetFitsOnEveryScreenShape) {
    const std::pair<int, int> sizes[] = {{1024, 768}, {1280, 720}, {2560, 1080}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        // The size is set before Open, so each screen is laid out for this shape from its start.
        Screen::SetResolution(width, height);
        for (const Opened& o : Openers()) {
            SCOPED_TRACE(o.screen);
            GameObject* screen = Open(o);
            ASSERT_NE(screen, nullptr);
            std::vector<UIWidget*> widgets;
            screen->GetComponentsInChildren<UIWidget>(widgets);
            for (const UIWidget* w : widgets) {
                const Rect r = w->screenRect();
                EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= width &&
                            r.yMax() <= height)
                    << w->transform()->path() << " at " << r.x << "," << r.y << " " << r.width
                    << "x" << r.height;
            }
        }
    }
    // The resolution is shared by the whole process, so it is put back to 16:9 for the tests that
    // follow.
    Screen::SetResolution(1280, 720);
}

// Strict comparisons let rectangles touch: spans of 0 to 10 and 10 to 20 share an edge but do not
// overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The sentence over the list of props may take two lines; no prop's icon covers it.
TEST_P(MenuScreensTest, TheHelpsPropIconsStandClearOfTheTextAboveThem) {
    for (const char* name : {"GameHelp", "Information"}) {
        SCOPED_TRACE(name);
        GameObject* screen = nullptr;
        // Only the wanted screen is opened, because every Open wipes out the one before it.
        for (const Opened& o : Openers())
            if (std::string(o.screen) == name) screen = Open(o);
        ASSERT_NE(screen, nullptr);
        const Transform* text = screen->transform()->Find("PropsText");
        ASSERT_NE(text, nullptr);
        const Rect words = text->gameObject()->GetComponent<UILabel>()->screenRect();
        int icons = 0;
        std::vector<UISprite*> sprites;
        screen->GetComponentsInChildren<UISprite>(sprites);
        for (const UISprite* icon : sprites) {
            // rfind with position 0 matches only at the start of the name, so this keeps sprites
            // whose names begin with "Icon_".
            if (icon->gameObject()->name().rfind("Icon_", 0) != 0) continue;
            ++icons;
            EXPECT_FALSE(Overlap(icon->screenRect(), words)) << icon->gameObject()->name();
        }
        // The count keeps the test honest: if the icons were renamed, the loop would skip them all
        // and find no overlap.
        EXPECT_EQ(icons, 5);
    }
}

// A locked sub-level shows its padlock beside the stage number, never over it.
TEST_P(MenuScreensTest, ALockedSubLevelsPadlockLeavesItsNumberClear) {
    GameObject* screen = nullptr;
    for (const Opened& o : Openers())
        if (std::string(o.screen) == "GameLevel") screen = Open(o);
    ASSERT_NE(screen, nullptr);
    const Transform* button = screen->transform()->Find("Level_2/SubLevel_2");
    ASSERT_NE(button, nullptr);
    const UISprite* back = button->Find("Background")->gameObject()->GetComponent<UISprite>();
    const UILabel* label = button->Find("Label")->gameObject()->GetComponent<UILabel>();
    // The shapes checked below are those of the locked picture, so a sub-level that is open would
    // make the rest meaningless.
    ASSERT_EQ(back->spriteName, "sublevel_locked");
    const UIAtlas::Sprite* picture = UIAtlas::FindSprite(back->spriteName);
    ASSERT_NE(picture, nullptr);
    // The number's box, in the picture's pixels (y down from its top-left corner).
    const Rect box = back->screenRect();
    const Rect number = label->screenRect();
    // Picture pixels per screen pixel: a picture 100 wide drawn 50 wide gives 2, so a number 10
    // pixels in from the left lies at 20 in the picture.
    const float sx = static_cast<float>(picture->width) / box.width;
    const float sy = static_cast<float>(picture->height) / box.height;
    // Screen y runs up and picture y runs down, so the top is measured from the box's upper edge:
    // with yMax 300 for the box, 290 for the number and a scale of 2, it lies 20 down.
    const Rect inPicture((number.xMin() - box.xMin()) * sx, (box.yMax() - number.yMax()) * sy,
                         number.width * sx, number.height * sy);
    // A picture with the face alone would leave the loop nothing to check.
    ASSERT_GT(picture->shapes.size(), 1u);
    for (size_t i = 1; i < picture->shapes.size(); ++i) {  // shape 0 is the button's face
        const UIAtlas::Shape& shape = picture->shapes[i];
        EXPECT_FALSE(Overlap(Rect(shape.x, shape.y, shape.w, shape.h), inPicture)) << "shape " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuScreensTest,
                         ::testing::Values("English", "ChineseSimplified"));
}  // namespace
