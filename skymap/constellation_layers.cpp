// Constellations on the map: the official boundaries (precessed from the
// equinox 1875.0), the stick figures and the names or abbreviations.
#include <cmath>
#include <string_view>
#include <vector>

#include "display/font_8x14.h"
#include "skymap/boundary_path.h"
#include "skymap/figure_path.h"
#include "skymap/grid_pen.h"
#include "skymap/map_layers.h"
#include "skymap/view_modes.h"
#include "display/palette.h"

namespace {

// Sub-arcs and figure lines at least this long (pixels) wrap round the
// projection or end at the gnomonic off-map point.
constexpr long long BOUNDARY_LIMIT = 500;
constexpr long long FIGURE_LIMIT = 1000;


// Text with its top-left corner at the logical point (x, y), 8 x 14 cells,
// glyph pixels only: what printing into a cell on the transparent key
// colour and copying the block there would leave.
void draw_label(Display& d, int x, int y, std::string_view text, Rgb c) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t* glyph = font_8x14[(unsigned char)text[i]];
        const long long cx = x + (long long)i * FONT_CELL_W;
        if (cx > d.w / 2) break;                // the rest is off the page
        if (cx + FONT_CELL_W < -d.w / 2) continue;
        for (int r = 0; r < FONT_CELL_H; ++r) {
            const unsigned bits = glyph[r];
            if (bits == 0) continue;
            for (int k = 0; k < FONT_CELL_W; ++k)
                if (bits & (0x80u >> k)) pset(d, double(cx + k), y - r, c);
        }
    }
}

}  // namespace

void draw_constellation_boundaries(const SkyContext& sky) {
    const ProjectionParams& proj = sky.map.proj;
    BoundaryPath& path = sky.memo.boundary_path;
    update_boundary_path(path, sky.constellations.boundary_segments);
    const std::vector<ScreenPoint>& at = projected_sky_points(path.points, proj);
    constexpr long long limit2 = BOUNDARY_LIMIT * BOUNDARY_LIMIT;
    for (const BoundaryStep& s : path.steps) {
        const ScreenPoint p = at[std::size_t(s.from)], q = at[std::size_t(s.to)];
        if (screen_distance2(p, q) < limit2) line(sky.disp, p.x, p.y, q.x, q.y, CONSTELLATION_BOUNDARY);
    }
}

void draw_constellation_figures(const SkyContext& sky) {
    FigurePath& path = sky.memo.figure_path;
    update_figure_path(path, sky.constellations.figure_segments);
    const std::vector<ScreenPoint>& at = projected_sky_points(path.points, sky.map.proj);
    constexpr long long limit2 = FIGURE_LIMIT * FIGURE_LIMIT;
    for (const FigureLine& l : path.lines) {
        const ScreenPoint a = at[std::size_t(l.from)], b = at[std::size_t(l.to)];
        if (screen_distance2(a, b) < limit2) line(sky.disp, a.x, a.y, b.x, b.y, CONSTELLATION_FIGURE);
    }
}

void draw_constellation_names(const SkyContext& sky) {
    const int mode = sky.layers.con_names_mode;
    if (mode != CON_NAMES_ABBREVIATIONS && mode != CON_NAMES_FULL) return;
    for (int k = 1; k <= CONSTELLATION_LABEL_COUNT; ++k) {
        const ConstellationLabel& label = sky.constellations.constellation_labels[k];
        const std::string& text = mode == CON_NAMES_FULL ? label.name : label.abbreviation;
        if (text.empty()) continue;
        const ScreenPoint p = project_to_screen(sky.map.proj, label.ra, label.dec);
        // Full names are centred on the point; abbreviations are written
        // as if they had three letters.
        const int half_width = mode == CON_NAMES_FULL ? 4 * int(text.size()) : 12;
        draw_label(sky.disp, p.x - half_width, p.y + 7, text, CONSTELLATION_NAME);
    }
}
