/*
 * Checks how hit effects are made from templates. A template that is nothing but an emitter gets
 * one shared object per scene, and later bursts add their particles to it; a template with
 * anything more is created anew for each hit and ends itself. The tests tell the two apart by
 * counting objects by name and particles in the emitter.
 */
#include "battle/effects/HitSparks.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

// A burst of 6 sparks flying 10 units a second for half a second, that ends itself.
GameObject* Sparks() {
    GameObject* go = GameObject::Create("TestSparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->burst = 6;
    ps->maxParticles = 6;
    ps->emissionRate = 0.0f;
    ps->duration = 0.05f;
    ps->loop = false;
    // Equal limits give every spark the same life, so all are dead after the 0.6 s that the tests
    // run.
    ps->minLifetime = ps->maxLifetime = 0.5f;
    ps->minSpeed = ps->maxSpeed = 10.0f;
    // Ends a separately made burst. The shared emitter has to stay in spite of this setting.
    ps->destroyWhenDone = true;
    return go;
}

const Template* SparkTemplate() {
    // The static local registers the template once, and later calls return the same pointer.
    static const Template* t = Template::Register("Test/HitSparks", Sparks);
    return t;
}

// A burst with something more than the emitter: not shared.
const Template* BlastTemplate() {
    static const Template* t = Template::Register("Test/HitBlast", [] {
        GameObject* go = Sparks();
        go->SetName("TestBlast");
        // The child object is what makes this template more than an emitter.
        GameObject::Create("Smoke", go->transform());
        return go;
    });
    return t;
}

int Named(const char* name) {
    int n = 0;
    for (GameObject* go : World::Instance().Objects()) n += go->name() == name;
    return n;
}

class HitSparksTest : public EngineTest {};

TEST_F(HitSparksTest, BurstsOfAnEmitterTemplateShareOneObjectAndFlyFromEachHit) {
    // The hits lie 40 units apart, so a spark within 1 unit of the first can't come from the
    // second.
    const Vector3 first(0, 1, 0), second(40, 1, 0);
    HitSparks::Burst(SparkTemplate(), first, Quaternion::identity());
    HitSparks::Burst(SparkTemplate(), second, Quaternion::identity());
    HitSparks::Burst(SparkTemplate(), second, Quaternion::identity());
    ASSERT_EQ(Named("TestSparks"), 1);
    auto* ps = GameObject::Find("TestSparks")->GetComponent<ParticleSystem>();
    // Three bursts of 6 make 18, although the template allows 6 particles: the shared emitter must
    // not be held to that limit.
    ASSERT_EQ(ps->particleCount(), 18);
    int nearFirst = 0;
    for (const Particle& p : ps->particles()) nearFirst += Vector3::Distance(p.position, first) < 1;
    EXPECT_EQ(nearFirst, 6);
    // The sparks die, the shared emitter stays for the next hit.
    RunFor(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(Named("TestSparks"), 1);
    HitSparks::Burst(SparkTemplate(), first, Quaternion::identity());
    EXPECT_EQ(ps->particleCount(), 6);
    EXPECT_EQ(Named("TestSparks"), 1);
}

TEST_F(HitSparksTest, ANewSceneGetsItsOwnEmitterAndOtherTemplatesAreMadeEachTime) {
    HitSparks::Burst(SparkTemplate(), {0, 1, 0}, Quaternion::identity());
    // A shared emitter remembered from before the reset must not be used afterwards.
    Engine::Instance().Reset();  // the scene and its emitter are gone
    HitSparks::Burst(SparkTemplate(), {0, 1, 0}, Quaternion::identity());
    EXPECT_EQ(Named("TestSparks"), 1);
    EXPECT_EQ(GameObject::Find("TestSparks")->GetComponent<ParticleSystem>()->particleCount(), 6);

    HitSparks::Burst(BlastTemplate(), {0, 1, 0}, Quaternion::identity());
    HitSparks::Burst(BlastTemplate(), {5, 1, 0}, Quaternion::identity());
    EXPECT_EQ(Named("TestBlast"), 2);
    RunFor(0.6);  // each ends itself
    EXPECT_EQ(Named("TestBlast"), 0);
    // A null template is accepted and makes nothing.
    HitSparks::Burst(nullptr, {0, 1, 0}, Quaternion::identity());  // nothing to make
}

}  // namespace
