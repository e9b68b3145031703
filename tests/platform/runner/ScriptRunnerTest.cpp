#include "platform/runner/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Time.h"
#include "support/EngineFixture.h"

namespace {

class ScriptRunnerTest : public EngineTest {};

// Numbers a command cannot honour are script errors (exit 2) with the line number, never a
// count that wraps round to no frames; a field that is not in the dump matches no value.
TEST_F(ScriptRunnerTest, OutOfRangeNumbersAndAbsentFieldsNeverPass) {
    struct Case {
        const char* script;
        int exit;
        long long frames;  // frames run
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"frames 3\n", 0, 3, ""},
        {"wait 0.05\n", 0, 3, ""},
        {"frames 0\nwait 0\n", 0, 0, ""},
        {"wait 1e12\n", 2, 0, "t:1: wait needs a number of seconds"},
        {"wait 1e400\n", 2, 0, "t:1: wait needs"},
        {"wait -1\n", 2, 0, "t:1: wait needs"},
        {"frames 1\nframes 4294967296\n", 2, 1, "t:2: frames needs a whole number"},
        {"frames 2147483648\n", 2, 0, "frames needs a whole number from 0 to 2147483647"},
        {"frames 99999999999999999999\n", 2, 0, "frames needs"},
        {"frames -1\n", 2, 0, "frames needs"},
        {"tap 1e300 5\n", 2, 0, "tap needs X and Y"},
        {"touch down 4294967296 1 1\n", 2, 0, "touch needs"},
        {"touch down 1 5 -1e30\n", 2, 0, "touch needs"},
        {"frames 2\nexpect frame 2\n", 0, 2, ""},
        {"expect no.such.field (missing)\n", 3, 0, "expect no.such.field: wanted (missing)"},
        {"expect no.such.field no such field\n", 3, 0, "got no such field"},
        {"expect frame.deeper 0\n", 3, 0, "expect frame.deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Engine::Instance().Reset();
        Debug::ClearHistory();
        HeadlessBackend backend;
        ScriptRunner runner(backend);
        std::istringstream script(c.script);
        testing::internal::CaptureStderr();
        const int rc = runner.Run(script, "t");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, c.exit) << err;
        EXPECT_EQ(Time::frameCount(), c.frames);
        EXPECT_NE(err.find(c.logged), std::string::npos) << err;
    }
}

}  // namespace
