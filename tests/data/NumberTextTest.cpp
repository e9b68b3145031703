/*
 * Checks the conversions between numbers and text that the save file and the tables rely on. Save
 * values go through FormatFloat and the ParseSchema readers, which know INF and NaN; table values
 * go through stricter readers that refuse such words. Those table readers come in two forms, one
 * returning an optional for a measured text and one filling an output variable from a NUL-ended
 * text, and both have to agree on every sample.
 */
#include "data/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "data/DataFixture.h"

class NumberTextDataTest : public DataFixture {};

// Floats of the save file: the shortest text that reads back to the same value, whole numbers
// as plain digits.
TEST_F(NumberTextDataTest, FloatsWriteShortAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // The samples cover both notations and the edges of float: 1000000 stays in plain digits while
    // 1e20 gets an exponent, and exponents have at least two digits, as in 1e-07. 16777216 is
    // 2^24, up to which a float holds every whole number. 0.1f has to come out as 0.1, not as its
    // longer decimal expansion.
    const std::vector<Case> cases = {
        {1.0f, "1"},
        {0.5f, "0.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {1.6f, "1.6"},
        {1800.0f, "1800"},
        {16777216.0f, "16777216"},
        {1000000.0f, "1000000"},
        {0.0001f, "0.0001"},
        {-2.25f, "-2.25"},
        {1e20f, "1e+20"},
        {1e-7f, "1e-07"},
        {0.108f, "0.108"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::infinity(), "INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::FormatFloat(c.value), c.text);
        const auto back = NumberText::ParseSchemaFloat(c.text);
        // Stops here on a refused text, because the next checks dereference the optional.
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(*back, c.value) << c.text;
        // -0 and 0 compare equal, so a lost minus sign would pass the check above.
        EXPECT_EQ(std::signbit(*back), std::signbit(c.value)) << c.text;
    }
    // NaN is kept out of the table because it never equals itself, so the round-trip comparison
    // would fail even for a correct result.
    EXPECT_EQ(NumberText::FormatFloat(std::nanf("")), "NaN");
    EXPECT_TRUE(std::isnan(*NumberText::ParseSchemaFloat("NaN")));
    // Table decimals take no words.
    EXPECT_FALSE(NumberText::ParseFloat("INF").has_value());
    EXPECT_FALSE(NumberText::ParseFloat("inf").has_value());
    EXPECT_FALSE(NumberText::ParseFloat("0x10").has_value());
    // An exponent mark needs digits after it, and a point needs a digit on at least one side.
    EXPECT_FALSE(NumberText::ParseFloat("1e").has_value());
    EXPECT_FALSE(NumberText::ParseFloat(".").has_value());
    // One leading plus sign is allowed, but digits must follow it directly.
    EXPECT_FALSE(NumberText::ParseInt("+").has_value());
    EXPECT_FALSE(NumberText::ParseInt("+-1").has_value());
    EXPECT_FALSE(NumberText::ParseInt("1 2").has_value());
    // Surrounding spaces are ignored. An empty optional isn't equal to true, so this also fails if
    // the text is refused.
    EXPECT_EQ(NumberText::ParseSchemaBool(" 1 "), true);
    EXPECT_FALSE(NumberText::ParseSchemaBool("True").has_value());
}

// The tables read their numbers from the parser's NUL-ended texts: that reading takes and
// refuses exactly what the reading of a measured text does, to the last bit.
TEST_F(NumberTextDataTest, NulEndedTextsReadAsMeasuredOnes) {
    // Samples sit on both sides of each limit. 2147483647 and -2147483648 are the last values an
    // int32_t holds, and the next ones out are listed too. 16777217 lies halfway between two
    // floats and rounds to the even one, 16777216. 1e39 and 1e-50 are beyond the range of float
    // but not of double.
    const std::vector<const char*> texts = {"0",
                                            "-0",
                                            "+7",
                                            " 42 ",
                                            "\t-13\n",
                                            "2147483647",
                                            "-2147483648",
                                            "2147483648",
                                            "-2147483649",
                                            "99999999999999999999",
                                            "007",
                                            "",
                                            " ",
                                            "+",
                                            "-",
                                            "1 2",
                                            "1x",
                                            "x1",
                                            "0.5",
                                            "-0.0",
                                            ".5",
                                            "5.",
                                            "1e5",
                                            "1E-3",
                                            "+1.5e+2",
                                            "1e",
                                            "1e+",
                                            ".",
                                            "-.",
                                            "0x10",
                                            "inf",
                                            "NaN",
                                            "1e39",
                                            "1e-50",
                                            "3.4028235e+38",
                                            "16777216",
                                            "16777217",
                                            "0.1",
                                            "0.30000000000000004",
                                            "123456.789",
                                            "1.23456789012345678",
                                            "0.0000000001",
                                            "0.00000000001",
                                            "12345678901234567890.5",
                                            "25",
                                            "1.6",
                                            " 0.108 ",
                                            "1,5"};
    for (const char* text : texts) {
        const std::string_view measured(text);
        int32_t i = 0;
        const auto im = NumberText::ParseInt(measured);
        // The argument types choose the form under test: a char pointer with an output variable
        // here, a string_view above. Both must accept or both refuse before the values are
        // compared.
        ASSERT_EQ(NumberText::ParseInt(text, i), im.has_value()) << text;
        if (im) {
            EXPECT_EQ(i, *im) << text;
        }
        float f = 0;
        const auto fm = NumberText::ParseFloat(measured);
        ASSERT_EQ(NumberText::ParseFloat(text, f), fm.has_value()) << text;
        if (fm) {
            // Comparing bytes also tells -0.0 from 0, which == would not.
            EXPECT_EQ(std::memcmp(&f, &*fm, sizeof(float)), 0) << text;
            // Correctly rounded, as the library's converter rounds.
            std::string_view body = measured;
            while (body.front() == ' ' || body.front() == '\t') body.remove_prefix(1);
            while (body.back() == ' ' || body.back() == '\n') body.remove_suffix(1);
            // std::from_chars skips no spaces and takes no leading plus, so both are removed
            // before it gets the text.
            if (body.front() == '+') body.remove_prefix(1);
            // Starts at 0 because from_chars leaves its output untouched when the value is out of
            // range. An accepted text such as 1e-50 is then compared with 0.
            float reference = 0;
            std::from_chars(body.data(), body.data() + body.size(), reference);
            EXPECT_EQ(std::memcmp(&f, &reference, sizeof(float)), 0) << text;
        }
        double d = 0;
        const auto dm = NumberText::ParseDouble(measured);
        ASSERT_EQ(NumberText::ParseDouble(text, d), dm.has_value()) << text;
        if (dm) {
            // Doubles are held only against the other form, not against from_chars.
            // 0.30000000000000004 matters here: as a double it differs from 0.3, so a detour
            // through float would show.
            EXPECT_EQ(std::memcmp(&d, &*dm, sizeof(double)), 0) << text;
        }
    }
}
