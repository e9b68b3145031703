/*
 * Reads a script line by line and turns its commands into queued input, frames run by the backend,
 * pictures and checks on the state dump. A line is stripped of its comment, split into a command
 * and arguments, and checked before it acts. Input commands only queue events; the game moves on
 * when a command runs frames. Checks build a fresh dump and compare it as text or by size. The
 * first error, failed check or game quit ends the run, and the return value tells which it was.
 */
#include "platform/runner/ScriptRunner.h"

#include <cerrno>
#include <climits>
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
#include "platform/runtime/Debug.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/storage/Application.h"

namespace {
// Created on first use, so a hook can be set during static initialisation and before a runner
// exists. It is shared by all runners and stays empty until SetClickHook is called.
ScriptRunner::ClickHook& clickHook() {
    static ScriptRunner::ClickHook hook;
    return hook;
}

// Dropping '\r' lets scripts with Windows line ends read the same as others. Text of blanks alone
// gives an empty string.
std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The most frames one command runs (about a year at 60 frames a second); a number
// beyond it is a script error, never a count that wraps round to nothing.
constexpr long long kMaxFrames = INT_MAX;
// Touch and tap positions, in pixels either way of the screen.
constexpr double kMaxPixel = 1e6;

// The whole text must be a number: "1.5" passes, while "1.5s" leaves `end` at the 's' and fails.
// errno is cleared first because strtod sets it on a range error but does not reset it on success.
// The finite test turns away "inf" and "nan", which strtod accepts.
bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && errno != ERANGE && std::isfinite(out);
}

// Base 10 only, and nothing may follow the digits: "12.5" stops at the point and fails.
bool parseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0' && errno != ERANGE;
}

// A whole number from `min` to `max`.
bool parseIntIn(const std::string& s, long long min, long long max, long long& out) {
    return parseInt(s, out) && out >= min && out <= max;
}

// A pixel position of a touch.
bool parsePixel(const std::string& s, double& out) {
    return parseDouble(s, out) && std::fabs(out) <= kMaxPixel;
}

// On false the key must not be used: it is either untouched or None.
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

// The longest line a script may hold; a longer one is a script error, found in bounded memory
// and at once, whatever the file (a script of one endless line, such as /dev/zero).
constexpr size_t kMaxLineBytes = 64 * 1024;

enum class LineRead { Line, End, TooLong };

// Reads the next line of `in` into `line`, without its end of line; a last line without one
// counts.
LineRead readLine(std::istream& in, std::string& line) {
    line.clear();
    // Reading the buffer directly takes one byte at a time, so the length limit applies before the
    // line is stored. The stream's own state flags are not updated.
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) return LineRead::End;
    // `any` tells a last line without a line end from the true end: "quit" at the end of the input
    // is still a Line, while nothing after the final '\n' is End.
    for (bool any = false;; any = true) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) return any ? LineRead::Line : LineRead::End;
        if (c == '\n') return LineRead::Line;
        // Tested after the line end, so a line of exactly 65536 bytes passes and one more byte
        // fails. The rest of a long line stays unread, so the caller has to stop there.
        if (line.size() == kMaxLineBytes) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

struct ScriptError {
    std::string message;
};
}  // namespace

// Making a second runner does not double the "core" fields, since adding a filler under a known
// name replaces it.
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

