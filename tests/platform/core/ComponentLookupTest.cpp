#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/runtime/SteppedBehaviour.h"
#include "support/EngineFixture.h"

namespace {
// A small family of components: Left and Right are Bases, Leaf is a Left; Other is none of them.
// The padding moves each class's Component part away from the start of the object, so a wrong
// cast would show as a wrong address.
class Base : public SteppedBehaviour {
    int pad_[3] = {};
};
class Left : public Base {
    double pad_[2] = {};
};
class Right : public Base {};
class Leaf : public Left {};
class Other : public SteppedBehaviour {};

using ComponentLookupTest = EngineTest;

// Each lookup is asked again and again: the second answer comes from what the first one learnt
// about each kind of component, and must be the same, for kinds that are and are not a T.
TEST_F(ComponentLookupTest, LookupsAnswerAsDynamicCastDoesTimeAfterTime) {
    GameObject* mixed = GameObject::Create("Mixed");
    Other* other = mixed->AddComponent<Other>();
    Right* right = mixed->AddComponent<Right>();
    Left* left = mixed->AddComponent<Left>();
    GameObject* leafy = GameObject::Create("Leafy");
    Leaf* leaf = leafy->AddComponent<Leaf>();
    leafy->AddComponent<Other>();
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<Other>();
    plain->AddComponent<Right>();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(mixed->GetComponent<Base>(), static_cast<Base*>(right));
        EXPECT_EQ(mixed->GetComponent<Left>(), left);
        EXPECT_EQ(mixed->GetComponent<Other>(), other);
        EXPECT_EQ(mixed->GetComponent<Leaf>(), nullptr);
        EXPECT_EQ(leafy->GetComponent<Left>(), static_cast<Left*>(leaf));
        EXPECT_EQ(leafy->GetComponent<Base>(), static_cast<Base*>(leaf));
        EXPECT_EQ(leafy->GetComponent<Leaf>(), leaf);
        EXPECT_EQ(leafy->GetComponent<Right>(), nullptr);
        EXPECT_EQ(plain->GetComponent<Left>(), nullptr);
        EXPECT_EQ(plain->GetComponent<Base>(), plain->GetComponent<Right>());
        EXPECT_EQ(leafy->GetComponent<Component>(), static_cast<Component*>(leaf));

        std::vector<Base*> bases;
        mixed->GetComponents<Base>(bases);
        leafy->GetComponents<Base>(bases);
        EXPECT_EQ(bases, (std::vector<Base*>{right, left, leaf}));
        std::vector<Behaviour*> behaviours;
        leafy->GetComponents<Behaviour>(behaviours);
        EXPECT_EQ(behaviours.size(), 2u);

        std::vector<Left*> lefts;
        GameObject::FindObjectsOfType<Left>(lefts);
        EXPECT_EQ(lefts, (std::vector<Left*>{left, leaf}));
    }
}
}  // namespace
