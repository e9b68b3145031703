// The player side of the battle: the two tank templates with their four tiers, the touch stick
// and its background, the tank's death effect, the player's projectiles, the skill bomb and
// the enemy bullets; and the showcase models of the two tanks for the tank upgrade screen.
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/Layers.h"
#include "battle/effects/Line.h"
#include "battle/effects/MaterialFlash.h"
#include "battle/effects/MuzzleFlashAnimate.h"
#include "battle/player/Joystick.h"
#include "battle/player/TankMoveController.h"
#include "battle/player/TankMovementMotor.h"
#include "battle/player/Weapons.h"
#include "battle/projectiles/Bullet.h"
#include "battle/projectiles/ElectricityBullet.h"
#include "battle/projectiles/SkillBullet.h"
#include "content/BattleTemplates.h"
#include "content/Sounds.h"
#include "flow/shops/Show.h"
#include "platform/audio/AudioSource.h"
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
#include "platform/render/ScreenImage.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/TweenPosition.h"

namespace {

using Prim = Mesh::Primitive;

// Pool keys of the player's shots (keys that no other code asks for).
constexpr int kTier0Shot = 13;
constexpr int kTier1Shot = 14;
constexpr int kElectricShot = 15;
constexpr int kGuidedMissile = 16;

// ---- materials and parts ------------------------------------------------------------------

std::shared_ptr<Material> Paint(const std::string& name, Color color,
                                const char* shader = "Diffuse", const char* texture = "") {
    auto m = std::make_shared<Material>(name, shader);
    m->SetColor("_Color", color);
    if (*texture) m->SetMainTexture(texture);
    return m;
}

// The paint of a part of the tank's model: its tint, and the resting brightness that the hit
// flash raises.
std::shared_ptr<Material> ModelPaint(const std::string& name, Color color) {
    auto m = Paint(name, color);
    m->SetColor("_Color1", Color(0.6f, 0.6f, 0.6f, 1.0f));
    return m;
}

GameObject* Node(Transform* parent, const std::string& name, Vector3 pos, Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalEulerAngles(euler);
    return go;
}

MeshRenderer* Part(Transform* parent, const std::string& name, Prim shape, Vector3 pos,
                   Vector3 scale, std::shared_ptr<Material> material, Vector3 euler = {}) {
    GameObject* go = Node(parent, name, pos, euler);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Builtin(shape));
    r->SetSharedMaterial(std::move(material));
    return r;
}

// A part that starts hidden (an effect that the weapons show).
MeshRenderer* HiddenPart(Transform* parent, const std::string& name, Prim shape, Vector3 pos,
                         Vector3 scale, std::shared_ptr<Material> material, Vector3 euler = {}) {
    MeshRenderer* r = Part(parent, name, shape, pos, scale, std::move(material), euler);
    r->SetEnabled(false);
    return r;
}

// A looping clip named "idle" that `pose` drives from the clip time.
void AddIdle(Animation* anim, float length, std::function<void(GameObject&, float)> pose) {
    AnimationClip clip;
    clip.name = "idle";
    clip.length = length;
    clip.loop = true;
    clip.sample = std::move(pose);
    anim->AddClip(std::move(clip));
    anim->clip = "idle";
    anim->playAutomatically = false;
}

// A burst of soft round particles that removes its object when the last one has died: `count`
// of them living up to `life` seconds, flying out at up to `speed` units a second and going from
// `size` to `endSize` and from colour `from` to `to`. "Transparent" ones read on every ground.
GameObject* Burst(const std::string& name, int count, float life, float speed, float size,
                  float endSize, Color from, Color to, const char* texture = "") {
    GameObject* root = GameObject::Create(name);
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->burst = count;
    ps->emissionRate = 0.0f;
    ps->duration = 0.05f;
    ps->loop = false;
    ps->maxParticles = count;
    ps->minLifetime = life * 0.5f;
    ps->maxLifetime = life;
    ps->minSpeed = speed * 0.4f;
    ps->maxSpeed = speed;
    ps->startSize = size;
    ps->endSize = endSize;
    ps->startColor = from;
    ps->endColor = to;
    ps->material = std::make_shared<Material>(name, "Transparent");
    if (*texture) ps->material->SetMainTexture(texture);
    ps->destroyWhenDone = true;
    return root;
}

