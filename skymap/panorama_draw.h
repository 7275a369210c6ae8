// The panorama layer of the horizon view (the last map layer): the panorama over its mask, or the plain
// ground of colour scheme 4.
//
// The panorama picture (4000 x 620, 0.09 deg per pixel, sky in the key
// colour) is drawn with its top-left corner at
//   x = -720 - A * 636.6 + horizon_dx + X0,  y = horizon_dy,
// A = horizon_centre_az - 70 deg wrapped into 0..2 pi, and again 4000
// pixels to either side so that the strip runs on across azimuth 0. With
// zero offsets its row 330 lies on the horizon line (y = -330) and its
// column j on the azimuth (j + 57.74) x 0.09 deg from the south towards
// the west.
#pragma once

#include "display/display.h"
#include "display/palette.h"
#include "skymap/horizon_set.h"

// The panorama is fully opaque while the Sun's altitude is above this
// value (degrees). 0 deg is where the sky colour starts to darken
// (base level 255 + 12 s for s < 0), so the landscape dims in step with
// the sky from sunset on and stays at full strength all day.
inline constexpr float PANORAMA_OPAQUE_ABOVE_DEG = 0.0f;

// Opacity 0..255 of the panorama for the Sun's altitude s (degrees): 255
// above the threshold; below it nearest(12 s), raised to -240 if lower,
// of which the low 8 bits count (two's complement): -1 deg gives 244,
// -10 deg 136, -20 deg and below 16. Within 0.04 deg below the threshold
// 12 s rounds to 0: the panorama is then left out and only the mask shows.
int panorama_opacity(float sun_alt_deg);

// Logical x of the picture's left edge for the horizon view's centre
// azimuth (radians, from the south towards the west), the horizontal
// offset and the map origin X0.
int panorama_left_x(float horizon_centre_az, int horizon_dx, int map_origin_x);

// Green level of the scheme-4 ground: 100 in daylight, floor(s + 100) at
// night (70 with the Sun 30 deg down).
int ground_green(float sun_alt_deg);

// The horizon line of the panorama view and the ground below it.
inline constexpr int HORIZON_LINE_Y = -330;

// The mask with the panorama over it at opacity a (0..255), what drawing
// the mask Transparent and then the panorama Transparent (a = 255) or
// Blend (0 < a < 255; a = 0 leaves it out) gives, made into c: a pixel
// where either picture shows is an Opaque run pixel of the final colour,
// except a panorama pixel over a transparent mask pixel at 0 < a < 255,
// which stays a Blend run pixel of the panorama's colour. The two pictures
// must be of one size.
void compose_panorama(PanoramaComposite& c, const Picture& panorama, const Picture& mask, int a);

// True when the set's panorama and mask can be drawn as one composite
// (valid pictures of the same size).
bool panorama_composable(const HorizonSet& hs);

// The set's composite c for opacity a, its colours current in columns
// first_column..end_column-1 (the whole width in the second form): made
// again where the opacity, the set's serial or the pictures' storage
// changed since c was made. Only for a set that is panorama_composable.
const PanoramaComposite& panorama_composite(const HorizonSet& hs, PanoramaComposite& c, int a, int first_column,
                                           int end_column);
const PanoramaComposite& panorama_composite(const HorizonSet& hs, PanoramaComposite& c, int a);
