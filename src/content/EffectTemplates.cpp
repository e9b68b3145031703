// The pick-ups, bombs, explosions, death effects, screen effects and the standalone boss.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/Layers.h"
#include "battle/effects/ChangeSpriteSize.h"
#include "battle/effects/DeathFlash.h"
#include "battle/effects/ExploControl.h"
#include "battle/effects/Fragment.h"
#include "battle/effects/MaterialFlash.h"
#include "battle/effects/MuzzleFlashAnimate.h"
#include "battle/effects/Props.h"
#include "battle/effects/SpecialEffect.h"
#include "battle/effects/TexAnima.h"
#include "battle/enemies/Boss.h"
#include "content/BattleTemplates.h"
#include "content/Sounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animation.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace {

using Primitive = Mesh::Primitive;

// ---- materials and model parts ------------------------------------------------------------

std::shared_ptr<Material> Paint(const char* name, Color color, const char* shader = "Diffuse") {
    auto material = std::make_shared<Material>(name, shader);
    material->SetColor("_Color", color);
    return material;
}

// The paint of a model with a hit flash: its tint in "_Color", its resting brightness in
// "_Color1".
std::shared_ptr<Material> ModelPaint(const char* name, Color color) {
    auto material = Paint(name, color);
    material->SetColor("_Color1", Color(0.6f, 0.6f, 0.6f, 1.0f));
    return material;
}

GameObject* Node(GameObject* parent, const char* name, Vector3 position, Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    return go;
}

MeshRenderer* Shape(GameObject* parent, const char* name, Primitive shape, Vector3 position,
                    Vector3 scale, std::shared_ptr<Material> material, Vector3 euler = {}) {
    GameObject* go = Node(parent, name, position, euler);
    go->transform()->SetLocalScale(scale);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::Builtin(shape));
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

// Every mesh renderer of a model, for its hit flash.
std::vector<MeshRenderer*> Renderers(GameObject* model) {
    std::vector<MeshRenderer*> all;
    model->GetComponentsInChildren<MeshRenderer>(all, true);
    return all;
}

// ---- particles ----------------------------------------------------------------------------

struct Emission {
    int burst = 10;
    float rate = 0.0f;  // particles a second after the burst, for `duration`
    float duration = 0.1f;
    float minLife = 0.5f, maxLife = 1.0f;
    float minSpeed = 1.0f, maxSpeed = 3.0f;
    float spread = 180.0f;
    Vector3 acceleration;
    float startSize = 1.0f, endSize = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // Particles are soft round sprites; "Transparent" ones blend over what is behind them and
    // read on every ground, "Additive" ones brighten it like light.
    const char* shader = "Transparent";
    const char* texture = "";  // a soft sprite of the procedural textures, or the plain disc
};

ParticleSystem* Emitter(GameObject* go, const Emission& e, bool destroyWhenDone) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->burst = e.burst;
    ps->emissionRate = e.rate;
    ps->duration = e.duration;
    ps->loop = false;
    ps->maxParticles = e.burst + static_cast<int>(e.rate * e.duration) + 1;
    ps->minLifetime = e.minLife;
    ps->maxLifetime = e.maxLife;
    ps->minSpeed = e.minSpeed;
    ps->maxSpeed = e.maxSpeed;
    ps->spreadAngle = e.spread;
    ps->acceleration = e.acceleration;
    ps->startSize = e.startSize;
    ps->endSize = e.endSize;
    ps->startColor = e.startColor;
    ps->endColor = e.endColor;
    ps->material = std::make_shared<Material>("Particle", e.shader);
    if (*e.texture) ps->material->SetMainTexture(e.texture);
    ps->destroyWhenDone = destroyWhenDone;
    return ps;
}

// An explosion part: one emitter on the root that removes its object when it has burnt out.
const Template* EmitterPart(const std::string& name, const Emission& e) {
    return Template::Register("Effects/" + name, [name, e] {
        GameObject* root = GameObject::Create(name);
        Emitter(root, e, true);
        return root;
    });
}

// ---- explosions ---------------------------------------------------------------------------