// ---- effects of the shots -----------------------------------------------------------------

// At the battle camera a unit is about 5 pixels: a hit throws sparks of 6 or 7 pixels.
const Template* ShotSpark() {
    static const Template* t = Template::Register("Player/ShotSpark", [] {
        return Burst("ShotSpark", 10, 0.28f, 13.0f, 1.3f, 0.4f, Color(1.0f, 0.95f, 0.6f, 1.0f),
                     Color(1.0f, 0.45f, 0.1f, 0.0f));
    });
    return t;
}

const Template* ShotPuff() {
    static const Template* t = Template::Register("Player/ShotPuff", [] {
        return Burst("ShotPuff", 5, 0.6f, 2.5f, 1.6f, 4.0f, Color(0.85f, 0.85f, 0.8f, 0.7f),
                     Color(0.55f, 0.55f, 0.55f, 0.0f), "puff");
    });
    return t;
}

const Template* EnemySpark() {
    static const Template* t = Template::Register("Player/EnemySpark", [] {
        return Burst("EnemySpark", 10, 0.28f, 12.0f, 1.3f, 0.4f, Color(1.0f, 0.6f, 0.45f, 1.0f),
                     Color(0.9f, 0.15f, 0.1f, 0.0f));
    });
    return t;
}

// The beam of the electricity shot's chain: a strip mesh of its own at the world origin.
const Template* LightningBeam() {
    static const Template* t = Template::Register("Player/LightningBeam", [] {
        GameObject* root = GameObject::Create("LightningBeam");
        auto* r = root->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(Paint("Lightning", Color(1, 1, 1, 1), "Additive", "beam"));
        root->AddComponent<Line>();
        return root;
    });
    return t;
}

// ---- projectiles --------------------------------------------------------------------------

// The shared body of every projectile: a kinematic trigger ball on `layer` and a flat quad
// facing up, stretched along the flight, showing a cell of the projectile sheet. The quad is
// blended over the ground rather than added to it, so its colour reads on the pale sand too,
// and long enough for a streak of some 8 pixels however it flies (at least 4 head-on).
GameObject* ProjectileBody(const std::string& name, int layer, float radius, Vector2 look) {
    GameObject* root = GameObject::Create(name);
    root->SetLayer(layer);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* ball = root->AddComponent<SphereCollider>();
    ball->SetRadius(radius);
    ball->SetIsTrigger(true);
    MeshRenderer* quad = Part(
        root->transform(), "Render", Prim::Quad, Vector3(), Vector3(look.x, look.y, 1),
        Paint(name + "Sheet", Color(1, 1, 1, 1), "Transparent", "projectiles"), Vector3(90, 0, 0));
    quad->gameObject()->SetLayer(layer);
    return root;
}

struct ShotKind {
    const char* name;
    int layer;
    bool isPlayer;
    int index;
    float speed;
    float destroyTime;
    Bullet::MoveWay way;
    float radius;
    Vector2 look;
    const char* hitSound;  // player shots only
    const Template* (*spark)();
    const Template* (*puff)();
};

const Template* ShotTemplate(const ShotKind& k) {
    return Template::Register(std::string("Player/") + k.name, [k] {
        GameObject* root = ProjectileBody(k.name, k.layer, k.radius, k.look);
        auto* b = root->AddComponent<Bullet>();
        b->Index = k.index;
        b->speed = k.speed;
        b->destroyTime = k.destroyTime;
        b->isPlayer = k.isPlayer;
        b->way = k.way;
        b->hitTheEnemy = k.hitSound ? Sounds::GetOnFirstPlay(k.hitSound) : nullptr;
        b->spark = k.spark ? k.spark() : nullptr;
        b->selfDestruction = k.puff ? k.puff() : nullptr;
        return root;
    });
}

const Template* MissileBlast() {
    return BattleTemplates::Explosion(false);
}

