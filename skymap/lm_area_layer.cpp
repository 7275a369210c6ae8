// The limiting-magnitude areas on the map: the outline of each of the 30
// star-count areas and its number at the mean of its corners, in blue.
#include <cstdlib>

#include "astro/notation.h"
#include "astro/transforms.h"
#include "skymap/map_layers.h"
#include "display/palette.h"

namespace {

// In the all-sky disc an area whose first corner is lower than this
// (radians) is left out.
constexpr float ALLSKY_LOWEST_CORNER_ALT = -0.17f;

// True when the point lies more than a window's width or height from the
// centre: such a corner ends the area.
bool far_outside(ScreenPoint p, int w, int h) { return std::abs(p.x) > w || std::abs(p.y) > h; }

}  // namespace

void draw_lm_areas(const SkyContext& sky) {
    Display& d = sky.disp;
    const ProjectionParams& proj = sky.map.proj;
    const int W = sky.screen_w, H = sky.screen_h;
    for (int area = 1; area <= LM_AREA_COUNT; ++area) {
        const LmAreaShape& a = sky.lm.lm_area_shapes[area];
        if (sky.view.projection == AllSky &&
            equatorial_to_horizontal(1, a.ra[1], a.dec[1], sky.astro.time.local_sidereal_time, sky.place.observer_latitude) <
                ALLSKY_LOWEST_CORNER_ALT)
            continue;
        const ScreenPoint first = project_to_screen(proj, a.ra[1], a.dec[1]);
        if (far_outside(first, W, H)) continue;

        long sum_x = first.x, sum_y = first.y;
        ScreenPoint at = first;
        pset(d, first.x, first.y, LM_AREA_OUTLINE);
        bool complete = true;
        // A triangle repeats its third corner as the fourth: the outline then
        // has a fourth side of length zero, and the label takes the mean of
        // three corners.
        for (int k = 2; k <= 4; ++k) {
            const ScreenPoint p = project_to_screen(proj, a.ra[k], a.dec[k]);
            if (far_outside(p, W, H)) {
                complete = false;
                break;
            }
            if (k < 4 || a.corner_count == 4) sum_x += p.x, sum_y += p.y;
            line(d, at.x, at.y, p.x, p.y, LM_AREA_OUTLINE);
            at = p;
        }
        if (!complete) continue;
        line(d, at.x, at.y, first.x, first.y, LM_AREA_OUTLINE);

        const int n = a.corner_count == 4 ? 4 : 3;
        const int label_x = nearest(double(sum_x) / n), label_y = nearest(double(sum_y) / n);
        const std::string number = two_digit(area % 100);
        const Picture label = text_picture(d, number, LM_AREA_OUTLINE, KEY_COLOUR);
        draw_picture(d, label_x - 8, label_y + 7, label, PictureMode::Transparent);
    }
}
