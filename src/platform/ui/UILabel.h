#pragma once
#include <string>
#include <vector>

#include "platform/ui/UIWidget.h"

// A widget that shows text: `fontSize` local units high per line (times the object's scale),
// in the widget's colour, lines broken at "\n" and, with `maxWidth` above 0, wrapped at that
// width. Lines are aligned left, centred or right within the label's box.
//
// The box comes from the text (width and height are not used): the kit estimates it (about
// half the font size per Latin character, the full size per other character), which is what
// pivots and touch boxes use; the drawer measures with the real font and aligns within it.
class UILabel : public UIWidget {
  public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    float fontSize = 24.0f;
    Alignment alignment = Alignment::Center;
    float maxWidth = 0.0f;

    // The text split at its line breaks.
    std::vector<std::string> lines() const;
    Vector2 localSize() const override;
    // The line height in screen pixels.
    float screenFontSize() const;
};
