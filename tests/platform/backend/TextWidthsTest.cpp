/*
 * Checks the store that keeps measured widths of text lines in a file, so that a later run need
 * not measure them again. Widths are added under a pixel size and a text for one font, Save writes
 * them, and a new TextWidths on the same path stands in for the next run. The store is valid for
 * one font file and face: a changed font or a damaged file must yield nothing. The last test runs
 * the same round trip through FontLibrary with a real font.
 */
#include "platform/backend/sdl/TextWidths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/sdl/FontLibrary.h"

namespace {
namespace fs = std::filesystem;

// One measured line: the font size in pixels, the text and its width. The numbers are made up,
// since the store keeps them without measuring.
struct Line {
    int pixels;
    std::string text;
    int width;
};
// The texts are chosen to strain the file format: bytes beyond ASCII, outer spaces, a tab like the
// ones between the fields, and an empty text whose width is 0.
const std::vector<Line> kLines = {
    {64, "Wave", 140},
    {64, "1800", 131},
    {64, "\xe5\x85\xb3\xe5\x8d\xa1 3-1", 300},  // Chinese and Latin
    {64, "  spaces around  ", 200},
    {64, "a\ttab inside", 250},
    {16, "Wave", 36},  // the same text at another size is another width
    {64, "", 0},
};

class TextWidthsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tank-widths-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder name can repeat between runs, so whatever an earlier run left behind is
        // removed first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        font = (dir / "font.ttc").string();
        std::ofstream(font) << "not really a font, but a file of its own size and time";
        // The cache folder is deliberately not created, so Save has to make it.
        file = (dir / "cache" / "text-widths").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // A store of every line of kLines for the font, written to the file.
    void SaveAll() {
        TextWidths widths(file);
        // The font is set before widths are added, because the widths belong to it. The two
        // further arguments are the face index and whether the font has Chinese glyphs.
        widths.SetFont(font, 0, true);
        for (const Line& l : kLines) widths.Add(l.pixels, l.text, l.width);
        widths.Save();
    }

    fs::path dir;
    std::string font;
    std::string file;
};

TEST_F(TextWidthsTest, WidthsComeBackInTheNextRunForTheSameFontFile) {
    SaveAll();
    const TextWidths next(file);
    bool chinese = false;
    ASSERT_TRUE(next.Knows(font, 0, &chinese));
    EXPECT_TRUE(chinese);
    for (const Line& l : kLines) {
        // Starting from -1 proves that Find wrote a value, even for the empty text whose stored
        // width is 0.
        int width = -1;
        EXPECT_TRUE(next.Find(l.pixels, l.text, &width)) << l.text;
        EXPECT_EQ(width, l.width) << l.text;
    }
    int width = -1;
    EXPECT_FALSE(next.Find(64, "never measured", &width));
    // Wave is stored at 64 and 16 pixels, yet 32 is a miss: widths are not scaled from another
    // size. The trailing space in the next check makes it a different text.
    EXPECT_FALSE(next.Find(32, "Wave", &width));
    EXPECT_FALSE(next.Find(64, "Wave ", &width));
}

