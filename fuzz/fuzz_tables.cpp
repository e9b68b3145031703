// Feeds arbitrary documents to the five table loaders. The first byte picks the table, the rest
// is the document, written where the loader looks for it. A load either finishes or ends with
// ConfigError; anything else (a crash, a sanitizer report, another exception) is a finding.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/ConfigError.h"
#include "data/GoldPropConfig.h"
#include "data/LevelConfig.h"
#include "data/MoneyGoldConfig.h"
#include "data/MoneyPropConfig.h"
#include "data/NpcPropConfig.h"
#include "data/PlayerAttribute.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/Resources.h"

namespace {
std::string root;
std::string folder;
void removeRoot() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetEcho(false);
    // A memory-backed folder when there is one: every input is written to a file.
    char shm[] = "/dev/shm/tank-fuzz-tables-XXXXXX";
    char tmp[] = "/tmp/tank-fuzz-tables-XXXXXX";
    const char* dir = ::mkdtemp(shm);
    if (!dir) dir = ::mkdtemp(tmp);
    if (!dir) std::abort();
    root = dir;
    std::atexit(removeRoot);
    Resources::SetRoots({root});
    folder = root + "/Config/cn";
    std::filesystem::create_directories(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const kNames[] = {"Levels", "NpcProps", "GoldProps", "MoneyProps",
                                         "MoneyGolds"};
    const int table = data[0] % 5;
    {
        std::ofstream out(folder + "/" + kNames[table] + ".xml",
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    try {
        switch (table) {
            case 0:
                LevelConfig::Instance().Load();
                break;
            case 1:
                NpcPropConfig::Instance().Load();
                for (const auto& [kind, npc] : NpcPropConfig::Instance().npcProps)
                    NpcPropConfig::Instance().RandomNpcProp(kind);
                break;
            case 2: {
                GoldPropConfig::Instance().Load();
                PlayerAttribute attribute;
                attribute.RefreshAttributes();
                break;
            }
            case 3:
                MoneyPropConfig::Instance().Load();
                break;
            default:
                MoneyGoldConfig::Instance().Load();
                break;
        }
    } catch (const ConfigError&) {
    }
    Debug::ClearHistory();
    return 0;
}