// The battle camera shows about 140 units from the top of the screen to the bottom, so a unit
// is about 5 pixels. An explosion of an enemy is a fireball some 12 units across over dark smoke,
// sparks flying out and a flash of light; the large one (the boss, the tank, the skill) is 2.5
// times the size. Parts higher up are nearer the camera, which looks down on them, and are drawn
// later: the smoke lowest, behind the fire, and the flash on top.
const Template* BuildExplosion(bool large) {
    const float s = large ? 2.5f : 1.0f;
    const int more = large ? 2 : 1;  // a larger explosion has more particles
    const std::string suffix = large ? "Large" : "";

    Emission flash;
    flash.burst = 2;
    flash.minLife = 0.12f;
    flash.maxLife = 0.2f;
    flash.minSpeed = 0.0f;
    flash.maxSpeed = 0.5f * s;
    flash.startSize = 10.0f * s;
    flash.endSize = 16.0f * s;
    flash.startColor = Color(1.0f, 0.9f, 0.65f, 0.9f);
    flash.endColor = Color(1.0f, 0.6f, 0.2f, 0.0f);
    flash.shader = "Additive";
    flash.texture = "glow";

    Emission fire;
    fire.burst = 22 * more;
    fire.minLife = 0.35f;
    fire.maxLife = 0.75f;
    fire.minSpeed = 3.0f * s;
    fire.maxSpeed = 8.0f * s;
    fire.acceleration = Vector3(0.0f, 4.0f * s, 0.0f);
    fire.startSize = 3.8f * s;
    fire.endSize = 7.5f * s;
    fire.startColor = Color(1.0f, 0.9f, 0.45f, 1.0f);
    fire.endColor = Color(0.8f, 0.15f, 0.02f, 0.0f);

    Emission sparks;
    sparks.burst = 16 * more;
    sparks.minLife = 0.3f;
    sparks.maxLife = 0.7f;
    sparks.minSpeed = 10.0f * s;
    sparks.maxSpeed = 22.0f * s;
    sparks.acceleration = Vector3(0.0f, -22.0f * s, 0.0f);
    sparks.startSize = 1.1f * s;
    sparks.endSize = 0.3f * s;
    sparks.startColor = Color(1.0f, 0.95f, 0.7f, 1.0f);
    sparks.endColor = Color(1.0f, 0.35f, 0.05f, 0.0f);

    Emission smoke;
    smoke.burst = 8 * more;
    smoke.rate = 14.0f * static_cast<float>(more);
    smoke.duration = 0.5f;
    smoke.minLife = 1.3f;
    smoke.maxLife = 2.2f;
    smoke.minSpeed = 1.5f * s;
    smoke.maxSpeed = 4.0f * s;
    smoke.acceleration = Vector3(0.0f, 3.0f * s, 0.0f);
    smoke.startSize = 4.0f * s;
    smoke.endSize = 12.0f * s;
    smoke.startColor = Color(0.22f, 0.2f, 0.19f, 0.85f);
    smoke.endColor = Color(0.5f, 0.48f, 0.46f, 0.0f);
    smoke.texture = "puff";

    const Template* flashPart = EmitterPart("ExplosionFlash" + suffix, flash);
    const Template* firePart = EmitterPart("ExplosionFire" + suffix, fire);
    const Template* sparkPart = EmitterPart("ExplosionSparks" + suffix, sparks);
    const Template* smokePart = EmitterPart("ExplosionSmoke" + suffix, smoke);
    const std::string name = "Explosion" + suffix;
    return Template::Register("Effects/" + name, [=] {
        GameObject* root = GameObject::Create(name);
        auto* explo = root->AddComponent<ExploControl>();
        explo->exploClip = Sounds::GetOnFirstPlay("explosion");
        explo->ambientEmitters = {
            {smokePart, 0.1f, false, 0.0f},
            {firePart, 0.0f, false, 0.3f * s},
            {sparkPart, 0.0f, false, 0.6f * s},
            {flashPart, 0.0f, false, 0.9f * s},
        };
        return root;
    });
}

// ---- screen effects -----------------------------------------------------------------------

// The rise of a floating effect: its "Content" child climbs 60 UI units in 1 s and fades over
// the second half, then the effect ends itself.
AnimationClip RiseAndFade() {
    AnimationClip clip;
    clip.name = "rise";
    clip.length = 1.0f;
    clip.sample = [](GameObject& target, float t) {
        Transform* content = target.transform()->Find("Content");
        if (!content) return;
        content->SetLocalPosition(Vector3(0.0f, 60.0f * t, 0.0f));
        const float alpha = t < 0.5f ? 1.0f : MathUtil::Clamp01(2.0f - 2.0f * t);
        std::vector<UIWidget*> widgets;
        content->gameObject()->GetComponentsInChildren<UIWidget>(widgets, true);
        for (UIWidget* w : widgets) w->SetAlpha(alpha);
    };
    clip.events = {{1.0f, "DestroyThis"}};
    return clip;
}

GameObject* EffectRoot(const char* name, const char* type) {
    GameObject* root = GameObject::Create(name);
    root->SetLayer(UIKit::kLayer);
    root->AddComponent<SpecialEffect>()->type = type;
    return root;
}

