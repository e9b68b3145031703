/*
 * Measures text in units of the font size and derives the label's box, fit factor and overflow
 * test from those widths. lineEms caches one width per line, keyed by the text and the measurer's
 * generation; `fontSize` is multiplied in afterwards, so changing it, `maxWidth` or `fitWidth`
 * needs no new measurement.
 */
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/UIRoot.h"

namespace {
UILabel::LineMeasurer& measurer() {
    static UILabel::LineMeasurer m;
    return m;
}
// Bumped whenever the measurer changes, so that widths measured before are measured again.
unsigned generation = 1;

// The estimated width of one line in units of the font size.
float estimateEms(const std::string& line) {
    float ems = 0.0f;
    for (unsigned char c : line) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte of a UTF-8 sequence
        // "Ab" followed by one non-ASCII character gives 0.55 + 0.55 + 1 = 2.1.
        ems += c < 0x80 ? 0.55f : 1.0f;
    }
    return ems;
}

// The words of a line that wrapping keeps whole: runs of Latin characters between spaces (each
// other character stands alone and can be broken after).
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string word;
    for (unsigned char c : line) {
        // A lead byte from 0xC0 up ends the word like a space, and its continuation bytes are
        // dropped below, so only ASCII runs are returned.
        if (c == ' ' || c >= 0xC0) {
            if (!word.empty()) out.push_back(word);
            word.clear();
            continue;
        }
        if (c < 0x80) word += static_cast<char>(c);
    }
    if (!word.empty()) out.push_back(word);
    return out;
}
}  // namespace

void UILabel::SetLineMeasurer(LineMeasurer m) {
    measurer() = std::move(m);
    ++generation;
}

const UILabel::LineMeasurer& UILabel::lineMeasurer() {
    return measurer();
}

float UILabel::LineEms(const std::string& line) {
    if (line.empty()) return 0.0f;
    if (measurer())
        if (const float ems = measurer()(line); ems >= 0.0f) return ems;
    return estimateEms(line);
}

std::vector<std::string> UILabel::lines() const {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        // Empty text still yields one empty line, and "a\n" yields "a" and an empty line, so both
        // keep their row height.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

const std::vector<float>& UILabel::lineEms() const {
    // `measuredWith_` starts at 0 and `generation` at 1, so a new label is measured even when its
    // text is empty and equals `measuredText_`.
    if (measuredWith_ != generation || measuredText_ != text) {
        measuredEms_.clear();
        for (const std::string& line : lines()) measuredEms_.push_back(LineEms(line));
        measuredText_ = text;
        measuredWith_ = generation;
    }
    return measuredEms_;
}

float UILabel::widestEms() const {
    float widest = 0.0f;
    for (float ems : lineEms()) widest = std::max(widest, ems);
    return widest;
}

float UILabel::fitScale() const {
    if (fitWidth <= 0.0f || maxWidth > 0.0f || fontSize <= 0.0f) return 1.0f;
    const float width = widestEms() * fontSize;
    if (width <= fitWidth) return 1.0f;
    // With `fitWidth` 100 and `minFit` 0.7, a width of 125 gives 0.8; a width of 200 gives 0.5,
    // raised to 0.7, and fits() is then false. Capping `minFit` at 1 keeps the bounds in the order
    // std::clamp requires.
    return std::clamp(fitWidth / width, std::min(minFit, 1.0f), 1.0f);
}

bool UILabel::fits() const {
    if (maxWidth > 0.0f) {
        for (const std::string& line : lines())
            for (const std::string& word : words(line))
                if (LineEms(word) * fontSize > maxWidth) return false;
        return true;
    }
    if (fitWidth <= 0.0f) return true;
    // Half a percent of slack for rounding.
    return widestEms() * fontSize * fitScale() <= fitWidth * 1.005f;
}

Vector2 UILabel::localSize() const {
    const float scale = fitScale();
    float widest = 0.0f;
    int rows = 0;
    for (float ems : lineEms()) {
        const float w = ems * fontSize;
        if (maxWidth > 0.0f) {
            // Rows come from the width alone, not from where words break: 250 units at `maxWidth`
            // 100 count as 3 rows, and an empty line counts as 1.
            rows += std::max(1, static_cast<int>(std::ceil(w / maxWidth)));
            widest = std::max(widest, std::min(w, maxWidth));
        } else {
            rows += 1;
            widest = std::max(widest, w * scale);
        }
    }
    return {widest, static_cast<float>(rows) * fontSize * scale};
}

float UILabel::screenFontSize() const {
    return fontSize * fitScale() * std::fabs(transform()->lossyScale().y) * UIRoot::PixelsPerUnit();
}
