/*
 * Checks playback in simulated game time: clips that pose an object and fire events, and particles
 * that are emitted and age. It also covers where a screen image lies and how long a scene's
 * ambient light lasts. The tests build objects in code, advance the engine with RunFor or Frames
 * and then read the state back, so an expectation holds for the moment reached by the runs before
 * it. The time scale, screen size and ambient light are engine-wide state, not members of the
 * objects under test.
 */
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenImage.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/SteppedBehaviour.h"
#include "support/EngineFixture.h"

namespace {
class AnimationTest : public EngineTest {
  protected:
    // An object whose clip "spin" turns it 90 degrees about y over one second, and whose
    // looping clip "idle" bobs it up and down.
    static Animation* Animated(float length = 1.0f) {
        GameObject* go = GameObject::Create("model");
        auto* anim = go->AddComponent<Animation>();
        AnimationClip spin;
        spin.name = "spin";
        spin.length = length;
        // The sampler gets the time in seconds and writes an absolute pose: at 0.5 s of a 1 s clip
        // the object stands at 45 degrees. The length is captured by value because the clip calls
        // the lambda after this function has returned.
        spin.sample = [length](GameObject& o, float t) {
            o.transform()->SetEulerAngles({0, 90 * t / length, 0});
        };
        anim->AddClip(spin);
        AnimationClip idle;
        idle.name = "idle";
        idle.length = 0.5f;
        idle.loop = true;
        idle.sample = [](GameObject& o, float t) { o.transform()->SetPosition({0, t, 0}); };
        anim->AddClip(idle);
        return anim;
    }
};

TEST_F(AnimationTest, OneSecondClipPlaysForOneSecondOfGameTime) {
    Animation* anim = Animated();
    ASSERT_TRUE(anim->Play("spin"));
    EXPECT_TRUE(anim->IsPlaying("spin"));
    // The two runs stop at 0.95 s and 1.05 s, either side of the clip's end, so the checks do not
    // hang on the exact step that ends it. At the first stop the angle is about 85.5 degrees.
    RunFor(0.95);
    EXPECT_TRUE(anim->IsPlaying("spin"));
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(anim->transform()->eulerAngles().y, 90 * 0.95f, 0.5f);
    RunFor(0.1);
    EXPECT_FALSE(anim->IsPlaying("spin"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(anim->transform()->eulerAngles().y, 90.0f, 1e-3f);  // left at its last pose
    EXPECT_FALSE(anim->Play("missing"));
}

TEST_F(AnimationTest, LoopingClipPlaysUntilStoppedAndOthersReplaceIt) {
    Animation* anim = Animated();
    anim->Play("idle");
    RunFor(3);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    // Three seconds are six passes of this half-second clip; time() is the place within the
    // current pass, not the total played.
    EXPECT_LT(anim->time(), 0.5f);
    anim->Play("spin");  // one clip at a time
    EXPECT_FALSE(anim->IsPlaying("idle"));
    anim->Stop("idle");  // not the one playing: no change
    EXPECT_TRUE(anim->IsPlaying("spin"));
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, StandsStillAtTimeScaleZeroUnlessOnRealTime) {
    Animation* anim = Animated();
    anim->Play("spin");
    RunFor(0.5);
    Time::SetTimeScale(0);
    const float held = anim->time();
    RunFor(2);
    EXPECT_TRUE(anim->IsPlaying("spin"));
    EXPECT_FLOAT_EQ(anim->time(), held);
    anim->ignoreTimeScale = true;  // a screen's closing animation during a pause
    // Playback goes on from the held 0.5 s, so 0.6 s of real time takes it to about 1.1 s, past
    // the end, while the scale is still zero.
    RunFor(0.6);
    EXPECT_FALSE(anim->IsPlaying("spin"));
}

TEST_F(AnimationTest, EventsCallMethodsByNameAsPlaybackPassesThem) {
    std::vector<std::string> calls;
    struct Screen : SteppedBehaviour {
        std::vector<std::string>* calls = nullptr;
        // The names are registered on construction, so they are known before playback reaches an
        // event. The methods use the pointer unchecked, so it must be set before the first event
        // at 0.2 s.
        Screen() {
            RegisterMethod("AnimateFinished", &Screen::Finished);
            RegisterMethod("Half", &Screen::Half);
        }
        void Finished() { calls->push_back("finished"); }
        void Half() { calls->push_back("half"); }
    };
    Animation* anim = Animated();
    anim->gameObject()->AddComponent<Screen>()->calls = &calls;
    AnimationClip close;
    close.name = "close";
    close.length = 0.4f;
    // The second event sits exactly at the clip's length, so the step that ends the clip must
    // still deliver it.
    close.events = {{0.2f, "Half"}, {0.4f, "AnimateFinished"}};
    anim->AddClip(close);
    anim->Play("close");
    // The stops at 0.1, 0.3 and 0.5 s fall between the events, so each check sees exactly one more
    // call than the last. The extra second at the end shows that a finished clip does not fire
    // again.
    RunFor(0.1);
    EXPECT_TRUE(calls.empty());
    RunFor(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"half"});
    RunFor(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"half", "finished"}));
    RunFor(1);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AnimationTest, PlaysItsDefaultClipWhenEnabledAndStopsWhenDisabled) {
    // Between BeginBuild and EndBuild the component can be given its clip before it is enabled.
    // Starting the default clip waits for FinishBuild on the object, which is why nothing plays
    // yet after EndBuild.
    World::Instance().BeginBuild();
    GameObject* go = GameObject::Create("effect");
    auto* anim = go->AddComponent<Animation>();
    AnimationClip idle;
    idle.name = "idle";
    idle.loop = true;
    anim->AddClip(idle);
    anim->clip = "idle";
    World::Instance().EndBuild();
    EXPECT_FALSE(anim->isPlaying());
    World::Instance().FinishBuild(go);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    go->SetActive(false);
    EXPECT_FALSE(anim->isPlaying());
}