GameObject* UIChild(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->SetLayer(UIKit::kLayer);
    return go;
}

void AddRise(GameObject* root) {
    auto* anim = root->AddComponent<Animation>();
    anim->AddClip(RiseAndFade());
    anim->clip = "rise";
}

// The "+10" over a collected coin or repair box, in the colour of what it gave.
const Template* TenText(const char* name, Color color) {
    return Template::Register(std::string("Effects/") + name, [name, color] {
        GameObject* root = EffectRoot(name, "gold");
        auto* label = UIChild(UIChild(root, "Content"), "Label")->AddComponent<UILabel>();
        label->text = "+10";
        label->fontSize = 34.0f;
        label->color = color;
        label->depth = 20;
        root->GetComponent<SpecialEffect>()->gold = label;
        AddRise(root);
        return root;
    });
}

// The prop's icon rising over a collected prop.
const Template* PropIcon(const char* name, const char* sprite) {
    return Template::Register(std::string("Effects/") + name, [name, sprite] {
        GameObject* root = EffectRoot(name, "");
        auto* icon = UIChild(UIChild(root, "Content"), "Icon")->AddComponent<UISprite>();
        icon->spriteName = sprite;
        icon->width = 64.0f;
        icon->height = 64.0f;
        icon->depth = 20;
        AddRise(root);
        return root;
    });
}

const Template* BuildWaveWarning() {
    return Template::Register("Effects/WarnSpecialEffect", [] {
        GameObject* root = EffectRoot("WarnSpecialEffect", "warn");
        GameObject* frame = UIChild(root, "Sprite");
        auto* sprite = frame->AddComponent<UISprite>();
        sprite->spriteName = "UI_TextEffect_Warning_EN01";
        sprite->width = 420.0f;
        sprite->height = 110.0f;
        sprite->depth = 30;
        // The Chinese text is two wide characters: a slightly smaller plate.
        auto* size = frame->AddComponent<ChangeSpriteSize>();
        size->sizeCN = Vector3(0.9f, 0.9f, 1.0f);
        size->sizeEN = Vector3(1.0f, 1.0f, 1.0f);
        root->GetComponent<SpecialEffect>()->warnSprite = sprite;
        return root;
    });
}

const Template* BuildBossBanner() {
    return Template::Register("Effects/BossSpecialEffect", [] {
        GameObject* root = EffectRoot("BossSpecialEffect", "boss");
        auto* sprite = UIChild(root, "Sprite")->AddComponent<UISprite>();
        sprite->spriteName = "boss_banner";
        sprite->width = 480.0f;
        sprite->height = 110.0f;
        sprite->depth = 30;
        // Pops in, pulses and ends itself after 3 s.
        AnimationClip clip;
        clip.name = "banner";
        clip.length = 3.0f;
        clip.sample = [](GameObject& target, float t) {
            Transform* s = target.transform()->Find("Sprite");
            if (!s) return;
            const float scale =
                t < 0.25f ? t / 0.25f : 1.0f + 0.06f * std::sin((t - 0.25f) * 4.0f * MathUtil::PI);
            s->SetLocalScale(Vector3(scale, scale, 1.0f));
        };
        clip.events = {{3.0f, "DestroyThis"}};
        auto* anim = root->AddComponent<Animation>();
        anim->AddClip(std::move(clip));
        anim->clip = "banner";
        return root;
    });
}

// A health bar: a red sprite one UI unit square, which its owner scales to size.
const Template* BloodBar(const char* name) {
    return Template::Register(std::string("Effects/") + name, [name] {
        GameObject* root = GameObject::Create(name);
        root->SetLayer(UIKit::kLayer);
        auto* bar = root->AddComponent<UISprite>();
        bar->spriteName = "white";
        bar->width = 1.0f;
        bar->height = 1.0f;
        bar->depth = 10;
        bar->color = Color(0.9f, 0.15f, 0.1f, 1.0f);
        return root;
    });
}

// ---- pick-ups and bombs -------------------------------------------------------------------

GameObject* PickupRoot(const char* name, const char* type, const Template* text) {
    GameObject* root = GameObject::Create(name);
    root->SetLayer(Layers::Pickup);
    auto* props = root->AddComponent<Props>();
    props->type = type;
    props->textEffect = text;
    return root;
}

