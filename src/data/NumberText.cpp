/*
 * Turns table text into numbers and booleans, and floats back into text, without consulting the
 * locale. The string_view routes trim, check the grammar and then convert, while the NUL-ended
 * routes do it all in one forward pass. Both decimal routes try a cheap exact division first and
 * fall back to std::from_chars, so they agree on the result. The grammar is checked before the
 * converter sees the text, because std::from_chars by itself would accept "inf" and "nan" and stop
 * quietly at trailing characters. No state is kept between calls.
 */
#include "data/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>

namespace {

bool isSpace(char c) {
    // A fixed list instead of std::isspace, which depends on the C locale and is undefined for
    // negative char values.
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
    // A point needs a digit on at least one side: "5." and ".5" pass, while ".", "-" and the empty
    // text stop here, so text[0] exists further down.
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

// A checked decimal without an exponent whose digits, read as a whole number, and whose power
// of ten are both exact in T: their quotient is then the correctly rounded value, the same
// that the general converter gives, in one division. False for anything else.
template <typename T>
bool exactDecimal(std::string_view body, T& out) {
    constexpr uint64_t kMostExact = uint64_t{1} << std::numeric_limits<T>::digits;
    // Powers of ten are exact up to 10^10 in float and up to 10^22 in double, since 5^10 is below
    // 2^24 and 5^22 is below 2^53. For float the later entries of the table are not reached.
    constexpr int kMostScale = std::is_same_v<T, float> ? 10 : 22;
    static constexpr T kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    size_t i = 0;
    const bool negative = body[0] == '-';
    if (negative) ++i;
    uint64_t digits = 0;
    int scale = 0;
    bool fraction = false;
    for (; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '.') {
            fraction = true;
            continue;
        }
        if (!isDigit(c)) return false;  // an exponent
        // Cannot overflow: digits is at most 2^53 before this step, and ten times that plus 9 is
        // far below 2^64.
        digits = digits * 10 + static_cast<uint64_t>(c - '0');
        if (digits > kMostExact) return false;
        if (fraction && ++scale > kMostScale) return false;
    }
    // "-12.50" gives digits 1250 and scale 2, so 1250 / 100 = 12.5, and then the sign. Applying
    // the sign last keeps "-0" as negative zero.
    const T value = static_cast<T>(digits) / kPowers[scale];
    out = negative ? -value : value;
    return true;
}

template <typename T>
std::optional<T> parseDecimal(std::string_view text) {
    std::string_view body;
    if (!decimalBody(trim(text), body)) return std::nullopt;
    // False here only means that the short route does not apply; the same body then goes on to the
    // general converter.
    if (T exact; exactDecimal(body, exact)) return exact;
    T value{};
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// One pass over a NUL-ended decimal: white space, sign, digits, point, digits, exponent, white
// space. Takes the exact quotient where there is one (as exactDecimal), else hands the checked
// number to the general converter.
template <typename T>
bool parseDecimalText(const char* text, T& out) {
    constexpr uint64_t kMostExact = uint64_t{1} << std::numeric_limits<T>::digits;
    constexpr int kMostScale = std::is_same_v<T, float> ? 10 : 22;
    static constexpr T kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = text;
    while (isSpace(*p)) ++p;
    const char* start = p;  // the number, its sign included
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    uint64_t digits = 0;
    int scale = 0;
    bool exact = true;
    size_t count = 0;
    for (; isDigit(*p); ++p, ++count) {
        digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        // Past the exact range the accumulated value is no longer used and only the position
        // matters. The clamp keeps a long run of digits from wrapping round uint64_t while the
        // loop looks for the end.
        if (digits > kMostExact) exact = false, digits = kMostExact;
    }
    if (*p == '.') {
        for (++p; isDigit(*p); ++p, ++count) {
            digits = digits * 10 + static_cast<uint64_t>(*p - '0');
            if (digits > kMostExact) exact = false, digits = kMostExact;
            if (++scale > kMostScale) exact = false, scale = kMostScale;
        }
    }
    if (count == 0) return false;
    if (*p == 'e' || *p == 'E') {
        exact = false;
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (!isDigit(*p)) return false;
        while (isDigit(*p)) ++p;
    }
    const char* end = p;
    while (isSpace(*p)) ++p;
    if (*p != '\0') return false;
    if (exact) {
        const T value = static_cast<T>(digits) / kPowers[scale];
        out = negative ? -value : value;
        return true;
    }
    if (*start == '+') ++start;  // the converter takes no plus sign
    // Converted into a local first, so that a failed conversion leaves the caller's variable
    // untouched.
    T value{};
    const auto [stop, ec] = std::from_chars(start, end, value);
    if (ec != std::errc() || stop != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

bool NumberText::ParseInt(const char* text, int32_t& value) {
    const char* p = text;
    while (isSpace(*p)) ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (!isDigit(*p)) return false;
    // Digits accumulate as a magnitude, which may reach 2^31 for the smallest value.
    constexpr int64_t kMost = int64_t{1} << 31;
    int64_t magnitude = 0;
    for (; isDigit(*p); ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        // Tested after each digit, so magnitude stays below about 2.2e10 and int64_t cannot
        // overflow, however long the text is.
        if (magnitude > kMost) return false;
    }
    while (isSpace(*p)) ++p;
    if (*p != '\0') return false;
    // Only the negative side can hold this magnitude: "-2147483648" is taken, "2147483648" is
    // refused.
    if (!negative && magnitude == kMost) return false;
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

bool NumberText::ParseFloat(const char* text, float& value) {
    return parseDecimalText(text, value);
}

bool NumberText::ParseDouble(const char* text, double& value) {
    return parseDecimalText(text, value);
}

std::optional<int32_t> NumberText::ParseInt(std::string_view text) {
    text = trim(text);
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) i = 1;
    // Catches empty text and a lone sign, which the loop would otherwise turn into 0.
    if (i == text.size()) return std::nullopt;
    // Digits accumulate as a magnitude, which may reach 2^31 for the smallest value.
    constexpr int64_t kMost = int64_t{1} << 31;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (!isDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kMost) return std::nullopt;
    }
    if (!negative && magnitude == kMost) return std::nullopt;
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    return parseDecimal<float>(text);
}

std::optional<double> NumberText::ParseDouble(std::string_view text) {
    return parseDecimal<double>(text);
}

std::optional<float> NumberText::ParseSchemaFloat(std::string_view text) {
    const std::string_view word = trim(text);
    // Compared exactly, upper and lower case included: "inf" is not one of the words and fails in
    // parseDecimal.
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
    // Fixed notation covers magnitudes from 1e-5 up to, but not including, 1e15, so 1800 gives
    // "1800" and 1e20 gives "1e+20". With these limits either form fits the buffer easily. Zero is
    // named separately because it lies below the lower limit but has to come out as "0".
    const bool plain = magnitude == 0.0f || (magnitude >= 1e-5f && magnitude < 1e15f);
    const auto result =
        plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}
