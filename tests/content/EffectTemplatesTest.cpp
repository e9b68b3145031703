/*
 * Builds the templates that BattleTemplates hands out for drops, bombs, explosions, banners and
 * the boss, and checks how they are wired and how they end. Most tests turn a template into a live
 * object with Make, read its components, then step the clock with Frames, RunFor or LifeOf to
 * watch it react or go. On-screen texts are added under the fixture's `effects` object instead.
 * The death effects come out of ObjectBuffer, so their keys have to be registered before they are
 * taken.
 */
#include <string>
#include <vector>

#include "battle/Layers.h"
#include "battle/effects/ChangeSpriteSize.h"
#include "battle/effects/DeathFlash.h"
#include "battle/effects/EffectFixture.h"
#include "battle/effects/ExploControl.h"
#include "battle/effects/MaterialFlash.h"
#include "battle/effects/MuzzleFlashAnimate.h"
#include "battle/effects/Props.h"
#include "battle/effects/SpecialEffect.h"
#include "battle/effects/TexAnima.h"
#include "battle/enemies/Boss.h"
#include "content/BattleTemplates.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace {

class EffectTemplatesTest : public EffectTest {
  protected:
    // An unknown id gives a null template; passing the null on lets the caller's own assertion
    // report it, with Instantiate never reached.
    static GameObject* Make(const Template* t) {
        return t ? Instantiate(t, Vector3(), Quaternion::identity()) : nullptr;
    }
    // Runs frames of 0.05 s until `go` is gone; its lifetime, or -1 past `limit` seconds.
    static float LifeOf(GameObject* go, float limit) {
        // Time is sampled once a frame, so the lifetime comes out in steps of 0.05 s. An object
        // that goes in the very frame that crosses the limit still gets its lifetime, because the
        // return looks at the object and not at the clock.
        const float start = Time::time();
        Ref<GameObject> alive = go;
        while (alive && Time::time() - start < limit) Frames(1, 0.05);
        // The -1 is below every bound the callers test against, so an effect that never ends fails
        // the same check as one that ends too soon.
        return alive ? -1.0f : Time::time() - start;
    }
};

TEST_F(EffectTemplatesTest, TheDropIdsOneToSixAreTheSixCollectables) {
    struct Case {
        int propId;
        const char* type;
        const char* textKind;  // the kind of its floating text
        bool spins;
    };
    // An empty kind still calls for a floating text with a SpecialEffect on it; only its type is
    // empty.
    const Case cases[] = {
        {1, "PC_Coin", "gold", true},  {2, "PC_FixBox", "gold", true},
        {3, "Prop_Magnet", "", false}, {4, "Prop_Shield", "", false},
        {5, "Prop_Speed", "", false},  {6, "Prop_FirePower", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GameObject* go = Make(BattleTemplates::Drop(c.propId));
        ASSERT_NE(go, nullptr);
        auto* props = go->GetComponent<Props>();
        ASSERT_NE(props, nullptr);
        EXPECT_EQ(props->type, c.type);
        EXPECT_EQ(go->layer(), Layers::Pickup);
        // The two checks on `spins` split the drops: the coin and the repair box have a child
        // transform and no propEffect, the other four have a propEffect and no child transform.
        EXPECT_EQ(static_cast<bool>(props->childTransform), c.spins);
        EXPECT_EQ(props->propEffect.empty(), c.spins);  // every prop has its glow
        // The text is put up by hand from the drop's template, so no tank has to touch the drop
        // for its text to be tested.
        GameObject* text = UIKit::AddChild(effects, props->textEffect, 0.0f);
        ASSERT_NE(text, nullptr);
        ASSERT_NE(text->GetComponent<SpecialEffect>(), nullptr);
        EXPECT_EQ(text->GetComponent<SpecialEffect>()->type, c.textKind);
        // The text ends itself.
        EXPECT_GT(LifeOf(text, 3.0f), 0.0f);
    }
    // The ids just outside both ends of the range, 0 and 7, must give no template rather than a
    // neighbour's.
    EXPECT_EQ(BattleTemplates::Drop(0), nullptr);
    EXPECT_EQ(BattleTemplates::Drop(7), nullptr);
}

TEST_F(EffectTemplatesTest, TheCoinsTextSaysPlusTen) {
    GameObject* go = Make(BattleTemplates::Drop(1));
    GameObject* text = UIKit::AddChild(effects, go->GetComponent<Props>()->textEffect, 0.0f);
    Frames(1);
    EXPECT_EQ(text->GetComponentInChildren<UILabel>()->text, "+10");
}

TEST_F(EffectTemplatesTest, TheEnemyBombIsAnEnemyThatShotsHurtAndThatExplodes) {
    GameObject* go = Make(BattleTemplates::EnemyBomb());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->tag(), "Enemy");
    EXPECT_EQ(go->layer(), Layers::Enemy);
    auto* props = go->GetComponent<Props>();
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->type, "NPC_Bomb");
    EXPECT_GT(props->maxBlood, 0.0f);
    // This one has to stop the test, since the next line reads through `flash`.
    ASSERT_TRUE(props->flash);
    EXPECT_FALSE(props->flash->myRender.empty());
    ASSERT_NE(go->GetComponent<Collider>(), nullptr);
    EXPECT_TRUE(go->GetComponent<Collider>()->isTrigger());

    // Damage equal to the full maxBlood must kill in a single hit. The bomb has to be inactive as
    // soon as the message returns, while the explosion is given two frames to appear.
    go->SendMessage("ApplyPlayDamage", props->maxBlood);
    EXPECT_FALSE(go->activeSelf());
    Frames(2);
    EXPECT_NE(GameObject::Find("Explosion"), nullptr);
    // Calling back() on an empty history is undefined, so an empty one stops the test here. The
    // explosion must also be the last sound played, not just one of those played.
    ASSERT_FALSE(Audio::history().empty());
    EXPECT_EQ(Audio::history().back().clip, "explosion");
}

