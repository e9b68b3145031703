#include "platform/ui/UIKit.h"

#include <set>
#include <sstream>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/runner/StateDump.h"
#include "platform/ui/UIFillScreen.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UIFollowsWorld.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace {
// Notes where its object stood when it was created.
class CreationProbe : public SteppedBehaviour {
  public:
    Transform* parentAtCreation = nullptr;

  protected:
    void Awake() override { parentAtCreation = transform()->parent(); }
};

class UIKitTest : public UITest {
  protected:
    Template probe{"Probe", [] {
                       GameObject* go = GameObject::Create("Probe");
                       go->transform()->SetLocalPosition(Vector3(5.0f, 6.0f, 7.0f));
                       go->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 30.0f));
                       go->transform()->SetLocalScale(Vector3(3.0f, 3.0f, 3.0f));
                       go->AddComponent<CreationProbe>();
                       return go;
                   }};
};

TEST_F(UIKitTest, AddChildPlacesTheCopyAtItsDepthWithUnitScaleAndTheParentsLayer) {
    GameObject* copy = UIKit::AddChild(uiParent, &probe, -26.0f);
    ASSERT_NE(copy, nullptr);
    const Transform* t = copy->transform();
    EXPECT_EQ(t->parent(), uiParent->transform());
    EXPECT_EQ(t->localPosition(), Vector3(0.0f, 0.0f, -26.0f));
    EXPECT_EQ(t->localEulerAngles(), Vector3::zero());
    EXPECT_EQ(t->localScale(), Vector3::one());
    EXPECT_EQ(copy->layer(), UIKit::kLayer);
    EXPECT_EQ(copy->GetComponent<CreationProbe>()->parentAtCreation, nullptr)
        << "the copy's creation runs before it is placed";
}

TEST_F(UIKitTest, AddChildWithoutAParentLeavesTheCopyAsBuilt) {
    GameObject* copy = UIKit::AddChild(nullptr, &probe, -1.0f);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(copy->transform()->localScale(), Vector3(3.0f, 3.0f, 3.0f));
}

TEST_F(UIKitTest, AddChildWithoutATemplateReturnsNone) {
    const int before = World::Instance().objectCount();
    EXPECT_EQ(UIKit::AddChild(uiParent, nullptr, -1.0f), nullptr);
    EXPECT_EQ(World::Instance().objectCount(), before);
    EXPECT_TRUE(Debug::Contains("AddChild: no template"));
}

TEST_F(UIKitTest, TheGameStateComesThroughItsHook) {
    EXPECT_EQ(UIKit::gameState(), -1);
    UIKit::SetGameStateGetter([] { return 17; });
    EXPECT_EQ(UIKit::gameState(), 17);
}

TEST_F(UIKitTest, TheStateDumpListsTheScreensFrontToBack) {
    MakeScreen("GameScene", -1.0f);
    MakeScreen("GamePause", -26.0f);
    MakeScreen("BackGround", -25.0f);
    const Json dump = StateDump::Build();
    const Json* screens = StateDump::Lookup(dump, "screens");
    ASSERT_NE(screens, nullptr);
    EXPECT_EQ(screens->dump(), R"(["GamePause","BackGround","GameScene"])");
}

TEST_F(UIKitTest, TheStateDumpNamesTheButtonsThatReachPastTheScreen) {
    GameObject* screen = MakeScreen("Hud", -1.0f);
    MakeButton(screen, "Inside", {560, 300}, {100, 100}, screen);    // up to the corner
    MakeButton(screen, "PastRight", {600, 0}, {100, 100}, screen);   // 10 units past
    MakeButton(screen, "PastBottom", {0, -340}, {100, 60}, screen);  // 10 units below
    MakeButton(screen, "Hidden", {900, 0}, {100, 100}, screen)->gameObject()->SetActive(false);
    const Json dump = StateDump::Build();
    const Json* outside = StateDump::Lookup(dump, "buttonsOutside");
    ASSERT_NE(outside, nullptr);
    std::set<std::string> names;
    for (size_t i = 0; outside->at(i); ++i) names.insert(outside->at(i)->text());
    // A hidden button is not pickable, so not listed.
    EXPECT_EQ(names, (std::set<std::string>{"PastBottom", "PastRight"}));
}

// The names in a list field of the state dump.
std::set<std::string> DumpedNames(const char* field) {
    const Json dump = StateDump::Build();
    const Json* list = StateDump::Lookup(dump, field);
    std::set<std::string> names;
    if (list)
        for (size_t i = 0; list->at(i); ++i) names.insert(list->at(i)->text());
    return names;
}

UISprite* MakeSprite(GameObject* parent, const std::string& name, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    UISprite* sprite = go->AddComponent<UISprite>();
    sprite->width = size.x;
    sprite->height = size.y;
    return sprite;
}