// Every pick-up floats over the ground and bobs, so it catches the eye among the still things
// of the field: the whole of it hangs under "Float", which the clip "bob" lifts and lowers.
GameObject* AddFloat(GameObject* root) {
    GameObject* floating = Node(root, "Float", Vector3());
    AnimationClip bob;
    bob.name = "bob";
    bob.length = 1.2f;
    bob.loop = true;
    bob.sample = [](GameObject& target, float t) {
        if (Transform* f = target.transform()->Find("Float"))
            f->SetLocalPosition(
                Vector3(0.0f, 0.3f * std::sin(t / 1.2f * 2.0f * MathUtil::PI), 0.0f));
    };
    auto* anim = root->AddComponent<Animation>();
    anim->AddClip(std::move(bob));
    anim->clip = "bob";
    return floating;
}

// A soft light behind a pick-up, standing square to the battle camera, `across` units wide.
MeshRenderer* Halo(GameObject* parent, Vector3 at, float across, Color color) {
    auto light = Paint("PickupHalo", color, "Transparent");
    light->SetMainTexture("glow");
    return Shape(parent, "Halo", Primitive::Quad, at, Vector3(across, across, 1.0f), light,
                 {BattleTemplates::kCameraPitch, 0, 0});
}

// Coin and repair box: a model under "Model", which spins, in a halo of its colour.
const Template* Spinner(const char* name, const char* type, const Template* text, Color halo,
                        void (*model)(GameObject*)) {
    return Template::Register(std::string("Effects/") + name, [=] {
        GameObject* root = PickupRoot(name, type, text);
        GameObject* floating = AddFloat(root);
        // Each one made starts turned further than the last, so the coins of one drop do not
        // all turn their edges to the camera at once.
        static int made = 0;
        GameObject* spin = Node(floating, "Model", Vector3(0.0f, 1.9f, 0.0f),
                                Vector3(0.0f, 53.0f * static_cast<float>(made++ % 7), 0.0f));
        model(spin);
        Halo(floating, Vector3(0.0f, 1.9f, 0.0f), 5.0f, halo);
        root->GetComponent<Props>()->childTransform = spin->transform();
        root->SetLayerRecursively(Layers::Pickup);
        return root;
    });
}

// A coin standing on its edge, three units across (about 16 pixels at the battle camera), with a
// darker rim and a raised mark that show it turning.
void CoinModel(GameObject* spin) {
    static auto gold = Paint("Coin", Color(1.0f, 0.82f, 0.18f, 1.0f));
    static auto rim = Paint("CoinRim", Color(0.8f, 0.5f, 0.05f, 1.0f));
    Shape(spin, "Disc", Primitive::Cylinder, {}, Vector3(2.7f, 0.1f, 2.7f), gold, {0, 0, 90});
    Shape(spin, "Rim", Primitive::Cylinder, {}, Vector3(3.0f, 0.07f, 3.0f), rim, {0, 0, 90});
    Shape(spin, "Mark", Primitive::Box, {}, Vector3(0.26f, 1.4f, 0.55f), rim);
}

void FixBoxModel(GameObject* spin) {
    static auto white = Paint("FixBox", Color(0.95f, 0.95f, 0.95f, 1.0f));
    static auto red = Paint("FixBoxCross", Color(0.85f, 0.1f, 0.1f, 1.0f));
    Shape(spin, "Box", Primitive::Box, {}, Vector3(2.4f, 2.4f, 2.4f), white);
    Shape(spin, "CrossA", Primitive::Box, {}, Vector3(2.46f, 0.6f, 1.65f), red);
    Shape(spin, "CrossB", Primitive::Box, {}, Vector3(2.46f, 1.65f, 0.6f), red);
    Shape(spin, "CrossC", Primitive::Box, {}, Vector3(1.65f, 2.46f, 0.6f), red);
}

// The four props: a crate in the prop's colour with its emblem, and two glow objects (a ring on
// the ground and a halo) that show while it lies still.
const Template* PropPickup(const char* name, const char* type, const Template* text, Color color,
                           void (*emblem)(GameObject*)) {
    auto crate = Paint(name, color);
    auto ringPaint = Paint("Glow", Color(color.r, color.g, color.b, 0.5f), "Additive");
    auto haloPaint = Paint("Halo", Color(color.r, color.g, color.b, 0.25f), "Additive");
    return Template::Register(std::string("Effects/") + name, [=] {
        GameObject* root = PickupRoot(name, type, text);
        GameObject* floating = AddFloat(root);
        // The crate's parts are given for a crate of 1.4 units; it is built 2.3 across.
        GameObject* model = Node(floating, "Model", Vector3(0.0f, 1.9f, 0.0f));
        model->transform()->SetLocalScale(Vector3::one() * (2.3f / 1.4f));
        Shape(model, "Crate", Primitive::Box, {}, Vector3(1.4f, 1.4f, 1.4f), crate);
        emblem(model);
        MeshRenderer* ring = Shape(root, "GlowRing", Primitive::Cylinder, Vector3(0, 0.05f, 0),
                                   Vector3(4.8f, 0.02f, 4.8f), ringPaint);
        MeshRenderer* halo = Shape(floating, "GlowHalo", Primitive::Sphere, Vector3(0, 1.9f, 0),
                                   Vector3(3.9f, 3.9f, 3.9f), haloPaint);
        root->GetComponent<Props>()->propEffect = {ring->gameObject(), halo->gameObject()};
        root->SetLayerRecursively(Layers::Pickup);
        return root;
    });
}

