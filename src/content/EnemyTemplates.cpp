// The enemy side of the battle scene: the twelve enemy kinds, the unit's health bar, its
// off-screen direction marker, the marker over a touched enemy, the two screen effects of a
// death, and the wave director's object with its spawn points.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/Layers.h"
#include "battle/NPCManager.h"
#include "battle/effects/MarkerLift.h"
#include "battle/effects/MaterialFlash.h"
#include "battle/effects/MuzzleFlashAnimate.h"
#include "battle/effects/SpecialEffect.h"
#include "battle/enemies/BulletFlower.h"
#include "battle/enemies/NPC.h"
#include "battle/enemies/NPCAI.h"
#include "content/BattleTemplates.h"
#include "content/Sounds.h"
#include "content/ViewWatch.h"
#include "data/SubLevelInfo.h"
#include "flow/GameLevel.h"
#include "flow/UIManager.h"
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
#include "platform/render/RenderSettings.h"
#include "platform/runner/StateDump.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UISprite.h"

namespace {

using Prim = Mesh::Primitive;

// ---- what sets the kinds apart -------------------------------------------------------------

enum class Shape { Tank, Twin, Heavy, Bomber, Roller, Walker };

// One turret fire pattern of a kind (see Parameter).
struct Pattern {
    int fireType;
    int rotateType;
    int pool;  // 24 and 25 missiles, 26 cannon shells
    int muzzles;
    float fireTime;
    float intervalTime;
    float singleIntervalTime;
    int shootNum;
    float gunRotateSpeed;
};

struct Kind {
    int kind;
    const char* name;
    Shape shape;
    Color accent;
    float size;  // scale of the whole model
    float moveSpeed;
    float stopDistance;
    bool turret;  // carries turret fire patterns
    Pattern pattern;
    int mainPairs;   // main gun muzzle pairs (boss mode)
    int guidePairs;  // launch pairs of the second and third guns (boss mode)
    bool large;      // the big explosion
};

// Ordinary kinds walk in at moveSpeed and fire their turret within 50 units; every kind also
// carries the guns a boss flag of the level table calls for. The battle camera shows a disc of
// about 53 units round the tank, clear of the HUD, because the turrets reach 50; every stop
// distance (8 to 22) lies well inside it, so a unit that stands, and a boss that stands to fire,
// is always wholly in view and the tank, which aims only at enemies on screen, engages it.
// clang-format off
const Kind kKinds[] = {
    // kind  name          shape          accent                      size  speed stop  turret
    //       pattern: fire rotate pool muzzles fireTime interval single shots spin    main guide large
    {1,   "Scout",      Shape::Tank,   Color(0.35f, 0.75f, 0.35f), 1.0f, 7.0f, 14.0f, true,
          {0, 0, 26, 1, 2.0f, 3.0f, 0.0f, 0, 80.0f},                                   1, 1, false},
    {2,   "Twin",       Shape::Twin,   Color(0.3f, 0.55f, 0.95f),  1.1f, 6.0f, 16.0f, true,
          {1, 0, 26, 2, 1.5f, 4.0f, 0.25f, 2, 80.0f},                                  2, 1, false},
    {3,   "Spinner",    Shape::Heavy,  Color(0.95f, 0.55f, 0.15f), 1.3f, 4.5f, 18.0f, true,
          {0, 1, 25, 4, 1.5f, 2.0f, 0.0f, 0, 60.0f},                                   2, 1, false},
    {4,   "Bomber",     Shape::Bomber, Color(0.95f, 0.85f, 0.2f),  1.1f, 6.5f, 14.0f, true,
          {0, 0, 24, 1, 2.0f, 3.0f, 0.0f, 0, 80.0f},                                   1, 1, false},
    {5,   "Kamikaze",   Shape::Roller, Color(0.95f, 0.2f, 0.15f),  0.9f, 9.0f, 8.0f,  false,
          {2, 2, 26, 0, 0.0f, 0.0f, 0.0f, 0, 0.0f},                                    1, 1, false},
    {101, "Warlord",    Shape::Walker, Color(0.6f, 0.3f, 0.85f),   1.8f, 5.0f, 20.0f, true,
          {0, 0, 26, 2, 1.0f, 1.5f, 0.0f, 0, 80.0f},                                   3, 2, true},
    {102, "Juggernaut", Shape::Walker, Color(0.7f, 0.15f, 0.15f),  2.2f, 5.0f, 20.0f, true,
          {1, 0, 26, 2, 0.5f, 2.0f, 0.15f, 4, 80.0f},                                  3, 2, true},
    {103, "Titan",      Shape::Walker, Color(0.35f, 0.5f, 0.7f),   2.2f, 4.5f, 20.0f, true,
          {0, 1, 25, 4, 1.0f, 1.5f, 0.0f, 0, 50.0f},                                   3, 2, true},
    {104, "Colossus",   Shape::Walker, Color(0.85f, 0.7f, 0.2f),   2.4f, 4.5f, 22.0f, true,
          {1, 0, 24, 2, 0.5f, 2.5f, 0.25f, 3, 80.0f},                                  3, 2, true},
    {105, "Overlord",   Shape::Walker, Color(0.2f, 0.2f, 0.25f),   2.6f, 4.0f, 22.0f, true,
          {1, 1, 26, 4, 0.5f, 2.0f, 0.2f, 3, 70.0f},                                   3, 2, true},
    {106, "Assault",    Shape::Twin,   Color(0.2f, 0.7f, 0.65f),   1.5f, 5.0f, 16.0f, true,
          {1, 0, 26, 2, 1.0f, 3.5f, 0.2f, 3, 80.0f},                                   2, 2, true},
    {107, "Artillery",  Shape::Heavy,  Color(0.55f, 0.4f, 0.25f),  1.5f, 4.0f, 22.0f, true,
          {1, 1, 24, 2, 1.5f, 3.5f, 0.3f, 3, 45.0f},                                   2, 2, true},
};
// clang-format on

const Kind* FindKind(int kind) {
    for (const Kind& k : kKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

// ---- model parts ---------------------------------------------------------------------------

// The armour of every kind: the flash component owns its tint (white at rest, a colour for
// the elite look) and its brightness, so its look comes from a dark mottled texture that a hit
// visibly brightens. Accent parts carry the kind's colour in their own tint and are left out of
// the flash.
std::shared_ptr<Material> ArmourMaterial() {
    static const auto m = [] {
        auto mat = std::make_shared<Material>("EnemyArmour", "Diffuse");
        mat->SetColor("_Color", Color::white());
        mat->SetMainTexture("ground4");
        mat->SetColor("_Color1", Color(0.6f, 0.6f, 0.6f, 1.0f));
        return mat;
    }();
    return m;
}

std::shared_ptr<Material> ColourMaterial(const std::string& name, Color c,
                                         const char* shader = "Diffuse") {
    auto mat = std::make_shared<Material>(name, shader);
    mat->SetColor("_Color", c);
    return mat;
}

MeshRenderer* Part(Transform* parent, const char* name, Prim shape, Vector3 pos, Vector3 scale,
                   std::shared_ptr<Material> material, Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(Layers::Enemy);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetLocalEulerAngles(euler);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Builtin(shape));
    r->SetSharedMaterial(std::move(material));
    return r;
}

Transform* Point(Transform* parent, const std::string& name, Vector3 pos, Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(Layers::Enemy);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalEulerAngles(euler);
    return go->transform();
}

// The model of a kind under "Model" (the part the clips pose); returns the turret part, or
// none for a kind without one. Armour parts are added to `armour`.
Transform* BuildModel(Transform* root, const Kind& k, std::vector<MeshRenderer*>& armour) {
    Transform* model = Point(root, "Model", {});
    const auto accent = ColourMaterial(std::string(k.name) + "Accent", k.accent);
    const auto dark = ColourMaterial(std::string(k.name) + "Tracks", Color(0.18f, 0.18f, 0.2f));
    const auto lamp =
        ColourMaterial(std::string(k.name) + "Lamp", Color(1.0f, 0.25f, 0.1f), "Unlit");
    const auto glow =
        ColourMaterial(std::string(k.name) + "Visor", Color(1.0f, 0.85f, 0.2f), "Unlit");
    const auto bone = ColourMaterial(std::string(k.name) + "Horn", Color(0.95f, 0.9f, 0.75f));
    const float s = k.size;
    Transform* turret = nullptr;

    switch (k.shape) {
        case Shape::Tank:
        case Shape::Twin:
        case Shape::Heavy: {
            const float w = k.shape == Shape::Heavy ? 4.0f : 3.2f;
            const float l = k.shape == Shape::Heavy ? 5.0f : 4.2f;
            armour.push_back(Part(model, "Hull", Prim::Box, {0, 1.0f * s, 0},
                                  {w * s, 1.2f * s, l * s}, ArmourMaterial()));
            Part(model, "TrackL", Prim::Box, {-(w / 2 + 0.4f) * s, 0.6f * s, 0},
                 {0.8f * s, 1.2f * s, (l + 0.4f) * s}, dark);
            Part(model, "TrackR", Prim::Box, {(w / 2 + 0.4f) * s, 0.6f * s, 0},
                 {0.8f * s, 1.2f * s, (l + 0.4f) * s}, dark);
            Part(model, "Stripe", Prim::Box, {0, 1.62f * s, -0.8f * s},
                 {w * s, 0.05f * s, 0.6f * s}, accent);
            turret = Point(model, "Turret", {0, 1.9f * s, 0.2f * s});
            armour.push_back(Part(turret, "Dome", Prim::Cylinder, {},
                                  {2.2f * s, 0.3f * s, 2.2f * s}, ArmourMaterial()));
            Part(turret, "Hatch", Prim::Cylinder, {0, 0.35f * s, -0.3f * s},
                 {0.8f * s, 0.08f * s, 0.8f * s}, accent);
            break;
        }
        case Shape::Bomber: {
            armour.push_back(Part(model, "Hull", Prim::Box, {0, 0.8f * s, 0},
                                  {4.4f * s, 0.8f * s, 4.0f * s}, ArmourMaterial()));
            Part(model, "Hopper", Prim::Box, {0, 1.35f * s, -1.0f * s},
                 {2.6f * s, 0.5f * s, 1.6f * s}, accent);
            for (int i = 0; i < 4; ++i) {
                const float x = (i % 2 == 0 ? -1.8f : 1.8f) * s;
                const float z = (i < 2 ? -1.4f : 1.4f) * s;
                Part(model, "Wheel", Prim::Cylinder, {x, 0.45f * s, z},
                     {0.9f * s, 0.25f * s, 0.9f * s}, dark, {0, 0, 90});
            }
            turret = Point(model, "Turret", {0, 1.4f * s, 1.0f * s});
            armour.push_back(Part(turret, "Dome", Prim::Sphere, {}, {1.4f * s, 0.8f * s, 1.4f * s},
                                  ArmourMaterial()));
            break;
        }
        case Shape::Roller: {
            armour.push_back(Part(model, "Shell", Prim::Sphere, {0, 1.3f * s, 0},
                                  {2.6f * s, 2.6f * s, 2.6f * s}, ArmourMaterial()));
            Part(model, "Band", Prim::Cylinder, {0, 1.3f * s, 0}, {2.7f * s, 0.2f * s, 2.7f * s},
                 accent);
            Part(model, "Fuse", Prim::Cylinder, {0, 2.8f * s, 0}, {0.25f * s, 0.3f * s, 0.25f * s},
                 dark);
            Part(model, "Lamp", Prim::Sphere, {0, 3.2f * s, 0}, {0.5f * s, 0.5f * s, 0.5f * s},
                 lamp);
            break;
        }
        case Shape::Walker: {
            armour.push_back(Part(model, "Body", Prim::Box, {0, 2.6f * s, 0},
                                  {3.6f * s, 1.8f * s, 3.2f * s}, ArmourMaterial()));
            Part(model, "Crest", Prim::Box, {0, 3.6f * s, -0.4f * s},
                 {1.2f * s, 0.3f * s, 2.0f * s}, accent);
            Part(model, "WingL", Prim::Box, {-2.6f * s, 2.9f * s, -0.2f * s},
                 {1.8f * s, 0.2f * s, 1.4f * s}, accent);
            Part(model, "WingR", Prim::Box, {2.6f * s, 2.9f * s, -0.2f * s},
                 {1.8f * s, 0.2f * s, 1.4f * s}, accent);
            Part(model, "LegL", Prim::Box, {-1.1f * s, 0.9f * s, 0}, {0.7f * s, 1.8f * s, 0.9f * s},
                 dark);
            Part(model, "LegR", Prim::Box, {1.1f * s, 0.9f * s, 0}, {0.7f * s, 1.8f * s, 0.9f * s},
                 dark);
            // The boss's marks: a pack on its back so it is as deep as it is wide, two great
            // horns, spikes along the wings and a wide glowing visor, all in colours that no
            // ordinary unit wears.
            armour.push_back(Part(model, "Pack", Prim::Box, {0, 2.9f * s, -2.3f * s},
                                  {2.6f * s, 1.5f * s, 1.6f * s}, ArmourMaterial()));
            Part(model, "Visor", Prim::Box, {0, 2.95f * s, 1.62f * s},
                 {2.4f * s, 0.45f * s, 0.2f * s}, glow);
            for (float side : {-1.0f, 1.0f}) {
                const bool left = side < 0;
                Part(model, left ? "HornL" : "HornR", Prim::Box,
                     {side * 1.45f * s, 4.1f * s, 0.9f * s}, {0.45f * s, 1.9f * s, 0.45f * s}, bone,
                     {-20, 0, -side * 28});
                for (int i = 0; i < 2; ++i)
                    Part(model, left ? "SpikeL" : "SpikeR", Prim::Box,
                         {side * (2.2f + 0.9f * static_cast<float>(i)) * s, 3.25f * s, -0.2f * s},
                         {0.3f * s, 0.9f * s, 0.3f * s}, bone, {0, 0, -side * 20});
            }
            turret = Point(model, "Turret", {0, 3.8f * s, 0.6f * s});
            armour.push_back(Part(turret, "Dome", Prim::Cylinder, {},
                                  {1.8f * s, 0.25f * s, 1.8f * s}, ArmourMaterial()));
            break;
        }
    }
    return turret;
}

// ---- animations ----------------------------------------------------------------------------

// Poses "Model": a height, a forward lean and a scale.
void Pose(GameObject& unit, float y, float lean, float scale) {
    Transform* model = unit.transform()->Find("Model");
    if (!model) return;
    model->SetLocalPosition(Vector3(0.0f, y, 0.0f));
    model->SetLocalEulerAngles(Vector3(lean, 0.0f, 0.0f));
    model->SetLocalScale(Vector3(scale, scale, scale));
}

void AddClips(Animation* anim) {
    constexpr float kTau = 6.2831853f;
    // A steady bob while driving.
    anim->AddClip(
        {"walk",
         0.6f,
         true,
         [](GameObject& u, float t) { Pose(u, 0.12f * std::sin(kTau * t / 0.6f), 0.0f, 1.0f); },
         {}});
    // Raised off the ground and swaying while a boss comes in fast.
    anim->AddClip(
        {"fly",
         1.0f,
         true,
         [](GameObject& u, float t) { Pose(u, 3.0f + 0.4f * std::sin(kTau * t), 8.0f, 1.0f); },
         {}});
    // Planted and rocking with the recoil of its guns, long enough to read as a stand.
    anim->AddClip({"attack",
                   1.2f,
                   false,
                   [](GameObject& u, float t) {
                       Pose(u, 0.0f, -3.0f * std::fabs(std::sin(kTau * t * 2.5f)), 1.0f);
                   },
                   {}});
    // Kind 5: squats when it arms itself.
    anim->AddClip({"stop",
                   0.5f,
                   false,
                   [](GameObject& u, float t) { Pose(u, -0.2f * (t / 0.5f), 0.0f, 1.0f); },
                   {}});
    // Kind 5: swells before it goes off.
    anim->AddClip({"explode",
                   0.5f,
                   false,
                   [](GameObject& u, float t) { Pose(u, -0.2f, 0.0f, 1.0f + 0.5f * (t / 0.5f)); },
                   {}});
    anim->clip = "walk";
    anim->playAutomatically = true;
}

// The boss's aura: a wide ring of red light on the ground under it that slowly beats, and
// stays on the ground while the boss flies in.
void AddAura(Transform* root, const Kind& k) {
    static const auto red = [] {
        auto m = ColourMaterial("BossAura", Color(1.0f, 0.18f, 0.08f, 0.95f), "Transparent");
        m->SetMainTexture("ring");
        return m;
    }();
    const float across = 10.0f * k.size;
    MeshRenderer* ring =
        Part(root, "Aura", Prim::Quad, {0, 0.12f, 0}, {across, across, 1.0f}, red, {90, 0, 0});
    auto* beat = ring->gameObject()->AddComponent<Animation>();
    beat->AddClip({"beat",
                   1.2f,
                   true,
                   [across](GameObject& aura, float t) {
                       const float grow = 1.0f + 0.08f * std::sin(6.2831853f * t / 1.2f);
                       aura.transform()->SetLocalScale({across * grow, across * grow, 1.0f});
                   },
                   {}});
    beat->clip = "beat";
    beat->playAutomatically = true;
}

// ---- screen-layer templates ----------------------------------------------------------------

// The health bar: a unit square that the unit scales to 50 x its health fraction by 5 (10 for
// a boss) UI units.
const Template* BloodBar() {
    static const Template* t = Template::Register("NpcBloodBar", [] {
        GameObject* root = GameObject::Create("NpcBloodBar");
        root->SetLayer(UIKit::kLayer);
        auto* bar = root->AddComponent<UISprite>();
        bar->spriteName = "bar_red";
        bar->width = 1.0f;
        bar->height = 1.0f;
        bar->depth = 4;
        return root;
    });
    return t;
}

// The off-screen marker: at rest it points down (the unit places it on the bottom edge at 0
// degrees); the arrow sits inside the screen with its tip on the edge.
const Template* DirectionMarker() {
    static const Template* t = Template::Register("NpcDirection", [] {
        GameObject* root = GameObject::Create("NpcDirection");
        root->SetLayer(UIKit::kLayer);
        GameObject* arrow = GameObject::Create("Arrow", root->transform());
        arrow->SetLayer(UIKit::kLayer);
        arrow->transform()->SetLocalPosition(Vector3(0.0f, 22.0f, 0.0f));
        arrow->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 180.0f));
        auto* sprite = arrow->AddComponent<UISprite>();
        sprite->spriteName = "icon_arrow";
        sprite->width = 40.0f;
        sprite->height = 40.0f;
        sprite->depth = 5;
        return root;
    });
    return t;
}

