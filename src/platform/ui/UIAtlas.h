#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

// A set of named sprites, each with its pixel size and a recipe of shapes that the drawing
// backend renders once at start-up (headless runs need only the sizes).
//
// Atlases are XML files among the packaged resources; "ui/Atlases" lists them:
//   <atlases><atlas resource="ui/Common"/> ...</atlases>
// One atlas file:
//   <atlas name="Common">
//     <sprite name="button_green" width="220" height="72">
//       <roundrect radius="18" fill="#4CAF50" fill2="#2E7D32" outline="#FFFFFF" outlineWidth="3"/>
//       <text value="OK" fill="#FFFFFF" size="32"/>
//     </sprite>
//   </atlas>
// Shapes are drawn in order, each in a box x, y, w, h (pixels from the sprite's top-left
// corner, y down; the whole sprite by default):
//   rect                       the box
//   roundrect radius=R         the box with rounded corners
//   circle                     the ellipse inside the box
//   triangle direction=up|down|left|right   a triangle whose tip points that way
//   star points=N inner=F      an N-pointed star; inner radius F (0 to 1) of the outer
//   vignette band=B            a soft frame: clear in the box shrunk by B pixels on each side,
//                              rising smoothly (no visible edge anywhere) to the full fill at the
//                              box's edges and corners
//   glow inner=F               a soft round light: the ellipse inside the box in its full fill
//                              out to F (0 to below 1) of its radius, then falling smoothly to
//                              clear at its rim
//   ring inner=F               a soft ring: clear within F (0 to below 1) of the ellipse's
//                              radius, rising smoothly to the full fill halfway to the rim and
//                              falling smoothly to clear at the rim
//   text value=T size=S        T centred in the box, S pixels high (0.7 of the box by default);
//                              key=K in place of value: the localised text of key K in the
//                              kit's language, taken again whenever the language is set
// Paint: fill="#RRGGBB[AA]" (or "none": outline only; text is drawn in its fill), fill2 for a
// vertical gradient from fill at the top to fill2 at the bottom, outline and outlineWidth (the
// soft shapes, vignette, glow and ring, take their fill and no outline).
class UIAtlas {
  public:
    struct Shape {
        enum class Kind { Rect, RoundRect, Circle, Triangle, Star, Text, Vignette, Glow, Ring };
        enum class Direction { Up, Down, Left, Right };

        Kind kind = Kind::Rect;
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;  // pixels from the top-left, y down
        bool filled = true;
        Color fill = Color::white();
        bool gradient = false;
        Color fill2 = Color::white();  // the bottom colour of a gradient
        Color outline = Color::black();
        float outlineWidth = 0.0f;            // 0: no outline
        float radius = 0.0f;                  // roundrect
        Direction direction = Direction::Up;  // triangle
        int points = 5;                       // star
        float inner = 0.5f;                   // star, glow, ring
        float band = 0.0f;                    // vignette: pixels
        std::string text;                     // text
        std::string key;                      // text: the localisation key it shows, if any
        float size = 0.0f;                    // text height in pixels
    };
    struct Sprite {
        std::string name;
        int width = 0;
        int height = 0;
        std::vector<Shape> shapes;
    };

    const std::string& name() const { return name_; }
    const std::vector<Sprite>& sprites() const { return sprites_; }
    const Sprite* GetSprite(std::string_view spriteName) const;

    // Reads one atlas file. Faults (naming `source` and the sprite) go to `errors`; a bad
    // sprite or shape is left out and the rest is kept. None when the file is not an atlas.
    static std::unique_ptr<UIAtlas> Parse(std::string_view xml, const std::string& source,
                                          std::vector<std::string>* errors);

    // Loads the atlases listed in "ui/Atlases" once (later calls do nothing); every fault is
    // logged as an error. False when something was missing or faulty.
    static bool LoadPackaged();
    // Adds an atlas, replacing one of the same name; its keyed texts take the kit's language.
    static const UIAtlas* Add(std::unique_ptr<UIAtlas> atlas);
    // Gives every keyed text of every atlas its text in the kit's language (Localization calls
    // it when the language is set).
    static void LocaliseTexts();
    static const UIAtlas* Find(std::string_view atlasName);
    static std::vector<const UIAtlas*> All();
    // A sprite by name in any loaded atlas (the first that has it), with its atlas.
    static const Sprite* FindSprite(std::string_view spriteName, const UIAtlas** owner = nullptr);
    // What is drawn in place of a sprite that does not exist: a magenta box with a "?".
    static const Sprite& Placeholder();

  private:
    std::string name_;
    std::vector<Sprite> sprites_;
};
