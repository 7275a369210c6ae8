// Markers of the shower radiants and the outline of the antihelion source
// on the sky map, drawn on the work page in logical coordinates.
//
// Radiant marker: two unfilled circles about the projected radiant, of
// radius r - 4 and r in the shower's colour, with the three-letter code
// between them (its 24 x 14 pixel block's top-left corner 11 pixels left
// of and 7 above the radiant, key colour transparent). r is 15 pixels in
// the all-sky projection whatever its scale, otherwise the map scale / 20
// rounded to a whole pixel (halves to even). The code is dark grey on the
// white chart (colour scheme 1) and light grey in the other schemes. At
// zoom level RADIANT_MARKER_HIDE_ZOOM and above no marker is drawn.
//
// Daytime radiants get no marker: the caller leaves them out of the list.
//
// Antihelion source: the label "ANT" centred on the centre (block corner
// 12 left, 7 up) and an ellipse of 64 points, 15 deg either side of the
// centre in right ascension (not scaled by cos dec) and 7.5 deg in
// declination, each point projected and joined to the previous one.
// Nothing is drawn when the projected centre lies more than the full
// window width or height from the window centre.
#pragma once

#include "display/display.h"
#include "skymap/projection.h"

// Zoom level from which the radiant markers are left out.
constexpr int RADIANT_MARKER_HIDE_ZOOM = 8;
// Marker radius in the all-sky projection, pixels.
constexpr int ALLSKY_MARKER_RADIUS = 15;
// Radius of the inner circle below the outer one, pixels.
constexpr int MARKER_INNER_GAP = 4;

struct RadiantMarker {
    float ra_deg = 0, dec_deg = 0;  // radiant, degrees, J2000.0
    Rgb colour = 0;                 // circles
    char code[4] = {0, 0, 0, 0};    // shower code, NUL-terminated
};

// Marker radius r for the view: ALLSKY_MARKER_RADIUS in the all-sky
// projection, else the scale / 20 rounded.
int radiant_marker_radius(const ProjectionParams& proj);

// Outline and label of the antihelion source centred at (ant_ra, ant_dec),
// radians, in `colour`; screen_w, screen_h: the window size in pixels.
void draw_antihelion(Display& d, const ProjectionParams& proj, int screen_w, int screen_h,
                     float ant_ra, float ant_dec, Rgb colour);

// Markers of `count` radiants; colour_scheme 1..4 chooses the code colour.
void draw_radiant_markers(Display& d, const ProjectionParams& proj, const RadiantMarker* markers,
                          int count, int zoom_level, int colour_scheme);