// Shots that run out all the time (every player shot, the enemies' rockets and shells) vanish
// where they end: an expiry effect each time would be a new object every few frames. The
// enemies' homing missiles, which are few, end in a puff.
const ShotKind kPlayerShots[] = {
    // tier 0: a fast straight shot (a yellow shell)
    {"Shot0",
     Layers::PlayerBullet,
     true,
     1,
     60.0f,
     1.2f,
     Bullet::MoveWay::line,
     0.4f,
     {2.0f, 2.6f},
     "hit",
     ShotSpark,
     nullptr},
    // tiers 1 and 2: a heavier shot (an orange shell)
    {"Shot1",
     Layers::PlayerBullet,
     true,
     5,
     48.0f,
     1.5f,
     Bullet::MoveWay::line,
     0.6f,
     {2.2f, 3.0f},
     "hit",
     ShotSpark,
     nullptr},
    // the guided missile: turns toward the player's target (a white shell)
    {"GuidedMissile",
     Layers::PlayerBullet,
     true,
     29,
     32.0f,
     3.0f,
     Bullet::MoveWay::lookAtEnemy,
     0.6f,
     {2.0f, 3.2f},
     "hit",
     MissileBlast,
     nullptr},
};

const ShotKind kEnemyShots[] = {
    // key 24, the second gun: a missile that turns toward the tank (a red bolt)
    {"EnemyMissile",
     Layers::EnemyBullet,
     false,
     10,
     20.0f,
     3.5f,
     Bullet::MoveWay::lookAtPlayer,
     0.6f,
     {2.2f, 3.6f},
     nullptr,
     EnemySpark,
     ShotPuff},
    // key 25, the third gun: a slow heavy rocket (a violet bolt)
    {"EnemyRocket",
     Layers::EnemyBullet,
     false,
     26,
     16.0f,
     4.0f,
     Bullet::MoveWay::line,
     0.8f,
     {2.2f, 3.4f},
     nullptr,
     EnemySpark,
     nullptr},
    // key 26, the main gun: a cannon shell (a red ball)
    {"EnemyShell",
     Layers::EnemyBullet,
     false,
     8,
     28.0f,
     2.5f,
     Bullet::MoveWay::line,
     0.45f,
     {2.4f, 2.6f},
     nullptr,
     EnemySpark,
     nullptr},
};

const Template* ElectricShot() {
    static const Template* t = Template::Register("Player/ElectricShot", [] {
        GameObject* root = ProjectileBody("ElectricShot", Layers::PlayerBullet, 0.6f, {2.0f, 3.4f});
        auto* e = root->AddComponent<ElectricityBullet>();
        e->Index = 18;  // a cyan bolt
        e->bulletMesh =
            root->transform()->Find("Render")->gameObject()->GetComponent<MeshRenderer>();
        e->linePrefab = LightningBeam();
        return root;
    });
    return t;
}

const Template* SkillExplosion() {
    return BattleTemplates::Explosion(true);
}

// ---- the touch stick ----------------------------------------------------------------------

// The knob sits where the steering places it on a landscape phone screen, so both orders of
// the two activation steps leave it resting at the same place.
const Template* Stick() {
    static const Template* t = Template::Register("Player/Joystick", [] {
        const float w = static_cast<float>(Screen::width());
        const float h = static_cast<float>(Screen::height());
        GameObject* root = GameObject::Create("Joystick");
        auto* image = root->AddComponent<ScreenImage>();
        image->texture = "disc";
        image->color = Color(1, 1, 1, 0.7f);
        image->pixelInset = Rect(0.079f * w, 0.177f * h, 0.125f * w, 0.125f * w);
        image->depth = 1;
        auto* stick = root->AddComponent<Joystick>();
        stick->deadZone = Vector2(0.1f, 0.1f);
        stick->normalize = true;
        return root;
    });
    return t;
}

const Template* StickBackground() {
    static const Template* t = Template::Register("Player/JoystickBackground", [] {
        const float w = static_cast<float>(Screen::width());
        const float h = static_cast<float>(Screen::height());
        GameObject* root = GameObject::Create("JoystickBackground");
        auto* image = root->AddComponent<ScreenImage>();
        image->texture = "disc";
        image->color = Color(0.15f, 0.15f, 0.15f, 0.45f);
        image->pixelInset = Rect(0.06f * w, 0.145f * h, 0.163f * w, 0.163f * w);
        image->depth = 0;
        return root;
    });
    return t;
}

// ---- the tank -----------------------------------------------------------------------------

struct TankLook {
    const char* name;
    Color hull;    // main paint
    Color accent;  // plates and turret trim
    Color track;
};

