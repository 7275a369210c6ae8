// Symbols and sizes of the Sun, the planets and the Earth's shadow on the
// sky map. Pixel positions are logical (origin at the window centre, y up).
#pragma once

#include "display/display.h"
#include "display/palette.h"

struct AstroState;

// Outline colours of the planet symbols, index 1 Mercury .. 7 Neptune
// (Venus, 2, is a picture: its rim colour is listed). Saturn's outline is
// one step redder than Jupiter's so that neither outline stops the other's
// fill where the two discs overlap.
extern const Rgb PLANET_OUTLINE[8];
extern const Rgb PLANET_FILL[8];
extern const int PLANET_RADIUS[8];  // pixels; 0 for Venus

// Radius of the solar disc: the Sun's apparent semidiameter (959.6" at
// 1 au, about 1/215 rad) at the scale R (pixels per radian), rounded;
// fixed at 10 in the horizon and zenith views and 8 in the all-sky view.
// A distance that is not positive counts as 1 au.
int sun_radius_px(int projection, float map_scale, float sun_distance_au);
// Radius of the lunar disc: the Moon's semidiameter, 0.2725 of its
// horizontal parallax p (degrees), about p R / 211 pixels; 10 in the
// horizon and zenith views, 8 in the all-sky view.
int moon_radius_px(int projection, float map_scale, float parallax_deg);

// A disc: outline of radius r in `outline`, then a flood fill from the
// centre bounded by that colour. Nothing for a negative radius.
void draw_filled_disc(Display& d, int x, int y, int r, Rgb outline, Rgb fill);

// Planet k (1..7) centred at (x, y); the Venus picture is 18 x 18 with
// its top-left at (x - 8, y + 8), drawn transparent.
void draw_planet_symbol(Display& d, int k, int x, int y, const Picture& venus_picture);

// The Sun: a disc of radius rs in the rim colour, one of rs - 2 in the body
// colour and, at scales above 2000 pixels per radian, one of rs - 5 in the
// core colour.
void draw_sun_disc(Display& d, int x, int y, int rs, float map_scale);

// The Earth's shadow at the Moon's distance.
struct EarthShadow {
    bool near = false;      // the Moon is within 2.56 deg of the antisolar point
    float ra = 0, dec = 0;  // shadow centre, shifted by the Moon's parallax
    double umbra_px = 0, penumbra_px = 0;
};
// The antisolar point (sun_ra + pi, -sun_dec) is the shadow's axis; seen
// from the observer it is displaced by the Moon's parallax exactly as the
// Moon is. The radii are those of the shadow cones at the Moon's distance,
// p - s + pi_sun for the umbra and p + s + pi_sun for the penumbra
// (s = 0.267 deg the Sun's semidiameter, pi_sun = 0.0024 deg its parallax),
// enlarged by about 1.4 % for the atmosphere (R / 56.5 pixels per degree
// instead of R / 57.3).
EarthShadow earth_shadow(const AstroState& a, float sidereal_time, float latitude, float map_scale);
