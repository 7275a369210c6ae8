// The star layer: every redraw reads the catalogue zones around the zone
// centre again, brightest star first down to the limiting magnitude, and
// draws each star as a dot, a small box or a filled disc by how much
// brighter than the limit it is.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "astro/transforms.h"
#include "skymap/map_layers.h"
#include "skymap/panorama_draw.h"
#include "skymap/star_mark.h"
#include "display/palette.h"

namespace {

// Zones read by one redraw at most (the whole sky) and a first guess of the
// stars of one zone, so that the buffers grow at most a few times.
constexpr std::size_t ALL_ZONES = std::size_t(STAR_ZONES_RA) * STAR_ZONES_DEC;
constexpr std::size_t ZONE_STARS_GUESS = 2048;

// Views that place a star by its altitude can pass over a star by its
// altitude alone (before working out its azimuth) when its mark, reaching
// `reach` pixels from its centre, certainly shows nothing:
// - horizon view: its row lies beyond the window's top or bottom edge by
//   more than the reach (the window test after placing drops it too);
// - zenith view: it lies farther from the map origin than any point the
//   window test keeps;
// - all-sky view: it lies below the horizon beyond the ground ring that
//   marks on the horizon read (ALLSKY_READ_BAND), where the mask paints
//   it over and no later fill looks.
// One pixel of margin covers the rounding of the placed point.
struct AltitudeCut {
    int type = 0;
    double R = 0;             // the projection's scale as it places points
    double half_w = 0, half_h = 0, origin_x = 0;
    double disc_radius = 0;   // the all-sky disc as painted

    bool passes_over(float alt, int reach) const {
        switch (type) {
            case HorizonView: {
                const double y = R * alt + HORIZON_LINE_Y;
                return std::fabs(y) > half_h + reach + 1;
            }
            case ZenithView: {
                const double z = std::fabs(double(float(PI / 2) - alt));
                const double kx = half_w + reach + 1 + std::fabs(origin_x), ky = half_h + reach + 1;
                return R * z > std::sqrt(kx * kx + ky * ky) + 1;
            }
            case AllSky: {
                const double r = R * double(float(PI / 2) - alt) / double(float(PI / 2));
                return r > disc_radius + ALLSKY_READ_BAND + reach + 4;
            }
            default: return false;
        }
    }
};

}  // namespace

int star_mark_radius(float brightness, bool all_sky) {
    if (brightness <= 3.0f) return 0;
    return nearest(all_sky ? brightness - 1.0f : brightness);
}

void draw_star_mark(Display& d, int x, int y, float brightness, bool all_sky, Rgb colour) {
    if (brightness <= 1.0f) {
        pset(d, x, y, colour);
    } else if (brightness <= 2.0f) {
        box(d, x, y, x + 1, y + 1, colour);
    } else if (brightness <= 3.0f) {
        fill_box(d, x - 1, y - 1, x + 1, y + 1, colour);
    } else {
        // The near-black fill first claims the whole disc, so that the fill
        // in the star colour is not stopped by lines of that colour that
        // already cross it.
        const int r = star_mark_radius(brightness, all_sky);
        fill_circle_to_border(d, x, y, r, NEAR_BLACK, NEAR_BLACK);
        fill_circle_to_border(d, x, y, r, colour, colour);
    }
}

void draw_stars(const SkyContext& sky) {
    const MapView& m = sky.map;
    // The zone circle comes from the view set-up (view_star_zone), which
    // makes it cover the whole map.

    std::vector<StarZone> zones;
    zones.reserve(ALL_ZONES);
    select_star_zones(sky.view.zone_centre_ra, sky.view.zone_centre_dec, sky.view.zone_radius, zones);

    const float limit = sky.view.star_limit_mag;
    const bool all_sky = sky.view.projection == AllSky;
    // The white chart draws every star one size larger (not in the all-sky disc).
    const float chart_shift = (sky.layers.drawn_scheme == SCHEME_WHITE_CHART && sky.view.projection < AllSky) ? 1.0f : 0.0f;
    const Rgb colour = m.star_colour;
    const int half_w = sky.screen_w / 2, half_h = sky.screen_h / 2;

    const bool by_altitude = places_by_altitude(m.proj.type);
    AltitudeCut cut;
    cut.type = m.proj.type;
    cut.R = std::nearbyint(m.proj.scale);
    cut.half_w = half_w, cut.half_h = half_h, cut.origin_x = m.proj.origin_x;
    cut.disc_radius = sky.view.map_scale;

    std::vector<CatalogueStar> stars;
    stars.reserve(ZONE_STARS_GUESS);
    const StarZoneEnds ends = star_zone_ends(sky.stars);
    for (const StarZone& z : zones) {
        stars.clear();
        read_zone_stars(sky.stars, z.i, z.j, limit, stars, ends);
        const StarTrig* trig = zone_star_trig(sky.memo.star_trig, z.i, z.j, stars);
        for (std::size_t k = 0; k < stars.size(); ++k) {
            const CatalogueStar& s = stars[k];
            const StarTrig& st = trig[k];
            const float brightness = std::fabs(limit - (s.mag - chart_shift));
            const int reach = star_mark_radius(brightness, all_sky) + 2;
            ScreenPoint p;
            const PointTrig t{ra_trig_from(m.proj, st.sin_ra, st.cos_ra), DecTrig{st.sin_dec, st.cos_dec}};
            if (by_altitude) {
                const PointAltitude alt = projected_altitude(m.proj, t);
                if (cut.passes_over(alt.alt, reach)) continue;
                // The estimate is within 0.01 pixel of the placed point.
                double ex, ey;
                if (estimate_place(m.proj, t, alt, ex, ey) &&
                    (std::fabs(ex) > half_w + reach + 1 || std::fabs(ey) > half_h + reach + 1))
                    continue;
                p = project_to_screen(m.proj, s.ra, s.dec, t, alt);
            } else {
                p = project_to_screen(m.proj, s.ra, s.dec, t);
            }
            // Marks that cannot reach the window (the gnomonic off-map
            // point among them) are passed over.
            if (std::abs(p.x) > half_w + reach || std::abs(p.y) > half_h + reach) continue;
            draw_star_mark(sky.disp, p.x, p.y, brightness, all_sky, colour);
        }
    }
}