// Over a touched enemy: a red arrow head pointing down that turns, two crossed heads of bars
// 4 units long, so it is some 20 pixels across from every side. The director hangs the marker
// 9 units above the unit; its arrow comes down to stand just over the unit's body, which for
// most kinds is far lower.
const Template* TargetMarker() {
    static const Template* t = Template::Register("TargetMarker", [] {
        GameObject* root = GameObject::Create("TargetMarker");
        const auto red = ColourMaterial("TargetMarker", Color(1.0f, 0.15f, 0.1f), "Unlit");
        GameObject* spin = GameObject::Create("Spin", root->transform());
        root->AddComponent<MarkerLift>()->visual = spin->transform();
        for (float yaw : {0.0f, 90.0f}) {
            Transform* head = Point(spin->transform(), "Head", {}, {0, yaw, 0});
            Part(head, "BarL", Prim::Box, {-1.2f, 1.6f, 0}, {0.6f, 4.0f, 0.6f}, red, {0, 0, 35});
            Part(head, "BarR", Prim::Box, {1.2f, 1.6f, 0}, {0.6f, 4.0f, 0.6f}, red, {0, 0, -35});
        }
        auto* anim = root->AddComponent<Animation>();
        anim->AddClip({"spin",
                       2.0f,
                       true,
                       [](GameObject& m, float time) {
                           if (Transform* s = m.transform()->Find("Spin"))
                               s->SetLocalEulerAngles(Vector3(0.0f, 180.0f * time, 0.0f));
                       },
                       {}});
        anim->clip = "spin";
        // Drawn over the unit, not a part of it: no layer of the battle's bodies.
        root->SetLayerRecursively(Layers::Default);
        return root;
    });
    return t;
}