// Clean bright paint, unlike the dark mottled armour of every enemy.
const TankLook kTanks[2] = {
    {"PlayerTank0", Color(0.3f, 0.62f, 0.34f), Color(0.72f, 0.86f, 0.42f),
     Color(0.2f, 0.2f, 0.18f)},
    {"PlayerTank1", Color(0.82f, 0.68f, 0.4f), Color(0.45f, 0.62f, 0.9f),
     Color(0.22f, 0.2f, 0.18f)},
};

// Where the tank's guns and launchers stand and its shots start, as parts of about 2.5 by 3.8
// units built 1.3 times larger would put them: the places that decide what the shots reach.
constexpr float kRigScale = 1.3f;
// The drawn model is larger still, so the player's tank stands at least as large on the screen as
// any ordinary enemy tank: its parts (given for a hull of about 3 by 4 units) are built this much
// larger across and in length, and less in height, so the guns stay near the shots' height. The
// body that enemy shots and the field's edges meet keeps its own size (BuildTank).
const Vector3 kModelScale(2.7f, 1.8f, 2.7f);
// The showcase on the tank upgrade screen covers about as much of that screen as a tank built
// at kRigScale would: the same parts, a little wider and flatter.
const Vector3 kShowcaseScale = kModelScale * 0.42f;

// Muzzles per weapon tier: more guns at higher tiers.
constexpr int kBarrels[4] = {1, 2, 2, 3};
constexpr int kTierShot[4] = {kTier0Shot, kTier1Shot, kTier1Shot, kElectricShot};

// Everything a tier adds to the model, gathered for the tier record and the hit flash.
struct TierBuild {
    Attribute record;
    std::vector<MeshRenderer*> model;
};

void BuildHullTier(Transform* hull, int n, const TankLook& look,
                   const std::shared_ptr<Material>& fireMat, TierBuild& out) {
    const float g = static_cast<float>(n);
    const std::string tag = std::to_string(n);
    Transform* tier = Node(hull, "Tier" + tag, Vector3())->transform();
    auto paint = ModelPaint(std::string(look.name) + "Hull" + tag,
                            Color::Lerp(look.hull, look.accent, 0.15f * g));
    auto trim = ModelPaint(std::string(look.name) + "Trim" + tag, look.accent);
    auto tracks = ModelPaint(std::string(look.name) + "Track" + tag, look.track);
    const Vector3 body(3.0f + 0.2f * g, 0.7f + 0.05f * g, 4.0f + 0.15f * g);
    auto add = [&](MeshRenderer* r) {
        out.record.armors.push_back(r);
        out.model.push_back(r);
    };
    add(Part(tier, "Body", Prim::Box, Vector3(0, 0.1f, 0), body, paint));
    // A light deck over the engine, so the hull's back reads from above.
    add(Part(tier, "Deck", Prim::Box, Vector3(0, 0.1f + body.y * 0.5f, -body.z * 0.3f),
             Vector3(body.x * 0.7f, 0.06f, body.z * 0.3f), trim));
    for (int side : {-1, 1})
        add(Part(tier, side < 0 ? "TrackL" : "TrackR", Prim::Box,
                 Vector3(side * (body.x * 0.5f + 0.2f), -0.15f, 0),
                 Vector3(0.7f, 0.6f, body.z + 0.3f), tracks));
    if (n >= 1)
        add(Part(tier, "Glacis", Prim::Box, Vector3(0, 0.3f, body.z * 0.5f + 0.1f),
                 Vector3(body.x - 0.2f, 0.2f, 0.8f), trim, Vector3(-25, 0, 0)));
    if (n >= 2)
        for (int side : {-1, 1})
            add(Part(tier, side < 0 ? "SkirtL" : "SkirtR", Prim::Box,
                     Vector3(side * (body.x * 0.5f + 0.62f), 0.05f, 0),
                     Vector3(0.12f, 0.45f, body.z), trim));
    if (n == 3) {
        add(Part(tier, "Engine", Prim::Box, Vector3(0, 0.5f, -body.z * 0.4f),
                 Vector3(1.8f, 0.35f, 0.9f), trim));
        for (int side : {-1, 1})
            add(Part(tier, side < 0 ? "ExhaustL" : "ExhaustR", Prim::Cylinder,
                     Vector3(side * 0.6f, 0.6f, -body.z * 0.5f), Vector3(0.25f, 0.2f, 0.25f),
                     tracks, Vector3(90, 0, 0)));
    }
    out.record.armorsFireRender =
        HiddenPart(tier, "FireGlow", Prim::Box, Vector3(0, 0.1f, 0), body * 1.08f, fireMat);

    // The speed effect: two flames out of the back that flicker while the prop runs.
    GameObject* speed = Node(tier, "SpeedEffect", Vector3(0, 0.1f, -body.z * 0.5f - 0.6f));
    auto flame =
        Paint(std::string(look.name) + "Flame" + tag, Color(1.0f, 0.6f, 0.15f, 0.9f), "Additive");
    for (int side : {-1, 1})
        out.record.speedEffectRender.push_back(
            HiddenPart(speed->transform(), side < 0 ? "FlameL" : "FlameR", Prim::Sphere,
                       Vector3(side * 0.6f, 0, 0), Vector3(0.45f, 0.45f, 1.2f), flame));
    auto* anim = speed->AddComponent<Animation>();
    AddIdle(anim, 0.2f, [](GameObject& target, float t) {
        const float s = 1.0f + 0.35f * std::sin(t / 0.2f * 2.0f * MathUtil::PI);
        for (Transform* child : target.transform()->children())
            child->SetLocalScale({0.45f, 0.45f, 1.2f * s});
    });
    out.record.speedEffectAnima.push_back(anim);
}

