#include "platform/runtime/Debug.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

namespace {
std::vector<Debug::Line>& history() {
    static std::vector<Debug::Line> lines;
    return lines;
}
bool echo = true;
bool verbose = false;
constexpr size_t kHistoryLimit = 4096;

// The log file: nothing asked for yet, lines held until the folder is known, the file open, or
// none in this run.
enum class FileState { None, Holding, Open, Dropped };
struct LogFile {
    FileState state = FileState::None;
    std::string held;  // the lines logged before the file was opened
    size_t used = 0;   // bytes of this run's lines taken for the file, held ones included
    bool full = false;
    int fd = -1;
};
LogFile& logFile() {
    static LogFile file;
    return file;
}

const char* prefixOf(Debug::Level level) {
    return level == Debug::Level::Error     ? "error: "
           : level == Debug::Level::Warning ? "warning: "
                                            : "";
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a log that cannot be written is not worth stopping the game for
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// Hands one finished line (its end of line included) to the file, or holds it for the file.
void toFile(std::string_view line) {
    LogFile& f = logFile();
    if (f.state != FileState::Holding && f.state != FileState::Open) return;
    if (f.full) return;
    std::string_view out = line;
    std::string last;
    if (f.used + line.size() > Debug::kFileLimit) {
        f.full = true;
        last = "the log has reached " + Debug::Number(Debug::kFileLimit) +
               " bytes; the rest of this run's lines are left out of this file\n";
        out = last;
    }
    f.used += out.size();
    if (f.state == FileState::Holding)
        f.held.append(out);
    else
        writeAll(f.fd, out);
}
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
    // One line never runs beyond its bound, wherever the text came from.
    std::string cut;
    if (text.size() > kLineLimit) {
        cut = Cut(text, kLineLimit);
        text = cut;
    }
    auto& lines = history();
    if (lines.size() >= kHistoryLimit)
        lines.erase(lines.begin(), lines.begin() + kHistoryLimit / 2);
    lines.push_back({level, std::string(text)});
    const bool toStderr = echo && (verbose || level != Level::Info);
    const LogFile& f = logFile();
    const bool forFile = (f.state == FileState::Holding || f.state == FileState::Open) && !f.full;
    if (!toStderr && !forFile) return;
    std::string line = prefixOf(level);
    line.append(text).push_back('\n');
    if (toStderr) std::fwrite(line.data(), 1, line.size(), stderr);
    if (forFile) toFile(line);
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
    echo = on;
}
void Debug::SetVerbose(bool on) {
    verbose = on;
}

// ---- the log file ------------------------------------------------------------------------

void Debug::HoldForFile() {
    LogFile& f = logFile();
    if (f.state == FileState::None) f.state = FileState::Holding;
}

bool Debug::OpenFile(const std::string& folder) {
    LogFile& f = logFile();
    if (f.state != FileState::Holding) return f.state == FileState::Open;
    const std::string path = folder + "/" + kFileName;
    const std::string previous = folder + "/" + kPreviousFileName;
    // The run before keeps its log until the next run: one file of each, never more.
    if (::rename(path.c_str(), previous.c_str()) != 0 && errno != ENOENT) {
        const int why = errno;
        f.state = FileState::Dropped;
        f.held.clear();
        LogWarning("the log file " + path + " cannot be kept as " + previous + " (" +
                   std::strerror(why) + "); this run keeps no log file");
        return false;
    }
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        const int why = errno;
        f.state = FileState::Dropped;
        f.held.clear();
        LogWarning("the log file " + path + " cannot be written (" + std::strerror(why) +
                   "); this run keeps no log file");
        return false;
    }
    f.fd = fd;
    f.state = FileState::Open;
    writeAll(fd, f.held);
    f.held.clear();
    f.held.shrink_to_fit();
    return true;
}

void Debug::DropFile() {
    LogFile& f = logFile();
    if (f.state != FileState::Holding) return;
    f.state = FileState::Dropped;
    f.held.clear();
    f.held.shrink_to_fit();
}

void Debug::CloseFile() {
    LogFile& f = logFile();
    if (f.fd >= 0) ::close(f.fd);
    f = LogFile();
}

// ---- bounded values ----------------------------------------------------------------------

namespace {
// Where a value longer than `limit` is cut: back to the start of a character, so that the cut
// never splits one.
size_t cutAt(std::string_view value, size_t limit) {
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
    return end;
}
}  // namespace

std::string Debug::Cut(std::string_view value, size_t limit) {
    if (value.size() <= limit) return std::string(value);
    return std::string(value.substr(0, cutAt(value, limit))) + "... (" + Number(value.size()) +
           " bytes in all)";
}

std::string Debug::Quote(std::string_view value, size_t limit) {
    if (value.size() <= limit) return "\"" + std::string(value) + "\"";
    return "\"" + std::string(value.substr(0, cutAt(value, limit))) + "...\" (" +
           Number(value.size()) + " bytes in all)";
}

std::string Debug::Number(uint64_t n) {
    std::string digits = std::to_string(n);
    for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}
