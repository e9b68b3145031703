#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The engine's debug log. Every diagnostic line of the game goes through here.
// Where the lines go:
// - standard error gets warnings and errors (and, verbose, every line), unless muted;
// - the log file of the data folder gets every line, once the executable has asked for one
//   (HoldForFile) and the folder is this run's own (OpenFile): until then the lines are held in
//   memory, so that a run that never owns the folder writes nothing into it (DropFile);
// - a small in-memory history, so that tests and the scripted runner can look at what was
//   logged.
// A line longer than kLineLimit bytes is cut there, and the cut says how long it was.
class Debug {
  public:
    enum class Level { Info, Warning, Error };

    struct Line {
        Level level;
        std::string text;
    };

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(Level level, std::string_view text);

    // Logs a line only the first time this exact text is logged in the process.
    static void LogOnce(std::string_view text);

    // Lines logged since the last ClearHistory (at most the last 4096).
    static const std::vector<Line>& History();
    static void ClearHistory();
    // True when some line in the history contains `fragment`.
    static bool Contains(std::string_view fragment);
    // Number of history lines that contain `fragment`.
    static int Count(std::string_view fragment);

    // Standard error output on or off (tests mute it; the history and the file still fill).
    static void SetEcho(bool echo);
    // Every line on standard error too, not only warnings and errors (the --verbose option).
    static void SetVerbose(bool verbose);

    // ---- the log file ----
    // The file of this run's log in the data folder, and the one of the run before.
    static constexpr const char* kFileName = "tankgame.log";
    static constexpr const char* kPreviousFileName = "tankgame.previous.log";
    // The most one run writes into its log file; the line that says the rest is left out
    // comes on top.
    static constexpr size_t kFileLimit = 1024 * 1024;

    // From now on every line is held in memory (up to kFileLimit bytes) for the log file that
    // OpenFile makes. Called once by the executable at launch; tests and benchmarks never do.
    static void HoldForFile();
    // The data folder `folder` is this run's own: the log file of the run before becomes
    // kPreviousFileName (replacing the one before it), a new kFileName takes the held lines
    // and from then on every line. Does nothing unless lines are held. True when the file is
    // open. A file that cannot be made is said once; the run goes on without one.
    static bool OpenFile(const std::string& folder);
    // This run keeps no log file (the folder is another copy's, or cannot be written): the
    // held lines are dropped and no more are held.
    static void DropFile();
    // Closes the log file (at exit; tests); later lines go to standard error and the history
    // only.
    static void CloseFile();

    // ---- bounded values ----
    // The most bytes of one value quoted in a line, and of one whole line.
    static constexpr size_t kQuoteLimit = 200;
    static constexpr size_t kLineLimit = 4096;
    // `value` as it may stand in a line: whole when it has at most `limit` bytes, else its
    // first bytes up to a character's end, "..." and its length, as in: abc... (10,485,760
    // bytes in all).
    static std::string Cut(std::string_view value, size_t limit = kQuoteLimit);
    // The same in double quotes: "abc" or "abc..." (10,485,760 bytes in all).
    static std::string Quote(std::string_view value, size_t limit = kQuoteLimit);
    // A count as a reader takes it in: 899,995.
    static std::string Number(uint64_t n);
};
