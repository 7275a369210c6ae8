// Copying a page into a window's pixel buffer, each page pixel repeated
// n x n times (nearest neighbour), for backends that show pages through a
// 32-bit XRGB8888 buffer with its own row pitch.
#pragma once

#include <cstddef>
#include <vector>

#include "display/display.h"

struct PixelTarget {
    void* pixels = nullptr;
    std::size_t pitch = 0;  // bytes from one row to the next
    int w = 0, h = 0;       // pixels
};

// Copies the w x h page `src` (stride w) into `dst`, scaled by n (values
// below 1 count as 1). The part of the enlarged page beyond dst's size is
// cut off; dst pixels beyond the enlarged page are left alone. Each target
// row is written once, by a whole-row copy where the scale is 1 or the row
// repeats the one above.
void blit_page_scaled(const Rgb* src, int w, int h, int n, const PixelTarget& dst);

// Rows per band of blit_page_changes: the changed pixels of a band are
// reported as one rectangle, so a page gives at most h / CHANGE_BAND_ROWS
// + 1 of them.
constexpr int CHANGE_BAND_ROWS = 32;

// Brings `dst`, which holds an earlier page of the same size at scale 1,
// up to the w x h page `src`, writing only where a row differs: after it
// dst holds what blit_page_scaled(src, w, h, 1, dst) leaves. Returns in
// `changed` the pixel rectangles (inclusive bounds) that cover every
// changed pixel, one per band of CHANGE_BAND_ROWS rows with a change, top
// to bottom; empty when dst already showed the page. A window then needs
// to send only those rectangles to the screen.
void blit_page_changes(const Rgb* src, int w, int h, const PixelTarget& dst, std::vector<PixelRect>& changed);
