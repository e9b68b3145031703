#include "platform/runner/ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/backend/Backend.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/runner/StateDump.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/storage/Application.h"

namespace {
ScriptRunner::ClickHook& clickHook() {
    static ScriptRunner::ClickHook hook;
    return hook;
}

std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

bool parseInt(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0';
}

bool parseKey(const std::string& s, KeyCode& out) {
    if (s == "back") {
        out = KeyCode::Escape;
        return true;
    }
    if (s.size() == 1) {
        out = Input::KeyFromChar(s[0]);
        return out != KeyCode::None;
    }
    return false;
}

struct ScriptError {
    std::string message;
};
}  // namespace

ScriptRunner::ScriptRunner(Backend& backend) : backend_(backend) {
    RegisterCoreState();
}

void ScriptRunner::SetClickHook(ClickHook hook) {
    clickHook() = std::move(hook);
}

void ScriptRunner::RegisterCoreState() {
    StateDump::Add("core", [](Json& d) {
        d["time"] = Time::timeAsDouble();
        d["realTime"] = Time::realtimeAsDouble();
        d["frame"] = Time::frameCount();
        d["timeScale"] = Time::timeScale();
        d["scene"] = SceneManager::activeSceneIndex();
        d["objects"] = World::Instance().objectCount();
    });
    AudioSystem::RegisterState();
}

bool ScriptRunner::RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
        if (Application::isQuitting()) return false;
        backend_.RunFrame();
    }
    return !Application::isQuitting();
}

int ScriptRunner::Run(std::istream& script, const std::string& sourceName) {
    std::string raw;
    int lineNo = 0;
    const double frameTime = backend_.NextFrameTime();
    while (std::getline(script, raw)) {
        ++lineNo;
        if (Application::isQuitting()) return 0;
        const size_t hash = raw.find('#');
        const std::string line = trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty()) continue;
        std::istringstream in(line);
        std::string cmd;
        in >> cmd;
        std::vector<std::string> args;
        for (std::string a; in >> a;) args.push_back(a);
        auto fail = [&](const std::string& message) {
            std::cerr << sourceName << ":" << lineNo << ": " << message << "\n";
            return 2;
        };
        auto need = [&](size_t n) { return args.size() == n; };

        if (cmd == "wait") {
            double s;
            if (!need(1) || !parseDouble(args[0], s) || s < 0)
                return fail("wait needs a number of seconds");
            if (!RunFrames(static_cast<int>(std::llround(s / frameTime)))) return 0;
        } else if (cmd == "frames") {
            long n;
            if (!need(1) || !parseInt(args[0], n) || n < 0)
                return fail("frames needs a whole number");
            if (!RunFrames(static_cast<int>(n))) return 0;
        } else if (cmd == "click") {
            if (!need(1)) return fail("click needs a button name");
            if (!clickHook()) return fail("click: no UI in this build");
            std::string error;
            if (!clickHook()(args[0], &error)) return fail("click " + args[0] + ": " + error);
            if (!RunFrames(1)) return 0;
        } else if (cmd == "tap") {
            double x, y;
            if (!need(2) || !parseDouble(args[0], x) || !parseDouble(args[1], y))
                return fail("tap needs X and Y");
            const Vector2 p(static_cast<float>(x), static_cast<float>(y));
            Input::QueueTouchDown(0, p);
            Input::QueueTouchUp(0, p);
            if (!RunFrames(2)) return 0;
        } else if (cmd == "touch") {
            long finger;
            double x, y;
            if (!need(4) || !parseInt(args[1], finger) || !parseDouble(args[2], x) ||
                !parseDouble(args[3], y))
                return fail("touch needs down|move|up FINGER X Y");
            const Vector2 p(static_cast<float>(x), static_cast<float>(y));
            if (args[0] == "down")
                Input::QueueTouchDown(static_cast<int>(finger), p);
            else if (args[0] == "move")
                Input::QueueTouchMove(static_cast<int>(finger), p);
            else if (args[0] == "up")
                Input::QueueTouchUp(static_cast<int>(finger), p);
            else
                return fail("touch needs down, move or up");
        } else if (cmd == "key") {
            KeyCode key;
            if (!need(2) || (args[0] != "down" && args[0] != "up") || !parseKey(args[1], key))
                return fail("key needs down|up and back or a letter");
            Input::QueueKey(key, args[0] == "down");
        } else if (cmd == "press") {
            KeyCode key;
            if (!need(1) || !parseKey(args[0], key)) return fail("press needs back or a letter");
            Input::QueueKey(key, true);
            Input::QueueKey(key, false);
            if (!RunFrames(2)) return 0;
        } else if (cmd == "screenshot") {
            if (!need(1)) return fail("screenshot needs a file name");
            std::string error;
            if (!backend_.Screenshot(args[0], &error)) {
                // Without any GL context no picture can ever be taken here: say what is
                // missing and stop as a start-up failure does.
                if (backend_.drawingUnavailable()) {
                    std::cerr << "tankgame: " << error << "\n";
                    return 1;
                }
                return fail("screenshot: " + error);
            }
        } else if (cmd == "state") {
            if (!need(0)) return fail("state takes no arguments");
            std::cout << StateDump::Build().dump() << std::endl;
        } else if (cmd == "expect") {
            if (args.size() < 2) return fail("expect needs PATH VALUE");
            // The value is the rest of the line after the path.
            std::string rest = trim(line.substr(line.find(args[0], 6) + args[0].size()));
            const Json dump = StateDump::Build();
            const Json* field = StateDump::Lookup(dump, args[0]);
            const std::string actual = field ? field->text() : std::string("(missing)");
            if (actual != rest) {
                std::cerr << sourceName << ":" << lineNo << ": expect " << args[0] << ": wanted "
                          << rest << ", got " << actual << "\n";
                return 3;
            }
        } else if (cmd == "quit") {
            return 0;
        } else {
            return fail("unknown command \"" + cmd + "\"");
        }
    }
    return 0;
}