// A death mark that follows the place of death on the screen: a soft sprite that grows from
// `from` to `to` UI units across, fades out and ends itself at the end of its clip. A fade
// `power` above 1 lets it go faster at the start.
GameObject* BuildDeathMark(const char* name, const char* spriteName, Color color, float length,
                           float from, float to, float power) {
    GameObject* root = GameObject::Create(name);
    root->SetLayer(UIKit::kLayer);
    root->AddComponent<SpecialEffect>();
    auto* sprite = root->AddComponent<UISprite>();
    sprite->spriteName = spriteName;
    sprite->color = color;
    sprite->width = from;
    sprite->height = from;
    sprite->depth = 3;
    auto* anim = root->AddComponent<Animation>();
    anim->AddClip({"mark",
                   length,
                   false,
                   [length, from, to, power](GameObject& m, float time) {
                       const float f = MathUtil::Clamp01(time / length);
                       if (auto* s = m.GetComponent<UISprite>()) {
                           s->SetAlpha(std::pow(1.0f - f, power));
                           // Fast at first, slowing down, as a blast spreads.
                           const float grow = 1.0f - (1.0f - f) * (1.0f - f);
                           s->width = from + (to - from) * grow;
                           s->height = s->width;
                       }
                   },
                   {{length, "DestroyThis"}}});
    anim->clip = "mark";
    return root;
}

