// The Moon's phase and the phase drawing shared by the sky map, the Moon
// icon of the date and time panel and the lunar-impact panel.
//
// Angles are radians. Screen angles are logical (counter-clockwise from
// +x, y up). The elongation is signed: positive while the Moon is east of
// the Sun in right ascension (waxing), negative west of it (waning).
#pragma once

#include "display/display.h"
#include "display/palette.h"

struct AstroState;
struct ProjectionParams;

struct MoonPhase {
    // Signed elongation E of the Moon from the Sun, -pi..pi.
    double elongation = 0;
    // Direction from the Moon's centre towards the Sun on the sky, as the
    // angle from west counter-clockwise towards north (west = +x, north =
    // +y when north is up and east to the left, as the sky is seen).
    double sun_direction = 0;
    // Components of the unit vector towards the Sun in the Moon's local
    // east and north directions (the great circle's starting direction).
    double sun_east = 0, sun_north = 0;
};

// Phase geometry for the Moon at (moon_ra, moon_dec) and the Sun at
// (sun_ra, sun_dec), both in the same equator and equinox. The elongation
// is acos of the cosine of the separation, signed by comparing the right
// ascensions across the 0h line; the Sun's direction is its position angle
// at the Moon (Meeus, Astronomical Algorithms, 2nd ed., ch. 48, eq. 48.5),
// expressed from west.
MoonPhase moon_phase(float moon_ra, float moon_dec, float sun_ra, float sun_dec);
// The same for the topocentric Moon and the Sun of the astronomy results.
MoonPhase moon_phase(const AstroState& a);

// The limb angle chi of draw_moon that turns the bright limb towards a
// screen direction (screen angle of the direction to the Sun). The bright
// limb is centred on chi + pi + f, f = pi for a waxing Moon, 0 for a waning
// one; chi is thus the direction of the Sun for a waxing Moon and its
// opposite for a waning one.
double moon_limb_chi(double elongation, double sun_screen_angle);
// chi for a chart with north straight up and east to the left, turned
// counter-clockwise by `rotation`.
double moon_limb_chi_north_up(const MoonPhase& phase, double rotation);

// Screen angle of the direction (east, north) at the sky point (ra, dec)
// under the projection: the local derivative of the projection is taken
// from two points about 60 pixels east and north of the place. False when
// the neighbourhood does not project cleanly (off the gnomonic map, across
// the seam of the horizon strip, too near a pole).
bool screen_direction(const ProjectionParams& p, float ra, float dec, double east, double north,
                      double& angle);

// The phase drawing's colours are MOON_RIM, MOON_DARK and MOON_LIT.

// The Moon as a disc of radius r about (xm, ym): the grey disc; unless
// |E| < 0.2 the bright limb (half circle centred on the angle
// chi + pi + f), the terminator (a half ellipse whose semi-axis along chi
// is r |cos E|) and, for r >= 7, the lit part filled (from five points for
// r >= 50, from the middle one below). The lit fill takes only the disc's
// grey on the lit side of the terminator, so it cannot spread over the dark
// part or beyond the disc where the drawn limb and terminator leave a gap
// (thin crescents do). Usage: the map with chi from moon_limb_chi of the
// Sun's screen direction; a north-up panel with moon_limb_chi_north_up;
// the date panel's icon with chi = 0 (waxing lit on the right).
void draw_moon(Display& d, double xm, double ym, double r, double elongation, double chi);
