#include "flow/UnlockTip.h"

#include "platform/ui/UILabel.h"
#include "support/EngineFixture.h"

namespace {
class UnlockTipTest : public EngineTest {};

TEST_F(UnlockTipTest, ShowsTheTextOfItsTypeOnly) {
    struct Case {
        const char* type;
        int shown;  // index of the enabled label, -1 for none
    };
    const Case cases[] = {{"UnlockTank", 0}, {"GetGold", 1},    {"LackGold0", 2},
                          {"LackGold1", 3},  {"lackgold1", -1}, {"", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Engine::Instance().Reset();
        GameObject* go = GameObject::Create("UnlockTip");
        UnlockTip* tip = go->AddComponent<UnlockTip>();
        tip->type = c.type;
        std::vector<UILabel*> labels;
        for (int i = 0; i < 4; ++i) {
            UILabel* label = GameObject::Create("Tip" + std::to_string(i), go->transform())
                                 ->AddComponent<UILabel>();
            label->SetEnabled(false);
            labels.push_back(label);
            tip->tipLabel.push_back(label);
        }
        Frames(1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(labels[static_cast<size_t>(i)]->enabled(), i == c.shown) << i;
    }
}

TEST_F(UnlockTipTest, AShortListShowsWhatItHoldsAndReadsNothingPastItsEnd) {
    // A template with only two of the four texts: a type within the list shows its text, a
    // type past the end shows nothing. The list is exactly two long, so a read past its end is
    // outside its storage (the sanitizer build stops on it).
    struct Case {
        const char* type;
        int shown;  // index of the enabled label, -1 for none
    };
    const Case cases[] = {{"UnlockTank", 0}, {"GetGold", 1}, {"LackGold0", -1}, {"LackGold1", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Engine::Instance().Reset();
        GameObject* go = GameObject::Create("UnlockTip");
        UnlockTip* tip = go->AddComponent<UnlockTip>();
        tip->type = c.type;
        std::vector<UILabel*> labels;
        tip->tipLabel.reserve(2);
        for (int i = 0; i < 2; ++i) {
            UILabel* label = GameObject::Create("Tip" + std::to_string(i), go->transform())
                                 ->AddComponent<UILabel>();
            label->SetEnabled(false);
            labels.push_back(label);
            tip->tipLabel.push_back(label);
        }
        ASSERT_EQ(tip->tipLabel.capacity(), 2u);
        Frames(1);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(labels[static_cast<size_t>(i)]->enabled(), i == c.shown) << i;
        EXPECT_EQ(tip->tipLabel.size(), 2u);  // nothing was added to reach a missing text
    }
}
}  // namespace