// The two marks of a death, chosen at random: a warm flash of light, or an orange shock ring
// that runs out past the explosion's fireball.
const Template* DeathMark(int variant) {
    static const Template* star = Template::Register("NpcDeathStar", [] {
        return BuildDeathMark("DeathStar", "fx_flash", Color(1.0f, 0.9f, 0.55f, 1.0f), 0.8f, 56.0f,
                              150.0f, 2.0f);
    });
    static const Template* ring = Template::Register("NpcDeathRing", [] {
        return BuildDeathMark("DeathRing", "fx_ring", Color(1.0f, 0.6f, 0.2f, 1.0f), 0.6f, 40.0f,
                              190.0f, 1.5f);
    });
    return variant == 0 ? star : ring;
}

// ---- the enemy unit ------------------------------------------------------------------------

GameObject* BuildEnemy(const Kind& k) {
    GameObject* root = GameObject::Create(std::string("Enemy") + std::to_string(k.kind));
    root->SetTag("Enemy");
    root->SetLayer(Layers::Enemy);
    Transform* t = root->transform();
    const float s = k.size;

    // The body: a trigger volume on the enemy layer that a touch ray, the player's shots and
    // the other units' sensors meet; kinematic, moved by the unit itself.
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* box = root->AddComponent<BoxCollider>();
    const float height = k.shape == Shape::Walker ? 4.4f : 2.6f;
    box->SetSize(Vector3((k.shape == Shape::Roller ? 2.6f : 4.6f) * s, height * s,
                         (k.shape == Shape::Roller ? 2.6f : 5.0f) * s));
    box->SetCenter(Vector3(0.0f, height * 0.5f * s, 0.0f));
    box->SetIsTrigger(true);

    std::vector<MeshRenderer*> armour;
    Transform* turret = BuildModel(t, k, armour);
    if (k.shape == Shape::Walker) AddAura(t, k);

    auto* npc = root->AddComponent<NPC>();
    auto* ai = root->AddComponent<NPCAI>();
    auto* flash = root->AddComponent<MaterialFlash>();
    flash->myRender = armour;
    auto* anim = root->AddComponent<Animation>();
    AddClips(anim);

    npc->npcAI = ai;
    npc->flash = flash;
    npc->npc_id = k.kind;
    npc->moveSpeed = k.moveSpeed;
    npc->stopDistance = k.stopDistance;
    npc->mAnima = anim;
    npc->explosions = BattleTemplates::Explosion(k.large);
    npc->tntExplode = k.kind == 5 ? BattleTemplates::Explosion(true) : nullptr;
    npc->deadlySpecialEffect = {DeathMark(0), DeathMark(1)};
    npc->bloodBarPrefab = BloodBar();
    npc->npcDirePrefab = DirectionMarker();
    ai->npc = npc;

    // Steering: the two steer points ahead to the left and to the right, and the five sensors.
    ai->target[0] = Point(t, "LF", Vector3(-8.0f, 0.0f, 8.0f) * s);
    ai->target[1] = Point(t, "RF", Vector3(8.0f, 0.0f, 8.0f) * s);
    const float reach = 3.6f * s;
    const Vector3 sensorAt[5] = {{0, 1, reach},
                                 {-reach, 1, 0},
                                 {reach, 1, 0},
                                 {-reach * 0.75f, 1, reach * 0.75f},
                                 {reach * 0.75f, 1, reach * 0.75f}};
    for (size_t i = 0; i < NPCAI::kSensorNames.size(); ++i) {
        GameObject* sensor = GameObject::Create(NPCAI::kSensorNames[i], t);
        sensor->SetLayer(Layers::Sensor);
        sensor->transform()->SetLocalPosition(sensorAt[i]);
        auto* ball = sensor->AddComponent<SphereCollider>();
        ball->SetRadius(1.4f * s);
        ball->SetIsTrigger(true);
    }

    // Boss mode: main gun pairs at the front, launch pairs on the shoulders, two muzzle
    // flashes that the boss states switch.
    const float gunY = (k.shape == Shape::Walker ? 2.6f : 1.2f) * s;
    for (int i = 0; i < k.mainPairs; ++i) {
        const float x = (0.6f + 0.5f * static_cast<float>(i)) * s;
        npc->bulletPosL.push_back(Point(t, "GunL" + std::to_string(i), {-x, gunY, 2.6f * s}));
        npc->bulletPosR.push_back(Point(t, "GunR" + std::to_string(i), {x, gunY, 2.6f * s}));
    }
    for (int i = 0; i < k.guidePairs; ++i) {
        const float x = (1.8f + 0.6f * static_cast<float>(i)) * s;
        npc->guidePosL.push_back(
            Point(t, "GuideL" + std::to_string(i), {-x, gunY + 0.8f * s, 1.0f * s}));
        npc->guidePosR.push_back(
            Point(t, "GuideR" + std::to_string(i), {x, gunY + 0.8f * s, 1.0f * s}));
    }
    // Each muzzle flash is a soft glow facing the camera, which the flicker sizes and turns.
    static const auto fire = [] {
        auto m = ColourMaterial("MuzzleFire", Color(1.0f, 0.85f, 0.4f, 0.95f), "Additive");
        m->SetMainTexture("glow");
        return m;
    }();
    for (int side = 0; side < 2; ++side) {
        Transform* muzzle = Point(t, side == 0 ? "MuzzleL" : "MuzzleR",
                                  {(side == 0 ? -0.6f : 0.6f) * s, gunY, 3.0f * s});
        MeshRenderer* glow =
            Part(muzzle, "Glow", Prim::Quad, {}, Vector3(3.0f, 3.0f, 1.0f) * s, fire);
        glow->SetEnabled(false);
        auto* flicker = muzzle->gameObject()->AddComponent<MuzzleFlashAnimate>();
        flicker->tankType = 1;
        flicker->fireRender = glow;
        npc->muzzle.push_back(flicker);
    }

    // The turret patterns; the unit switches them on within range.
    if (k.turret && turret) {
        auto* gun = root->AddComponent<BulletFlower>();
        gun->SetEnabled(false);
        Parameter p;
        p.fireType = k.pattern.fireType;
        p.rotateType = k.pattern.rotateType;
        p.bulletPrefab = k.pattern.pool;
        p.fireTime = k.pattern.fireTime;
        p.intervalTime = k.pattern.intervalTime;
        p.singleIntervalTime = k.pattern.singleIntervalTime;
        p.shootNum = k.pattern.shootNum;
        p.gunRotateSpeed = k.pattern.gunRotateSpeed;
        p.gunCarriage = turret;
        const auto barrel =
            ColourMaterial(std::string(k.name) + "Barrel", Color(0.3f, 0.3f, 0.32f));
        for (int i = 0; i < k.pattern.muzzles; ++i) {
            // Side by side for an aiming turret, all round for a spinning one.
            float yaw = 0.0f;
            float x = 0.0f;
            if (k.pattern.rotateType == 1)
                yaw = 360.0f * static_cast<float>(i) / static_cast<float>(k.pattern.muzzles);
            else if (k.pattern.muzzles > 1)
                x = (static_cast<float>(i) - 0.5f * static_cast<float>(k.pattern.muzzles - 1)) *
                    0.5f * s;
            Transform* mount = Point(turret, "Mount" + std::to_string(i), {}, {0, yaw, 0});
            Part(mount, "Barrel", Prim::Box, {x, 0.0f, 1.4f * s}, {0.25f * s, 0.25f * s, 2.2f * s},
                 barrel);
            p.bulletPos.push_back(Point(mount, "Muzzle" + std::to_string(i), {x, 0.0f, 2.6f * s}));
        }
        gun->parameter.push_back(std::move(p));
        npc->bulletFlower = gun;
    }

    // Kind 5's warning sound, looped once it arms itself.
    if (k.kind == 5) {
        auto* source = root->AddComponent<AudioSource>();
        source->clip = Sounds::GetOnFirstPlay("beep");
    }
    return root;
}

