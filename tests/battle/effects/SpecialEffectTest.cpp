/*
 * Drives a SpecialEffect frame by frame and checks what it leaves visible: its position, the
 * sprite frame, the label text, and whether it still exists. Create builds an effect of a given
 * type under the effects root, and a test then advances simulated time with Frames or RunFor and
 * reads the fields back. Where an effect may end, a Ref beside the raw pointer tells whether the
 * object is still there. Game state, language and time scale are reached through static calls and
 * members, so the tests that loop over cases put them back or rebuild the fixture between cases.
 */
#include "battle/effects/SpecialEffect.h"

#include <string>

#include "battle/effects/EffectFixture.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace {

using GS = UIManager::GameState;

class SpecialEffectTest : public EffectTest {
  protected:
    // An effect of `type` made as its creators make it: under the effects root at depth 0.
    SpecialEffect* Create(const std::string& type) {
        // The type is part of the template name, so effects of different types are built from
        // differently named templates. The lambda copies the string and does not depend on the
        // caller's argument staying alive.
        const Template* t = Tmpl("Effect." + type, [type] {
            GameObject* root = GameObject::Create("Effect");
            auto* fx = root->AddComponent<SpecialEffect>();
            fx->type = type;
            auto* sprite =
                GameObject::Create("Sprite", root->transform())->AddComponent<UISprite>();
            // Sprite and label are wired up whatever the type, so the same builder serves the
            // blinking tests and the label tests.
            fx->warnSprite = sprite;
            auto* label = GameObject::Create("Label", root->transform())->AddComponent<UILabel>();
            // Differs from the "+10" the gold test expects, which lets that test tell a rewritten
            // label from an untouched one.
            label->text = "+25";
            fx->gold = label;
            return root;
        });
        GameObject* go = UIKit::AddChild(effects, t, 0.0f);
        return go->GetComponent<SpecialEffect>();
    }
    static std::string Frame(const SpecialEffect* fx) { return fx->warnSprite->spriteName; }
};

