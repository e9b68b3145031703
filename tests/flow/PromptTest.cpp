/*
 * Checks a Prompt that deactivates its own object once desTime has run out in game time.
 * MakePrompt hands the object back inactive, so a test starts the count itself with
 * SetActive(true). The tests then run the engine and read activeSelf() to see whether the object
 * is still up.
 */
#include "flow/Prompt.h"

#include "platform/runtime/Time.h"
#include "support/EngineFixture.h"

namespace {
class PromptTest : public EngineTest {
  protected:
    Prompt* MakePrompt(float desTime) {
        GameObject* go = GameObject::Create("Prompt");
        Prompt* prompt = go->AddComponent<Prompt>();
        prompt->desTime = desTime;
        go->SetActive(false);
        return prompt;
    }
};

TEST_F(PromptTest, HidesItselfOnceItsTimeHasPassedAfterEachEnabling) {
    Prompt* prompt = MakePrompt(1.0f);
    GameObject* go = prompt->gameObject();
    RunFor(0.5);
    go->SetActive(true);
    // 0.95 is short of the 1.0 set above and 0.95 + 0.1 = 1.05 is past it, which pins the hiding
    // to that last step. The 0.5 spent inactive must not count.
    RunFor(0.95);
    EXPECT_TRUE(go->activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(go->activeSelf());

    // Enabled again, it counts from the new enabling.
    RunFor(3.0);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(prompt->hideTime, Time::time() + 1.0f);
    RunFor(0.95);
    EXPECT_TRUE(go->activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(PromptTest, StaysUpWhileGameTimeStands) {
    Prompt* prompt = MakePrompt(0.5f);
    GameObject* go = prompt->gameObject();
    Time::SetTimeScale(0.0f);
    go->SetActive(true);
    RunFor(3.0);
    EXPECT_TRUE(go->activeSelf());
    Time::SetTimeScale(1.0f);
    RunFor(0.6);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(PromptTest, WithNoTimeSetItGoesOnTheNextFrameWithTime) {
    GameObject* go = MakePrompt(0.0f)->gameObject();
    go->SetActive(true);
    Frames(1);
    EXPECT_FALSE(go->activeSelf());
}
}  // namespace
