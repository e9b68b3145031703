/*
 * Checks the timeline of an explosion: when its parts are created and where, how long the effect
 * object itself lives, and which sound it plays. Parts and explosions are built from templates, so
 * the tests hold no pointer to a part when it is made. Instead a Birth component on each part
 * writes its time and place into static lists, which the tests read after running frames.
 */
#include "battle/effects/ExploControl.h"

#include <vector>

#include "battle/effects/EffectFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/ParticleSystem.h"

namespace {

// Notes the game time at which each part is created.
class Birth : public SteppedBehaviour {
  public:
    // Static because the parts are created by the effect, out of the test's reach. Entry i of both
    // lists belongs to the same part.
    static inline std::vector<float> times;
    static inline std::vector<Vector3> places;

  protected:
    void Awake() override {
        times.push_back(Time::time());
        places.push_back(transform()->position());
    }
};

class ExploControlTest : public EffectTest {
  protected:
    void SetUp() override {
        EffectTest::SetUp();
        // The lists outlive a test, so they are emptied before each one.
        Birth::times.clear();
        Birth::places.clear();
    }
    // A part template; with `emitterLife` above 0 it carries an emitter whose particles live
    // at most that long.
    static const Template* Part(const char* name, float emitterLife) {
        return Tmpl(std::string("Part.") + name, [name, emitterLife] {
            GameObject* go = GameObject::Create(name);
            go->AddComponent<Birth>();
            if (emitterLife > 0.0f) {
                auto* ps = go->AddComponent<ParticleSystem>();
                ps->minLifetime = emitterLife / 2;
                ps->maxLifetime = emitterLife;
            }
            return go;
        });
    }
    static const Template* Explosion(std::vector<ExplosionPart> parts, const AudioClip* clip) {
        // Templates are registered by name, and the running number gives each explosion a name of
        // its own.
        return Tmpl("Explosion" + std::to_string(++made_), [parts, clip] {
            GameObject* go = GameObject::Create("Explosion");
            auto* explo = go->AddComponent<ExploControl>();
            explo->ambientEmitters = parts;
            explo->exploClip = clip;
            return go;
        });
    }
    // Runs frames of 0.01 s until the effect is gone or `limit` seconds have passed; returns
    // the time it went.
    static float LifeOf(GameObject* effect, float limit) {
        // The Ref turns false once the effect is destroyed, which a plain pointer could not show.
        Ref<GameObject> alive = effect;
        while (alive && Time::time() < limit) Frames(1, 0.01);
        // -1 means that the effect was still there at the limit.
        return alive ? -1.0f : Time::time();
    }
    static inline int made_ = 0;
};

TEST_F(ExploControlTest, PartsAppearOnTimeAndTheEffectOutlivesItsLongestEmitterByHalfASecond) {
    const Template* t = Explosion(
        {{Part("Flash", 0), 0.0f, false, 1.0f}, {Part("Fire", 1.0f), 0.3f, false, 2.0f}}, nullptr);
    // The turn of 90 degrees is there to show that the parts don't take it over.
    GameObject* effect = Instantiate(t, Vector3(4, 0, 6), Quaternion::Euler(0, 90, 0));
    const float gone = LifeOf(effect, 5.0f);
    // The fire starts at 0.3 s, its particles live up to 1 s, and half a second is added: 1.8 s.
    EXPECT_NEAR(gone, 1.8f, 0.02f);
    ASSERT_EQ(Birth::times.size(), 2u);
    EXPECT_NEAR(Birth::times[0], 0.0f, 0.02f);
    EXPECT_NEAR(Birth::times[1], 0.3f, 0.02f);
    // At the effect's place, raised by their offsets, unrotated and without a parent.
    EXPECT_EQ(Birth::places[0], Vector3(4, 1, 6));
    EXPECT_EQ(Birth::places[1], Vector3(4, 2, 6));
    // The parts are still in the world although the effect has gone, because they are not its
    // children.
    GameObject* fire = GameObject::Find("Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->transform()->parent(), nullptr);
    EXPECT_EQ(fire->transform()->rotation(), Quaternion::identity());
}

TEST_F(ExploControlTest, WithoutEmittersTheEffectGoesAfterHalfASecondAndLaterPartsNeverCome) {
    const Template* t =
        Explosion({{Part("Early", 0), 0.4f, false, 0}, {Part("Late", 0), 0.6f, false, 0}}, nullptr);
    const float gone = LifeOf(Instantiate(t, Vector3(), Quaternion::identity()), 5.0f);
    EXPECT_NEAR(gone, 0.5f, 0.02f);
    RunFor(1.0);
    // The effect ends at 0.5 s, so the part due at 0.4 s was made and the one due at 0.6 s was
    // not.
    EXPECT_EQ(Birth::times.size(), 1u);
    EXPECT_EQ(GameObject::Find("Late"), nullptr);
    EXPECT_NE(GameObject::Find("Early"), nullptr);
}

TEST_F(ExploControlTest, TheSoundPlaysOnceAtTheSoundVolumeAndNoneIsSilence) {
    // The template keeps a bare pointer to the clip, so the clip is static and outlives the test
    // body.
    static const AudioClip boom{"boom", 22050, std::vector<float>(100, 0.1f)};
    UserData::Instance().setting.soundVolume = 0.5f;
    Instantiate(Explosion({}, &boom), Vector3(), Quaternion::identity());
    Instantiate(Explosion({}, nullptr), Vector3(), Quaternion::identity());
    RunFor(1.0);
    ASSERT_EQ(Audio::history().size(), 1u);
    EXPECT_EQ(Audio::history()[0].clip, "boom");
    EXPECT_FLOAT_EQ(Audio::history()[0].volume, 0.5f);
}

}  // namespace
