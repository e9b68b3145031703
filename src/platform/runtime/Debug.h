#pragma once
#include <string>
#include <string_view>
#include <vector>

// The engine's debug log. Every diagnostic line of the game goes through here.
// Lines are printed to standard error (unless muted) and kept in a small in-memory
// history so tests and the scripted runner can look at what was logged.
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

    // Standard error output on or off (tests mute it; the history still fills).
    static void SetEcho(bool echo);
};