// The layout checks name what a player would see cut: a widget reaching past an edge of the
// screen (by its path from its screen), a text spilling out of its room, and, while a banner
// covers a strip, what lies under it; hidden widgets, groups that follow the world and
// backdrops are no part of either.
TEST_F(UIKitTest, TheStateDumpNamesWidgetsThatAreCutOrCovered) {
    GameObject* screen = MakeScreen("Shop", -5.0f);
    MakeSprite(screen, "Inside", {540, 310}, {100, 100});  // up to the corner
    GameObject* slot = MakeSprite(screen, "Slot", {600, 0}, {100, 100})->gameObject();  // past
    MakeSprite(slot, "Icon", {0, 0}, {20, 20});        // within its slot, on screen
    MakeSprite(screen, "Low", {0, -300}, {100, 100});  // reaches to 10 above the edge
    MakeSprite(screen, "Gone", {900, 0}, {100, 100})->gameObject()->SetActive(false);
    UILabel* title = GameObject::Create("Title", screen->transform())->AddComponent<UILabel>();
    title->text = std::string(60, 'W');
    title->fitWidth = 100;  // far too long even at its smallest
    UILabel* caption = GameObject::Create("Caption", screen->transform())->AddComponent<UILabel>();
    caption->text = "OK";
    caption->fitWidth = 100;
    GameObject* marks = MakeScreen("Markers", 0.0f);
    marks->AddComponent<UIFollowsWorld>();
    MakeSprite(MakeSprite(marks, "Bar", {700, 0}, {50, 10})->gameObject(), "Fill", {0, 0}, {9, 9});
    GameObject* backdrop =
        MakeSprite(MakeScreen("BackGround", 0.0f), "Sprite", {0, 0}, {1, 1})->gameObject();
    backdrop->AddComponent<UIFillScreen>();
    Frames(1);
    EXPECT_EQ(DumpedNames("widgetsOutside"), (std::set<std::string>{"Shop/Slot", "Shop/Title"}));
    EXPECT_TRUE(DumpedNames("widgetsCovered").empty());

    Cover(40);  // 40 pixels along the bottom: "Low" reaches 30 into it
    EXPECT_EQ(DumpedNames("widgetsCovered"), std::set<std::string>{"Shop/Low"});
    Cover(0, 50);  // along the top: the sprite in the top corner reaches into it
    EXPECT_EQ(DumpedNames("widgetsCovered"), std::set<std::string>{"Shop/Inside"});
}

// A tiny menu built with the kit: "StartGame" replaces it by a level screen whose sub-level
// buttons sit in groups named like the game's.
class MiniMenu : public SteppedBehaviour {
  public:
    static inline const Template* levels = nullptr;
    MiniMenu() { RegisterMethod("ButtonMessage", &MiniMenu::ButtonMessage); }
    void ButtonMessage(GameObject* button) {
        if (button->name() != "StartGame") return;
        UIKit::AddChild(transform()->parent()->gameObject(), levels, -1.0f);
        Object::Destroy(gameObject());
    }
};
class MiniLevels : public SteppedBehaviour {
  public:
    static inline std::string chosen;
    MiniLevels() { RegisterMethod("ButtonMessage", &MiniLevels::ButtonMessage); }
    void ButtonMessage(GameObject* button) {
        chosen = button->transform()->parent()->name() + ":" + button->name();
    }
};

class UIKitClickTest : public UIKitTest {
  protected:
    void SetUp() override {
        UIKitTest::SetUp();
        MiniMenu::levels = &levelsTemplate;
        MiniLevels::chosen.clear();
        UIKit::AddChild(uiParent, &menuTemplate, -1.0f);
    }
    Template levelsTemplate{
        "Levels", [] {
            GameObject* s = GameObject::Create("Levels");
            s->AddComponent<MiniLevels>();
            for (int level = 1; level <= 2; ++level) {
                GameObject* group =
                    GameObject::Create("Level_" + std::to_string(level), s->transform());
                group->transform()->SetLocalPosition(Vector3(0.0f, 200.0f * level - 300.0f, 0.0f));
                for (int sub = 1; sub <= 3; ++sub)
                    MakeButton(group, "SubLevel_" + std::to_string(sub), {120.0f * sub - 240.0f, 0},
                               {100, 50}, s);
            }
            return s;
        }};
    Template menuTemplate{"Menu", [] {
                              GameObject* s = GameObject::Create("Menu");
                              s->AddComponent<MiniMenu>();
                              MakeButton(s, "StartGame", {0, 0}, {200, 60}, s);
                              return s;
                          }};
};

TEST_F(UIKitClickTest, ClickReachesTheButtonByNameOrPath) {
    std::string error;
    EXPECT_FALSE(UIKit::Click("SubLevel_3", &error));
    EXPECT_EQ(error, "no active, enabled button named SubLevel_3");
    ASSERT_TRUE(UIKit::Click("StartGame", &error));
    Frames(1);
    EXPECT_TRUE(UIKit::Click("Level_2/SubLevel_3", &error));
    EXPECT_EQ(MiniLevels::chosen, "Level_2:SubLevel_3");
    EXPECT_TRUE(UIKit::Click("Levels/Level_1/SubLevel_2", &error));
    EXPECT_EQ(MiniLevels::chosen, "Level_1:SubLevel_2");
    EXPECT_FALSE(UIKit::Click("evel_1/SubLevel_2", &error)) << "a path matches whole names only";
}

TEST_F(UIKitClickTest, ClickPicksTheFrontMostOfSameNamedButtons) {
    GameObject* popup = MakeScreen("PopUp", -6.0f);
    UIRecorder* rec = popup->AddComponent<UIRecorder>();
    MakeButton(popup, "StartGame", {300, 300}, {50, 50}, popup);
    std::string error;
    ASSERT_TRUE(UIKit::Click("StartGame", &error));
    EXPECT_EQ(rec->log, std::vector<std::string>{"ButtonMessage:StartGame"});
}

TEST_F(UIKitClickTest, TheRunnerClicksThroughTheScreens) {
    HeadlessBackend backend;
    std::istringstream script(
        "expect screens.0 Menu\n"
        "click StartGame\n"
        "expect screens.0 Levels\n"
        "click Level_2/SubLevel_1\n");
    ScriptRunner runner(backend);
    EXPECT_EQ(runner.Run(script, "ui-test"), 0);
    EXPECT_EQ(MiniLevels::chosen, "Level_2:SubLevel_1");

    std::istringstream missing("click Nowhere\n");
    EXPECT_EQ(runner.Run(missing, "ui-test"), 2);
}
}  // namespace