void MagnetEmblem(GameObject* m) {
    static auto steel = Paint("MagnetTips", Color(0.85f, 0.85f, 0.9f, 1.0f));
    Shape(m, "TipL", Primitive::Box, Vector3(-0.4f, 0.85f, 0), Vector3(0.35f, 0.3f, 0.5f), steel);
    Shape(m, "TipR", Primitive::Box, Vector3(0.4f, 0.85f, 0), Vector3(0.35f, 0.3f, 0.5f), steel);
}

void ShieldEmblem(GameObject* m) {
    static auto light = Paint("ShieldDome", Color(0.6f, 0.85f, 1.0f, 1.0f));
    Shape(m, "Dome", Primitive::Sphere, Vector3(0, 0.75f, 0), Vector3(1.0f, 0.6f, 1.0f), light);
}

void SpeedEmblem(GameObject* m) {
    static auto white = Paint("SpeedArrow", Color(0.95f, 1.0f, 0.9f, 1.0f));
    Shape(m, "ArrowA", Primitive::Box, Vector3(-0.2f, 0.72f, 0.1f), Vector3(0.2f, 0.1f, 0.8f),
          white, {0, 40, 0});
    Shape(m, "ArrowB", Primitive::Box, Vector3(0.2f, 0.72f, 0.1f), Vector3(0.2f, 0.1f, 0.8f), white,
          {0, -40, 0});
}

void FirePowerEmblem(GameObject* m) {
    static auto dark = Paint("FirePowerShell", Color(0.35f, 0.2f, 0.1f, 1.0f));
    Shape(m, "Shell", Primitive::Cylinder, Vector3(0, 0.9f, 0), Vector3(0.4f, 0.3f, 0.4f), dark);
}

const Template* BuildEnemyBomb(const Template* explosion) {
    static const Template* bar = BloodBar("BombBloodBar");
    return Template::Register("Effects/NPC_Bomb", [explosion] {
        static auto shell = ModelPaint("BombShell", Color(0.2f, 0.2f, 0.22f, 1.0f));
        static auto band = ModelPaint("BombBand", Color(0.75f, 0.6f, 0.1f, 1.0f));
        GameObject* root = GameObject::Create("NPC_Bomb");
        // Hurt by the player's shots, which look for this tag and layer.
        root->SetTag("Enemy");
        root->SetLayer(Layers::Enemy);
        auto* body = root->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* volume = root->AddComponent<SphereCollider>();
        volume->SetIsTrigger(true);
        volume->SetRadius(1.6f);
        volume->SetCenter(Vector3(0.0f, 1.0f, 0.0f));

        GameObject* model = Node(root, "Model", Vector3(0.0f, 1.0f, 0.0f));
        Shape(model, "Shell", Primitive::Sphere, {}, Vector3(1.8f, 1.8f, 1.8f), shell);
        Shape(model, "Band", Primitive::Cylinder, {}, Vector3(1.86f, 0.12f, 1.86f), band);
        Shape(model, "Fuse", Primitive::Cylinder, Vector3(0, 1.0f, 0), Vector3(0.3f, 0.2f, 0.3f),
              band);
        auto* flash = root->AddComponent<MaterialFlash>();
        flash->myRender = Renderers(model);
        // A warning light on top (not part of the flash). It burns steadily: a lying bomb has
        // no frame work at all, however many lie on the field.
        static auto red = Paint("BombLight", Color(1.0f, 0.1f, 0.05f, 1.0f), "Unlit");
        Shape(model, "Light", Primitive::Sphere, Vector3(0, 1.3f, 0), Vector3(0.35f, 0.35f, 0.35f),
              red);

        auto* props = root->AddComponent<Props>();
        props->type = "NPC_Bomb";
        props->maxBlood = 100.0f;
        props->explosion = explosion;
        props->bloodBarPrefab = bar;
        props->flash = flash;
        return root;
    });
}