class ParticleTest : public EngineTest {};

TEST_F(ParticleTest, EmitsOverItsDurationAndEndsItself) {
    GameObject* go = GameObject::Create("sparks");
    go->transform()->SetPosition({0, 1, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    // A new system plays on its own, so it is stopped and emptied before its settings change;
    // otherwise particles made with the defaults could spoil the counts.
    ps->Stop();
    ps->Clear();
    ps->loop = false;
    ps->burst = 5;
    ps->emissionRate = 20;
    ps->duration = 0.5f;
    ps->minLifetime = 0.5f;
    ps->maxLifetime = 1.0f;
    ps->minSpeed = ps->maxSpeed = 2;
    ps->startSize = 1;
    ps->endSize = 0;
    ps->endColor = Color::clear();
    ps->destroyWhenDone = true;
    EXPECT_FLOAT_EQ(ps->longestParticleLife(), 1.0f);
    ps->Play();
    // The burst comes out in Play itself, before any time has run.
    EXPECT_EQ(ps->particleCount(), 5);
    RunFor(0.5);
    // The shortest life equals the emission time, so hardly any particle can have died yet and the
    // count is still the total emitted, about 15.
    EXPECT_NEAR(ps->particleCount(), 5 + 10, 1);  // 20 a second for half a second
    EXPECT_FALSE(ps->isPlaying());
    for (const Particle& p : ps->particles()) {
        EXPECT_LE(p.size, 1.0f);
        // Particles fly straight from the emitter at speed 2, so one aged 0.25 s is 0.5 units
        // away.
        EXPECT_NEAR(Vector3::Distance(p.position, {0, 1, 0}), 2 * p.age, 1e-3f);
    }
    // The system destroys its object, so the test asks a Ref, which turns false then, instead of
    // touching the raw pointer. Emission ended at 0.5 s and a life lasts at most 1 s, so all are
    // dead by 1.5 s; this run reaches 1.6 s.
    const Ref<GameObject> alive(go);
    RunFor(1.1);  // the last particle has died
    EXPECT_FALSE(alive);
}

TEST_F(ParticleTest, StandsStillAtTimeScaleZero) {
    GameObject* go = GameObject::Create("smoke");
    auto* ps = go->AddComponent<ParticleSystem>();  // plays on its own, 10 a second
    RunFor(0.5);
    const int n = ps->particleCount();
    EXPECT_GT(n, 0);
    Time::SetTimeScale(0);
    RunFor(1);
    EXPECT_EQ(ps->particleCount(), n);
}

class ScreenImageTest : public EngineTest {};

TEST_F(ScreenImageTest, DrawnAtItsInsetMovedByScreenFractions) {
    Screen::SetResolution(1280, 720);
    GameObject* go = GameObject::Create("Joystick Left");
    go->transform()->SetPosition({0.1f, 0.2f, 0});
    auto* image = go->AddComponent<ScreenImage>();
    image->pixelInset = Rect(10, 20, 160, 160);
    EXPECT_FALSE(image->hasTexture());
    const Rect r = image->screenRect();
    EXPECT_FLOAT_EQ(r.x, 10 + 128);
    EXPECT_FLOAT_EQ(r.y, 20 + 144);
    struct Case {
        Vector2 point;
        bool on;
    };
    // The rectangle spans 138 to 298 across and 164 to 324 up, and both extreme corners count as
    // hits. 137 and 325 lie one pixel outside; (10, 20) is the inset without the shift.
    const Case cases[] = {{{138, 164}, true},  {{298, 324}, true},  {{200, 200}, true},
                          {{137, 200}, false}, {{200, 325}, false}, {{10, 20}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(image->HitTest(c.point), c.on) << c.point.x << "," << c.point.y;
    go->transform()->SetPosition({});
    EXPECT_TRUE(image->HitTest({10, 20}));
    ASSERT_EQ(ScreenImage::all().size(), 1u);
}

TEST_F(ScreenImageTest, AmbientLightComesBackAtTheEngineReset) {
    RenderSettings::SetAmbientLight(Color(0.9f, 0.4f, 0));
    EXPECT_TRUE(RenderSettings::ambientLight() == Color(0.9f, 0.4f, 0));
    Engine::Instance().Reset();
    EXPECT_TRUE(RenderSettings::ambientLight() == RenderSettings::kDefaultAmbientLight);
}

// The ambient light is the scene's: a tint set in one scene does not reach the next one, which
// starts with the default unless its builder sets a light of its own.
TEST_F(ScreenImageTest, AmbientLightBelongsToTheSceneLoadedLast) {
    const Color tint(0.9f, 0.4f, 0);
    const Color own(0.5f, 0.6f, 0.7f);
    SceneManager::Register(93, "plain", [] {});
    // The builder's light survives the load, so the default must be restored before the builder
    // runs, not after it.
    SceneManager::Register(94, "lit", [own] { RenderSettings::SetAmbientLight(own); });
    RenderSettings::SetAmbientLight(tint);
    SceneManager::LoadScene(93);
    EXPECT_TRUE(RenderSettings::ambientLight() == RenderSettings::kDefaultAmbientLight);
    SceneManager::LoadScene(94);
    EXPECT_TRUE(RenderSettings::ambientLight() == own);
    // The tint is put back so that the asynchronous load has something to replace; without it the
    // light would already equal the expected one.
    RenderSettings::SetAmbientLight(tint);
    SceneManager::LoadSceneAsync(94);
    Frames(2);
    EXPECT_TRUE(RenderSettings::ambientLight() == own);
    SceneManager::LoadSceneAsync(93);
    Frames(2);
    EXPECT_TRUE(RenderSettings::ambientLight() == RenderSettings::kDefaultAmbientLight);
}
}  // namespace
