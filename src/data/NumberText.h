#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as the tables and the save file write them, read and written the same way whatever
// the machine's regional settings are (a point is always the decimal separator).
class NumberText {
  public:
    // An optional sign and decimal digits, with white space around allowed, in the 32-bit
    // signed range. Anything else gives nothing.
    static std::optional<int32_t> ParseInt(std::string_view text);

    // A decimal number: an optional sign, digits with an optional point (or a point and
    // digits), an optional exponent, white space around allowed. Values too large for the type
    // (or too small to be told from zero) give nothing, as do "NaN", "INF" and the like.
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);

    // The same three read from a text that ends at its first NUL (as an XML parser hands an
    // attribute over), in one pass and without measuring it first: true and `value` set, or
    // false and `value` untouched.
    static bool ParseInt(const char* text, int32_t& value);
    static bool ParseFloat(const char* text, float& value);
    static bool ParseDouble(const char* text, double& value);

    // An XML Schema float: a decimal number as above, or "INF", "+INF", "-INF", "NaN".
    static std::optional<float> ParseSchemaFloat(std::string_view text);
    // An XML Schema boolean: "true", "false", "1" or "0", white space around allowed.
    static std::optional<bool> ParseSchemaBool(std::string_view text);

    // The shortest text that reads back to the same float, with whole numbers as plain digits
    // ("1", "0.5", "1800", "-2.25"); very large or very small magnitudes use an exponent
    // ("1e+20"); "INF", "-INF" and "NaN" for the values without digits.
    static std::string FormatFloat(float value);
};
