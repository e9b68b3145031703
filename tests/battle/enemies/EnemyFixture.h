#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/NPCManager.h"
#include "battle/ObjectBuffer.h"
#include "battle/enemies/NPC.h"
#include "battle/player/PlayerManager.h"
#include "battle/projectiles/Bullet.h"
#include "content/BattleTemplates.h"
#include "data/NpcPropConfig.h"
#include "data/UserData.h"
#include "flow/GameLevel.h"
#include "flow/UIManager.h"
#include "platform/core/Template.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UIRoot.h"
#include "support/EngineFixture.h"

// Records every object its pool hands out (the key and the place), so the tests can see what
// the enemy side takes from the pools.
class PoolProbe : public SteppedBehaviour {
  public:
    struct Take {
        int key;
        Vector3 position;
        GameObject* object;
    };
    static inline std::vector<Take> taken;
    int key = -1;

  protected:
    void OnEnable() override { taken.push_back({key, transform()->position(), gameObject()}); }
};

// The enemy side in a bare battle: the game state run, a top-down main camera 60 units over
// the field (about 120 by 70 units in view), a tank stand-in at the origin, the UI layer with
// its camera and effects root, and a pool registry whose keys hold either the real enemy
// templates or probes that stay where they are put (with a Bullet, so shots can carry their
// damage).
class EnemyTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        NPCManager::ResetClassState();
        PlayerManager::ResetClassState();
        UIManager::ResetClassState();
        GameLevel::ResetClassState();
        UserData::SetInstance(UserData());
        savedDrops_ = NpcPropConfig::Instance().npcProps;
        NpcPropConfig::Instance().npcProps.clear();
        Random::InitState(7);
        Screen::SetResolution(1280, 720);
        PoolProbe::taken.clear();

        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 60, 0});
        cam->transform()->SetEulerAngles({90, 0, 0});
        camera = cam->AddComponent<Camera>();

        GameObject* tankObject = GameObject::Create("Tank");
        tankObject->SetTag("PC");
        tank = tankObject->transform();
        PlayerManager::playerTransform = tank;
        PlayerManager::playerHP = 100.0f;
        PlayerManager::playerMaxHP = 100.0f;

        ui = UIRoot::Create();
        GameObject* effects = GameObject::Create("SpecialEffect", ui->uiParent.get());
        UIManager::SpecialEffect = effects;
        GameObject* flow = GameObject::Create("Flow");
        flow->SetActive(false);
        UIManager* manager = flow->AddComponent<UIManager>();
        manager->uiCamera = ui->uiCamera.get();
        UIManager::UIManagerScript = manager;

        UIManager::gameState = UIManager::GameState::run;
    }
    void TearDown() override {
        NpcPropConfig::Instance().npcProps = savedDrops_;
        NPCManager::ResetClassState();
        PlayerManager::ResetClassState();
        UIManager::ResetClassState();
        GameLevel::ResetClassState();
        UserData::SetInstance(UserData());
        Screen::SetResolution(1280, 720);
        EngineTest::TearDown();
    }

    // A probe template for a pool key, made once.
    static const Template* Probe(int key) {
        static std::map<int, const Template*> made;
        auto it = made.find(key);
        if (it != made.end()) return it->second;
        const Template* t = Template::Register("Probe" + std::to_string(key), [key] {
            GameObject* go = GameObject::Create("Probe" + std::to_string(key));
            go->AddComponent<PoolProbe>()->key = key;
            auto* bullet = go->AddComponent<Bullet>();
            bullet->speed = 0.0f;
            bullet->destroyTime = 1.0e6f;
            return go;
        });
        made[key] = t;
        return t;
    }

    // The registry: every key from 0 to 42, the enemy kinds with their real templates, all
    // others with probes; `sizes` overrides the number of instances of a pool (default 4).
    ObjectBuffer* MakePools(std::map<int, int> sizes = {}) {
        GameObject* go = GameObject::Create("ObjectBuffer");
        go->SetActive(false);
        auto* registry = go->AddComponent<ObjectBuffer>();
        for (int key = 0; key <= 42; ++key) {
            Buffer pool;
            const int kind = key <= 4 ? key + 1 : key >= 36 ? key + 65 : 0;
            pool.prefab = kind ? BattleTemplates::Enemy(kind) : Probe(key);
            pool.bufferSize = sizes.count(key) ? sizes[key] : 4;
            registry->buffer.push_back(pool);
        }
        go->SetActive(true);
        PoolProbe::taken.clear();
        return registry;
    }

    // Takes a unit of `kind` from its pool at `pos`, facing the tank, and registers and
    // initialises it as the wave director's spawn step does.
    NPC* Spawn(int kind, Vector3 pos, float blood = 100.0f, float damage = 5.0f, int boss = 0) {
        const int key = NPCManager::NpcIdToObjectBufferId(kind);
        const Vector3 toTank = tank->position() - pos;
        const Quaternion facing = Quaternion::LookRotation(Vector3(toTank.x, 0.0f, toTank.z));
        GameObject* go = ObjectBuffer::InstantiateObject(key, pos, facing);
        NPC* npc = go->GetComponent<NPC>();
        const int slot = NPCManager::AddSceneNpc(npc);
        npc->InitData(slot, kind, blood, damage, boss);
        ++NPCManager::currentSceneNpcSum;
        ++NPCManager::leftNpcNum[kind];
        return npc;
    }

    // What the pools handed out under `key` since the last clear.
    static int Taken(int key) {
        int n = 0;
        for (const auto& t : PoolProbe::taken) n += t.key == key ? 1 : 0;
        return n;
    }

    // Runs frames until game time reaches `t`.
    static void RunUntil(double t, double dt = 1.0 / 60.0) {
        while (Time::timeAsDouble() < t) Engine::Instance().Frame(dt);
    }

    Camera* camera = nullptr;
    Transform* tank = nullptr;
    UIRoot* ui = nullptr;

  private:
    std::map<int, NpcProp> savedDrops_;
};
