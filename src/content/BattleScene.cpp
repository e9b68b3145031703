// Scene 1, the battlefield: the camera, the ground, the solid edges and obstacles, the layer
// collision matrix, the pool registry with every pool key 0 to 42, the tank's keeper and the
// wave director.
//
// The view. Enemy turrets open fire within 50 units of the tank, ordinary units stop 8 to 22
// units from it and a walking boss fires within 40, so the battle camera shows a disc of about
// 53 units round the tank in every direction (a unit's whole body at 50, a large boss's at 40),
// clear of the HUD's top bar, its corner groups and its prop buttons, on every screen from 4:3
// to 21:9. The height comes from the top and bottom of the screen, the width then follows.
// Looking down at 40 degrees with a vertical field of view of 40, from 113 units above and 135
// behind the tank, the tank sits at the middle of the screen, and at the field's edges, where
// the follow stops, it stays within the middle half of the screen both ways.
//
// The field. The camera follow keeps the camera over x -77..77 and z -60..38 and bullets
// expire outside x -130..130, z -100..90. The solid edges stand with their inner faces at
// x = -99 and 99, z = -68 and 54, so a tank driven past the camera's limits is still at most 22
// units from the middle of the view. The ground reaches as far as the camera sees from any
// place of its follow, so no screen shows past it. The enemies' spawn points lie outside the
// edges; enemy bodies are moved by their steering and do not meet the edges, so they walk in
// over them.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/Layers.h"
#include "battle/NPCManager.h"
#include "battle/ObjectBuffer.h"
#include "battle/effects/Ground.h"
#include "battle/effects/Props.h"
#include "battle/enemies/NPC.h"
#include "battle/player/Joystick.h"
#include "battle/player/PlayerManager.h"
#include "battle/player/Weapons.h"
#include "content/BattleTemplates.h"
#include "content/Content.h"
#include "content/ViewWatch.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runner/StateDump.h"
#include "platform/runtime/SceneManager.h"

namespace {

constexpr int kPoolCount = 43;

// ---- the layer collision matrix -----------------------------------------------------------

// The pairs of the game's layers that meet; every other pair of them ignores each other.
//   Wall-Player          the edges and obstacles hold the tank
//   Player-Enemy         the enemy bomb blows up on the tank
//   Player-EnemyBullet   enemy shots hit the tank
//   PlayerBullet-Enemy   the player's shots and skill bombs hit enemies and the enemy bomb
//   Pickup-Enemy         the player's bomb blows up on an enemy
//   Sensor-Enemy         an enemy's sensors feel the other enemies' bodies
void SetLayerMatrix() {
    const int layers[] = {Layers::UI,     Layers::Ground,       Layers::Wall,
                          Layers::Player, Layers::PlayerBullet, Layers::EnemyBullet,
                          Layers::Pickup, Layers::Sensor,       Layers::Enemy};
    struct Pair {
        int a, b;
    };
    const Pair meet[] = {
        {Layers::Wall, Layers::Player},        {Layers::Player, Layers::Enemy},
        {Layers::Player, Layers::EnemyBullet}, {Layers::PlayerBullet, Layers::Enemy},
        {Layers::Pickup, Layers::Enemy},       {Layers::Sensor, Layers::Enemy}};
    for (int a : layers)
        for (int b : layers) {
            bool meets = false;
            for (const Pair& p : meet)
                if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) meets = true;
            Physics::IgnoreLayerCollision(a, b, !meets);
        }
}

// ---- the field ----------------------------------------------------------------------------

std::shared_ptr<Material> Paint(const char* name, Color color, const char* texture = "") {
    auto m = std::make_shared<Material>(name, "Diffuse");
    m->SetColor("_Color", color);
    if (*texture) m->SetMainTexture(texture);
    return m;
}

void BuildGround() {
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(Layers::Ground);
    ground->transform()->SetPosition({0, -0.1f, 40});
    ground->transform()->SetLocalScale({760, 0.2f, 400});
    auto* r = ground->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Builtin(Mesh::Primitive::Box));
    // One look per level in turn; the texture repeats about every 20 units.
    const char* textures[4] = {"ground1", "ground2", "ground3", "ground4"};
    const Color tints[4] = {Color(0.86f, 0.78f, 0.58f), Color(0.62f, 0.58f, 0.52f),
                            Color(0.55f, 0.7f, 0.45f), Color(0.85f, 0.88f, 0.92f)};
    auto* look = ground->AddComponent<Ground>();
    for (int i = 0; i < 4; ++i) {
        auto m = Paint(textures[i], tints[i], textures[i]);
        m->SetMainTextureScale({38, 20});
        look->mats.push_back(m);
    }
    r->SetSharedMaterial(look->mats[0]);
}

