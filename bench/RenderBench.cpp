// One frame of a battle drawn by the desktop backend at 1280 x 720 with SDL's software renderer
// (off screen): the ground, 30 enemy models of 10 parts each, 200 projectiles, 20 pick-ups and a
// HUD of 40 widgets whose numbers change every frame. BM_RenderBattleFrame draws it all; the
// other benchmarks draw one part each, to show where the time goes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gl/OffscreenFrame.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace {
enum Part { kGround = 1, kModels = 2, kProjectiles = 4, kHud = 8, kAll = 15 };

std::shared_ptr<Material> MakeMaterial(const char* shader, Color color, const char* texture = "",
                                       Vector2 scale = Vector2::one(), Vector2 offset = {}) {
    auto m = std::make_shared<Material>("Bench", shader);
    m->SetColor(color);
    if (*texture) {
        m->SetMainTexture(texture);
        m->SetMainTextureScale(scale);
        m->SetMainTextureOffset(offset);
    }
    return m;
}

MeshRenderer* Place(Transform* parent, Mesh::Primitive shape, Vector3 at, Vector3 scale,
                    std::shared_ptr<Material> material, Vector3 euler = {}) {
    GameObject* go = GameObject::Create("Part", parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetLocalEulerAngles(euler);
    MeshRenderer* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Builtin(shape));
    r->SetSharedMaterial(std::move(material));
    return r;
}

// An enemy tank of ten parts: hull, tracks, turret, barrel and details.
void MakeEnemy(Vector3 at, float yaw, Color tint) {
    GameObject* root = GameObject::Create("Enemy");
    root->transform()->SetPosition(at);
    root->transform()->SetEulerAngles({0, yaw, 0});
    auto body = MakeMaterial("Diffuse", tint);
    body->SetColor("_Color1", Color(0.6f, 0.6f, 0.6f, 1));
    auto dark = MakeMaterial("Diffuse", Color(0.25f, 0.25f, 0.25f));
    Transform* t = root->transform();
    using P = Mesh::Primitive;
    Place(t, P::Box, {0, 0.6f, 0}, {2.2f, 0.7f, 3.0f}, body);
    Place(t, P::Box, {-1.25f, 0.4f, 0}, {0.5f, 0.8f, 3.2f}, dark);
    Place(t, P::Box, {1.25f, 0.4f, 0}, {0.5f, 0.8f, 3.2f}, dark);
    Place(t, P::Cylinder, {0, 1.2f, -0.2f}, {1.4f, 0.25f, 1.4f}, body);
    Place(t, P::Cylinder, {0, 1.25f, 1.2f}, {0.25f, 0.9f, 0.25f}, dark, {90, 0, 0});
    Place(t, P::Box, {0, 1.55f, -0.4f}, {0.6f, 0.3f, 0.6f}, body);
    Place(t, P::Sphere, {0.5f, 1.5f, -0.6f}, {0.3f, 0.3f, 0.3f}, dark);
    Place(t, P::Box, {0, 0.75f, -1.6f}, {1.6f, 0.4f, 0.3f}, dark);
    Place(t, P::Box, {0, 0.75f, 1.6f}, {1.6f, 0.3f, 0.3f}, body);
    Place(t, P::Cylinder, {-0.6f, 1.1f, -1.2f}, {0.2f, 0.3f, 0.2f}, dark);
}

struct BattleScene {
    std::vector<UILabel*> counters;
    std::unique_ptr<OffscreenFrame> canvas;
    std::string error;
    int frame = 0;
};