// The turret's parts of tier `n` under `turret` (the drawn model), and the tier's muzzles under
// `rig` (the turret itself), where a turret built at kRigScale has them.
void BuildTurretTier(Transform* turret, Transform* rig, int n, const TankLook& look,
                     const std::shared_ptr<Material>& fireMat, TierBuild& out) {
    const float g = static_cast<float>(n);
    const std::string tag = std::to_string(n);
    Transform* tier = Node(turret, "Tier" + tag, Vector3())->transform();
    auto paint = ModelPaint(std::string(look.name) + "Turret" + tag,
                            Color::Lerp(look.hull, look.accent, 0.25f + 0.15f * g));
    auto steel = ModelPaint(std::string(look.name) + "Barrel" + tag, Color(0.42f, 0.43f, 0.45f));
    auto add = [&](MeshRenderer* r) {
        out.record.weapons.push_back(r);
        out.model.push_back(r);
    };
    Vector3 baseSize;
    if (n == 3) {
        baseSize = Vector3(2.3f, 0.55f, 2.5f);
        add(Part(tier, "Base", Prim::Box, Vector3(0, 0.1f, 0), baseSize, paint));
    } else {
        baseSize = Vector3(2.0f + 0.2f * g, 0.34f, 2.0f + 0.2f * g);
        add(Part(tier, "Base", Prim::Cylinder, Vector3(0, 0.1f, 0), baseSize, paint));
    }
    out.record.weaponsFireRender = HiddenPart(tier, "FireGlow", n == 3 ? Prim::Box : Prim::Cylinder,
                                              Vector3(0, 0.1f, 0), baseSize * 1.15f, fireMat);

    // The flash is the yellow ball of the projectile sheet.
    auto flash = Paint(std::string(look.name) + "Flash" + tag, Color(1.0f, 0.85f, 0.45f, 1.0f),
                       "Additive", "projectiles");
    flash->SetMainTextureScale({0.25f, 0.125f});
    flash->SetMainTextureOffset({0.0f, 0.875f});
    const int barrels = kBarrels[n];
    for (int i = 0; i < barrels; ++i) {
        // Side by side; the muzzles, which the rig places, lie as far apart in the rig's units.
        const float x = barrels == 1 ? 0.0f
                                     : (static_cast<float>(i) / (barrels - 1) - 0.5f) *
                                           (barrels == 2 ? 0.6f : 0.9f);
        const std::string id = std::to_string(i);
        // The gun kicks back at the start of a burst and runs out again.
        GameObject* gun = Node(tier, "Gun" + id, Vector3(x, 0.15f, 0.6f));
        auto* recoil = gun->AddComponent<TweenPosition>();
        recoil->from = Vector3(x, 0.15f, 0.3f);
        recoil->to = Vector3(x, 0.15f, 0.6f);
        recoil->duration = 0.15f;
        recoil->SetEnabled(false);
        out.record.gunTP.push_back(recoil);
        add(Part(gun->transform(), "Barrel", Prim::Cylinder, Vector3(0, 0, 0.9f),
                 Vector3(0.36f, 0.9f, 0.36f), steel, Vector3(90, 0, 0)));
        out.record.bulletPos.push_back(
            Node(rig, "Muzzle" + tag + id, Vector3(x, 0.15f, 2.5f) * kRigScale)->transform());
        // The flash lies flat at the muzzle, facing up to the camera.
        MeshRenderer* fire =
            HiddenPart(gun->transform(), "MuzzleFlash", Prim::Quad, Vector3(0, 0, 2.3f),
                       Vector3(1.1f, 1.6f, 1.0f), flash, Vector3(90, 0, 0));
        auto* flicker = fire->gameObject()->AddComponent<MuzzleFlashAnimate>();
        flicker->fireRender = fire;
        flicker->rotationAxis = "z";
        out.record.muzzle.push_back(flicker);
    }
    out.record.bullet = kTierShot[n];
}