// Bombs add up over a long stage, so a lying one does no work a frame: its own frame step is
// off and nothing on it animates.
TEST_F(EffectTemplatesTest, ALyingEnemyBombHasNoFrameWork) {
    GameObject* go = Make(BattleTemplates::EnemyBomb());
    ASSERT_NE(go, nullptr);
    // The bomb is judged after two frames, so what counts is the state it lies in and not the one
    // it is created with.
    Frames(2);
    EXPECT_FALSE(go->GetComponent<Props>()->enabled());
    // The list holds animations from the whole scene, so each is tested for descent from the bomb;
    // others elsewhere do no harm.
    for (const Animation* a : Animation::all())
        EXPECT_FALSE(a->transform()->IsChildOf(go->transform())) << a->gameObject()->name();
    std::vector<ParticleSystem*> emitters;
    go->GetComponentsInChildren(emitters);
    EXPECT_TRUE(emitters.empty());
}

TEST_F(EffectTemplatesTest, TheDeathEffectsHandThemselvesBack) {
    // InstantiateObject finds its template by key, so the three keys must be registered before the
    // loop below asks for them.
    Registry({{12, {BattleTemplates::DeathEffect(12), 1}},
              {28, {BattleTemplates::DeathEffect(28), 1}},
              {29, {BattleTemplates::DeathEffect(29), 1}}});
    // Turning by -90 degrees about x takes forward, (0, 0, 1), to straight up, (0, 1, 0), which is
    // what the debris check relies on.
    const Quaternion flat = Quaternion::Euler(-90, 0, 0);
    std::vector<GameObject*> taken;
    // The order of the keys fixes the indices used below: 0 is key 12, the scorch mark, 1 is key
    // 28, the debris, and 2 is key 29.
    for (int key : {12, 28, 29}) taken.push_back(ObjectBuffer::InstantiateObject(key, {}, flat));
    for (GameObject* go : taken) ASSERT_NE(go, nullptr);
    // The scorch mark is a decal of the atlas facing up; the debris flies up.
    ASSERT_NE(taken[0]->GetComponent<TexAnima>(), nullptr);
    const MeshRenderer* decal = taken[0]->GetComponentInChildren<MeshRenderer>();
    // The visible side of the decal is its local -z. The spawn rotation alone would take that to
    // (0, -1, 0), face down, so the decal must not simply end up with the rotation it was spawned
    // with.
    EXPECT_EQ(decal->transform()->rotation() * Vector3(0, 0, -1), Vector3(0, 1, 0));
    EXPECT_EQ(decal->sharedMaterial()->mainTexture(), "decals");
    EXPECT_EQ(taken[1]->transform()->forward(), Vector3(0, 1, 0));
    // The two short effects have 3.1 s to finish, and the scorch mark 10.1 s in all. The pointers
    // can still be read afterwards because a finished effect is made inactive, not destroyed.
    RunFor(3.1);
    EXPECT_FALSE(taken[1]->activeSelf());
    EXPECT_FALSE(taken[2]->activeSelf());
    RunFor(7.0);
    EXPECT_FALSE(taken[0]->activeSelf());
    EXPECT_EQ(BattleTemplates::DeathEffect(5), nullptr);
}

TEST_F(EffectTemplatesTest, ExplosionsAreEmitterPartsThatEndThemselves) {
    for (bool large : {false, true}) {
        SCOPED_TRACE(large);
        const Template* t = BattleTemplates::Explosion(large);
        GameObject* go = Make(t);
        ASSERT_NE(go, nullptr);
        auto* explo = go->GetComponent<ExploControl>();
        ASSERT_NE(explo, nullptr);
        // An explosion without emitters would pass the burn-out check at the end of the loop
        // without having shown anything.
        ASSERT_FALSE(explo->ambientEmitters.empty());
        EXPECT_NE(explo->exploClip, nullptr);
        const float life = LifeOf(go, 5.0f);
        EXPECT_GT(life, 0.5f);
        // Every part has burnt out and gone by then.
        RunFor(0.5);
        // The search covers the whole scene and not just children of the explosion, whose root is
        // already gone here. It also means the large explosion starts with none of the small one's
        // emitters left.
        std::vector<ParticleSystem*> emitters;
        GameObject::FindObjectsOfType(emitters);
        EXPECT_TRUE(emitters.empty());
    }
    EXPECT_NE(BattleTemplates::Explosion(false), BattleTemplates::Explosion(true));
}

