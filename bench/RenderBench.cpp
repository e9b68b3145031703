// Frames drawn by the GL renderer off screen at 1280 x 720 (an EGL surfaceless context; Mesa's
// llvmpipe on a machine without a GPU), each measured up to its finished pixels (glFinish).
//
// BM_RenderBattleFrame: the battle as the game builds it, reached through the menus as a player
// does (the HUD open), then filled to its fullest: 30 enemy units of the ordinary kinds around
// the tank, 200 projectiles in flight and 20 pick-ups lying on the field. Between measured
// frames the game runs one frame, so the units move, shots fly and the HUD's numbers change.
// The counters give the draw calls and triangles of the whole frame, the HUD included, and the
// processor time of the drawing on all the process's threads (the rasteriser's among them): on
// a machine shared with other work the wall time waits for the rasteriser's threads, the
// processor time much less.
// BM_RenderBattleGround: the same frame with only the ground drawn (the camera sees the ground's
// layer alone, the UI is hidden).
// BM_RenderMenuFrame: the main menu, as the game opens it.
// BM_RenderBattleFrame1080: the battle frame at 1920 x 1080.
// BM_RenderTexturedQuad1080: the yardstick of the 1080p frame: one full-screen quad at 1920 x
// 1080 with the ground's texture, repeated about as often as the battle shows it, unlit and
// opaque, seen by a camera that clears the frame (what any textured ground costs to fill).
// BM_ScreenshotBattle: a screenshot of the battle frame: the finished frame read back
// (glReadPixels) and written as a PNG file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/Layers.h"
#include "battle/NPCManager.h"
#include "battle/ObjectBuffer.h"
#include "battle/enemies/NPC.h"
#include "battle/player/PlayerManager.h"
#include "content/Content.h"
#include "flow/UIManager.h"
#include "platform/backend/gl/OffscreenFrame.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Screen.h"
#include "platform/storage/Application.h"
#include "platform/ui/UIRoot.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int kUnits = 30;
constexpr int kProjectiles = 200;
constexpr int kPickups = 20;
constexpr int kShell = 26;  // the enemy main-gun shell's pool
constexpr int kCoin = 8;    // the coins' pool

enum class View { Battle, GroundOnly, Menu, Quad };

// The processor time of the whole process, every thread (the rasteriser's too), in seconds.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int InUse(int key, bool* freeOne = nullptr) {
    const Buffer& pool = ObjectBuffer::instance->buffer[static_cast<size_t>(key)];
    int n = 0;
    for (const auto& o : pool.objects) n += o && o->activeInHierarchy() ? 1 : 0;
    if (freeOne) *freeOne = n < static_cast<int>(pool.objects.size());
    return n;
}

// Keeps 200 projectiles in flight (the player's and the enemies' shots together) and 20 coins
// lying out of the tank's reach.
void TopUp() {
    int projectiles = 0;
    for (int key : {13, 14, 15, 16, 24, 25, 26}) projectiles += InUse(key);
    for (int missing = kProjectiles - projectiles; missing > 0; --missing) {
        bool free = false;
        InUse(kShell, &free);
        if (!free) break;
        const Vector3 at(Random::Range(-40.0f, 40.0f), 1.0f, Random::Range(-30.0f, 25.0f));
        ObjectBuffer::InstantiateObject(kShell, at,
                                        Quaternion::Euler(0.0f, Random::Range(0.0f, 360.0f), 0.0f));
    }
    for (int missing = kPickups - InUse(kCoin); missing > 0; --missing) {
        const float side = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
        const Vector3 at(side * Random::Range(14.0f, 30.0f), 0.5f, Random::Range(-15.0f, 20.0f));
        if (!ObjectBuffer::InstantiateObject(kCoin, at, Quaternion::identity())) break;
    }
}

struct Session {
    HeadlessBackend backend;
    std::unique_ptr<OffscreenFrame> frame;
    std::string error;
    std::string dataDir;

