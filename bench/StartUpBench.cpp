// Start-up and level selection with tables far larger than the packaged ones: the costs that
// grow with a table's records, which must grow in proportion to them.
//   BM_LevelSelection/N      a level table of N levels (three sub-levels each) loaded, level
//                            selection built and shown (its lock look drawn) and closed again
//   BM_FirstRunWithOffers/N  a prop offer table of N offers of different props loaded, the
//                            first-run save made and written, and read back
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/Content.h"
#include "data/GameData.h"
#include "data/LevelConfig.h"
#include "data/MoneyPropConfig.h"
#include "data/UserData.h"
#include "flow/GameLevel.h"
#include "flow/UIManager.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneManager.h"
#include "platform/storage/Application.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

// A scratch data folder and a resources folder laid over the packaged assets, for one
// benchmark; everything is put back when it ends.
class Scratch {
  public:
    Scratch() {
        savedData_ = Application::persistentDataPath();
        savedRoots_ = Resources::Roots();
        char pattern[] = "/tmp/tank-bench-XXXXXX";
        const char* dir = ::mkdtemp(pattern);
        if (dir) root_ = dir;
        fs::create_directories(tables());
        fs::create_directories(data());
        Application::SetPersistentDataPath(data());
        Resources::SetRoots({root_ + "/res", Resources::DefaultRoot()});
        Preferences::Reload();
    }
    ~Scratch() {
        Engine::Instance().Reset();
        UIManager::ResetClassState();
        GameLevel::ResetClassState();
        UserData::SetInstance(UserData());
        Application::SetPersistentDataPath(savedData_);
        Resources::SetRoots(savedRoots_);
        Preferences::Reload();
        std::error_code ec;
        fs::remove_all(root_, ec);
        LevelConfig::Instance().Load();
        MoneyPropConfig::Instance().Load();
    }
    bool ok() const { return !root_.empty(); }
    std::string tables() const { return root_ + "/res/Config/cn"; }
    std::string data() const { return root_ + "/data"; }

  private:
    std::string root_;
    std::string savedData_;
    std::vector<std::string> savedRoots_;
};

void BM_LevelSelection(benchmark::State& state) {
    Scratch scratch;
    if (!scratch.ok()) return state.SkipWithError("no scratch folder");
    {
        std::ofstream out(scratch.tables() + "/Levels.xml");
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Levels>\n";
        for (int64_t level = 1; level <= state.range(0); ++level) {
            out << "<Level LevelId=\"" << level << "\" Name=\"L\" WaveInterval=\"20\">";
            for (int sub = 1; sub <= 3; ++sub)
                out << "<SubLevel SubLevelId=\"" << sub
                    << "\" Name=\"S\" NpcNum=\"4\" WaveNum=\"2\" WaveInterval=\"20\"><Npc "
                       "NpcId=\"1\" Blood=\"30\" Damage=\"2\" Num=\"4\" Boss=\"0\"/></SubLevel>";
            out << "</Level>\n";
        }
        out << "</Levels>\n";
    }
    Engine::Instance().Reset();
    Content::RegisterAll();
    UIManager::ResetClassState();
    GameLevel::ResetClassState();
    UserData::SetInstance(UserData());
    SceneManager::LoadScene(0);
    for (int i = 0; i < 80; ++i) Engine::Instance().Frame(kFrame);  // the main menu is up
    UIManager* ui = UIManager::UIManagerScript.get();
    if (!ui) return state.SkipWithError("no game");
    for (auto _ : state) {
        LevelConfig::Instance().Load();
        ui->ShowGameLevel();
        Engine::Instance().Frame(kFrame);  // its first activation draws the lock look
        GameObject* screen = ui->gameLevel.get();
        if (!screen) return state.SkipWithError("no level selection");
        screen->GetComponent<GameLevel>()->Close();
        Engine::Instance().Frame(kFrame);  // destroyed at the end of the frame
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LevelSelection)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_FirstRunWithOffers(benchmark::State& state) {
    Scratch scratch;
    if (!scratch.ok()) return state.SkipWithError("no scratch folder");
    {
        std::ofstream out(scratch.tables() + "/MoneyProps.xml");
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MoneyProps>\n";
        for (int64_t offer = 1; offer <= state.range(0); ++offer)
            out << "<MoneyProp ItemId=\"" << offer << "\" PropId=\"" << offer + 100
                << "\" Name=\"P\" Desc=\"d\" Num=\"2\" Ratio=\"1.5\" Cost=\"300\"/>\n";
        out << "</MoneyProps>\n";
    }
    LevelConfig::Instance().Load();
    GameData& game = GameData::Instance();
    const std::string save = scratch.data() + "/UserData.xml";
    for (auto _ : state) {
        std::error_code ec;
        fs::remove(save, ec);
        UserData::SetInstance(UserData());
        MoneyPropConfig::Instance().Load();
        game.CreateUserData();
        if (!game.ReadUserData()) return state.SkipWithError("the first-run save did not read");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FirstRunWithOffers)
    ->Arg(3000)
    ->Arg(30000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