// Quitting is tested before each frame, so no frame runs after the game has quit, and once more at
// the end, so a quit during the last frame is reported too. With n = 0 it only reports the quit
// state.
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
    // Taken once, so every wait in the script is converted with the same frame length.
    const double frameTime = backend_.NextFrameTime();
    // The game quitting ends the script where it stands; the log says so, so that a script
    // whose later checks never ran is not taken for one that passed them.
    auto quitAt = [&]() {
        std::cerr << sourceName << ":" << lineNo << ": the game quit\n";
        return 0;
    };
    for (LineRead read; (read = readLine(script, raw)) != LineRead::End;) {
        ++lineNo;
        if (read == LineRead::TooLong) {
            std::cerr << sourceName << ":" << lineNo << ": the line is longer than "
                      << Debug::Number(kMaxLineBytes) << " bytes\n";
            return 2;
        }
        // Catches a quit that happened outside RunFrames, before the line is even parsed.
        if (Application::isQuitting()) return quitAt();
        // A '#' cuts the line wherever it stands, even inside an argument, so names, paths and
        // expected values cannot contain one.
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
            // The longest wait, for the error message. The test below compares in frames, which
            // keeps the rounded count within an int. With a frame time of 1/60, 0.5 seconds gives
            // 30 frames, and 0.004 seconds (0.24 of a frame) rounds to none.
            const double most = static_cast<double>(kMaxFrames) * frameTime;
            if (!need(1) || !parseDouble(args[0], s) || s < 0 || s / frameTime > kMaxFrames)
                return fail("wait needs a number of seconds from 0 to " +
                            std::to_string(static_cast<long long>(most)));
            if (!RunFrames(static_cast<int>(std::llround(s / frameTime)))) return quitAt();
        } else if (cmd == "frames") {
            long long n;
            if (!need(1) || !parseIntIn(args[0], 0, kMaxFrames, n))
                return fail("frames needs a whole number from 0 to " + std::to_string(kMaxFrames));
            if (!RunFrames(static_cast<int>(n))) return quitAt();
        } else if (cmd == "click") {
            if (!need(1)) return fail("click needs a button name");
            // An empty std::function would throw when called, so a missing hook becomes a script
            // error first.
            if (!clickHook()) return fail("click: no UI in this build");
            std::string error;
            if (!clickHook()(args[0], &error)) return fail("click " + args[0] + ": " + error);
            if (!RunFrames(1)) return quitAt();
        } else if (cmd == "tap") {
            double x, y;
            if (!need(2) || !parsePixel(args[0], x) || !parsePixel(args[1], y))
                return fail("tap needs X and Y");
            const Vector2 p(static_cast<float>(x), static_cast<float>(y));
            // Both events are queued before either frame runs. They use finger 0, the same one
            // that "touch down 0" would hold.
            Input::QueueTouchDown(0, p);
            Input::QueueTouchUp(0, p);
            if (!RunFrames(2)) return quitAt();
        } else if (cmd == "touch") {
            long long finger;
            double x, y;
            // The finger is limited to the range of int so that the casts below keep its value.
            // The argument count is tested first, since the other tests index into args.
            if (!need(4) || !parseIntIn(args[1], INT_MIN, INT_MAX, finger) ||
                !parsePixel(args[2], x) || !parsePixel(args[3], y))
                return fail("touch needs down|move|up FINGER X Y");
            const Vector2 p(static_cast<float>(x), static_cast<float>(y));
            // No frame runs here, so several touch lines in a row, such as two fingers going down,
            // are queued for the same frame.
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
            // Queues without running a frame; a later command has to run one. A key stays down
            // until the script sends its "up".
            Input::QueueKey(key, args[0] == "down");
        } else if (cmd == "press") {
            KeyCode key;
            if (!need(1) || !parseKey(args[0], key)) return fail("press needs back or a letter");
            Input::QueueKey(key, true);
            Input::QueueKey(key, false);
            if (!RunFrames(2)) return quitAt();
        } else if (cmd == "screenshot") {
            if (!need(1)) return fail("screenshot needs a file name");
            std::string error;
            if (!backend_.Screenshot(args[0], &error)) {
                // Without any GL context no picture can ever be taken here: say what is
                // missing and stop as a start-up failure does.
                if (backend_.drawingUnavailable()) {
                    std::cerr << "tankgame: " << error << "\n";
                    // Code 1 sets this apart from the 2 of a script error, and the message names
                    // no script line.
                    return 1;
                }
                return fail("screenshot: " + error);
            }
        } else if (cmd == "state") {
            if (!need(0)) return fail("state takes no arguments");
            // endl flushes, so a program reading the output through a pipe gets each dump at once.
            std::cout << StateDump::Build().dump() << std::endl;
        } else if (cmd == "expect") {
            // The search for the path below starts at index 6, the length of "expect", so a path
            // such as "pect" is not found inside the command itself. Taking the rest of the line,
            // not args[1], keeps a value of several words with its inner spaces.
            if (args.size() < 2) return fail("expect needs PATH VALUE");
            // The value is the rest of the line after the path.
            std::string rest = trim(line.substr(line.find(args[0], 6) + args[0].size()));
            // Must outlive `field`, which points into it.
            const Json dump = StateDump::Build();
            const Json* field = StateDump::Lookup(dump, args[0]);
            // A field that is not there matches no value at all.
            const std::string actual = field ? field->text() : std::string("no such field");
            // The comparison is of text, so a number has to be written as the dump prints it: 0.5
            // matches, 0.50 does not. The test of `field` stops the placeholder text from matching
            // an expected "no such field".
            if (!field || actual != rest) {
                std::cerr << sourceName << ":" << lineNo << ": expect " << args[0] << ": wanted "
                          << rest << ", got " << actual << "\n";
                return 3;
            }
        } else if (cmd == "count") {
            if (!need(2)) return fail("count needs PATH N");
            long long want = 0;
            if (!parseIntIn(args[1], 0, kMaxFrames, want))
                return fail("count: bad number " + args[1]);
            const Json dump = StateDump::Build();
            const Json* field = StateDump::Lookup(dump, args[0]);
            // The kind has to be tested as well as the size: a number or text also reports size 0,
            // and "count time 0" would otherwise pass.
            const bool listLike = field && (field->kind() == Json::Kind::Array ||
                                            field->kind() == Json::Kind::Object);
            if (!listLike || field->size() != static_cast<size_t>(want)) {
                std::cerr << sourceName << ":" << lineNo << ": count " << args[0] << ": wanted "
                          << want << " items, got "
                          << (!field     ? std::string("no such field")
                              : listLike ? std::to_string(field->size())
                                         : std::string("no list"))
                          << "\n";
                return 3;
            }
        } else if (cmd == "quit") {
            // The lines after this one are not read, so mistakes in them go unreported.
            return 0;
        } else {
            return fail("unknown command \"" + cmd + "\"");
        }
    }
    return 0;
}
