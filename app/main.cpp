// The tankgame executable: parses the options, picks a backend and runs the frame loop
// (or the scripted runner).
#include <dlfcn.h>
#include <link.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "platform/backend/Backend.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlLibrary.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/SceneManager.h"
#include "platform/storage/Application.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"

namespace {
const char* kUsage =
    "usage: tankgame [options]\n"
    "  --headless          run without a window or sound device (virtual clock, 1/60 s a frame)\n"
    "  --resources DIR     packaged resources folder (repeatable; earlier folders win)\n"
    "  --data-dir DIR      folder for saved progress and preferences\n"
    "  --lang NAME         system language name to use (e.g. English, ChineseSimplified)\n"
    "  --seed N            seed of the random source\n"
    "  --screen WxH        screen size in pixels (default 1280x720)\n"
    "  --font FILE         font for labels instead of the system's CJK font\n"
    "  --script FILE       run a script of runner commands (- for standard input)\n"
    "  --verbose           print the whole log on standard error, not only warnings and errors\n"
    "  --help              show this text\n";

struct Options {
    bool headless = false;
    std::vector<std::string> resources;
    std::string dataDir;
    std::string lang;
    bool hasSeed = false;
    unsigned long long seed = 0;
    int width = 1280;
    int height = 720;
    std::string font;
    std::string script;
    bool verbose = false;
};

// SDL's simple message box, which returns when the player closes it. Where none can be shown
// (no display, or no SDL) a line says so.
void showErrorBox(const std::string& text) {
    std::string error;
    const SdlLibrary* sdl = SdlLibrary::Open(&error);
    if (!sdl)
        std::fprintf(stderr, "tankgame: the message box could not be shown: %s\n", error.c_str());
    else if (sdl->ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tank", text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "tankgame: the message box could not be shown: %s\n", sdl->GetError());
}

#if defined(__SANITIZE_ADDRESS__)
#define TANK_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TANK_LEAK_CHECK 1
#endif
#endif

#ifdef TANK_LEAK_CHECK
// LeakSanitizer names the module of a leak only while that module is loaded, and the system's
// libraries unload modules of their own as the backend closes (EGL its GL driver): what those
// hold would be reported as "<unknown module>", past any suppression. In the sanitizer build
// every module loaded by then stays until the process ends, so that tests/lsan.supp can name
// the system's own leaks.
void keepModulesLoaded() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names)
        ::dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

int usageError(const std::string& message) {
    std::fprintf(stderr, "tankgame: %s\n%s", message.c_str(), kUsage);
    return 2;
}

bool parseScreen(const std::string& s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    // The two parts live until their ends have been looked at.
    const std::string across = s.substr(0, x);
    const std::string down = s.substr(x + 1);
    char* end = nullptr;
    const long lw = std::strtol(across.c_str(), &end, 10);
    if (!end || *end) return false;
    const long lh = std::strtol(down.c_str(), &end, 10);
    if (!end || *end) return false;
    if (lw < 64 || lh < 64 || lw > 16384 || lh > 16384) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// Returns -1 when the options are fine, else the exit code.
int parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--resources") {
            if (!value(v) || v.empty()) return usageError("--resources needs a folder");
            o.resources.push_back(v);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty())
                return usageError("--data-dir needs a folder");
        } else if (a == "--lang") {
            if (!value(o.lang) || o.lang.empty()) return usageError("--lang needs a language name");
        } else if (a == "--seed") {
            if (!value(v)) return usageError("--seed needs a number");
            char* end = nullptr;
            errno = 0;
            o.seed = std::strtoull(v.c_str(), &end, 10);
            // Digits only, and no more than 64 bits hold: a larger seed would silently become
            // another one.
            if (v.empty() || !end || *end || !std::isdigit(static_cast<unsigned char>(v[0])) ||
                errno == ERANGE)
                return usageError("--seed needs a whole number from 0 to " +
                                  std::to_string(ULLONG_MAX) + ", not " + v);
            o.hasSeed = true;
        } else if (a == "--screen") {
            if (!value(v) || !parseScreen(v, o.width, o.height))
                return usageError("--screen needs WxH, for example 1280x720");
        } else if (a == "--font") {
            if (!value(o.font) || o.font.empty()) return usageError("--font needs a file");
        } else if (a == "--script") {
            if (!value(o.script) || o.script.empty())
                return usageError("--script needs a file or -");
            std::error_code ec;
            if (o.script != "-" && std::filesystem::is_directory(o.script, ec))
                return usageError("--script needs a file or -, not the folder " + o.script);
        } else {
            return usageError("unknown option " + a);
        }
    }
    return -1;
}
}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (int rc = parseOptions(argc, argv, opt); rc >= 0) return rc;
    // The whole log goes to the data folder's log file once this run owns the folder;
    // standard error gets warnings and errors only, unless asked for everything.
    Debug::SetVerbose(opt.verbose);
    Debug::HoldForFile();

    if (!opt.resources.empty()) {
        Resources::SetRoots(opt.resources);
    } else if (Resources::Roots().empty()) {
        std::fprintf(stderr,
                     "tankgame: the packaged assets folder was not found; use --resources DIR\n");
        return 1;
    }
    if (!opt.dataDir.empty()) Application::SetPersistentDataPath(opt.dataDir);
    Application::CheckDataFolder();
    if (!opt.lang.empty()) Application::SetSystemLanguage(opt.lang);
    Random::InitState(opt.hasSeed
                          ? opt.seed
                          : static_cast<unsigned long long>(
                                std::chrono::steady_clock::now().time_since_epoch().count()));

    std::unique_ptr<Backend> backend;
    if (opt.headless)
        backend = std::make_unique<HeadlessBackend>();
    else
        backend = CreateSdlBackend();
    BackendOptions bopt;
    bopt.width = opt.width;
    bopt.height = opt.height;
    bopt.font = opt.font;
    std::string error;
    if (!backend->Open(bopt, &error)) {
        std::fprintf(stderr, "tankgame: %s\n", error.c_str());
        return 1;
    }
    Backend::SetCurrent(backend.get());

    // An error that leaves the launch ends the run with it, as a faulty table does.
    try {
        Content::RegisterAll();
        SceneManager::LoadScene(0);
    } catch (...) {
        Application::QuitWithCurrentError();
    }

    int rc = 0;
    if (!opt.script.empty()) {
        ScriptRunner runner(*backend);
        if (opt.script == "-") {
            rc = runner.Run(std::cin, "stdin");
        } else {
            std::ifstream in(opt.script);
            if (!in) {
                std::fprintf(stderr, "tankgame: cannot read script %s\n", opt.script.c_str());
                rc = 2;
            } else {
                rc = runner.Run(in, opt.script);
            }
        }
    } else {
        while (!Application::isQuitting()) backend->RunFrame();
    }

    // A run that could not go on (a faulty packaged table) saves nothing.
    const std::string fatal = Application::quitError();
    // The preference store keeps its values in memory and persists them when the app ends.
    if (fatal.empty()) Preferences::Save();
    // Everything still in play ends as at a quit: disabling and destruction hooks run, timed
    // sequences end; the memory goes back with the process.
    Engine::Instance().End();
#ifdef TANK_LEAK_CHECK
    keepModulesLoaded();
#endif
    backend->Close();
    Backend::SetCurrent(nullptr);
    Debug::CloseFile();
    if (!fatal.empty()) {
        // The log line is already out; a window also shows it until the player closes it.
        if (!opt.headless) showErrorBox(fatal);
        return 1;
    }
    return rc;
}
