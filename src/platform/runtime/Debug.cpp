#include "platform/runtime/Debug.h"

#include <cstdio>
#include <set>

namespace {
std::vector<Debug::Line>& history() {
    static std::vector<Debug::Line> lines;
    return lines;
}
bool& echo() {
    static bool on = true;
    return on;
}
constexpr size_t kHistoryLimit = 4096;
}  // namespace

void Debug::Log(std::string_view text) {
    Write(Level::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(Level::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(Level::Error, text);
}

void Debug::Write(Level level, std::string_view text) {
    auto& lines = history();
    if (lines.size() >= kHistoryLimit)
        lines.erase(lines.begin(), lines.begin() + kHistoryLimit / 2);
    lines.push_back({level, std::string(text)});
    if (echo()) {
        const char* prefix = level == Level::Error     ? "error: "
                             : level == Level::Warning ? "warning: "
                                                       : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
}

void Debug::LogOnce(std::string_view text) {
    static std::set<std::string, std::less<>> seen;
    if (seen.find(text) != seen.end()) return;
    seen.emplace(text);
    Log(text);
}

const std::vector<Debug::Line>& Debug::History() {
    return history();
}
void Debug::ClearHistory() {
    history().clear();
}

bool Debug::Contains(std::string_view fragment) {
    return Count(fragment) > 0;
}

int Debug::Count(std::string_view fragment) {
    int n = 0;
    for (const auto& line : history())
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void Debug::SetEcho(bool on) {
    echo() = on;
}
