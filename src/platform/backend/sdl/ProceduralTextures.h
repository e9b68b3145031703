#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/sdl/PixelImage.h"

// The textures that materials and screen images name (Material "_MainTex", ScreenImage::texture).
// No image files ship with the game: the drawing backend paints each texture from its name the
// first time it is used. Texture coordinates follow the engine's rule: (0, 0) is the lower-left
// corner of the texture and (1, 1) the upper-right; uv' = uv × scale + offset, and a uv' outside
// 0 to 1 repeats the texture (a scale of (8, 8) shows it 8 times each way).
//
// The names, for the people who write the templates:
//
//   "white"        8 × 8, opaque white. Tint it with "_Color" for a plain coloured surface.
//
//   "ground1"      256 × 256, opaque, repeats seamlessly both ways: sandy desert, warm tan with
//                  darker patches, fine grain and scattered pebbles.
//   "ground2"      the same layout: grassland, mottled greens with lighter blades and bare spots.
//   "ground3"      the same layout: snowfield, white and blue-grey drifts.
//   "ground4"      the same layout: scorched rock, dark grey-brown with cracks.
//                  The four ground looks are the battlefield's materials per level; give them a
//                  scale equal to the number of repeats across the ground.
//
//   "projectiles"  256 × 512: a sheet of 4 columns × 8 rows of 64 × 64 cells on a transparent
//                  background. Cell i is column i mod 4, row i div 4 counted from the top; show
//                  it with the scale (0.25, 0.125) and the offset
//                  (0.25 × (i mod 4), 1 − 0.125 − 0.125 × (i div 4)). The row gives the colour:
//                  0 yellow, 1 orange, 2 red, 3 green, 4 cyan, 5 blue, 6 violet, 7 white. The
//                  column gives the shape, each with a white-hot core: 0 a round ball, 1 a shell
//                  whose long axis runs along the cell's height (v), 2 a diamond energy bolt
//                  (also long along v), 3 a plasma ring. Use a "Transparent" or "Additive"
//                  material.
//
//   "decals"       384 × 384: an atlas of 3 × 3 cells of 128 × 128 on a transparent background,
//                  cell 0 at the top-left, running left to right and then downward; show cell c
//                  with the scale (0.33, 0.33) and the offset
//                  (0.33 × (c mod 3), 1 − 0.33 − 0.33 × (c div 3)). Cells 0 to 2 are scorch
//                  splats, 3 to 5 craters with a lighter rim, 6 to 8 cracked blast marks, all
//                  dark and soft-edged, each inside a clear margin of at least 6 pixels so that
//                  a 0.33 cell never shows its neighbour. Use a "Transparent" material and fade
//                  it with the alpha of "_Color".
//
//   "beam"         64 × 768: six frames of 64 × 128 stacked from the top down (frame 0 at the
//                  top); show frame k with the scale (1, 1/6) and the offset (0, 1 − 1/6 − k/6).
//                  Each frame is a jagged lightning bolt that runs along the frame's height (v)
//                  from the middle of its top edge to the middle of its bottom edge, a white core
//                  in a cyan-blue glow on a transparent background; the six bolts differ. Use an
//                  "Additive" or "Transparent" material.
//
//   "fire"         128 × 64, repeats seamlessly across (u): a band of flame, white-yellow along
//                  the bottom edge rising into orange and red tongues that fade out toward the
//                  top edge (alpha follows the glow). Scroll it with the offset (−time, 0) for a
//                  moving glow; an "Additive" material suits it.
//
//   "disc"         128 × 128: a white round pad with a soft edge and a brighter rim, clear
//                  outside the circle; tint it with the colour (the touch stick and its base).
//
//   The soft round sprites below are white (tint them with the colour) and clear all along
//   their edges and outside their circle, with no visible edge anywhere: for particles (a
//   particle material with one of them shows it over the particle's square) and glows.
//   "glow"         64 × 64: light: a hot core in a wide halo that fades out toward the rim.
//   "puff"         64 × 64: smoke: a round puff with a lumpy outline and uneven thickness, a
//                  little lighter at its upper left. Use a "Transparent" material.
//   "bubble"       128 × 128: a bubble seen from outside: faint across its face, brightest in a
//                  wide band at about 0.7 of the radius, a soft highlight at the upper left.
//   "ring"         128 × 128: a soft ring of light at about 0.7 of the radius over a faint
//                  inside, clear at the middle.
//
// Any other name draws as a 64 × 64 magenta and black checker, and one log line names it, so a
// mistyped name shows at once.
class ProceduralTextures {
  public:
    // Raised whenever a change to the painting changes any texture: pictures kept from a run of
    // another version are not used.
    static constexpr int kVersion = 1;

    // Every name above, in the order listed.
    static const std::vector<std::string>& Names();
    static bool Has(std::string_view name);
    // Paints the texture of that name; the checker (logged once per name) for an unknown one.
    static PixelImage Make(const std::string& name);
};