void BuildBattle(BattleScene& scene, int parts) {
    Engine::Instance().Reset();
    Screen::SetResolution(1280, 720);
    // The battle camera: high above the tank, looking down at 50 degrees.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 28, -26});
    cam->transform()->SetEulerAngles({50, 0, 0});
    Camera* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 50;
    camera->cullingMask = ~(1u << 5);
    if (parts & kGround)
        Place(nullptr, Mesh::Primitive::Quad, {0, 0, 0}, {200, 200, 1},
              MakeMaterial("Diffuse", Color::white(), "ground1", {20, 20}), {90, 0, 0});
    if (parts & kModels) {
        for (int i = 0; i < 30; ++i)
            MakeEnemy({(i % 6 - 2.5f) * 7.0f, 0, (i / 6) * 6.0f - 4.0f}, i * 37.0f,
                      Color::Hex(i % 2 ? 0x8E44AD : 0x5D9B3A));
        auto gold = MakeMaterial("Diffuse", Color(1.0f, 0.8f, 0.2f));
        for (int i = 0; i < 20; ++i)
            Place(nullptr, i % 2 ? Mesh::Primitive::Sphere : Mesh::Primitive::Box,
                  {(i % 10 - 4.5f) * 4.0f, 0.6f, (i / 10) * 8.0f - 10.0f}, {0.9f, 0.9f, 0.9f}, gold,
                  {0, i * 20.0f, 0});
    }
    if (parts & kProjectiles)
        for (int i = 0; i < 200; ++i)
            Place(nullptr, Mesh::Primitive::Quad,
                  {(i % 20 - 9.5f) * 2.2f, 1.4f, (i / 20) * 3.0f - 8.0f}, {1.2f, 1.2f, 1},
                  MakeMaterial("Additive", Color::white(), "projectiles", {0.25f, 0.125f},
                               {0.25f * (i % 4), 1 - 0.125f - 0.125f * ((i / 4) % 8)}),
                  {90, i * 7.0f, 0});
    if (parts & kHud) {
        UIRoot* root = UIRoot::Create();
        GameObject* hud = GameObject::Create("HUD", root->uiParent.get());
        auto sprite = [&](const char* name, Vector2 at, Vector2 size, int depth = 0) {
            GameObject* go = GameObject::Create(name, hud->transform());
            go->transform()->SetLocalPosition(Vector3(at.x, at.y, 0));
            UISprite* s = go->AddComponent<UISprite>();
            s->spriteName = name;
            s->width = size.x, s->height = size.y, s->depth = depth;
            return s;
        };
        auto label = [&](Vector2 at, float size) {
            GameObject* go = GameObject::Create("Label", hud->transform());
            go->transform()->SetLocalPosition(Vector3(at.x, at.y, 0));
            UILabel* l = go->AddComponent<UILabel>();
            l->fontSize = size;
            l->depth = 5;
            scene.counters.push_back(l);
            return l;
        };
        const char* props[] = {"fixbox", "speed", "shield", "firepower"};
        for (int i = 0; i < 4; ++i) {
            sprite("icon_bg", {420.0f, -260.0f + i * 110}, {100, 100});
            sprite(props[i], {420.0f, -260.0f + i * 110}, {64, 64}, 1);
            label({460.0f, -290.0f + i * 110}, 24)->text = "x2";
        }
        sprite("button_pause", {580, 300}, {88, 88});
        sprite("button_settings", {480, 300}, {88, 88});
        sprite("bar_bg", {-420, 320}, {320, 28});
        sprite("bar_red", {-420, 320}, {300, 24}, 1)->type = UISprite::Type::Filled;
        sprite("icon_heart", {-600, 320}, {56, 56});
        sprite("icon_coin", {-600, 260}, {56, 56});
        sprite("label_bg", {-440, 260}, {240, 56});
        sprite("icon_star", {0, 320}, {56, 56});
        sprite("title_bar", {200, 320}, {300, 60});
        for (int i = 0; i < 10; ++i) sprite("UI_Num0", {-120.0f + i * 30, 250}, {28, 40}, 2);
        sprite("joystick_bg", {-520, -220}, {220, 220});
        sprite("joystick_knob", {-500, -200}, {96, 96}, 1);
        sprite("panel_dark", {0, -320}, {400, 60});
        sprite("icon_arrow", {-100, -320}, {48, 48}, 1);
        sprite("icon_arrow", {100, -320}, {48, 48}, 1);
        label({-440, 260}, 32);  // gold
        label({200, 320}, 30);   // score
        label({0, -320}, 28);    // wave
        label({0, 200}, 40);     // the wave tip
    }
    // The first frame paints the atlases and makes the textures; it is not measured.
    scene.canvas = std::make_unique<OffscreenFrame>();
    if (scene.canvas->Open(1280, 720, &scene.error)) scene.canvas->DrawAndRead();
}

void RunBattle(benchmark::State& state, int parts) {
    BattleScene scene;
    BuildBattle(scene, parts);
    if (!scene.canvas->ok()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    for (auto _ : state) {
        // The HUD's numbers change as they would in play (new text every frame).
        ++scene.frame;
        for (size_t i = 0; i < scene.counters.size(); ++i)
            if (i >= 4) scene.counters[i]->text = std::to_string(1000 + scene.frame * 10 + i);
        scene.canvas->Draw();
        scene.canvas->Finish();
    }
    state.counters["triangles"] = scene.canvas->renderer().stats().triangles;
    state.counters["drawCalls"] = scene.canvas->renderer().stats().drawCalls;
    scene.canvas.reset();
    Engine::Instance().Reset();
}

void BM_RenderBattleFrame(benchmark::State& state) {
    RunBattle(state, kAll);
}
void BM_RenderBattleGround(benchmark::State& state) {
    RunBattle(state, kGround);
}
void BM_RenderBattleModels(benchmark::State& state) {
    RunBattle(state, kModels);
}
void BM_RenderBattleProjectiles(benchmark::State& state) {
    RunBattle(state, kProjectiles);
}
void BM_RenderBattleHud(benchmark::State& state) {
    RunBattle(state, kHud);
}
}  // namespace

BENCHMARK(BM_RenderBattleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBattleGround)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBattleModels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBattleProjectiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBattleHud)->Unit(benchmark::kMillisecond);
