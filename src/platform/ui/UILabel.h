#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UIWidget.h"

// A widget that shows text: `fontSize` local units high per line (times the object's scale),
// in the widget's colour, lines broken at "\n" and, with `maxWidth` above 0, wrapped at that
// width. Lines are aligned left, centred or right within the label's box.
//
// The box comes from the text (width and height are not used): its lines measured through the
// line measurer when one is set (the drawing backend sets the real font's), else estimated
// (about half the font size per Latin character, the full size per other character). Pivots
// and touch boxes use it; the drawer aligns the text it draws within it.
//
// Fitting: with `fitWidth` above 0 (and no wrapping) a text whose widest line would be wider
// than `fitWidth` local units is drawn smaller so that it fits, but never under `minFit` of
// `fontSize`. A text that does not fit even so, or, wrapped, holds a word wider than
// `maxWidth`, spills out of its box: `fits()` is false.
class UILabel : public UIWidget {
  public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    float fontSize = 24.0f;
    Alignment alignment = Alignment::Center;
    float maxWidth = 0.0f;
    float fitWidth = 0.0f;
    float minFit = 0.7f;

    // The text split at its line breaks.
    std::vector<std::string> lines() const;
    Vector2 localSize() const override;
    // The line height in screen pixels.
    float screenFontSize() const;
    // The factor the text is drawn at to keep within `fitWidth`: 1, or down to `minFit`.
    float fitScale() const;
    // False when the text spills out of the room it is given (see Fitting above).
    bool fits() const;

    // Measures one line (no line breaks): its width in units of the font size, or a negative
    // number when it cannot (no font), which falls back to the estimate. The drawing backend
    // sets it once; an empty function goes back to the estimate.
    using LineMeasurer = std::function<float(const std::string& line)>;
    static void SetLineMeasurer(LineMeasurer measurer);
    static const LineMeasurer& lineMeasurer();
    // One line's width in units of the font size, through the measurer or the estimate.
    static float LineEms(const std::string& line);

  private:
    // The widths of the lines of `text` in units of the font size, measured once per text.
    const std::vector<float>& lineEms() const;
    float widestEms() const;
    mutable std::string measuredText_;
    mutable std::vector<float> measuredEms_;
    mutable unsigned measuredWith_ = 0;  // the measurer generation the widths came from
};
