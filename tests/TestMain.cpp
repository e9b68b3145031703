#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/runtime/Debug.h"
#include "platform/storage/Application.h"

// Every test binary run gets its own scratch data folder, so no test touches the user's saves.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Debug::SetEcho(std::getenv("TANK_TEST_LOG") != nullptr);
    char pattern[] = "/tmp/tank-tests-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    if (dir) Application::SetPersistentDataPath(dir);
    const int rc = RUN_ALL_TESTS();
    if (dir) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    return rc;
}