// ---- death effects (pools 12, 28, 29) -----------------------------------------------------

// A scorch mark on the ground from the 3 x 3 decal atlas. Pools place it with Euler angles
// (-90, 0, 0), which turn its local z up; the quad faces along its own -z, so it is turned over.
const Template* BuildScorch() {
    return Template::Register("Effects/Scorch", [] {
        static auto decals = [] {
            auto m = std::make_shared<Material>("Decals", "Transparent");
            m->SetMainTexture("decals");
            return m;
        }();
        GameObject* root = GameObject::Create("Scorch");
        root->AddComponent<TexAnima>();
        Shape(root, "Decal", Primitive::Quad, Vector3(0.0f, 0.0f, 0.05f), Vector3(7.0f, 7.0f, 1.0f),
              decals, {180, 0, 0});
        return root;
    });
}

// Debris thrown along the effect's forward axis (up, as pools place it), falling back: dark
// chunks and bright sparks, all soft round particles.
const Template* BuildDebris(const char* name, Color chunk, Color spark) {
    return Template::Register(std::string("Effects/") + name, [=] {
        GameObject* root = GameObject::Create(name);
        root->AddComponent<Fragment>();
        Emission chunks;
        chunks.burst = 10;
        chunks.minLife = 0.9f;
        chunks.maxLife = 1.5f;
        chunks.minSpeed = 7.0f;
        chunks.maxSpeed = 14.0f;
        chunks.spread = 50.0f;
        chunks.acceleration = Vector3(0.0f, -24.0f, 0.0f);
        chunks.startSize = 1.3f;
        chunks.endSize = 0.9f;
        chunks.startColor = chunk;
        chunks.endColor = Color(chunk.r, chunk.g, chunk.b, 0.0f);
        Emitter(root, chunks, false);
        Emission sparks;
        sparks.burst = 18;
        sparks.minLife = 0.35f;
        sparks.maxLife = 0.8f;
        sparks.minSpeed = 9.0f;
        sparks.maxSpeed = 18.0f;
        sparks.spread = 75.0f;
        sparks.acceleration = Vector3(0.0f, -14.0f, 0.0f);
        sparks.startSize = 0.9f;
        sparks.endSize = 0.25f;
        sparks.startColor = spark;
        sparks.endColor = Color(spark.r, spark.g * 0.4f, 0.0f, 0.0f);
        Emitter(Node(root, "Sparks", {}), sparks, false);
        return root;
    });
}

// ---- the standalone boss ------------------------------------------------------------------

AnimationClip BossClip(const char* name, float length, bool loop,
                       void (*pose)(Transform& model, float t)) {
    AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    clip.sample = [pose](GameObject& target, float t) {
        if (Transform* model = target.transform()->Find("Model")) pose(*model, t);
    };
    return clip;
}

void PoseLegs(Transform& model, float left, float right) {
    if (Transform* l = model.Find("LegL")) l->SetLocalEulerAngles(Vector3(left, 0, 0));
    if (Transform* r = model.Find("LegR")) r->SetLocalEulerAngles(Vector3(right, 0, 0));
}

// Where the boss's two guns hang under the front of its body: close together and at the tank's
// height, so that their straight shots meet it.
constexpr float kGunX = 0.8f;
constexpr float kGunY = 0.6f;

void PoseArms(Transform& model, float recoil) {
    if (Transform* l = model.Find("ArmL"))
        l->SetLocalPosition(Vector3(-kGunX, kGunY, 1.0f - recoil));
    if (Transform* r = model.Find("ArmR"))
        r->SetLocalPosition(Vector3(kGunX, kGunY, 1.0f - recoil));
}

