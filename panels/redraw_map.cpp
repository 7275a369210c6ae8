#include "panels/redraw_map.h"

#include <algorithm>
#include <cmath>

#include "panels/data_notice.h"
#include "panels/map_context.h"
#include "panels/radiant_layer.h"
#include "astro/switches.h"
#include "datafiles/data_directory.h"
#include "datafiles/milky_way.h"
#include "astro/transforms.h"
#include "skymap/map_layers.h"
#include "skymap/projection.h"
#include "skymap/star_zone_extent.h"
#include "skymap/view_modes.h"
#include "display/palette.h"

namespace {

int clamp_low0(int v) { return v < 0 ? 0 : v; }
int cap255(int v) { return v > 255 ? 255 : v; }

// Centre of a locked view, when the target has one.
bool lock_centre(const ShownState& st, float& ra, float& dec) {
    const AstroState& a = st.calc.astro;
    switch (st.look.view.lock_target) {
        case LOCK_SUN: ra = a.sun_ra, dec = a.sun_dec; return true;
        case LOCK_MOON: ra = a.moon_ra, dec = a.moon_dec; return true;
        case LOCK_MERCURY: case LOCK_VENUS: case LOCK_MARS: case LOCK_JUPITER:
        case LOCK_SATURN: case LOCK_URANUS: case LOCK_NEPTUNE: {
            const int body = locked_planet_body(st.look.view.lock_target);
            ra = a.body_ra[body], dec = a.body_dec[body];
            return true;
        }
        case LOCK_ANT: ra = st.calc.antihelion.ra, dec = st.calc.antihelion.dec; return true;
        case LOCK_RADIANT:
            if (st.look.selected_shower == 0) return false;
            ra = st.calc.selected_radiant_ra, dec = st.calc.selected_radiant_dec;
            return true;
        default: return false;
    }
}

void set_colours_for_sun(AppState& st) {
    MapView& m = st.calc.map;
    const float s = m.sun_alt_deg;
    int base = st.look.layers.colour_scheme == SCHEME_PLAIN_GROUND ? 240 : 255;
    if (s < 0) base = nearest(base + 8 * s * 1.5);
    m.base_level = base;
    int r = clamp_low0(base - 228), g = clamp_low0(base - 76), b = clamp_low0(base);
    if (st.look.layers.drawn_scheme == SCHEME_WHITE_CHART) r = g = b = 255;
    if (st.look.layers.drawn_scheme == SCHEME_BLACK_CHART) r = g = b = 0;
    m.sky_colour = rgb(r, g, b);
    m.star_colour = st.look.layers.drawn_scheme == SCHEME_WHITE_CHART ? STAR_INK_WHITE_CHART : STAR_INK;
    m.disc_colour = m.sky_colour;
    m.twilight_offset = 0;
    if (st.look.view.projection == AllSky) {
        m.twilight_offset = s >= -12 ? 0 : 30;
        m.sky_colour = ALLSKY_SURROUND;
        const int t = m.twilight_offset;
        if (st.look.layers.drawn_scheme == SCHEME_WHITE_CHART) m.milky_way_colour = MILKY_WAY_WHITE_CHART;
        else if (st.look.layers.drawn_scheme == SCHEME_BLACK_CHART) m.milky_way_colour = MILKY_WAY_BLACK_CHART;
        else
            m.milky_way_colour = rgb(cap255(t + rgb_r(m.disc_colour)), cap255(t + rgb_g(m.disc_colour) + 10),
                                     cap255(t + rgb_b(m.disc_colour) + 10));
    } else if (st.look.layers.drawn_scheme == SCHEME_WHITE_CHART) {
        m.milky_way_colour = rgb(clamp_low0(r - 20), clamp_low0(g - 20), clamp_low0(b - 20));
    } else {
        m.milky_way_colour = rgb(cap255(r + 10), cap255(g + 20), cap255(b + 30));
    }
    st.look.layers.sky_colour[0] = rgb_r(m.sky_colour);
    st.look.layers.sky_colour[1] = rgb_g(m.sky_colour);
    st.look.layers.sky_colour[2] = rgb_b(m.sky_colour);
}

// The page before the layers: every pixel a layer may draw on or read
// (flood fills read the page) holds what a cleared page would, without
// writing the rest twice.
void paint_background(Display& d, const ShownState& st) {
    const MapView& m = st.calc.map;
    const int W = st.ui.screen_w, H = st.ui.screen_h;
    const Rgb cleared = d.bg;
    if (st.look.view.projection == AllSky) {
        // The disc, and the ground just outside it as a cleared page has
        // it. Farther out nothing drawn before the mask is ever read: the
        // only reads of the page are the flood fills (and the Moon's phase
        // test) inside the outline of a star, the Moon or a planet, and of
        // the Milky Way inside the horizon circle. A mark that reaches into
        // the disc lies wholly within ALLSKY_READ_BAND pixels of it; the
        // mask then paints everything outside the circle.
        fill_disc(d, st.look.view.map_origin_x, st.look.view.map_origin_y, st.look.view.map_scale, m.disc_colour);
        fill_circle_band(d, st.look.view.map_origin_x, st.look.view.map_origin_y, st.look.view.map_scale, ALLSKY_READ_BAND, cleared);
        return;
    }
    if (st.look.view.projection == HorizonView &&
        (st.look.layers.drawn_scheme == SCHEME_NATURAL_SKY || st.look.layers.drawn_scheme == SCHEME_PLAIN_GROUND)) {
        // Below the sky bands the ground starts out cleared.
        fill_box(d, -W / 2, -H / 2, W / 2, -331, cleared);
        // The sky whitens towards the horizon: 76 bands of 4 pixels.
        int r = m.base_level, g = m.base_level, b = m.base_level;
        for (int y = -330; y <= -30; y += 4) {
            r = clamp_low0(r - 3);
            g = clamp_low0(g - 1);
            b = clamp_low0(b);
            fill_box(d, -W / 2, y, W / 2, y + 4, rgb(cap255(r), cap255(g), cap255(b)));
        }
        fill_box(d, -W / 2, -30, W / 2, H / 2, rgb(cap255(r), cap255(g), cap255(b)));
        return;
    }
    fill_box(d, -W / 2, -H / 2, W / 2, H / 2, m.sky_colour);
}

// The pixels of the black strip under the left panel column, painted at
// the end of the map (none in full-screen mode).
PixelRect panel_strip(const Display& d, const ShownState& st) {
    if (st.look.view.full_screen == SWITCH_ON) return PixelRect{};
    const int W = st.ui.screen_w, H = st.ui.screen_h;
    return box_pixels(d, -W / 2, -H / 2, -W / 2 + 320, H / 2 - 1);
}

void draw_allsky_mask(Display& d, const ShownState& st) {
    const float R = st.look.view.map_scale;
    const int X0 = st.look.view.map_origin_x, Y0 = st.look.view.map_origin_y;
    // Everything outside the horizon circle turns almost black (stars and
    // lines below the horizon): the page outside the outline, by spans.
    // The panel strip is painted black right after the mask; the mask
    // leaves it alone.
    circle(d, X0, Y0, R, ALLSKY_HORIZON_CIRCLE);
    fill_outside_circle(d, X0, Y0, R, NEAR_BLACK, panel_strip(d, st));
    circle(d, X0, Y0, R, ALLSKY_HORIZON_CIRCLE);

    const char* letters = allsky_letters(st.look.view.allsky_rotation);
    // Each letter is printed into cell (1, 1) and its 8 x 14 block copied.
    const double at[4][2] = {{X0 - 3.0, Y0 + R + 16.0},
                             {X0 - 3.0, Y0 - R - 4.0},
                             {X0 - R - 12.0, Y0 + 4.0},
                             {X0 + R + 6.0, Y0 + 4.0}};
    for (int i = 0; i < 4; ++i) {
        const Picture letter = text_picture(d, std::string(1, letters[i]), ALLSKY_COMPASS_LETTER, SCREEN_BLACK);
        draw_picture(d, nearest(at[i][0]), nearest(at[i][1]), letter);
    }
}

}  // namespace

