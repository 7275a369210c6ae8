// Reading the display's pages back in tests: text printed in the 8 x 14
// font at text cells, and pixel counts of one colour.
#pragma once

#include <algorithm>
#include <string>

#include "display/display.h"

namespace page_test {

// True when text cells (row, col...) of the page show exactly `text` in
// fg on bg, as the same font draws it in a page of its own.
inline bool text_at(const Display& d, int page, int row, int col, const std::string& text, Rgb fg, Rgb bg) {
    Display ref;
    display_init(ref, int(text.size()) * 8, 14);
    set_work_page(ref, 0);
    set_colours(ref, fg, bg);
    locate(ref, 1, 1);
    print_text(ref, text);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < ref.w; ++x) {
            const int px = (col - 1) * 8 + x, py = (row - 1) * 14 + y;
            if (px >= d.w || py >= d.h) return false;
            if (d.page[page][std::size_t(py) * std::size_t(d.w) + std::size_t(px)] !=
                ref.page[0][std::size_t(y) * std::size_t(ref.w) + std::size_t(x)])
                return false;
        }
    return true;
}

// Number of pixels of colour c in the pixel box [x0, x1] x [y0, y1]
// (pixel coordinates, top-left origin).
inline int count_colour(const Display& d, int page, int x0, int y0, int x1, int y1, Rgb c) {
    int n = 0;
    for (int y = std::max(y0, 0); y <= y1 && y < d.h; ++y)
        for (int x = std::max(x0, 0); x <= x1 && x < d.w; ++x)
            if (d.page[page][std::size_t(y) * std::size_t(d.w) + std::size_t(x)] == c) ++n;
    return n;
}

}  // namespace page_test
