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

TEST_F(UnlockTipTest, AShortListIsNoFault) {
    GameObject* go = GameObject::Create("UnlockTip");
    UnlockTip* tip = go->AddComponent<UnlockTip>();
    tip->type = "LackGold1";
    tip->tipLabel.resize(2);
    Frames(1);
    SUCCEED();
}
}  // namespace