TEST_F(SpecialEffectTest, TheKindPlacesTheEffectAtItsFirstActivation) {
    struct Case {
        const char* type;
        Vector3 local;
    };
    // Create adds the effect at depth 0, so a local z of 2 shows that the effect placed itself.
    const Case cases[] = {{"boss", {0, 106, 2}}, {"warn", {0, -69, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SpecialEffect* fx = Create(c.type);
        Frames(1);
        EXPECT_EQ(fx->transform()->localPosition(), c.local);
        EXPECT_EQ(fx->cachedTransform.get(), fx->transform());
    }
}

TEST_F(SpecialEffectTest, AWarningBlinksEveryTenthOfASecondAndEndsAfterTwoSeconds) {
    SpecialEffect* fx = Create("warn");
    // Turns false once the effect is destroyed. The raw pointer must not be read after that, hence
    // the second check of alive inside the loop, after the frame has run.
    Ref<SpecialEffect> alive = fx;
    int changes = 0;
    std::string last;
    // The 3 s limit ends the loop even if the effect never does; the check for 2.0 s would then
    // fail as well.
    while (alive && Time::time() < 3.0f) {
        Frames(1, 0.01);
        if (alive && Frame(fx) != last) {
            ++changes;
            last = Frame(fx);
        }
    }
    EXPECT_FALSE(alive);
    EXPECT_NEAR(Time::time(), 2.0f, 0.02f);
    // Two frames, each for 0.1 s: about twenty changes in 2 s.
    EXPECT_GE(changes, 19);
    // 2 s divided by 0.1 s gives 20 changes, counting the first sprite shown; one either way
    // allows for rounding to 0.01 s frames.
    EXPECT_LE(changes, 21);
}

// The game's one language switch decides (Chinese for every Chinese system language), not the
// saved language preference.
TEST_F(SpecialEffectTest, TheLanguageSwitchShowsTheChineseFrames) {
    struct Case {
        const char* language;  // the switch, as the advertising controller sets it
        const char* preference;
        const char* first;
        const char* second;
    };
    // The second and third rows set switch and preference against each other, so an effect that
    // followed the preference would show the wrong frames in both.
    const Case cases[] = {
        {"Chinese", "ChineseSimplified", "UI_TextEffect_Warning_CN01",
         "UI_TextEffect_Warning_CN02"},
        {"Chinese", "English", "UI_TextEffect_Warning_CN01", "UI_TextEffect_Warning_CN02"},
        {"English", "Chinese", "UI_TextEffect_Warning_EN01", "UI_TextEffect_Warning_EN02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " / " << c.preference);
        // Rebuilds the fixture by hand so that no effect or elapsed time carries over between
        // rows. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        Localization::SetLanguage(c.language);
        UIManager::currentLang = c.preference;
        SpecialEffect* fx = Create("warn");
        Frames(5, 0.01);  // t = 0.05 in the 0.2 s cycle
        EXPECT_EQ(Frame(fx), c.first);
        Frames(10, 0.01);  // t = 0.15
        EXPECT_EQ(Frame(fx), c.second);
    }
    Localization::SetLanguage("");
}

TEST_F(SpecialEffectTest, AtTimeScaleZeroAWarningNeitherBlinksNorEnds) {
    SpecialEffect* fx = Create("warn");
    Ref<SpecialEffect> alive = fx;
    Frames(5, 0.01);
    const std::string shown = Frame(fx);
    Time::SetTimeScale(0.0f);
    // 300 frames of 0.01 s make 3 s of unscaled time, longer than the 2 s a warning lives, so an
    // effect counting real time would be gone by the end.
    for (int i = 0; i < 300; ++i) {
        Frames(1, 0.01);
        ASSERT_EQ(Frame(fx), shown);
    }
    EXPECT_TRUE(alive);
    Time::SetTimeScale(1.0f);
    // The warning had used 0.05 s before the stop, so about 1.95 s remain and 2.1 s is enough to
    // end it.
    RunFor(2.1);
    EXPECT_FALSE(alive);
}

TEST_F(SpecialEffectTest, AGoldEffectSaysPlusTenWhateverItsLabelHeld) {
    SpecialEffect* fx = Create("gold");
    Frames(1);
    EXPECT_EQ(fx->gold->text, "+10");
    // An effect of another type must leave its label alone, so the template's "+25" survives.
    SpecialEffect* other = Create("");
    Frames(1);
    EXPECT_EQ(other->gold->text, "+25");
}

TEST_F(SpecialEffectTest, AFollowingEffectStaysOverItsBattlefieldPointWhileTheCameraMoves) {
    for (const char* type : {"", "gold"}) {
        SCOPED_TRACE(type);
        SpecialEffect* fx = Create(type);
        fx->createPos = Vector3(5, 0, 10);
        // Recomputed at each call from where the camera is now: battlefield point to screen,
        // screen to UI world, with z fixed at 1. Calling it again after the camera has moved
        // therefore gives a new target.
        const auto expected = [&] {
            const Vector3 screen = battleCamera->WorldToScreenPoint(fx->createPos);
            const Vector3 w = ui->uiCamera->ScreenToWorldPoint(screen);
            return Vector3(w.x, w.y, 1.0f);
        };
        Frames(1);
        EXPECT_EQ(fx->transform()->position(), expected());
        battleCamera->transform()->SetPosition({10, 30, -22});
        Frames(1);
        EXPECT_EQ(fx->transform()->position(), expected());
        // A pause freezes it in place.
        UIManager::gameState = GS::Pause;
        // Taken before the camera moves again, so an effect that still followed would end up
        // somewhere else.
        const Vector3 held = fx->transform()->position();
        battleCamera->transform()->SetPosition({-10, 30, -22});
        Frames(1);
        EXPECT_EQ(fx->transform()->position(), held);
        UIManager::gameState = GS::run;
        // Restores the camera for the second type, just as the line before restores the running
        // state.
        battleCamera->transform()->SetPosition({0, 30, -22});
    }
}

TEST_F(SpecialEffectTest, TheMenuStatesRemoveEveryEffectAndOtherStatesKeepIt) {
    struct Case {
        GS state;
        bool removed;
    };
    const Case cases[] = {{GS::MainMenu, true},
                          {GS::GameMenu, true},
                          {GS::Pause, false},
                          {GS::GameOver, false},
                          {GS::GameWin, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(UIManager::StateName(c.state));
        // One effect that stands at a fixed place and one that follows a point, because both kinds
        // must react to the state in the same way.
        Ref<SpecialEffect> boss = Create("boss");
        Ref<SpecialEffect> follow = Create("");
        UIManager::gameState = c.state;
        Frames(1);
        EXPECT_EQ(!boss, c.removed);
        EXPECT_EQ(!follow, c.removed);
        // The next pair must be created while the game runs, not in the state just tested.
        UIManager::gameState = GS::run;
    }
}

TEST_F(SpecialEffectTest, DestroyThisByNameRemovesTheEffect) {
    Ref<SpecialEffect> fx = Create("boss");
    // The method is found by its name as a string, so renaming it in the class would still compile
    // and show up here at run time.
    fx->gameObject()->SendMessage("DestroyThis");
    Frames(1);
    EXPECT_FALSE(fx);
}

}  // namespace