    ~Session() {
        frame.reset();
        NPCManager::ResetClassState();
        PlayerManager::ResetClassState();
        UIManager::ResetClassState();
        Engine::Instance().Reset();
        std::error_code ignored;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ignored);
    }

    // Runs runner commands against the game.
    bool Script(const std::string& commands) {
        std::istringstream in(commands);
        ScriptRunner runner(backend);
        return runner.Run(in, "bench") == 0;
    }

    bool Start(View view, int width = 1280, int height = 720) {
        char folder[] = "/tmp/tank-render-bench-XXXXXX";
        if (!mkdtemp(folder)) return false;
        dataDir = folder;
        Application::SetPersistentDataPath(dataDir);
        Engine::Instance().Reset();
        NPCManager::ResetClassState();
        PlayerManager::ResetClassState();
        UIManager::ResetClassState();
        Random::InitState(11);
        BackendOptions options;
        options.width = width;
        options.height = height;
        backend.Open(options, &error);
        if (view == View::Quad) {
            BuildQuad();
            return OpenFrame();
        }
        Content::RegisterAll();
        SceneManager::LoadScene(0);
        if (!Script("wait 1.2\n")) return false;
        if (view != View::Menu) {
            if (!Script("click StartGame\nclick Level_1/SubLevel_1\nwait 6\n")) return false;
            Fill();
        }
        if (view == View::GroundOnly) {
            Camera::main()->cullingMask = 1u << Layers::Ground;
            UIRoot::Instance()->gameObject()->SetActive(false);
        }
        return OpenFrame();
    }

    bool OpenFrame() {
        frame = std::make_unique<OffscreenFrame>();
        if (!frame->Open(Screen::width(), Screen::height(), &error)) return false;
        // The first frame paints the atlases and uploads the textures; it is not measured.
        frame->Draw();
        frame->Finish();
        return true;
    }

    // An orthographic camera and one quad that fills its view.
    static void BuildQuad() {
        GameObject* cam = GameObject::Create("Camera");
        cam->transform()->SetPosition({0, 0, -10});
        Camera* camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 0.5f;
        GameObject* quad = GameObject::Create("Quad");
        quad->transform()->SetLocalScale({Screen::aspect(), 1.0f, 1.0f});
        auto* r = quad->AddComponent<MeshRenderer>();
        r->SetMesh(Mesh::Builtin(Mesh::Primitive::Quad));
        static auto m = [] {
            auto material = std::make_shared<Material>("Quad", "Unlit");
            material->SetMainTexture("ground1");
            material->SetMainTextureScale({5.3f, 3.0f});
            return material;
        }();
        r->SetSharedMaterial(m);
    }

    // 30 units of the ordinary kinds on a ring round the tank, inside the turret range, and the
    // field filled; then a few seconds for the units to close in and the shots to spread.
    void Fill() {
        NPCManager::enemyState = NPCManager::EnemyState::WaitResult;
        PlayerManager::tankInvincible = true;
        for (int i = 0; i < kUnits; ++i) {
            const int kind = 1 + i % 4;
            const float angle = 360.0f * static_cast<float>(i) / kUnits;
            const Quaternion around = Quaternion::Euler(0.0f, angle, 0.0f);
            const Vector3 at =
                around * Vector3(0.0f, 0.0f, 14.0f + 6.0f * static_cast<float>(i % 3));
            GameObject* go = ObjectBuffer::InstantiateObject(
                NPCManager::NpcIdToObjectBufferId(kind), at, around * Quaternion::Euler(0, 180, 0));
            if (!go) continue;
            NPC* npc = go->GetComponent<NPC>();
            const int slot = NPCManager::AddSceneNpc(npc);
            npc->InitData(slot, kind, 1.0e9f, 1.0f, 0);
            ++NPCManager::currentSceneNpcSum;
        }
        for (int i = 0; i < 180; ++i) {
            TopUp();
            Engine::Instance().Frame(kFrame);
        }
    }
};

void Run(benchmark::State& state, View view, int width = 1280, int height = 720) {
    Session session;
    if (!session.Start(view, width, height)) {
        state.SkipWithError(("cannot draw: " + session.error).c_str());
        return;
    }
    double cpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (view != View::Menu && view != View::Quad) TopUp();
        Engine::Instance().Frame(kFrame);
        const double before = ProcessCpuSeconds();
        state.ResumeTiming();
        session.frame->Draw();
        session.frame->Finish();
        state.PauseTiming();
        cpu += ProcessCpuSeconds() - before;
        state.ResumeTiming();
    }
    state.counters["cpuMsAllThreads"] = cpu * 1e3 / static_cast<double>(state.iterations());
    const GlFrameStats& stats = session.frame->renderer().stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
}

void BM_ScreenshotBattle(benchmark::State& state) {
    Session session;
    if (!session.Start(View::Battle)) {
        state.SkipWithError(("cannot draw: " + session.error).c_str());
        return;
    }
    session.frame->Draw();
    session.frame->Finish();
    const std::string path = session.dataDir + "/shot.png";
    std::string error;
    for (auto _ : state) {
        session.frame->Read();
        if (!session.frame->SavePng(path, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::error_code ignored;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
}

void BM_RenderBattleFrame(benchmark::State& state) {
    Run(state, View::Battle);
}
void BM_RenderBattleGround(benchmark::State& state) {
    Run(state, View::GroundOnly);
}
void BM_RenderMenuFrame(benchmark::State& state) {
    Run(state, View::Menu);
}
void BM_RenderBattleFrame1080(benchmark::State& state) {
    Run(state, View::Battle, 1920, 1080);
}
void BM_RenderTexturedQuad1080(benchmark::State& state) {
    Run(state, View::Quad, 1920, 1080);
}
}  // namespace

BENCHMARK(BM_RenderBattleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBattleGround)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBattleFrame1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTexturedQuad1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenshotBattle)->Unit(benchmark::kMillisecond);
