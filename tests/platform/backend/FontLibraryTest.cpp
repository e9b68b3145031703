/*
 * Checks which font file FontLibrary::Locate picks and what it reports about its choice. The tests
 * first look for the installed font they depend on, and skip or leave out that check when it is
 * absent, so a machine without the font does not count as a failure.
 */
#include "platform/backend/sdl/FontLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/Debug.h"

namespace {
constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kChineseFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

TEST(FontLibraryTest, AFontFileGivenWithTheFontOptionComesFirst) {
    if (!std::filesystem::exists(kLatinFont)) GTEST_SKIP() << kLatinFont << " is not installed";
    const FontLibrary::Choice c = FontLibrary::Locate(kLatinFont);
    EXPECT_EQ(c.path, kLatinFont);
    EXPECT_EQ(c.source, "--font");
    EXPECT_FALSE(c.chinese);
}

TEST(FontLibraryTest, WithoutAFontFileTheSystemsChineseFontIsFound) {
    if (!std::filesystem::exists(kChineseFont)) GTEST_SKIP() << kChineseFont << " is not installed";
    const FontLibrary::Choice c = FontLibrary::Locate("");
    EXPECT_TRUE(c.chinese);
    EXPECT_TRUE(c.source == "fontconfig" || c.source == "wqy") << c.source;
}

TEST(FontLibraryTest, AFontFileThatCannotBeOpenedIsNamedInTheLogAndPassedOver) {
    Debug::ClearHistory();
    const FontLibrary::Choice c = FontLibrary::Locate("/no/such/font.ttf");
    EXPECT_NE(c.source, "--font");
    // The history was cleared at the start of the test, so this count covers the one Locate call
    // above: the refused path is logged exactly once.
    EXPECT_EQ(Debug::Count("/no/such/font.ttf"), 1);
    if (std::filesystem::exists(kChineseFont)) {
        EXPECT_TRUE(c.chinese);
    }
}
}  // namespace
