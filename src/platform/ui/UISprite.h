#pragma once
#include <string>

#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIWidget.h"

// A widget that shows a sprite of an atlas by name, stretched over its rectangle. A filled
// sprite shows only the part `fillAmount` (0 to 1) of it, from the left (horizontal) or the
// bottom (vertical), or from the other end when inverted; bars are made this way.
//
// An empty sprite name draws nothing. A name that no atlas holds is logged once and drawn as
// the atlas placeholder, so the fault is visible.
class UISprite : public UIWidget {
  public:
    enum class Type { Simple, Filled };
    enum class FillDirection { Horizontal, Vertical };

    // The atlas to look the name up in; none: every loaded atlas.
    const UIAtlas* atlas = nullptr;
    std::string spriteName;
    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1.0f;
    bool invert = false;

    // The named sprite, or none (an empty name, or a missing one, which is logged once).
    const UIAtlas::Sprite* GetAtlasSprite() const;
    // What the drawer draws: the sprite, the placeholder for a missing name, none for an
    // empty name.
    const UIAtlas::Sprite* drawnSprite() const;
    // The part shown: fillAmount clamped to 0 to 1 for a filled sprite, else 1.
    float visibleFill() const;

    // The widget takes the sprite's own size in pixels (nothing for a missing sprite).
    void MakePixelPerfect();
    // Shows sprite `name` unless it already does; with `pixelPerfect`, a new sprite also sets
    // the widget's size to the sprite's own size.
    void ChangeSprite(const std::string& name, bool pixelPerfect);
};
