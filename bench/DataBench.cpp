#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/GameData.h"
#include "data/GoldPropConfig.h"
#include "data/LevelConfig.h"
#include "data/MoneyGoldConfig.h"
#include "data/MoneyPropConfig.h"
#include "data/NpcPropConfig.h"
#include "platform/storage/Application.h"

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

// The whole WriteUserData and ReadUserData, flush to disk and rename included, in a scratch
// data folder.
void BM_WriteAndReadUserDataFile(benchmark::State& state) {
    const std::string saved = Application::persistentDataPath();
    char pattern[] = "/tmp/tank-bench-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    if (!dir) {
        state.SkipWithError("no scratch folder");
        return;
    }
    Application::SetPersistentDataPath(dir);
    // As at start-up: the saved stage and upgrade levels are read against the tables.
    LevelConfig::Instance().Load();
    GoldPropConfig::Instance().Load();
    UserData::SetInstance(typicalSave());
    for (auto _ : state) {
        GameData::Instance().WriteUserData();
        benchmark::DoNotOptimize(GameData::Instance().ReadUserData());
    }
    Application::SetPersistentDataPath(saved);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_WriteAndReadUserDataFile)->Unit(benchmark::kMicrosecond);

}  // namespace
