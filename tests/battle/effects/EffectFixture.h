#pragma once
#include <map>
#include <string>
#include <utility>

#include "battle/NPCManager.h"
#include "battle/ObjectBuffer.h"
#include "battle/player/PlayerManager.h"
#include "data/GoldPropConfig.h"
#include "data/UserData.h"
#include "flow/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Random.h"
#include "platform/ui/UIRoot.h"
#include "support/EngineFixture.h"

// A bare battlefield for the effects: the screen layer (UI root, the effects root, the flow's
// UI camera), the battle camera, the game state run, and pool registries made to measure. The
// flow object is kept inactive, so none of its start-up runs. Class-wide state is put back
// afterwards.
class EffectTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetState();
        Random::InitState(12345);
        savedGoldProps_ = GoldPropConfig::Instance().goldProps;

        UIRoot* root = UIRoot::Create();
        effects = GameObject::Create("SpecialEffect", root->uiParent.get());
        effects->SetTag("specialEffect");
        UIManager::SpecialEffect = effects;
        GameObject* flow = GameObject::Create("UIManager");
        flow->SetActive(false);
        ui = flow->AddComponent<UIManager>();
        ui->uiCamera = root->uiCamera.get();
        UIManager::UIManagerScript = ui;

        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 30, -22});
        cam->transform()->SetEulerAngles({55, 0, 0});
        battleCamera = cam->AddComponent<Camera>();
        battleCamera->fieldOfView = 45;

        UIManager::gameState = UIManager::GameState::run;
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetState();
        GoldPropConfig::Instance().goldProps = savedGoldProps_;
    }

    static void ResetState() {
        UIManager::ResetClassState();
        PlayerManager::ResetClassState();
        NPCManager::ResetClassState();
        UserData::SetInstance(UserData());
        Debug::ClearHistory();
        Audio::ClearHistory();
    }

    // A registry whose pool `key` holds `size` instances of `tmpl`, for each entry; the other
    // keys up to the highest one are empty pools.
    static ObjectBuffer* Registry(const std::map<int, std::pair<const Template*, int>>& pools) {
        GameObject* go = GameObject::Create("ObjectBuffer");
        go->SetActive(false);
        auto* registry = go->AddComponent<ObjectBuffer>();
        registry->buffer.resize(pools.empty() ? 0 : static_cast<size_t>(pools.rbegin()->first) + 1);
        for (const auto& [key, pool] : pools) {
            registry->buffer[static_cast<size_t>(key)].prefab = pool.first;
            registry->buffer[static_cast<size_t>(key)].bufferSize = pool.second;
        }
        go->SetActive(true);
        return registry;
    }

    // The player tank: an object tagged "PC" at `position`, full health.
    static GameObject* Tank(Vector3 position) {
        GameObject* tank = GameObject::Create("Tank");
        tank->SetTag("PC");
        tank->transform()->SetPosition(position);
        PlayerManager::playerTransform = tank->transform();
        PlayerManager::playerMaxHP = 100.0f;
        PlayerManager::playerHP = 100.0f;
        return tank;
    }

    // A template registered under a name of this test.
    template <class Build>
    static const Template* Tmpl(const std::string& name, Build build) {
        return Template::Register("test." + name, build);
    }

    // Live active objects of that name.
    static int CountActive(const std::string& name) {
        int n = 0;
        for (GameObject* go : World::Instance().Objects())
            if (go->alive() && !go->destroyRequested() && go->activeInHierarchy() &&
                go->name() == name)
                ++n;
        return n;
    }

    GameObject* effects = nullptr;
    UIManager* ui = nullptr;
    Camera* battleCamera = nullptr;

  private:
    std::map<int, GoldProp> savedGoldProps_;
};
