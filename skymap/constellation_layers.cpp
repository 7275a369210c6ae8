// Constellations on the map: the official boundaries (precessed from the
// equinox 1875.0), the stick figures and the names or abbreviations.
#include <cmath>
#include <string_view>

#include "display/font_8x14.h"
#include "skymap/boundary_precession.h"
#include "skymap/grid_pen.h"
#include "skymap/map_layers.h"
#include "skymap/view_modes.h"

namespace {

constexpr Rgb BOUNDARY_COLOUR = rgb(0, 100, 100);
constexpr Rgb FIGURE_COLOUR = rgb(255, 0, 0);
constexpr Rgb NAME_COLOUR = rgb(0, 150, 150);

// Boundary arcs are followed in steps of 0.1 rad so that long arcs bend
// with the projection.
constexpr float ARC_STEP = 0.1f;
// No boundary arc runs further than once round the sky; a longer one (or
// one with non-finite ends) is not boundary data and is skipped.
constexpr float ARC_MAX_SPAN = float(2 * PI) + ARC_STEP;
constexpr int ARC_MAX_STEPS = 64;  // > ARC_MAX_SPAN / ARC_STEP

// Sub-arcs and figure lines at least this long (pixels) wrap round the
// projection or end at the gnomonic off-map point.
constexpr long long BOUNDARY_LIMIT = 500;
constexpr long long FIGURE_LIMIT = 1000;

// suhv.dat holds radians x 10000.
constexpr float FIGURE_UNIT = 10000.0f;

float wrap_ra(float ra) {
    const float two_pi = float(2 * PI);
    if (ra >= 0 && ra < two_pi) return ra;
    ra = std::fmod(ra, two_pi);
    if (ra < 0) ra += two_pi;
    return ra;
}

// A boundary point of the equinox 1875.0 on the map. A parallel that
// crosses 0h is stored with right ascensions past 2 pi; they are wrapped
// after the precession, which works on the unwrapped value.
ScreenPoint project_boundary_point(const ProjectionParams& proj, float ra, float dec) {
    const BoundaryPoint p = precess_boundary_point(ra, dec);
    return project_to_screen(proj, wrap_ra(p.ra), p.dec);
}

void draw_boundary_arc(Display& d, const ProjectionParams& proj, const BoundaryArc& arc,
                       bool parallel) {
    const float a = arc.start, b = arc.end;
    // Zero-length and reversed arcs draw nothing.
    if (!(b > a) || !(b - a <= ARC_MAX_SPAN) || !std::isfinite(arc.constant)) return;
    constexpr long long limit2 = BOUNDARY_LIMIT * BOUNDARY_LIMIT;
    for (int k = 0; k <= ARC_MAX_STEPS; ++k) {
        const float t = a + ARC_STEP * float(k);
        if (!(t <= b)) break;
        const float u = std::fmin(t + ARC_STEP, b);
        const ScreenPoint p = parallel ? project_boundary_point(proj, t, arc.constant)
                                       : project_boundary_point(proj, arc.constant, t);
        const ScreenPoint q = parallel ? project_boundary_point(proj, u, arc.constant)
                                       : project_boundary_point(proj, arc.constant, u);
        if (screen_distance2(p, q) < limit2) line(d, p.x, p.y, q.x, q.y, BOUNDARY_COLOUR);
    }
}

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
    const BoundaryArc* arcs = sky.constellations.boundary_segments;
    // Records 1..726 come in pairs (a parallel, then a meridian); the
    // rest are meridians.
    for (int k = 1; k <= BOUNDARY_RECORD_COUNT; ++k)
        draw_boundary_arc(sky.disp, proj, arcs[k], boundary_record_is_parallel(k));
}

void draw_constellation_figures(const SkyContext& sky) {
    Display& d = sky.disp;
    const ProjectionParams& proj = sky.map.proj;
    constexpr long long limit2 = FIGURE_LIMIT * FIGURE_LIMIT;
    for (int k = 1; k <= FIGURE_SEGMENT_COUNT; ++k) {
        const FigureSegment& s = sky.constellations.figure_segments[k];
        if (s.ra1 == s.ra2 && s.dec1 == s.dec2) continue;  // empty record
        const ScreenPoint a = project_to_screen(proj, s.ra1 / FIGURE_UNIT, s.dec1 / FIGURE_UNIT);
        const ScreenPoint b = project_to_screen(proj, s.ra2 / FIGURE_UNIT, s.dec2 / FIGURE_UNIT);
        if (screen_distance2(a, b) < limit2) line(d, a.x, a.y, b.x, b.y, FIGURE_COLOUR);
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
        draw_label(sky.disp, p.x - half_width, p.y + 7, text, NAME_COLOUR);
    }
}
