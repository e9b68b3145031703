#include "platform/ui/UILabel.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/UIRoot.h"

namespace {
// The estimated width of one line in units of the font size.
float lineEms(const std::string& line) {
    float ems = 0.0f;
    for (unsigned char c : line) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte of a UTF-8 sequence
        ems += c < 0x80 ? 0.55f : 1.0f;
    }
    return ems;
}
}  // namespace

std::vector<std::string> UILabel::lines() const {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

Vector2 UILabel::localSize() const {
    float widest = 0.0f;
    int rows = 0;
    for (const std::string& line : lines()) {
        const float w = lineEms(line) * fontSize;
        if (maxWidth > 0.0f) {
            rows += std::max(1, static_cast<int>(std::ceil(w / maxWidth)));
            widest = std::max(widest, std::min(w, maxWidth));
        } else {
            rows += 1;
            widest = std::max(widest, w);
        }
    }
    return {widest, static_cast<float>(rows) * fontSize};
}

float UILabel::screenFontSize() const {
    return fontSize * std::fabs(transform()->lossyScale().y) * UIRoot::PixelsPerUnit();
}
