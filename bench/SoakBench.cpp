// Twenty stages back to back, the whole game in this process on the headless clock: the packaged
// stage 1-1 is chosen from level selection, won by a new player's tank that never moves, and
// left through the result screen's "Return", twenty times. Each repetition plays the soak anew
// from a fresh launch in a scratch data folder.
//
// Counters: the mean wall time of a frame in the state run during the first stage and the last
// (frame_us_first, frame_us_last), the slowest stage's mean (frame_us_worst) and the last over
// the first (frame_growth); the live objects at level selection after the first stage and after
// the last (objects_first, objects_last). A steady game keeps both flat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "data/UserData.h"
#include "flow/GameLevel.h"
#include "flow/UIManager.h"
#include "platform/core/World.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneManager.h"
#include "platform/storage/Application.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UIKit.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kStages = 20;

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Instance().Frame(kFrame);
}

bool Click(const char* name) {
    std::string error;
    if (!UIKit::Click(name, &error)) return false;
    Frames(1);
    return true;
}

// Frames until the game is in `state`, at most `seconds` of game-clock time; the wall time of
// the frames that ran in the state run is added to `runSeconds`, their number to `runFrames`.
bool RunUntil(UIManager::GameState state, double seconds, double& runSeconds, long& runFrames) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && UIManager::gameState != state; ++i) {
        const bool running = UIManager::gameState == UIManager::GameState::run;
        const auto t0 = std::chrono::steady_clock::now();
        Engine::Instance().Frame(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        if (running) {
            runSeconds += std::chrono::duration<double>(t1 - t0).count();
            ++runFrames;
        }
    }
    return UIManager::gameState == state;
}

struct Soak {
    std::vector<double> frameMicros;  // per stage: mean wall time of a frame in run
    std::vector<int> objects;         // per stage: live objects back at level selection
};

bool PlaySoak(Soak& soak) {
    SceneManager::LoadScene(0);
    Frames(72);  // the main menu comes one second after the first frame
    if (!Click("StartGame")) return false;
    for (int stage = 0; stage < kStages; ++stage) {
        double seconds = 0;
        long frames = 0;
        if (!Click("Level_1/SubLevel_1")) return false;
        if (!RunUntil(UIManager::GameState::run, 10, seconds, frames)) return false;
        if (!RunUntil(UIManager::GameState::GameWin, 150, seconds, frames)) return false;
        Frames(30);
        if (!Click("Return")) return false;
        if (!RunUntil(UIManager::GameState::SelectLevel, 5, seconds, frames)) return false;
        Click("AdClose");  // the card between stages, when one is up
        Frames(30);
        soak.frameMicros.push_back(frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0);
        soak.objects.push_back(World::Instance().objectCount());
    }
    return true;
}

void BM_SoakTwentyStages(benchmark::State& state) {
    const std::string savedData = Application::persistentDataPath();
    char pattern[] = "/tmp/tank-bench-soak-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    if (!dir) return state.SkipWithError("no scratch folder");
    Soak soak;
    bool played = true;
    for (auto _ : state) {
        Engine::Instance().Reset();
        fs::remove_all(fs::path(dir) / "data");
        fs::create_directories(fs::path(dir) / "data");
        Application::SetPersistentDataPath((fs::path(dir) / "data").string());
        Application::SetSystemLanguage("English");
        Preferences::Reload();
        UIManager::ResetClassState();
        GameLevel::ResetClassState();
        UserData::SetInstance(UserData());
        Content::RegisterAll();
        soak = Soak();
        played = PlaySoak(soak) && played;
    }
    Engine::Instance().Reset();
    UIManager::ResetClassState();
    GameLevel::ResetClassState();
    UserData::SetInstance(UserData());
    UIKit::SetGameStateGetter({});
    UIKit::SetClickSoundPlayer({});
    Application::SetPersistentDataPath(savedData);
    Preferences::Reload();
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (!played || soak.frameMicros.size() != static_cast<size_t>(kStages))
        return state.SkipWithError("the soak did not play through");
    state.counters["frame_us_first"] = soak.frameMicros.front();
    state.counters["frame_us_last"] = soak.frameMicros.back();
    state.counters["frame_us_worst"] =
        *std::max_element(soak.frameMicros.begin(), soak.frameMicros.end());
    state.counters["frame_growth"] = soak.frameMicros.back() / soak.frameMicros.front();
    state.counters["objects_first"] = soak.objects.front();
    state.counters["objects_last"] = soak.objects.back();
}
BENCHMARK(BM_SoakTwentyStages)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