const Template* BuildBoss(const Template* explosion) {
    static const Template* bar = BloodBar("BossBloodBar");
    return Template::Register("Effects/Boss", [explosion] {
        static auto hull = ModelPaint("BossHull", Color(0.45f, 0.25f, 0.55f, 1.0f));
        static auto armour = ModelPaint("BossArmour", Color(0.25f, 0.25f, 0.3f, 1.0f));
        static auto gun = ModelPaint("BossGun", Color(0.15f, 0.15f, 0.15f, 1.0f));
        static auto eye = Paint("BossEye", Color(1.0f, 0.2f, 0.1f, 1.0f), "Unlit");
        static auto fire = [] {
            auto m = Paint("BossMuzzle", Color(1.0f, 0.85f, 0.3f, 1.0f), "Additive");
            m->SetMainTexture("glow");  // a soft glow, not the quad's square
            return m;
        }();

        GameObject* root = GameObject::Create("Boss");
        root->SetTag("Enemy");
        root->SetLayer(Layers::Enemy);
        auto* body = root->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* volume = root->AddComponent<BoxCollider>();
        volume->SetIsTrigger(true);
        volume->SetSize(Vector3(9.0f, 8.0f, 7.0f));
        volume->SetCenter(Vector3(0.0f, 4.5f, 0.0f));

        GameObject* model = Node(root, "Model", {});
        Shape(model, "Body", Primitive::Box, Vector3(0, 5.2f, 0), Vector3(6.0f, 3.0f, 5.0f), hull);
        Shape(model, "Head", Primitive::Box, Vector3(0, 7.3f, 1.0f), Vector3(2.6f, 1.4f, 2.4f),
              armour);
        Shape(model, "Wings", Primitive::Box, Vector3(0, 6.2f, -1.8f), Vector3(11.0f, 0.25f, 2.0f),
              armour);
        Boss* boss = root->AddComponent<Boss>();
        for (int side = -1; side <= 1; side += 2) {
            const bool left = side < 0;
            GameObject* leg = Node(model, left ? "LegL" : "LegR", Vector3(2.6f * side, 4.0f, 0));
            Shape(leg, "Leg", Primitive::Box, Vector3(0, -2.0f, 0), Vector3(1.1f, 4.0f, 1.3f),
                  armour);
            // Three muzzles side by side at each gun's mouth.
            GameObject* arm =
                Node(model, left ? "ArmL" : "ArmR", Vector3(kGunX * side, kGunY, 1.0f));
            Shape(arm, "Strut", Primitive::Box, Vector3(0, 2.4f, 0), Vector3(0.5f, 4.8f, 0.5f),
                  armour);
            Shape(arm, "Gun", Primitive::Box, Vector3(0, 0, 2.0f), Vector3(1.0f, 0.8f, 4.2f), gun);
            auto& guns = left ? boss->bulletPosL : boss->bulletPosR;
            for (int i = 0; i < 3; ++i)
                guns.push_back(
                    Node(arm, "Muzzle", Vector3(0.3f * static_cast<float>(i - 1), 0, 4.2f))
                        ->transform());
            MeshRenderer* flashQuad = Shape(arm, "MuzzleFlash", Primitive::Quad,
                                            Vector3(0, 0, 4.6f), Vector3(1.6f, 1.6f, 1.0f), fire);
            flashQuad->SetEnabled(false);
            auto* muzzle = flashQuad->gameObject()->AddComponent<MuzzleFlashAnimate>();
            muzzle->tankType = 1;
            muzzle->fireRender = flashQuad;
            boss->muzzle.push_back(muzzle);
            // A rocket pod under each side of the body, two tubes each, low and close enough
            // for its rockets to meet the tank as well.
            GameObject* launcher =
                Node(model, left ? "LauncherL" : "LauncherR", Vector3(1.8f * side, 0.9f, 1.6f));
            Shape(launcher, "Hanger", Primitive::Box, Vector3(0, 1.6f, -0.4f),
                  Vector3(0.4f, 3.0f, 0.4f), armour);
            Shape(launcher, "Pod", Primitive::Box, {}, Vector3(1.2f, 0.9f, 2.2f), gun);
            auto& tubes = left ? boss->guidePosL : boss->guidePosR;
            for (int i = 0; i < 2; ++i)
                tubes.push_back(
                    Node(launcher, "Launch", Vector3(0.3f * static_cast<float>(2 * i - 1), 0, 1.2f))
                        ->transform());
        }
        auto* flash = root->AddComponent<MaterialFlash>();
        flash->myRender = Renderers(model);
        // The eye and the muzzle flashes keep their own light.
        Shape(model, "Eye", Primitive::Box, Vector3(0, 7.4f, 2.25f), Vector3(1.8f, 0.35f, 0.1f),
              eye);
        std::erase_if(flash->myRender,
                      [](MeshRenderer* r) { return r->gameObject()->name() == "MuzzleFlash"; });

        auto* anim = root->AddComponent<Animation>();
        anim->playAutomatically = false;
        anim->AddClip(BossClip("fly", 1.0f, true, [](Transform& m, float t) {
            m.SetLocalPosition(Vector3(0, 0.5f + 0.3f * std::sin(t * 2.0f * MathUtil::PI), 0));
            PoseLegs(m, 40.0f, 40.0f);
        }));
        anim->AddClip(BossClip("walk", 1.0f, true, [](Transform& m, float t) {
            const float swing = 25.0f * std::sin(t * 2.0f * MathUtil::PI);
            m.SetLocalPosition(Vector3(0, 0.25f * std::fabs(std::sin(t * 2.0f * MathUtil::PI)), 0));
            PoseLegs(m, swing, -swing);
        }));
        anim->AddClip(BossClip("attack", 1.0f, false, [](Transform& m, float t) {
            m.SetLocalPosition(Vector3());
            PoseLegs(m, 0.0f, 0.0f);
            PoseArms(m, 0.6f * std::fabs(std::sin(t * 4.0f * MathUtil::PI)));
        }));

        boss->mAnima = anim;
        boss->explosions = explosion;
        boss->bloodBarPrefab = bar;
        return root;
    });
}

}  // namespace

