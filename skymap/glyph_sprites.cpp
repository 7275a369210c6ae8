// The five glyph sprites of the cursor and locality readouts, cut from the
// glyph strip by way of the work page.
#include "skymap/horizon_set.h"
#include "display/palette.h"

namespace {

struct GlyphCut {
    int cell;    // 1-based cell of the strip
    Rgb colour;
};

// alpha (right ascension), delta (declination), epsilon (distance to the
// radiant), lambda (longitude), phi (latitude).
constexpr GlyphCut GLYPH_CUTS[6] = {
    {0, 0},
    {1, READOUT_GREY},
    {4, READOUT_GREY},
    {5, READOUT_GREY},
    {11, LOCALITY_GOLD},
    {21, LOCALITY_GOLD},
};

}  // namespace

void cut_glyph_sprites(Display& d, HorizonSet& hs) {
    const int hw = d.w / 2, hh = d.h / 2;
    draw_picture(d, -hw + 1, hh - 2, hs.glyph_strip, PictureMode::Opaque);
    for (int g = 1; g <= 5; ++g) {
        const int n = GLYPH_CUTS[g].cell;
        fill_box(d, -hw, hh - 56, -hw + 8, hh - 43, KEY_COLOUR);
        for (int px = 1; px <= GLYPH_CELL_W; ++px) {
            for (int py = 1; py <= GLYPH_CELL_H; ++py) {
                const Rgb c = point(d, -hw + px + 8 * (n - 1), hh - py - 1);
                if (rgb_r(c) + rgb_g(c) + rgb_b(c) == GLYPH_INK_SUM)
                    pset(d, -hw + px, hh - py - 43, GLYPH_CUTS[g].colour);
            }
        }
        hs.glyph_sprites[g] = copy_block(d, -hw, hh - 56, -hw + 8, hh - 43);
    }
}
