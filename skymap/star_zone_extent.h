// The circle of sky whose catalogue zones a redraw reads: centred on the
// middle of the map and wide enough to reach every pixel of it, so that no
// part of the window that shows sky is left without its stars.
#pragma once

#include "skymap/projection.h"

struct StarZoneCircle {
    float ra = 0, dec = 0;  // centre, radians
    int radius = 10;        // whole degrees, 10 to 180
};

// The zone circle of the view `params` on a window of width x height
// pixels whose map begins at logical x = map_left (the right edge of the
// panel strip, or the window's left edge in full-screen mode).
//
// The all-sky view reads the visible hemisphere: 100 degrees about the
// zenith. The other projections are centred on the sky at the map's
// origin (the view centre; in the horizon view the central azimuth at the
// window's middle height) and measure the farthest point of the map on a
// grid of pixels, adding the grid step and the half-diagonal of a
// 10 x 10 degree zone, since a zone is chosen by the distance of its
// centre. Pure.
StarZoneCircle view_star_zone(const ProjectionParams& params, int width, int height, int map_left);

// The zone circle of the last redraw, kept while the view fields it was
// measured for are unchanged (measuring it takes up to a few thousand
// inverse projections).
struct StarZoneMemo {
    bool valid = false;
    ProjectionParams view{};  // the fields view_star_zone reads
    int width = 0, height = 0, map_left = 0;
    StarZoneCircle zone;
    int runs = 0;  // measurements made (not kept) since start-up
};

// view_star_zone, taken from `memo` when it was measured for the same view
// fields and window.
StarZoneCircle kept_view_star_zone(StarZoneMemo& memo, const ProjectionParams& params, int width, int height,
                                   int map_left);
