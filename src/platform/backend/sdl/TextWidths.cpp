/*
 * Keeps measured text widths for one font in memory and in a text file, so that they outlast the
 * process. The constructor reads the file, SetFont keeps or drops the widths depending on whether
 * the font still matches, Find and Add work on the map, and Save writes it back if something
 * changed. A file that fails a check while being read is ignored whole.
 */
#include "platform/backend/sdl/TextWidths.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backend/CacheFolder.h"

namespace {
constexpr const char* kHeader = "tankgame text widths 1";
// A file much larger than kMostLines lines could make is not read.
constexpr uintmax_t kLargestFile = 16u << 20;

// The whole number at the start of `s` up to the next tab, which it removes; false when there is
// none.
bool TakeNumber(std::string& s, long long* value) {
    // From "12\t340\thello" the first call takes 12 and the second 340, leaving "hello"; tabs
    // inside the text itself survive.
    const size_t tab = s.find('\t');
    if (tab == std::string::npos || tab == 0) return false;
    const std::string digits = s.substr(0, tab);
    char* end = nullptr;
    *value = std::strtoll(digits.c_str(), &end, 10);
    if (!end || *end) return false;
    s.erase(0, tab + 1);
    return true;
}
}  // namespace

std::string TextWidths::DefaultFile() {
    return CacheFolder("text-widths");
}

TextWidths::TextWidths(std::string file) : file_(std::move(file)) {
    Read();
}

bool TextWidths::Stat(const std::string& path, int face, Font* font) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return false;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error) return false;
    font->path = path;
    font->face = face;
    font->size = static_cast<uint64_t>(size);
    font->time = static_cast<int64_t>(time.time_since_epoch().count());
    return true;
}

void TextWidths::Read() {
    if (file_.empty()) return;
    std::error_code error;
    const auto size = std::filesystem::file_size(file_, error);
    if (error || size > kLargestFile) return;
    std::ifstream in(file_, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return;
    // The font: path, face, size, time and Chinese glyphs, one a line.
    Font font;
    long long face = 0, bytes = 0, time = 0, chinese = 0;
    if (!std::getline(in, font.path) || font.path.empty() || !std::getline(in, line)) return;
    // TakeNumber needs a tab after each number, so the last field gets one too; the line must then
    // end up empty, which refuses extra fields.
    line += '\t';
    if (!TakeNumber(line, &face) || !TakeNumber(line, &bytes) || !TakeNumber(line, &time) ||
        !TakeNumber(line, &chinese) || !line.empty() || bytes < 0 || (chinese != 0 && chinese != 1))
        return;
    font.face = static_cast<int>(face);
    font.size = static_cast<uint64_t>(bytes);
    font.time = time;
    font.chinese = chinese == 1;
    // Then one line a width: pixel size, width, the text (to the end of the line).
    std::map<std::pair<int, std::string>, int> widths;
    bool ended = false;
    while (std::getline(in, line)) {
        // Cannot be confused with a width, whose line starts with a number and a tab.
        if (line == "end") {
            ended = true;
            break;
        }
        long long pixels = 0, width = 0;
        if (!TakeNumber(line, &pixels) || !TakeNumber(line, &width) || pixels < 1 || pixels > 512 ||
            width < 0 || width > (1 << 24) || widths.size() >= kMostLines)
            return;
        widths[{static_cast<int>(pixels), line}] = static_cast<int>(width);
    }
    // A file cut short is not whole.
    if (!ended) return;
    // The members are set only after the closing line was seen, so a bad file leaves none of its
    // widths behind.
    hasFont_ = true;
    font_ = std::move(font);
    widths_ = std::move(widths);
}

bool TextWidths::Knows(const std::string& path, int face, bool* chinese) const {
    Font now;
    // The font file is looked up again on disk, so one replaced at the same path with another size
    // or time is no longer known.
    if (!hasFont_ || path != font_.path || face != font_.face || !Stat(path, face, &now) ||
        now.size != font_.size || now.time != font_.time)
        return false;
    if (chinese) *chinese = font_.chinese;
    return true;
}

void TextWidths::SetFont(const std::string& path, int face, bool chinese) {
    bool same = false;
    // Widths survive only when the font file, face and flag all match; otherwise they were
    // measured under other conditions and are cleared.
    if (Knows(path, face, &same) && same == chinese) return;
    Font font;
    widths_.clear();
    // A path that would break the file's lines is not kept.
    hasFont_ = path.find_first_of("\r\n") == std::string::npos && Stat(path, face, &font);
    font.chinese = chinese;
    font_ = font;
    changed_ = true;
}

bool TextWidths::Find(int pixelSize, const std::string& line, int* width) const {
    if (!hasFont_) return false;
    const auto it = widths_.find({pixelSize, line});
    if (it == widths_.end()) return false;
    *width = it->second;
    return true;
}

void TextWidths::Add(int pixelSize, const std::string& line, int width) {
    if (!hasFont_ || line.find_first_of("\r\n") != std::string::npos ||
        widths_.size() >= kMostLines)
        return;
    // Adding a known text with the same width does not mark the store as changed, so it causes no
    // write.
    auto [it, added] = widths_.try_emplace({pixelSize, line}, width);
    if (!added && it->second == width) return;
    it->second = width;
    changed_ = true;
}

void TextWidths::Save() {
    if (!changed_ || file_.empty() || !hasFont_) return;
    // Cleared before writing, so a failed write is not tried again until another change.
    changed_ = false;
    std::ostringstream out;
    out << kHeader << '\n'
        << font_.path << '\n'
        << font_.face << '\t' << font_.size << '\t' << font_.time << '\t' << (font_.chinese ? 1 : 0)
        << '\n';
    for (const auto& [key, width] : widths_)
        out << key.first << '\t' << width << '\t' << key.second << '\n';
    out << "end\n";
    const std::string text = out.str();
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), ignored);
    // The temporary file sits in the same folder, so the rename replaces the real one in a single
    // step and a reader finds either the old content or the new.
    std::string temporary = file_ + ".tmp-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop continues from there; an error leaves
        // a remainder, and the temporary file is then removed.
        const ssize_t n = write(fd, p, left);
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    const bool closed = close(fd) == 0;
    if (left > 0 || !closed || std::rename(temporary.c_str(), file_.c_str()) != 0)
        std::remove(temporary.c_str());
}
