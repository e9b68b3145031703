// The whole game headless: the game program started with the packaged resources in a fresh
// data folder, playing stage 1-1 from the main menu to the win by the script stage_1_1.txt,
// with no screenshots. Times the whole run, start-up and exit included, and reports how many
// times faster than real time it plays (game seconds of the virtual clock per wall second).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the game once; false when it could not be started or did not end well.
bool PlayOnce(const std::string& out, double& seconds) {
    char pattern[] = "/tmp/tank-bench-stage-XXXXXX";
    const char* data = ::mkdtemp(pattern);
    if (!data) return false;
    std::vector<std::string> args = {
        TANK_GAME_EXE, "--headless",  "--seed",    "1",        "--data-dir",
        data,          "--resources", TANK_ASSETS, "--script", TANK_STAGE_SCRIPT};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    const bool started = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0;
    if (started) ::waitpid(pid, &status, 0);
    const auto t1 = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&files);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    seconds = std::chrono::duration<double>(t1 - t0).count();
    return started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The game seconds played: "realTime" of the state the script prints last.
double GameSeconds(const std::string& out) {
    std::ifstream in(out);
    std::string line, last;
    while (std::getline(in, line))
        if (line.rfind("{", 0) == 0) last = line;
    const size_t at = last.find("\"realTime\":");
    return at == std::string::npos ? 0.0 : std::strtod(last.c_str() + at + 11, nullptr);
}

void BM_HeadlessStage11(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string out = "/tmp/tank-bench-stage-" + std::to_string(::getpid()) + ".out";
    double wall = 0.0, played = 0.0;
    for (auto _ : state) {
        double seconds = 0.0;
        if (!PlayOnce(out, seconds)) {
            state.SkipWithError("the game did not play the stage to the win");
            break;
        }
        wall += seconds;
        played += GameSeconds(out);
        state.SetIterationTime(seconds);
    }
    std::remove(out.c_str());
    state.counters["game_seconds"] =
        state.iterations() ? played / static_cast<double>(state.iterations()) : 0;
    state.counters["x_real_time"] = wall > 0 ? played / wall : 0;
}
BENCHMARK(BM_HeadlessStage11)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
