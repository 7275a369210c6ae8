// The mark of one star on the map, sized by how much brighter than the
// limiting magnitude it is.
#pragma once

#include "astro/astro_constants.h"
#include "display/display.h"

// brightness = |limit - magnitude| in magnitudes:
//   <= 1      the single pixel (x, y)
//   1 ..  2   the outline of the 2 x 2 box (x, y)-(x + 1, y + 1)
//   2 ..  3   the filled 3 x 3 box about (x, y)
//   above 3   a filled disc of radius star_mark_radius()
// (x, y) are logical coordinates; marks off the page are clipped.
void draw_star_mark(Display& d, int x, int y, float brightness, bool all_sky, Rgb colour);

// Radius of the disc drawn for `brightness`: nearest(brightness), one less
// in the all-sky disc; 0 for marks that are not discs.
int star_mark_radius(float brightness, bool all_sky);
