#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/GameData.h"
#include "data/GoldPropConfig.h"
#include "data/LevelConfig.h"
#include "data/MoneyGoldConfig.h"
#include "data/MoneyPropConfig.h"
#include "data/NpcPropConfig.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/Application.h"
#include "platform/storage/Resources.h"

namespace {

// The five packaged tables, loaded as the start-up loads them (file reads included).
void BM_LoadPackagedTables(benchmark::State& state) {
    for (auto _ : state) {
        LevelConfig::Instance().Load();
        NpcPropConfig::Instance().Load();
        GoldPropConfig::Instance().Load();
        MoneyPropConfig::Instance().Load();
        MoneyGoldConfig::Instance().Load();
    }
}
BENCHMARK(BM_LoadPackagedTables)->Unit(benchmark::kMicrosecond);

// The yardstick of the one above: pugixml's own load_file of the same five files, and nothing
// more (no checks, no records).
void BM_PugixmlLoadPackagedTables(benchmark::State& state) {
    std::vector<std::string> files;
    for (const char* name : {"Levels", "NpcProps", "GoldProps", "MoneyProps", "MoneyGolds"})
        files.push_back(Resources::FindFile(std::string("Config/cn/") + name + ".xml"));
    for (const std::string& file : files)
        if (file.empty()) {
            state.SkipWithError("the packaged tables are not found");
            return;
        }
    for (auto _ : state) {
        for (const std::string& file : files) {
            pugi::xml_document document;
            benchmark::DoNotOptimize(document.load_file(file.c_str()));
        }
    }
}
BENCHMARK(BM_PugixmlLoadPackagedTables)->Unit(benchmark::kMicrosecond);

// A save as the game has it after some play: first-run props, upgrades, a few passed stages.
UserData typicalSave() {
    UserData data;
    data.passedLevelId = 3;
    data.passedSubLevelId = 2;
    data.goldNum = 5400;
    for (int id = 11; id <= 16; ++id) data.attribute.setAttributeByPropId(id, 7, 12.5f);
    data.setting.soundVolume = 0.8f;
    for (int id : {11, 12, 14, 15}) data.AddUserProp(id, 2, 1.5f);
    return data;
}

// One save, without the flush to disk: the text of the file.
void BM_SerializeUserData(benchmark::State& state) {
    const UserData data = typicalSave();
    for (auto _ : state) benchmark::DoNotOptimize(GameData::Instance().SerializeObject(data));
}
BENCHMARK(BM_SerializeUserData)->Unit(benchmark::kMicrosecond);

// One read of the file text into a new object.
void BM_DeserializeUserData(benchmark::State& state) {
    const std::string text = GameData::Instance().SerializeObject(typicalSave());
    for (auto _ : state) benchmark::DoNotOptimize(GameData::Instance().DeserializeObject(text));
}
BENCHMARK(BM_DeserializeUserData)->Unit(benchmark::kMicrosecond);

// WriteUserData and ReadUserData with their files, each on its own, in a scratch data folder.
class ScratchDataFolder {
  public:
    ScratchDataFolder() : saved_(Application::persistentDataPath()) {
        char pattern[] = "/tmp/tank-bench-XXXXXX";
        if (const char* dir = ::mkdtemp(pattern)) dir_ = dir;
        if (!dir_.empty()) Application::SetPersistentDataPath(dir_);
    }
    ~ScratchDataFolder() {
        Application::SetPersistentDataPath(saved_);
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return !dir_.empty(); }

  private:
    std::string saved_;
    std::string dir_;
};

// One save: the text, the write to a new file, its flush to disk and the rename over the old.
void BM_WriteUserData(benchmark::State& state) {
    ScratchDataFolder folder;
    if (!folder.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    UserData::SetInstance(typicalSave());
    for (auto _ : state) GameData::Instance().WriteUserData();
}
BENCHMARK(BM_WriteUserData)->Unit(benchmark::kMicrosecond);

// Writes `save` in a scratch data folder and reads it back once an iteration, as the start-up
// does: the saved stage and upgrade levels are read against the tables.
void readSave(benchmark::State& state, const UserData& save) {
    ScratchDataFolder folder;
    if (!folder.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    LevelConfig::Instance().Load();
    GoldPropConfig::Instance().Load();
    UserData::SetInstance(save);
    GameData::Instance().WriteUserData();
    for (auto _ : state) benchmark::DoNotOptimize(GameData::Instance().ReadUserData());
}

// One read of the saved file into a new object that replaces the current one.
void BM_ReadUserData(benchmark::State& state) {
    readSave(state, typicalSave());
}
BENCHMARK(BM_ReadUserData)->Unit(benchmark::kMicrosecond);

// A save with N entries of one prop (a hand-edited or damaged file; 900,000 come to about 60 MB,
// near the most a save may hold): the read merges them and logs a few, then counts the rest in
// one line, so its cost grows in proportion to N. The few lines are kept off the terminal.
void BM_ReadUserDataDuplicateProps(benchmark::State& state) {
    UserData save = typicalSave();
    save.userProps.assign(static_cast<size_t>(state.range(0)), UserProp{12, 1, 1.0f});
    Debug::SetEcho(false);
    readSave(state, save);
    Debug::SetEcho(true);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadUserDataDuplicateProps)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(900000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
