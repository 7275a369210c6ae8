// The lunar-impact panel's Moon, kept from one redraw to the next.
//
// The square around the panel's Moon holds only what the panel itself
// draws there (its ground, the "N" label, the Moon with its phase, the
// impact points and the boundary curve), all of it fixed by the panel's
// place on the page and four numbers: the Moon's elongation and the
// direction of its lit limb, and the radiant's theta and rho. While they
// are unchanged the kept pixels are exactly what drawing it again gives;
// the Moon's phase fill alone takes a square root for each of its
// 100 000 pixels.
#pragma once

#include "display/display.h"

struct ImpactsDiscMemo {
    bool valid = false;
    int page_w = 0, page_h = 0;  // the page it was drawn on
    double x0 = 0, y0 = 0;       // the Moon's centre, logical
    double elongation = 0, chi = 0, theta = 0, rho = 0;
    Picture square;              // the pixels around the Moon
    int draws = 0;               // squares drawn (not taken from the kept pixels) since start-up

    bool same(int w, int h, double x, double y, double e, double c, double t, double r) const {
        return valid && page_w == w && page_h == h && x0 == x && y0 == y && elongation == e && chi == c &&
               theta == t && rho == r;
    }
};
