// Internal helpers of the software framebuffer: the work page as a bare
// pixel array and the logical-to-pixel conversion without clipping.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "display/display.h"

// Colours are stored in the low 24 bits; the top byte is free (the flood
// fill uses it to mark pixels it has visited).
constexpr Rgb RGB_MASK = 0x00FFFFFF;

// Logical coordinates beyond this are treated as off the page by the point
// operations; lines and circles clip them geometrically first. Keeps every
// pixel computation inside 64-bit integers.
constexpr double COORD_LIMIT = 2.5e8;

struct Canvas {
    Rgb* px = nullptr;
    int w = 0, h = 0;
};

// The work page for drawing; marks the visible page dirty when they coincide.
// An uninitialised display gives an empty canvas (everything clipped).
inline Canvas work_canvas(Display& d) {
    if (d.work_page < 0 || d.work_page > 2) return {};
    auto& page = d.page[d.work_page];
    if (d.w <= 0 || d.h <= 0 || page.size() != std::size_t(d.w) * std::size_t(d.h)) return {};
    if (d.work_page == d.visible_page) d.visible_dirty = true;
    return {page.data(), d.w, d.h};
}

// Logical point to pixel column/row, possibly off the page. False for
// non-finite or absurdly large coordinates.
inline bool logical_to_pixel(const Display& d, double x, double y, long long& px, long long& py) {
    if (!(std::fabs(x) < COORD_LIMIT) || !(std::fabs(y) < COORD_LIMIT)) return false;
    px = std::llrint(x) + d.w / 2;  // llrint: nearest, ties to even
    py = d.h / 2 - std::llrint(y);
    return true;
}

inline bool on_canvas(const Canvas& c, long long x, long long y) {
    return x >= 0 && y >= 0 && x < c.w && y < c.h;
}

// The outline that circle() draws for a round circle of whole radius r,
// measured: entry dy (0..r) is the largest |dx| among its pixels in the
// row dy above or below the centre. Empty for r < 0 and for radii so large
// that circle() traces them row by row instead (beyond any page).
std::vector<long long> circle_half_widths(long long r);
