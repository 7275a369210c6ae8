#include "skymap/radiant_markers.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "astro/astro_constants.h"
#include "display/palette.h"

namespace {

// The white-chart colour scheme; the others show the sky dark.
constexpr int WHITE_CHART_SCHEME = 1;

// Half-axes of the antihelion outline, degrees, and its parameter step.
constexpr float ANT_HALF_WIDTH_DEG = 15.0f;
constexpr float ANT_HALF_HEIGHT_DEG = 7.5f;
constexpr float ANT_OUTLINE_STEP = 0.1f;

// Offsets of a label block's top-left corner from its point, pixels.
constexpr int ANT_LABEL_LEFT = 12, LABEL_UP = 7;
constexpr int CODE_LABEL_LEFT = 11;

// The code up to its terminating NUL (at most three characters).
std::string_view code_text(const RadiantMarker& m) {
    std::size_t n = 0;
    while (n < sizeof m.code - 1 && m.code[n] != 0) ++n;
    return {m.code, n};
}

void stamp_label(Display& d, int x, int y, std::string_view text, Rgb colour) {
    draw_picture(d, x, y, text_picture(d, text, colour, KEY_COLOUR), PictureMode::Transparent);
}

}  // namespace

int radiant_marker_radius(const ProjectionParams& proj) {
    if (proj.type == AllSky) return ALLSKY_MARKER_RADIUS;
    // Nearest whole pixel, halves to even (the program's rounding).
    return nearest(double(proj.scale) / 20.0);
}

void draw_antihelion(Display& d, const ProjectionParams& proj, int screen_w, int screen_h,
                     float ant_ra, float ant_dec, Rgb colour) {
    const ScreenPoint c = project_to_screen(proj, ant_ra, ant_dec);
    if (std::abs(c.x) > screen_w || std::abs(c.y) > screen_h) return;
    stamp_label(d, c.x - ANT_LABEL_LEFT, c.y + LABEL_UP, "ANT", colour);

    // t accumulated in single precision: 0, 0.1, ... 6.3, 64 points.
    const float t_end = float(2.0 * PI) + ANT_OUTLINE_STEP;
    ScreenPoint prev{};
    bool first = true;
    for (float t = 0.0f; t <= t_end; t += ANT_OUTLINE_STEP) {
        const float ra = ant_ra + ANT_HALF_WIDTH_DEG * DEG * float(std::cos(double(t)));
        const float dec = ant_dec + ANT_HALF_HEIGHT_DEG * DEG * float(std::sin(double(t)));
        const ScreenPoint p = project_to_screen(proj, ra, dec);
        if (first)
            pset(d, p.x, p.y, colour);
        else
            line(d, prev.x, prev.y, p.x, p.y, colour);
        prev = p;
        first = false;
    }
}

void draw_radiant_markers(Display& d, const ProjectionParams& proj, const RadiantMarker* markers,
                          int count, int zoom_level, int colour_scheme) {
    if (zoom_level >= RADIANT_MARKER_HIDE_ZOOM || markers == nullptr) return;
    const Rgb label_colour =
        colour_scheme == WHITE_CHART_SCHEME ? RADIANT_LABEL_WHITE_CHART : RADIANT_LABEL_DARK_SKY;
    const int r = radiant_marker_radius(proj);
    for (int i = 0; i < count; ++i) {
        const RadiantMarker& m = markers[i];
        const ScreenPoint p = project_to_screen(proj, m.ra_deg * DEG, m.dec_deg * DEG);
        circle(d, p.x, p.y, r - MARKER_INNER_GAP, m.colour);
        stamp_label(d, p.x - CODE_LABEL_LEFT, p.y + LABEL_UP,
                    code_text(m), label_colour);
        circle(d, p.x, p.y, r, m.colour);
    }
}
