// Feeds arbitrary text to the save-file reader. A text that reads must write back to a text
// that reads again to the very same file text.
#include <cstdint>
#include <string>

#include "data/GameData.h"
#include "platform/runtime/Debug.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const GameData& game = GameData::Instance();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto read = game.DeserializeObject(text);
    if (!read) return 0;
    const std::string written = game.SerializeObject(*read);
    const auto again = game.DeserializeObject(written);
    if (!again || game.SerializeObject(*again) != written) __builtin_trap();
    return 0;
}
