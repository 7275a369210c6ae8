// Where the meteoroids of a shower strike the Moon, as seen from the Earth.
//
// The stream arrives from the radiant as parallel paths. A square grid of
// paths 100 km apart in the plane perpendicular to the stream is followed
// to the lunar sphere; each impact point on the hemisphere turned towards
// the Earth is projected onto the Moon's disc as seen from the Earth (north
// up, east to the left). The boundary of the hemisphere that faces the
// radiant is a great circle, projected the same way.
//
// Angles are radians (right ascension, declination, theta, rho). Points
// are offsets from the disc centre in pixels, x to the right and y up.
// Every function returns finite values for any finite input: the two
// degenerate alignments (radiant in the Moon's direction or opposite it)
// and the grazing paths divide by nothing.
#pragma once

#include <vector>

// Lunar radius that scales the grid, km.
inline constexpr double MOON_RADIUS_KM = 1728;
// The grid: paths from FIRST to LAST in both directions, STEP apart, km.
inline constexpr double IMPACT_GRID_FIRST_KM = -1701;
inline constexpr double IMPACT_GRID_LAST_KM = 1699;
inline constexpr double IMPACT_GRID_STEP_KM = 100;
// The boundary curve's parameter step, radians (accumulated in single
// precision from 0 while it stays within 2 pi).
inline constexpr float IMPACT_BOUNDARY_STEP = 0.001f;

// theta of a drawing that was not made (no panel, no shower selected).
inline constexpr float IMPACT_THETA_NONE = -1;

struct ImpactPlot {
    double x = 0, y = 0;
};

// Angular distance theta between the Moon's geocentric direction and the
// radiant, 0..pi. Both places must be of the same equator and equinox.
double impact_theta(double moon_ra, double moon_dec, double radiant_ra, double radiant_dec);

// Orientation rho of the drawing: the screen angle (counter-clockwise from
// +x, north up, east left) of the radiant's direction seen at the Moon,
// from the position angle of the radiant at the Moon. When theta is 0 or
// pi (or the Moon stands at a pole) that direction is undefined and rho is
// 0: the drawing is then symmetric about the disc centre anyway.
double impact_rho(double theta, double moon_ra, double moon_dec, double radiant_ra, double radiant_dec);

// The impact point of the path at (x_km, y_km) of the grid plane, on a
// disc of radius disc_px. False when the path misses the Moon or meets it
// on the hemisphere turned away from the Earth (or exactly on the limb).
bool impact_of_path(double x_km, double y_km, double theta, double rho, double disc_px, ImpactPlot& out);

// Every grid path's impact point that is drawn, row by row.
std::vector<ImpactPlot> impact_points(double theta, double rho, double disc_px);

// The points of the boundary curve that lie on the near hemisphere (the
// limb included).
std::vector<ImpactPlot> impact_boundary(double theta, double rho, double disc_px);
