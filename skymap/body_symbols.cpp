#include "skymap/body_symbols.h"

#include <cmath>

#include "skymap/sky_context.h"
#include "astro/sun_moon.h"
#include "skymap/projection.h"
#include "display/palette.h"

const Rgb PLANET_OUTLINE[8] = {0,
                               MERCURY_OUTLINE,
                               VENUS_RIM,  // the rim of its picture
                               MARS_OUTLINE,
                               JUPITER_OUTLINE,
                               SATURN_OUTLINE,
                               URANUS_OUTLINE,
                               NEPTUNE_OUTLINE};
const Rgb PLANET_FILL[8] = {0,
                            MERCURY_FILL,
                            VENUS_FILL,
                            MARS_FILL,
                            JUPITER_FILL,
                            SATURN_FILL,
                            URANUS_FILL,
                            NEPTUNE_FILL};
const int PLANET_RADIUS[8] = {0, 3, 0, 5, 5, 5, 4, 4};

int sun_radius_px(int projection, float map_scale, float sun_distance_au) {
    if (projection == HorizonView || projection == ZenithView) return 10;
    if (projection == AllSky) return 8;
    const double dist = sun_distance_au > 0 ? sun_distance_au : 1.0;
    return nearest(map_scale / (215.0 * dist));
}

int moon_radius_px(int projection, float map_scale, float parallax_deg) {
    if (projection == HorizonView || projection == ZenithView) return 10;
    if (projection == AllSky) return 8;
    return nearest(double(parallax_deg) * map_scale / 211.0);
}

void draw_filled_disc(Display& d, int x, int y, int r, Rgb outline, Rgb fill) {
    if (r < 0) return;
    fill_circle_to_border(d, x, y, r, fill, outline);
}

void draw_planet_symbol(Display& d, int k, int x, int y, const Picture& venus_picture) {
    if (k < 1 || k > 7) return;
    if (k == 2) {
        draw_picture(d, x - 8, y + 8, venus_picture, PictureMode::Transparent);
        return;
    }
    draw_filled_disc(d, x, y, PLANET_RADIUS[k], PLANET_OUTLINE[k], PLANET_FILL[k]);
    if (k == 4) {  // Jupiter's belts
        line(d, x - 5, y + 1, x + 4, y + 1, PLANET_OUTLINE[4]);
        line(d, x - 5, y - 1, x + 4, y - 1, PLANET_OUTLINE[4]);
    } else if (k == 5) {  // Saturn's ring
        line(d, x - 10, y, x + 9, y, PLANET_OUTLINE[5]);
    }
}

void draw_sun_disc(Display& d, int x, int y, int rs, float map_scale) {
    draw_filled_disc(d, x, y, rs, SUN_RIM, SUN_RIM);
    draw_filled_disc(d, x, y, rs - 2, SUN_BODY, SUN_BODY);
    if (map_scale > 2000) draw_filled_disc(d, x, y, rs - 5, SUN_CORE, SUN_CORE);
}

EarthShadow earth_shadow(const AstroState& a, float sidereal_time, float latitude, float map_scale) {
    EarthShadow sh;
    const double anti_ra = double(a.sun_ra) + PI, anti_dec = -double(a.sun_dec);
    const double c = std::sin(double(a.moon_dec)) * std::sin(anti_dec) +
                     std::cos(double(a.moon_dec)) * std::cos(anti_dec) * std::cos(double(a.moon_ra) - anti_ra);
    sh.near = c > 0.999;
    if (!sh.near) return sh;
    double ra, dec;
    moon_topocentric(anti_ra, anti_dec, a.moon_parallax, sidereal_time, latitude, ra, dec);
    sh.ra = float(ra);
    sh.dec = float(dec);
    const double p = a.moon_parallax_deg;
    sh.umbra_px = (0.0024 + p - 0.267) * map_scale / 56.5;
    sh.penumbra_px = (0.0024 + p + 0.267) * map_scale / 56.5;
    return sh;
}