// A solid block standing on the ground: an edge or an obstacle.
void Block(Transform* parent, const char* name, Vector3 center, Vector3 size,
           const std::shared_ptr<Material>& paint) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(Layers::Wall);
    go->transform()->SetPosition({center.x, size.y * 0.5f, center.z});
    go->transform()->SetLocalScale(size);
    go->AddComponent<BoxCollider>();
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Builtin(Mesh::Primitive::Box));
    r->SetSharedMaterial(paint);
}

void BuildEdgesAndObstacles() {
    GameObject* field = GameObject::Create("Battlefield");
    Transform* t = field->transform();
    auto edge = Paint("Edge", Color(0.45f, 0.42f, 0.38f));
    Block(t, "EdgeWest", {-100, 0, -7}, {2, 2, 126}, edge);
    Block(t, "EdgeEast", {100, 0, -7}, {2, 2, 126}, edge);
    Block(t, "EdgeNorth", {0, 0, 55}, {202, 2, 2}, edge);
    Block(t, "EdgeSouth", {0, 0, -69}, {202, 2, 2}, edge);
    auto rock = Paint("Obstacle", Color(0.5f, 0.47f, 0.42f));
    Block(t, "Obstacle0", {-45, 0, 25}, {8, 3, 8}, rock);
    Block(t, "Obstacle1", {50, 0, -30}, {10, 3, 6}, rock);
    Block(t, "Obstacle2", {32, 0, 36}, {6, 4, 6}, rock);
    Block(t, "Obstacle3", {-60, 0, -42}, {6, 3, 12}, rock);
}

// ---- the pool registry --------------------------------------------------------------------

struct Pool {
    const Template* prefab;
    int32_t size;
};

// What sits at each pool key and how many instances a normal stage needs at most (the packaged
// level table puts at most 16 units of one ordinary kind and 4 of one boss-type kind into a
// stage); unused keys hold empty pools.
Pool PoolFor(int key) {
    using namespace BattleTemplates;
    if (key >= 0 && key <= 4) {
        constexpr int32_t sizes[5] = {18, 18, 18, 10, 12};
        return {Enemy(key + 1), sizes[key]};
    }
    if (key >= 36 && key <= 42) return {Enemy(key + 65), 4};
    switch (key) {
        case 5:
            return {Boss(), 2};
        case 8:
            return {Drop(1), 60};  // coins: several per kill, lying up to 20 s
        case 9:
            return {Drop(2), 8};
        case 20:
        case 21:
        case 22:
        case 23:
            return {Drop(key - 17), 8};
        case 11:
            // Enemy bombs lie until they are set off: room for every bomb of a battle far
            // longer than any stage, so that laying one never builds a new instance.
            return {EnemyBomb(), 256};
        case 12:
        case 28:
        case 29:
            return {DeathEffect(key), 12};
        case 13:
            return {PlayerProjectile(key), 30};
        case 14:
            return {PlayerProjectile(key), 40};
        case 15:
            return {PlayerProjectile(key), 60};
        case 16:
            return {PlayerProjectile(key), 10};
        case 24:
            return {EnemyBullet(key), 40};
        case 25:
            return {EnemyBullet(key), 160};
        case 26:
            // The main guns and most turret patterns: room for a crowd twice the 30 units the
            // director keeps in play (an instance costs nothing until it is first taken).
            return {EnemyBullet(key), 480};
        case 27:
            return {SkillBomb(), 40};  // eight points and one per enemy on screen
        default:
            return {nullptr, 0};
    }
}

void BuildPools() {
    GameObject* go = GameObject::Create("ObjectBuffer");
    auto* registry = go->AddComponent<ObjectBuffer>();
    registry->buffer.resize(kPoolCount);
    for (int key = 0; key < kPoolCount; ++key) {
        const Pool pool = PoolFor(key);
        Buffer& b = registry->buffer[static_cast<size_t>(key)];
        b.prefab = pool.prefab;
        b.bufferSize = pool.prefab ? pool.size : 0;
    }
}

// ---- the state dump -----------------------------------------------------------------------