TEST_F(EffectTemplatesTest, TheWaveWarningShowsItsFramesAndTheBossBannerEndsItself) {
    // Both languages need both of their frames in the atlas, whichever language is in use.
    for (const char* name : {"UI_TextEffect_Warning_EN01", "UI_TextEffect_Warning_EN02",
                             "UI_TextEffect_Warning_CN01", "UI_TextEffect_Warning_CN02"})
        EXPECT_NE(UIAtlas::FindSprite(name), nullptr) << name;

    GameObject* warn = UIKit::AddChild(effects, BattleTemplates::WaveWarning(), 0.0f);
    auto* fx = warn->GetComponent<SpecialEffect>();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->type, "warn");
    ASSERT_TRUE(fx->warnSprite);
    EXPECT_NE(fx->warnSprite->GetComponent<ChangeSpriteSize>(), nullptr);
    // LifeOf measures in frames of 0.05 s, so a warning of 2 s may read as 2.05; the tolerance of
    // 0.06 allows one frame either way and no more.
    EXPECT_NEAR(LifeOf(warn, 5.0f), 2.0f, 0.06f);

    GameObject* banner = UIKit::AddChild(effects, BattleTemplates::BossBanner(), 0.0f);
    EXPECT_EQ(banner->GetComponent<SpecialEffect>()->type, "boss");
    EXPECT_NE(UIAtlas::FindSprite(banner->GetComponentInChildren<UISprite>()->spriteName), nullptr);
    // The exact length is left open: anything over 1 s passes, and a banner still there after 10 s
    // gives -1 and fails.
    const float life = LifeOf(banner, 10.0f);
    EXPECT_GT(life, 1.0f);
}

TEST_F(EffectTemplatesTest, TheBossCarriesItsGunsLaunchersClipsAndBar) {
    GameObject* go = Make(BattleTemplates::Boss());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->tag(), "Enemy");
    EXPECT_EQ(go->layer(), Layers::Enemy);
    auto* boss = go->GetComponent<Boss>();
    ASSERT_NE(boss, nullptr);
    // Left and right must match in number, and the check for at least one keeps two empty lists
    // from passing as equal.
    EXPECT_EQ(boss->bulletPosL.size(), boss->bulletPosR.size());
    EXPECT_GE(boss->bulletPosL.size(), 1u);
    EXPECT_EQ(boss->guidePosL.size(), boss->guidePosR.size());
    EXPECT_GE(boss->guidePosL.size(), 1u);
    ASSERT_EQ(boss->muzzle.size(), 2u);
    for (MuzzleFlashAnimate* m : boss->muzzle) {
        // The renderer must start switched off, or the boss would appear with its muzzle flashes
        // already showing.
        ASSERT_NE(m->fireRender, nullptr);
        EXPECT_FALSE(m->fireRender->enabled());
    }
    ASSERT_NE(boss->mAnima, nullptr);
    for (const char* clip : {"fly", "walk", "attack"})
        EXPECT_NE(boss->mAnima->GetClip(clip), nullptr) << clip;
    // The attack clip must play once and stop.
    EXPECT_FALSE(boss->mAnima->GetClip("attack")->loop);
    // This compares pointers, so Explosion(true) has to return the same template on every call,
    // not a fresh one.
    EXPECT_EQ(boss->explosions, BattleTemplates::Explosion(true));
    EXPECT_NE(boss->bloodBarPrefab, nullptr);
    ASSERT_TRUE(boss->materialFlash);
    // The flash whitens the model, not the muzzle flashes.
    for (const MeshRenderer* r : boss->materialFlash->myRender) EXPECT_NE(r->name(), "MuzzleFlash");
    // With an empty list the loop above would check nothing and pass, so the list must hold
    // something.
    EXPECT_FALSE(boss->materialFlash->myRender.empty());
}

TEST_F(EffectTemplatesTest, TheWarningOverlayStartsClearAndPulsesAtLowHealth) {
    GameObject* overlay = BattleTemplates::BuildWarningOverlay();
    auto* flash = overlay->GetComponent<DeathFlash>();
    ASSERT_NE(flash, nullptr);
    ASSERT_TRUE(flash->deadthSprite);
    EXPECT_NE(UIAtlas::FindSprite(flash->deadthSprite->spriteName), nullptr);
    EXPECT_FLOAT_EQ(flash->deadthSprite->alpha(), 0.0f);
    // Health is set directly because this test has no tank to be hurt. The overlay was checked at
    // alpha 0 before this, so whatever shows afterwards comes from the low health.
    PlayerManager::playerHP = 10.0f;
    RunFor(0.1, 0.01);
    EXPECT_GT(flash->deadthSprite->alpha(), 0.0f);
}

}  // namespace