// ---- the wave director's object ------------------------------------------------------------

// Spawn points round the edge of the battlefield, each facing its middle.
constexpr Vector3 kSpawnPoints[] = {{-105, 0, 70}, {0, 0, 78},  {105, 0, 70},   {115, 0, 0},
                                    {105, 0, -75}, {0, 0, -85}, {-105, 0, -75}, {-115, 0, 0}};

void RegisterStateDump() {
    StateDump::Add("enemies", [](Json& d) {
        d["wave"] = NPCManager::currentWaveNum;
        const SubLevelInfo* stage = GameLevel::current_sub_level_info;
        d["waveNum"] = stage ? stage->waveNum : 0;
        d["enemyState"] = NPCManager::StateName(NPCManager::enemyState);
        d["enemies"] = NPCManager::currentSceneNpcSum;
        Json slots = Json::Object();
        for (int i = 0; i < NPCManager::kSlots; ++i) {
            const NPC* npc = NPCManager::SceneNpc[static_cast<size_t>(i)].get();
            if (!npc) continue;
            Json slot = Json::Object();
            slot["kind"] = npc->npc_id;
            slot["boss"] = npc->boss;
            slot["health"] = npc->currentBlood;
            slot["onScreen"] = npc->inScreen;
            const Vector3 at = npc->transform()->position();
            slot["x"] = at.x;
            slot["z"] = at.z;
            slot["screenBox"] = ViewWatch::ScreenBoxJson(npc->gameObject());
            slots[std::to_string(i)] = slot;
        }
        d["slots"] = slots;
        // By kind, in rising order.
        const std::map<int32_t, int32_t> counts(NPCManager::leftNpcNum.begin(),
                                                NPCManager::leftNpcNum.end());
        Json left = Json::Object();
        for (const auto& [kind, count] : counts) left[std::to_string(kind)] = count;
        d["leftNpcNum"] = left;
        // The wave warning on the screen, by the sprite it shows (none between warnings).
        d["warning"] = nullptr;
        if (const GameObject* effects = UIManager::SpecialEffect.get())
            for (int i = 0; i < effects->transform()->childCount(); ++i) {
                const SpecialEffect* fx =
                    effects->transform()->GetChild(i)->gameObject()->GetComponent<SpecialEffect>();
                if (fx && fx->type == "warn" && fx->warnSprite)
                    d["warning"] = fx->warnSprite->spriteName;
            }
        const Color a = RenderSettings::ambientLight();
        Json ambient = Json::Object();
        ambient["r"] = a.r;
        ambient["g"] = a.g;
        ambient["b"] = a.b;
        d["ambient"] = ambient;
    });
}

}  // namespace

