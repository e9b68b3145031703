#include "data/NumberText.h"

#include <cmath>
#include <limits>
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
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(*back, c.value) << c.text;
        EXPECT_EQ(std::signbit(*back), std::signbit(c.value)) << c.text;
    }
    EXPECT_EQ(NumberText::FormatFloat(std::nanf("")), "NaN");
    EXPECT_TRUE(std::isnan(*NumberText::ParseSchemaFloat("NaN")));
    // Table decimals take no words.
    EXPECT_FALSE(NumberText::ParseFloat("INF").has_value());
    EXPECT_FALSE(NumberText::ParseFloat("inf").has_value());
    EXPECT_FALSE(NumberText::ParseFloat("0x10").has_value());
    EXPECT_FALSE(NumberText::ParseFloat("1e").has_value());
    EXPECT_FALSE(NumberText::ParseFloat(".").has_value());
    EXPECT_FALSE(NumberText::ParseInt("+").has_value());
    EXPECT_FALSE(NumberText::ParseInt("+-1").has_value());
    EXPECT_FALSE(NumberText::ParseInt("1 2").has_value());
    EXPECT_EQ(NumberText::ParseSchemaBool(" 1 "), true);
    EXPECT_FALSE(NumberText::ParseSchemaBool("True").has_value());
}