const char* allsky_letters(float rotation) {
    const float q = float(PI / 2);
    if (std::fabs(rotation - q) < 0.1f) return "WENS";
    if (std::fabs(rotation - 2 * q) < 0.1f) return "SNWE";
    if (std::fabs(rotation - 3 * q) < 0.1f) return "EWSN";
    return "NSEW";
}

void setup_map_view(AppState& st) {
    const int H = st.ui.screen_h;
    const float lst = st.calc.astro.time.local_sidereal_time, lat = st.look.place.observer_latitude;
    MapView& m = st.calc.map;
    m.sun_alt_deg = equatorial_to_horizontal(1, st.calc.astro.sun_ra, st.calc.astro.sun_dec, lst, lat) * RAD;

    float ra, dec;
    if (lock_centre(st, ra, dec)) {
        st.look.view.view_centre_lon = ra, st.look.view.view_centre_lat = dec;
        st.look.view.zone_centre_ra = ra, st.look.view.zone_centre_dec = dec;
    }
    if (st.look.view.view_family == FAMILY_HORIZONTAL && st.look.view.zoom_level >= 1) {
        // Gnomonic view tied to the horizon: fixed on the clicked azimuth
        // and altitude while the sky turns, with the zenith straight up.
        const float az = st.look.view.horizon_centre_az, h0 = st.look.view.horizon_centre_alt;
        const float ra0 = horizontal_to_equatorial(0, az, h0, lst, lat);
        const float dec0 = horizontal_to_equatorial(1, az, h0, lst, lat);
        st.look.view.view_centre_lon = ra0, st.look.view.view_centre_lat = dec0;
        st.look.view.zone_centre_ra = ra0, st.look.view.zone_centre_dec = dec0;
        double c = (std::sin(lat) - std::sin(dec0) * std::sin(h0)) / (std::cos(dec0) * std::cos(h0));
        float rot = float(clamped_acos(c));
        if (az > 0 && az <= PI) rot = -rot;
        st.look.view.map_rotation = rot;
    }
    st.look.view.map_origin_x = st.look.view.full_screen == SWITCH_ON ? 0 : 160;
    const int z = st.look.view.zoom_level;
    switch (st.look.view.projection) {
        case HorizonView:
        case ZenithView:
        case Conical:
            st.look.view.star_limit_mag = 6.5f;
            st.look.view.map_scale = st.look.view.projection == Conical ? 600.0f : 636.6f;
            break;
        case Gnomonic:
            st.look.view.map_scale = float(100 * z * z + 620);
            st.look.view.star_limit_mag = std::min(6.5f + z / 4.0f, 10.1f);
            break;
        case AllSky:
            st.look.view.star_limit_mag = 6.0f;
            st.look.view.map_scale = float((st.look.view.full_screen == SWITCH_ON ? 0.47 : 0.43) * H);
            st.look.view.map_rotation = st.look.view.allsky_rotation;
            st.look.view.map_origin_y = nearest(-H / 2.0 + st.look.view.map_scale + 20);
            break;
        default: break;
    }
    set_colours_for_sun(st);
    m.proj = projection_params(st);
    // The star zones: about the middle of the map, out to its farthest
    // pixel, in every projection and zoom.
    const int map_left = st.look.view.full_screen == SWITCH_ON ? -st.ui.screen_w / 2 : -st.ui.screen_w / 2 + 320;
    const StarZoneCircle zone = kept_view_star_zone(st.memo.map.star_zone, m.proj, st.ui.screen_w, H, map_left);
    st.look.view.zone_centre_ra = zone.ra, st.look.view.zone_centre_dec = zone.dec;
    st.look.view.zone_radius = zone.radius;
}