TEST_F(TextWidthsTest, AChangedFontFileOrAnotherFontIsNotKnown) {
    struct Case {
        const char* name;
        std::function<void(const std::string& font)> change;
        int face;
    };
    const std::vector<Case> cases = {
        {"the file grown", [](const std::string& f) { std::ofstream(f, std::ios::app) << "x"; }, 0},
        {"the file touched",
         [](const std::string& f) {
             // Moves the modification time and leaves the size alone, so the time by itself must
             // give the change away. Two whole seconds also register on file systems that keep
             // coarse times.
             fs::last_write_time(f, fs::last_write_time(f) + std::chrono::seconds(2));
         },
         0},
        {"the file gone", [](const std::string& f) { fs::remove(f); }, 0},
        {"another face of it", [](const std::string&) {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing the font anew undoes the change made by the previous case, including the one
        // that removed the file.
        std::ofstream(font, std::ios::trunc) << "a font file";
        SaveAll();
        c.change(font);
        TextWidths next(file);
        EXPECT_FALSE(next.Knows(font, c.face, nullptr));
        // Taken as the font from now on, it starts with no widths.
        if (fs::exists(font)) {
            next.SetFont(font, c.face, false);
            int width = -1;
            EXPECT_FALSE(next.Find(64, "Wave", &width));
            // Starts as true, so that a false afterwards must have come from Knows.
            bool chinese = true;
            EXPECT_TRUE(next.Knows(font, c.face, &chinese));
            EXPECT_FALSE(chinese);
        }
    }
    const std::string other = (dir / "other.ttf").string();
    std::ofstream(other) << "another font";
    EXPECT_FALSE(TextWidths(file).Knows(other, 0, nullptr));
}

TEST_F(TextWidthsTest, AFileThatIsNotWholeIsIgnoredAndReplaced) {
    SaveAll();
    std::string whole;
    {
        std::ifstream in(file, std::ios::binary);
        // The intact file serves as the template that the damaged versions are cut from. It holds
        // a header line, a font line, then size, width and text separated by tabs, and a closing
        // end line.
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Cutting four bytes removes exactly the closing end line, as if writing had stopped just
    // short. The out-of-range case puts a record of size 0 in front of that line, after records
    // that are all good.
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"cut short", whole.substr(0, whole.size() - 4)},
        {"another header", "tankgame text widths 9" + whole.substr(whole.find('\n'))},
        {"a width that is no number",
         [&] {
             std::string s = whole;
             s.replace(s.find("\t140\t"), 5, "\t1x0\t");
             return s;
         }()},
        {"a size out of range", whole.substr(0, whole.rfind("end")) + "0\t3\tx\nend\n"},
        {"empty", ""},
        {"no font line", "tankgame text widths 1\n"},
    };
    for (const auto& [name, text] : damaged) {
        SCOPED_TRACE(name);
        std::ofstream(file, std::ios::trunc | std::ios::binary) << text;
        TextWidths read(file);
        EXPECT_FALSE(read.Knows(font, 0, nullptr));
        int width = -1;
        // One bad record discards the whole file: Wave stands before the damage in several of the
        // cases and still must not be found.
        EXPECT_FALSE(read.Find(64, "Wave", &width));
        // Kept again, the file is whole once more.
        read.SetFont(font, 0, true);
        read.Add(64, "Wave", 140);
        read.Save();
        EXPECT_TRUE(TextWidths(file).Find(64, "Wave", &width));
        EXPECT_EQ(width, 140);
    }
}

TEST_F(TextWidthsTest, NothingIsKeptWithoutAPlaceForItOrForALineBreak) {
    // No file at all, and a folder that cannot be made (a file stands where it would be).
    std::ofstream(dir / "blocked") << "a file";
    // With the second place, the parent of the file is itself a regular file, so no folder can be
    // made there. Save has to put up with both places, and the store goes on working in memory.
    for (const std::string& place : {std::string(), (dir / "blocked" / "text-widths").string()}) {
        TextWidths widths(place);
        widths.SetFont(font, 0, true);
        widths.Add(64, "Wave", 140);
        widths.Save();
        int width = -1;
        EXPECT_TRUE(widths.Find(64, "Wave", &width));  // kept for this run
        EXPECT_FALSE(TextWidths(place).Find(64, "Wave", &width));
    }
    TextWidths widths(file);
    widths.SetFont(font, 0, true);
    // A record is one line of the file, so a text containing a line break could not be read back
    // as itself and is left out.
    widths.Add(64, "two\nlines", 10);
    widths.Add(64, "carriage\rreturn", 10);
    // Ten more texts than the limit are offered. The early ones stay and the late ones are
    // refused, so text 0 is found and the one numbered kMostLines + 5 is not.
    for (size_t i = 0; i < TextWidths::kMostLines + 10; ++i) widths.Add(8, std::to_string(i), 1);
    widths.Save();
    const TextWidths read(file);
    int width = -1;
    EXPECT_FALSE(read.Find(64, "two\nlines", &width));
    EXPECT_FALSE(read.Find(64, "carriage\rreturn", &width));
    EXPECT_TRUE(read.Find(8, "0", &width));
    EXPECT_FALSE(read.Find(8, std::to_string(TextWidths::kMostLines + 5), &width));
}

// The font library measures a line once with the font: a later run finds the width it measured,
// and it is the width the font gives.
TEST_F(TextWidthsTest, TheFontLibraryKeepsWhatTheFontMeasured) {
    FontLibrary& fonts = FontLibrary::Instance();
    if (FontLibrary::Locate("").path.empty()) GTEST_SKIP() << "no font installed";
    const std::vector<std::string> lines = {"Wave", "1800", "\xe5\x85\xb3\xe5\x8d\xa1 3-1"};
    // The file is set before anything is measured, so that the widths measured next are collected
    // for it.
    fonts.SetWidthsFile(file);
    std::vector<int> measured;
    for (const std::string& line : lines) measured.push_back(fonts.LineWidth(line, 64));
    fonts.SaveWidths();
    const FontLibrary::Choice chosen = fonts.choice();
    // Reads the file with a store of its own, so the widths are known to be on disk and not merely
    // in the library's memory.
    TextWidths kept(file);
    bool chinese = false;
    EXPECT_TRUE(kept.Knows(chosen.path, chosen.face, &chinese));
    EXPECT_EQ(chinese, chosen.chinese);
    for (size_t i = 0; i < lines.size(); ++i) {
        int width = -1;
        EXPECT_TRUE(kept.Find(64, lines[i], &width)) << lines[i];
        EXPECT_EQ(width, measured[i]) << lines[i];
        EXPECT_GT(measured[i], 0) << lines[i];
    }
    // Read back by the library, the widths and the font are the same.
    fonts.SetWidthsFile(file);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(fonts.LineWidth(lines[i], 64), measured[i]);
    EXPECT_EQ(fonts.choice().path, chosen.path);
    // The library is a singleton that outlives this test, and TearDown deletes the folder its
    // widths file is in.
    fonts.SetWidthsFile(TextWidths::DefaultFile());
}
}  // namespace
