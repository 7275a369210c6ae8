// The bodies layer of the map (after the radiants, before the horizon
// line): the Sun and the planets, Mercury and Venus again when nearer than
// the Sun, then the Moon with its phase and, near a lunar eclipse, the
// Earth's shadow.
#include "skymap/body_symbols.h"
#include "skymap/map_layers.h"
#include "skymap/moon_phase.h"
#include "display/palette.h"

namespace {

void draw_body(const SkyContext& sky, int k) {
    const AstroState& a = sky.astro;
    const ScreenPoint p = project_to_screen(sky.map.proj, a.body_ra[k], a.body_dec[k]);
    if (k == 0)
        draw_sun_disc(sky.disp, p.x, p.y, sun_radius_px(sky.view.projection, sky.view.map_scale, a.sun_distance), sky.view.map_scale);
    else
        draw_planet_symbol(sky.disp, k, p.x, p.y, sky.venus_picture);
}

}  // namespace

void draw_sun_moon_planets(const SkyContext& sky) {
    Display& d = sky.disp;
    const AstroState& a = sky.astro;
    const ProjectionParams& proj = sky.map.proj;
    const float R = sky.view.map_scale;

    // Neptune first, the Sun last; a planet nearer than the Sun comes again
    // so that it shows in front of the solar disc.
    for (int k = 7; k >= 0; --k) draw_body(sky, k);
    for (int k = 1; k <= 2; ++k)
        if (a.body_delta[k] < 1) draw_body(sky, k);

    const ScreenPoint m = project_to_screen(proj, a.moon_ra, a.moon_dec);
    const EarthShadow shadow = earth_shadow(a, sky.astro.time.local_sidereal_time, sky.place.observer_latitude, R);
    ScreenPoint sc{0, 0};
    if (shadow.near) sc = project_to_screen(proj, shadow.ra, shadow.dec);

    // The bright limb faces the Sun as the map shows the sky round the Moon;
    // where the neighbourhood does not project cleanly, north is taken as up
    // turned by the map rotation.
    const MoonPhase phase = moon_phase(a);
    double chi = moon_limb_chi_north_up(phase, sky.view.map_rotation), angle;
    if (screen_direction(proj, a.moon_ra, a.moon_dec, phase.sun_east, phase.sun_north, angle))
        chi = moon_limb_chi(phase.elongation, angle);
    draw_moon(d, m.x, m.y, moon_radius_px(sky.view.projection, R, a.moon_parallax_deg), phase.elongation, chi);

    if (shadow.near) {
        circle(d, sc.x, sc.y, shadow.umbra_px, UMBRA_COLOUR);
        circle(d, sc.x, sc.y, shadow.penumbra_px, PENUMBRA_COLOUR);
    }
}