// Sizes the drawn hull and turret by `scale` and sets them on each other, for the 0.8 of the
// lower tiers: the hull's tracks on the ground under the tank's root (which stands half a unit
// up), the turret's foot a little down into the hull.
void PlaceModels(Transform* hullModel, Transform* turretModel, Vector3 scale) {
    hullModel->SetLocalScale(scale);
    turretModel->SetLocalScale(scale);
    hullModel->SetLocalPosition(Vector3(0, 0.45f * scale.y - 0.5f, 0));
    turretModel->SetLocalPosition(Vector3(0, 1.05f * scale.y - 1.25f, 0));
}

GameObject* BuildTank(const TankLook& look) {
    GameObject* root = GameObject::Create(look.name);
    root->SetTag("PC");
    Transform* t = root->transform();

    auto* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetMass(1.0f);
    // The body reaches well above the hull, so that enemy shots fired from any gun height
    // (up to about 6 units for the tall walkers) meet it.
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize(Vector3(4.0f, 7.0f, 5.6f));
    box->SetCenter(Vector3(0, 3.0f, 0));
    auto* audio = root->AddComponent<AudioSource>();
    audio->loop = true;

    // The glow of the fire-power prop, shared by every tier's glow parts so it scrolls as one.
    auto fireMat =
        Paint(std::string(look.name) + "Fire", Color(1.0f, 0.45f, 0.1f, 0.55f), "Additive", "fire");

    // The tiers scale the hull and the turret; their parts hang under a "Model" node of each,
    // built a size larger than the numbers below read.
    Transform* hull = Node(t, "Armors", Vector3())->transform();
    Transform* turret = Node(t, "Weapons", Vector3(0, 0.75f * kRigScale, 0))->transform();
    Transform* hullModel = Node(hull, "Model", Vector3())->transform();
    Transform* turretModel = Node(turret, "Model", Vector3())->transform();
    PlaceModels(hullModel, turretModel, kModelScale);
    std::array<TierBuild, 4> tiers;
    std::vector<MeshRenderer*> model;
    for (int n = 0; n < 4; ++n) {
        BuildHullTier(hullModel, n, look, fireMat, tiers[static_cast<size_t>(n)]);
        BuildTurretTier(turretModel, turret, n, look, fireMat, tiers[static_cast<size_t>(n)]);
        const auto& parts = tiers[static_cast<size_t>(n)].model;
        model.insert(model.end(), parts.begin(), parts.end());
    }

    // Missile launchers on the turret's flanks, so they point where the turret aims: the pods
    // drawn on the model, the launch points on the rig.
    auto pod = ModelPaint(std::string(look.name) + "Pod", Color(0.55f, 0.57f, 0.55f));
    std::vector<Transform*> launchers;
    for (int side : {-1, 1}) {
        const Vector3 at(side * 1.2f, 0.35f, 0.1f);
        model.push_back(Part(turretModel, side < 0 ? "Pod0" : "Pod1", Prim::Box,
                             Vector3(side * 1.1f, 0.3f, -0.1f), Vector3(0.3f, 0.3f, 0.8f), pod));
        launchers.push_back(
            Node(turret, side < 0 ? "Launcher0" : "Launcher1", at * kRigScale)->transform());
    }

    // The shield: a soft bubble of light standing square to the battle camera (the tank's root
    // never turns, nor does the camera), set a little toward the camera so that the whole tank
    // shows through its face.
    const Vector3 toCamera =
        Quaternion::Euler(BattleTemplates::kCameraPitch, 0, 0) * Vector3::back();
    auto bubble = Paint(std::string(look.name) + "Shield", Color(0.45f, 0.75f, 1.0f, 0.9f),
                        "Transparent", "bubble");
    MeshRenderer* shield = HiddenPart(
        t, "Shield", Prim::Quad, Vector3(0, 1.2f, 0) + toCamera * 7.0f, Vector3(19.0f, 17.0f, 1.0f),
        bubble, Vector3(BattleTemplates::kCameraPitch, 0, 0));

    // The magnet: a soft ring of light on the ground with four glowing orbs that turns while the
    // prop runs, out past the tank's own ring.
    GameObject* magnet = Node(t, "Magnet", Vector3(0, -0.45f, 0));
    auto ring = Paint(std::string(look.name) + "Magnet", Color(1.0f, 0.82f, 0.25f, 0.85f),
                      "Transparent", "ring");
    auto orb = Paint(std::string(look.name) + "MagnetOrb", Color(1.0f, 0.85f, 0.35f, 1.0f),
                     "Transparent", "glow");
    std::vector<MeshRenderer*> magnetRender{HiddenPart(magnet->transform(), "Ring", Prim::Quad,
                                                       Vector3(0, 0.1f, 0), Vector3(20, 20, 1),
                                                       ring, Vector3(90, 0, 0))};
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * MathUtil::PI * 0.5f;
        magnetRender.push_back(HiddenPart(magnet->transform(), "Orb" + std::to_string(i),
                                          Prim::Quad,
                                          Vector3(6.8f * std::cos(a), 0.3f, 6.8f * std::sin(a)),
                                          Vector3(2.6f, 2.6f, 1.0f), orb, Vector3(90, 0, 0)));
    }

    // The player's mark: a ring of light on the ground round the tank, in a colour no enemy
    // wears, so the tank is found at a glance in a crowd; it grows with the hull's tier.
    Part(hull, "PlayerRing", Prim::Quad, Vector3(0, -0.45f, 0), Vector3(20.0f, 20.0f, 1.0f),
         Paint(std::string(look.name) + "Ring", Color(0.35f, 1.0f, 0.95f, 0.9f), "Transparent",
               "ring"),
         Vector3(90, 0, 0));
    auto* magnetAnima = magnet->AddComponent<Animation>();
    AddIdle(magnetAnima, 1.5f, [](GameObject& target, float time) {
        target.transform()->SetLocalEulerAngles({0, time / 1.5f * 360.0f, 0});
    });

    // The eight strike points of the skill, high above a ring around the tank.
    Transform* points = Node(t, "SkillPoints", Vector3())->transform();
    std::vector<Transform*> skillPos;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * MathUtil::PI * 0.25f;
        skillPos.push_back(Node(points, "Point" + std::to_string(i),
                                Vector3(14.0f * std::cos(a), 45.0f, 14.0f * std::sin(a)))
                               ->transform());
    }

    auto* flash = root->AddComponent<MaterialFlash>();
    flash->myRender = model;

    // The steering comes before the drive, so in every physics step the drive reads the
    // directions the steering has just written.
    auto* steering = root->AddComponent<TankMoveController>();
    auto* motor = root->AddComponent<TankMovementMotor>();
    motor->armors = hull;
    motor->weapons = turret;
    steering->motor = motor;
    steering->character = t;
    steering->joystickPrefabl = Stick();
    steering->joystickbgPrefabl = StickBackground();

    auto* weapons = root->AddComponent<Weapons>();
    for (TierBuild& tier : tiers) weapons->attribute.push_back(tier.record);
    weapons->weapons = turret;
    weapons->armors = hull;
    weapons->bulletPos = launchers;
    weapons->bulletClip = {Sounds::GetOnFirstPlay("fire0"), Sounds::GetOnFirstPlay("fire1"),
                           Sounds::GetOnFirstPlay("fire2"), Sounds::GetOnFirstPlay("fire3"),
                           Sounds::GetOnFirstPlay("missile")};
    weapons->guide = kGuidedMissile;
    weapons->skillPos = skillPos;
    weapons->shield = shield;
    weapons->magnetAnima = magnetAnima;
    weapons->magnetRender = magnetRender;
    weapons->fireMat = fireMat;

    root->SetLayerRecursively(Layers::Player);
    return root;
}

