#include <string>

#include "platform/ui/UIFixture.h"
#include "platform/ui/UILabel.h"

namespace {
// Labels measured by a stand-in font: every character half the font size wide.
class UILabelTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        saved_ = UILabel::lineMeasurer();
        UILabel::SetLineMeasurer(
            [](const std::string& line) { return 0.5f * static_cast<float>(line.size()); });
    }
    void TearDown() override {
        UILabel::SetLineMeasurer(saved_);
        UITest::TearDown();
    }
    UILabel* MakeLabel(float fontSize = 20.0f) {
        UILabel* label =
            GameObject::Create("L", MakeScreen("S", -1.0f)->transform())->AddComponent<UILabel>();
        label->fontSize = fontSize;
        return label;
    }
    UILabel::LineMeasurer saved_;
};

// A text wider than its room draws smaller, down to its floor; past the floor it spills out,
// and only then does it not fit. At 20 units a character is 10 units wide here.
TEST_F(UILabelTest, ATextKeepsWithinItsRoomOrSaysItDoesNot) {
    struct Case {
        const char* text;
        float fitWidth, maxWidth;
        float scale, width;  // wanted: drawn at, and the box's width
        bool fits;
    };
    const Case cases[] = {
        {"abcd", 100, 0, 1.0f, 40, true},                           // room to spare
        {"abcdefghijklm", 100, 0, 100.0f / 130.0f, 100, true},      // shrunk to the room
        {"ab\nabcdefghijklm", 100, 0, 100.0f / 130.0f, 100, true},  // the widest line counts
        {"abcdefghijklmnop", 100, 0, 0.7f, 112, false},             // at the floor, still too wide
        {"abcdefghijklmnop", 0, 0, 1.0f, 160, true},                // no room given: never cut
        {"abc defg", 0, 50, 1.0f, 50, true},                        // wrapped, every word fits
        {"abcdefgh ij", 0, 50, 1.0f, 50, false},                    // a word wider than the wrap
        {"abcdefgh ij", 40, 50, 1.0f, 50, false},                   // wrapping: no shrinking
    };
    UILabel* label = MakeLabel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->text = c.text;
        label->fitWidth = c.fitWidth;
        label->maxWidth = c.maxWidth;
        EXPECT_NEAR(label->fitScale(), c.scale, 1e-4f);
        EXPECT_NEAR(label->localSize().x, c.width, 1e-3f);
        EXPECT_EQ(label->fits(), c.fits);
        // The drawer draws at the shrunk size: one pixel per unit on this screen.
        EXPECT_NEAR(label->screenFontSize(), 20.0f * c.scale, 1e-3f);
    }
}

// What measures a line decides a label's box; when it cannot measure (no font) the estimate
// stands in, and a new measurer measures a text already measured again.
TEST_F(UILabelTest, TheBoxFollowsTheMeasurerInUse) {
    UILabel* label = MakeLabel();
    label->text = "abcd";
    EXPECT_FLOAT_EQ(label->localSize().x, 40.0f);
    UILabel::SetLineMeasurer([](const std::string& line) { return float(line.size()); });
    EXPECT_FLOAT_EQ(label->localSize().x, 80.0f);
    UILabel::SetLineMeasurer([](const std::string&) { return -1.0f; });
    EXPECT_FLOAT_EQ(label->localSize().x, 4 * 0.55f * 20.0f);
    label->text = "金币";
    EXPECT_FLOAT_EQ(label->localSize().x, 2 * 20.0f) << "other characters estimate a full em";
}
}  // namespace