namespace BattleTemplates {

const Template* Enemy(int kind) {
    const Kind* k = FindKind(kind);
    if (!k) return nullptr;
    // One registered template per kind, made on first use.
    static const Template* made[sizeof(kKinds) / sizeof(kKinds[0])] = {};
    const size_t i = static_cast<size_t>(k - kKinds);
    if (!made[i]) {
        made[i] = Template::Register(std::string("Enemy") + std::to_string(kind),
                                     [k] { return BuildEnemy(*k); });
    }
    return made[i];
}

GameObject* BuildWaveDirector() {
    RegisterStateDump();
    GameObject* root = GameObject::Create("NPCManager");
    auto* director = root->AddComponent<NPCManager>();
    director->warnSpecialEffect = WaveWarning();
    director->bossSpecialEffect = BossBanner();
    director->bossWain = Sounds::GetOnFirstPlay("beep");
    director->hitArrowsPrefab = TargetMarker();
    int n = 0;
    for (const Vector3& p : kSpawnPoints) {
        Transform* point = Point(root->transform(), "SpawnPoint" + std::to_string(n++), p);
        point->gameObject()->SetLayer(Layers::Default);
        point->SetRotation(Quaternion::LookRotation(Vector3(-p.x, 0.0f, -p.z)));
        director->createPos.push_back(point);
    }
    return root;
}

}  // namespace BattleTemplates
