#include "battle/effects/Fragment.h"

#include "battle/effects/EffectFixture.h"

namespace {

class FragmentTest : public EffectTest {};

TEST_F(FragmentTest, DebrisIsBackInItsPoolThreeSecondsAfterItWasTakenOut) {
    // Taken at once, and taken a second after the pool was made (which enabled the instance
    // once when it made it).
    for (double takeAt : {0.0, 1.0}) {
        SCOPED_TRACE(takeAt);
        TearDown();
        SetUp();
        Registry({{28,
                   {Tmpl("Debris",
                         [] {
                             GameObject* go = GameObject::Create("Debris");
                             go->AddComponent<Fragment>();
                             return go;
                         }),
                    1}}});
        RunFor(takeAt);
        GameObject* debris = ObjectBuffer::InstantiateObject(28, {1, 2, 3}, Quaternion::identity());
        ASSERT_NE(debris, nullptr);
        RunFor(2.9);
        EXPECT_TRUE(debris->activeSelf());
        RunFor(0.2);
        EXPECT_FALSE(debris->activeSelf());
        // Free again for the next request.
        EXPECT_EQ(ObjectBuffer::InstantiateObject(28, {}, Quaternion::identity()), debris);
    }
}

}  // namespace
