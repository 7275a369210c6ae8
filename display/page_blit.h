// Copying a page into a window's pixel buffer, each page pixel repeated
// n x n times (nearest neighbour), for backends that show pages through a
// 32-bit XRGB8888 buffer with its own row pitch.
#pragma once

#include <cstddef>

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