// The tank's model without its battle parts, turning on the tank upgrade screen: the hull and
// turret of every tier, the tier shown chosen by Show.
GameObject* BuildShowcase(const TankLook& look) {
    GameObject* root = GameObject::Create(std::string(look.name) + "Showcase");
    Transform* t = root->transform();
    auto fireMat =
        Paint(std::string(look.name) + "Fire", Color(1.0f, 0.45f, 0.1f, 0.55f), "Additive", "fire");
    Transform* hull = Node(t, "Armors", Vector3())->transform();
    Transform* turret = Node(t, "Weapons", Vector3(0, 0.75f * kRigScale, 0))->transform();
    Transform* hullModel = Node(hull, "Model", Vector3())->transform();
    Transform* turretModel = Node(turret, "Model", Vector3())->transform();
    PlaceModels(hullModel, turretModel, kShowcaseScale);
    auto* show = root->AddComponent<Show>();
    for (int n = 0; n < 4; ++n) {
        TierBuild tier;
        BuildHullTier(hullModel, n, look, fireMat, tier);
        BuildTurretTier(turretModel, turret, n, look, fireMat, tier);
        show->attribute.push_back(tier.record);
    }
    show->weapons = turret;
    show->armors = hull;
    return root;
}

}  // namespace

namespace BattleTemplates {

const Template* Showcase(int index) {
    static const Template* showcases[2] = {
        Template::Register("Player/Showcase0", [] { return BuildShowcase(kTanks[0]); }),
        Template::Register("Player/Showcase1", [] { return BuildShowcase(kTanks[1]); }),
    };
    return index == 0 || index == 1 ? showcases[index] : nullptr;
}

const Template* Tank(int index) {
    static const Template* tanks[2] = {
        Template::Register("Player/Tank0", [] { return BuildTank(kTanks[0]); }),
        Template::Register("Player/Tank1", [] { return BuildTank(kTanks[1]); }),
    };
    return index == 0 || index == 1 ? tanks[index] : nullptr;
}

const Template* TankDeath() {
    return Explosion(true);
}

const Template* SkillBomb() {
    static const Template* t = Template::Register("Player/SkillBomb", [] {
        GameObject* root = GameObject::Create("SkillBomb");
        root->SetLayer(Layers::PlayerBullet);
        auto* body = root->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* ball = root->AddComponent<SphereCollider>();
        ball->SetRadius(1.5f);
        ball->SetIsTrigger(true);
        // The bomb points along its forward axis, which the bomb turns straight down.
        auto shell = Paint("SkillBombShell", Color(0.95f, 0.75f, 0.25f, 1.0f), "Unlit");
        Part(root->transform(), "Shell", Prim::Cylinder, Vector3(), Vector3(0.7f, 1.0f, 0.7f),
             shell, Vector3(90, 0, 0));
        Part(root->transform(), "Trail", Prim::Sphere, Vector3(0, 0, -1.6f),
             Vector3(0.6f, 0.6f, 2.2f),
             Paint("SkillBombTrail", Color(1.0f, 0.6f, 0.2f, 0.7f), "Additive"));
        root->SetLayerRecursively(Layers::PlayerBullet);
        root->AddComponent<SkillBullet>()->Explosion = SkillExplosion();
        return root;
    });
    return t;
}

const Template* EnemyBullet(int poolKey) {
    if (poolKey < 24 || poolKey > 26) return nullptr;
    static const Template* shots[3] = {ShotTemplate(kEnemyShots[0]), ShotTemplate(kEnemyShots[1]),
                                       ShotTemplate(kEnemyShots[2])};
    return shots[poolKey - 24];
}

const Template* PlayerProjectile(int poolKey) {
    static const Template* tier0 = ShotTemplate(kPlayerShots[0]);
    static const Template* tier1 = ShotTemplate(kPlayerShots[1]);
    static const Template* missile = ShotTemplate(kPlayerShots[2]);
    switch (poolKey) {
        case kTier0Shot:
            return tier0;
        case kTier1Shot:
            return tier1;
        case kElectricShot:
            return ElectricShot();
        case kGuidedMissile:
            return missile;
        default:
            return nullptr;
    }
}

}  // namespace BattleTemplates
