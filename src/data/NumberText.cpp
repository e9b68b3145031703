#include "data/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Checks the decimal grammar on already trimmed text; `body` is the text without a leading
// plus sign (which the number converter does not take).
bool decimalBody(std::string_view text, std::string_view& body) {
    size_t i = 0;
    const size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t intDigits = 0;
    while (i < n && isDigit(text[i])) ++i, ++intDigits;
    size_t fracDigits = 0;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) ++i, ++fracDigits;
    }
    if (intDigits + fracDigits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < n && isDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    body = text[0] == '+' ? text.substr(1) : text;
    return true;
}

template <typename T>
std::optional<T> parseDecimal(std::string_view text) {
    std::string_view body;
    if (!decimalBody(trim(text), body)) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int32_t> NumberText::ParseInt(std::string_view text) {
    text = trim(text);
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (!isDigit(c)) return std::nullopt;
    // The converter takes a minus sign but no plus sign.
    const std::string_view body = text.front() == '+' ? digits : text;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
    return value;
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    return parseDecimal<float>(text);
}

std::optional<double> NumberText::ParseDouble(std::string_view text) {
    return parseDecimal<double>(text);
}

std::optional<float> NumberText::ParseSchemaFloat(std::string_view text) {
    const std::string_view word = trim(text);
    if (word == "INF" || word == "+INF") return HUGE_VALF;
    if (word == "-INF") return -HUGE_VALF;
    if (word == "NaN") return std::nanf("");
    return parseDecimal<float>(word);
}

std::optional<bool> NumberText::ParseSchemaBool(std::string_view text) {
    const std::string_view word = trim(text);
    if (word == "true" || word == "1") return true;
    if (word == "false" || word == "0") return false;
    return std::nullopt;
}

std::string NumberText::FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[64];
    const float magnitude = std::fabs(value);
    const bool plain = magnitude == 0.0f || (magnitude >= 1e-5f && magnitude < 1e15f);
    const auto result =
        plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}