namespace BattleTemplates {

const Template* Explosion(bool large) {
    static const Template* normal = BuildExplosion(false);
    static const Template* big = BuildExplosion(true);
    return large ? big : normal;
}

const Template* Drop(int propId) {
    static const Template* coinText = TenText("GoldText", Color(1.0f, 0.85f, 0.2f, 1.0f));
    static const Template* repairText = TenText("RepairText", Color(0.4f, 1.0f, 0.45f, 1.0f));
    static const Template* drops[6] = {
        Spinner("PC_Coin", "PC_Coin", coinText, Color(1.0f, 0.85f, 0.3f, 0.75f), CoinModel),
        Spinner("PC_FixBox", "PC_FixBox", repairText, Color(0.55f, 1.0f, 0.55f, 0.7f), FixBoxModel),
        PropPickup("Prop_Magnet", "Prop_Magnet", PropIcon("MagnetIcon", "magnet"),
                   Color(0.9f, 0.25f, 0.2f, 1.0f), MagnetEmblem),
        PropPickup("Prop_Shield", "Prop_Shield", PropIcon("ShieldIcon", "shield"),
                   Color(0.2f, 0.45f, 0.95f, 1.0f), ShieldEmblem),
        PropPickup("Prop_Speed", "Prop_Speed", PropIcon("SpeedIcon", "speed"),
                   Color(0.25f, 0.8f, 0.3f, 1.0f), SpeedEmblem),
        PropPickup("Prop_FirePower", "Prop_FirePower", PropIcon("FirePowerIcon", "firepower"),
                   Color(1.0f, 0.55f, 0.1f, 1.0f), FirePowerEmblem),
    };
    return propId >= 1 && propId <= 6 ? drops[propId - 1] : nullptr;
}

const Template* EnemyBomb() {
    static const Template* bomb = BuildEnemyBomb(Explosion(false));
    return bomb;
}

const Template* DeathEffect(int poolKey) {
    static const Template* scorch = BuildScorch();
    static const Template* debris =
        BuildDebris("Debris", Color(0.2f, 0.18f, 0.15f, 1.0f), Color(1.0f, 0.7f, 0.2f, 1.0f));
    static const Template* embers =
        BuildDebris("Embers", Color(0.35f, 0.3f, 0.28f, 1.0f), Color(1.0f, 0.4f, 0.1f, 1.0f));
    switch (poolKey) {
        case 12:
            return scorch;
        case 28:
            return debris;
        case 29:
            return embers;
        default:
            return nullptr;
    }
}

const Template* Boss() {
    static const Template* boss = BuildBoss(Explosion(true));
    return boss;
}

const Template* WaveWarning() {
    static const Template* warning = BuildWaveWarning();
    return warning;
}

const Template* BossBanner() {
    static const Template* banner = BuildBossBanner();
    return banner;
}

GameObject* BuildWarningOverlay() {
    // It lives in the battle scene (and goes with it), drawn on the screen layer at the UI
    // root's place, behind the screens.
    GameObject* root = GameObject::Create("WarningOverlay");
    root->SetLayer(UIKit::kLayer);
    if (UIRoot* ui = UIRoot::Instance())
        root->transform()->SetPosition(ui->transform()->position() + Vector3(0.0f, 0.0f, 5.0f));
    GameObject* frame = GameObject::Create("Sprite", root->transform());
    frame->SetLayer(UIKit::kLayer);
    auto* sprite = frame->AddComponent<UISprite>();
    sprite->spriteName = "UI_LowHealth_Overlay";
    // The whole screen, whatever its shape: its frame has to show on every edge.
    sprite->width = static_cast<float>(Screen::width()) / UIRoot::PixelsPerUnit();
    sprite->height = UIRoot::kHeight;
    sprite->depth = 0;
    sprite->SetAlpha(0.0f);
    root->AddComponent<DeathFlash>()->deadthSprite = sprite;
    return root;
}

}  // namespace BattleTemplates