void read_map_files(AppState& st) {
    if (st.look.view.projection == HorizonView && st.look.layers.colour_scheme == SCHEME_NATURAL_SKY)
        load_horizon_pictures(st.data.horizon);
    if (st.look.layers.show_milky_way == SWITCH_ON && st.look.view.zoom_level < 6)
        milky_way_data(st.data.milky_way, data_file_path(st.data.data_root, "mw.dat"));
}

void set_up_map(AppState& st) {
    setup_map_view(st);
    if (st.look.view.projection == AllSky) {
        // The orientation letters read the rotation within 0..2 pi; this
        // redraw's projection has already taken it as it was.
        float rot = st.look.view.allsky_rotation;
        if (rot > 2 * PI) rot -= float(2 * PI);
        if (rot < 0) rot += float(2 * PI);
        st.look.view.allsky_rotation = rot;
    }
    read_map_files(st);
    work_out_radiants(st);  // antihelion source and radiants
}

void draw_map(Display& d, const ShownState& st, MapMemos& memo) {
    const int z = st.look.view.zoom_level;
    paint_background(d, st);
    // All-sky: lines wholly beyond the ground ring are painted over by the
    // mask and read by no fill; they need not be drawn.
    if (st.look.view.projection == AllSky)
        set_unseen_outside(d, st.look.view.map_origin_x, st.look.view.map_origin_y, st.look.view.map_scale + ALLSKY_READ_BAND);
    const SkyContext sky = sky_context(d, st, memo);
    if (st.look.layers.show_milky_way == SWITCH_ON && z < 6) draw_milky_way(sky);
    if (st.look.view.projection == HorizonView || st.look.view.projection == ZenithView) draw_altitude_mark(sky);
    if (st.look.layers.show_grid == SWITCH_ON && z < 6) draw_grid_and_ecliptic(sky);
    if (st.look.layers.show_boundaries == SWITCH_ON && z < 6) draw_constellation_boundaries(sky);
    if (st.look.layers.show_figures == SWITCH_ON && z < 6) draw_constellation_figures(sky);
    if (st.look.layers.show_lm_areas == SWITCH_ON && z < 5) draw_lm_areas(sky);
    draw_stars(sky);
    if (st.look.layers.con_names_mode >= CON_NAMES_ABBREVIATIONS && z < 6) draw_constellation_names(sky);
    draw_radiants(sky, st);  // antihelion source and radiants
    draw_sun_moon_planets(sky);
    if (st.look.view.projection <= Gnomonic && z >= 1 && z <= 5 && st.look.layers.show_horizon == SWITCH_ON) draw_horizon_line(sky);
    set_unseen_outside(d, 0, 0, -1);
    if (st.look.view.projection == AllSky) draw_allsky_mask(d, st);
    if (st.look.view.projection == HorizonView) draw_panorama(sky);
    fill_pixels(d, panel_strip(d, st), SCREEN_BLACK);
    draw_data_notice(d, st);
}