const char* PlayerStateName(PlayerManager::PlayerState s) {
    switch (s) {
        case PlayerManager::PlayerState::wait:
            return "wait";
        case PlayerManager::PlayerState::birth:
            return "birth";
        case PlayerManager::PlayerState::dead:
            return "dead";
        case PlayerManager::PlayerState::Resurrection:
            return "Resurrection";
    }
    return "?";
}

void RegisterStateDump() {
    StateDump::Add("player", [](Json& d) {
        d["playerState"] = PlayerStateName(PlayerManager::playerState);
        d["playerHP"] = PlayerManager::playerHP;
        d["playerMaxHP"] = PlayerManager::playerMaxHP;
        d["score"] = PlayerManager::playerScoreNum;
        Weapons* weapons = PlayerManager::WeaponsScript.get();
        if (Transform* tank = PlayerManager::playerTransform.get()) {
            Json t = Json::Object();
            const Vector3 p = tank->position();
            t["x"] = p.x;
            t["z"] = p.z;
            const Transform* hull = weapons && weapons->armors ? weapons->armors : tank;
            t["heading"] = hull->eulerAngles().y;
            t["active"] = tank->gameObject()->activeInHierarchy();
            t["screenBox"] = ViewWatch::ScreenBoxJson(tank->gameObject());
            d["tank"] = t;
        } else {
            d["tank"] = nullptr;
        }
        Json stick = Json::Object();
        const GameObject* stickObject = UIManager::Joystick[0].get();
        const Joystick* js = stickObject ? stickObject->GetComponent<Joystick>() : nullptr;
        stick["x"] = js ? js->position.x : 0.0f;
        stick["y"] = js ? js->position.y : 0.0f;
        d["stick"] = stick;
        if (Transform* target = PlayerManager::playerTarget.get()) {
            const NPC* npc = target->gameObject()->GetComponent<NPC>();
            d["target"] = npc ? npc->index : -1;
        } else {
            d["target"] = nullptr;
        }
        Json props = Json::Object();
        props["firePower"] = UIManager::firePowerProp;
        props["magnet"] = UIManager::magnetProp;
        props["shield"] = UIManager::shieldProp;
        props["speed"] = UIManager::speedProp;
        d["propTimers"] = props;
        if (weapons) {
            Json tiers = Json::Object();
            tiers["weapon"] = weapons->weaponIndex;
            tiers["armor"] = weapons->armorIndex;
            d["tiers"] = tiers;
        } else {
            d["tiers"] = nullptr;
        }
    });
    StateDump::Add("view", [](Json& d) { ViewWatch::Fill(d); });
    // The pick-ups lying or flying in play (the six collectable kinds), in a fixed order.
    StateDump::Add("pickups", [](Json& d) {
        std::vector<Props*> all;
        GameObject::FindObjectsOfType<Props>(all);
        Json list = Json::Array();
        for (const Props* p : all) {
            if (p->type == "PC_Bomb" || p->type == "NPC_Bomb") continue;
            Json item = Json::Object();
            item["type"] = p->type;
            const Vector3 at = p->transform()->position();
            item["x"] = at.x;
            item["z"] = at.z;
            item["screenBox"] = ViewWatch::ScreenBoxJson(p->gameObject());
            list.push_back(item);
        }
        d["pickups"] = list;
    });
}

}  // namespace

namespace Content {
void RegisterBattleScene() {
    SceneManager::Register(1, "Battle", [] {
        RegisterStateDump();
        SetLayerMatrix();

        // The pools come first, so every pooled object exists before anything asks for one.
        BuildPools();

        // The battle camera, behind and above the tank's spawn point (0, 0.5, 0), looking down
        // at the field; the steering keeps this offset as it follows the tank.
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 113.5f, -135});
        cam->transform()->SetEulerAngles({BattleTemplates::kCameraPitch, 0, 0});
        cam->AddComponent<Camera>()->fieldOfView = 40;

        BuildGround();
        BuildEdgesAndObstacles();

        // Looked up by the tank's keeper at its creation; nothing uses it.
        GameObject::Create("GridParent")->SetTag("GridParentTag");

        GameObject* keeper = GameObject::Create("PlayerManager");
        auto* players = keeper->AddComponent<PlayerManager>();
        players->playerPrefab = {BattleTemplates::Tank(0), BattleTemplates::Tank(1)};
        players->playerExplo = BattleTemplates::TankDeath();

        BattleTemplates::BuildWaveDirector();
        BattleTemplates::BuildWarningOverlay();

        // What the player can see, measured for the headless runner's state dump.
        GameObject::Create("ViewWatch")->AddComponent<ViewWatch>();
    });
}
}  // namespace Content
