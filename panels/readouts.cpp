// The two in-place readouts of the main loop: the sky position under the
// pointer (text row 4) and the hand-set observer coordinates (row 6). Both
// print on the sky colour straight onto the visible page.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "panels/readouts.h"
#include "display/palette.h"

namespace {

void print_at(Display& d, int row, int col, const std::string& text) {
    locate(d, row, col);
    print_text(d, text);
}

void print_number_at(Display& d, int row, int col, const char* mask, double v) {
    locate(d, row, col);
    print_using(d, mask, v);
}

// A degree sign: a ring of radius 2 pixels.
void degree_sign(Display& d, double x, double y, Rgb c) { circle(d, x, y, 2, c); }

void glyph(Display& d, const ShownState& st, int index, double x, double y) {
    draw_picture(d, x, y, st.data.horizon.glyph_sprites[index], PictureMode::Transparent);
}

// Great-circle distance in degrees (cosine formula; the readout shows
// whole degrees, so its loss of precision near 0 and 180 does not show).
double distance_deg(double ra1, double dec1, double ra2, double dec2) {
    double c = std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2);
    c = std::clamp(c, -1.0, 1.0);
    return std::acos(c) * 180.0 / PI;
}

// A copy of a band of the work page, to tell afterwards whether drawing
// into it changed any pixel.
struct Band {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // pixel bounds, inclusive
    std::vector<Rgb> px;
};

Band snapshot(const Display& d, int x0, int y0, int x1, int y1) {
    Band b;
    b.x0 = std::max(x0, 0), b.x1 = std::min(x1, d.w - 1);
    b.y0 = std::max(y0, 0), b.y1 = std::min(y1, d.h - 1);
    const auto& page = d.page[d.work_page];
    if (page.size() != std::size_t(d.w) * std::size_t(d.h)) return b;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) b.px.push_back(page[std::size_t(y) * std::size_t(d.w) + std::size_t(x)]);
    return b;
}

bool unchanged(const Display& d, const Band& b) {
    const auto& page = d.page[d.work_page];
    if (page.size() != std::size_t(d.w) * std::size_t(d.h)) return true;
    std::size_t i = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x)
            if (i >= b.px.size() || b.px[i++] != page[std::size_t(y) * std::size_t(d.w) + std::size_t(x)])
                return false;
    return true;
}

}  // namespace

void draw_cursor_readout(Display& d, const ShownState& st) {
    const int W = st.ui.screen_w, H = st.ui.screen_h;
    const double left = -W / 2.0;
    const double ring_y = H / 2.0 - 44, glyph_y = H / 2.0 - 43;
    const int c0 = st.ui.menu_col + 43;
    const double x0 = left + c0 * 8;

    set_colours(d, READOUT_GREY, st.calc.map.sky_colour);

    if (st.look.selected_shower != 0) {
        const double dist = distance_deg(st.calc.pointer_ra, st.calc.pointer_dec, st.calc.selected_radiant_ra,
                                         st.calc.selected_radiant_dec);
        print_number_at(d, 4, 74, "####", nearest(dist));
        print_at(d, 4, 74, "=");
        glyph(d, st, 3, left + 572, glyph_y);
        degree_sign(d, left + 618, ring_y, READOUT_GREY);
    }

    // Right ascension in degrees and minutes of arc.
    const float ra_deg = st.calc.pointer_ra * RAD;
    const int ra_whole = int(std::floor(ra_deg));
    print_number_at(d, 4, c0, "####", ra_whole);
    print_at(d, 4, c0, "=");
    glyph(d, st, 1, x0 - 20, glyph_y);
    print_at(d, 4, c0 + 5, two_digit(nearest((ra_deg - ra_whole) * 60)));
    print_at(d, 4, c0 + 7, "'");
    degree_sign(d, x0 + 26, ring_y, READOUT_GREY);

    // Declination; "-0" for the first degree south of the equator.
    const float dec_abs = std::fabs(st.calc.pointer_dec) * RAD;
    const int dec_whole = int(std::floor(dec_abs));
    const bool south = st.calc.pointer_dec < 0;
    print_number_at(d, 4, c0 + 12, "###", south ? -dec_whole : dec_whole);
    if (dec_whole == 0 && south) print_at(d, 4, c0 + 13, "-");
    print_at(d, 4, c0 + 11, "=");
    glyph(d, st, 2, x0 + 68, glyph_y);
    print_at(d, 4, c0 + 16, two_digit(nearest((dec_abs - dec_whole) * 60)));
    print_at(d, 4, c0 + 18, "'");
    degree_sign(d, x0 + 114, ring_y, READOUT_GREY);

    // Azimuth from the north and altitude, whole degrees.
    print_number_at(d, 4, c0 + 25, "####", nearest(st.calc.pointer_az_deg));
    print_at(d, 4, c0 + 24, "A=");
    degree_sign(d, x0 + 226, ring_y, READOUT_GREY);
    print_number_at(d, 4, c0 + 34, "###", nearest(st.calc.pointer_alt * RAD));
    print_at(d, 4, c0 + 32, "h=");
    degree_sign(d, x0 + 290, ring_y, READOUT_GREY);
}

void draw_locality_readout(Display& d, const ShownState& st) {
    const int W = st.ui.screen_w, H = st.ui.screen_h;
    const double x0 = -W / 2.0 + st.ui.menu_col * 8;
    const int col = st.ui.menu_col;

    // Drawn on every pass; a pass that changes no pixel need not show the
    // page again.
    const bool was_dirty = d.visible_dirty;
    const Band band = snapshot(d, 8 * (col + 62), 14 * 5 - 2, 8 * (col + 90), 14 * 6 + 2);

    // A stored locality is named (where closing the locality panel names
    // it); a place of its own shows its coordinates.
    const int chosen = st.look.settings.selected_locality;
    if (chosen >= 1 && chosen <= LOCALITY_COUNT) {
        set_colours(d, LOCALITY_GOLD, st.calc.map.sky_colour);
        print_at(d, 6, col + 66, st.look.settings.localities[chosen].loc_name);
        if (!was_dirty && unchanged(d, band)) d.visible_dirty = false;
        return;
    }

    const std::string lon = "=" + std::to_string(std::abs(nearest(st.look.place.observer_longitude * 15)));
    const std::string lat = "=" + std::to_string(std::abs(nearest(st.look.place.observer_latitude * RAD)));
    const int lon_len = int(lon.size()), lat_len = int(lat.size());

    set_colours(d, LOCALITY_GOLD, st.calc.map.sky_colour);
    print_at(d, 6, col + 68, lon);
    print_at(d, 6, col + 76, lat);
    print_at(d, 6, col + lon_len + 69, st.look.place.observer_longitude >= 0 ? "E" : "W");
    print_at(d, 6, col + lat_len + 77, st.look.place.observer_latitude >= 0 ? "N" : "S");
    glyph(d, st, 4, x0 + 524, H / 2.0 - 71);
    glyph(d, st, 5, x0 + 588, H / 2.0 - 71);
    degree_sign(d, x0 + lon_len * 8 + 538, H / 2.0 - 72, LOCALITY_GOLD);
    degree_sign(d, x0 + lat_len * 8 + 602, H / 2.0 - 72, LOCALITY_GOLD);

    if (!was_dirty && unchanged(d, band)) d.visible_dirty = false;
}
