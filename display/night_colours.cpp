#include "display/night_colours.h"

#include <algorithm>

bool copy_in_night_colours(const Rgb* from, Rgb* to, std::size_t n) {
    // Whether anything changed is worked out in the same pass, so that a
    // band copied again unchanged (the readouts, on every pass) does not
    // make the backend show the page again.
    // A page is mostly runs of one colour (the black sky, a panel's
    // ground): the colour of the pixel before is reused while it lasts.
    Rgb changed = 0;
    Rgb last_in = 0, last_out = night_colour(0);
    for (std::size_t i = 0; i < n; ++i) {
        const Rgb in = from[i];
        if (in != last_in) {
            last_in = in;
            last_out = night_colour(in);
        }
        changed |= last_out ^ to[i];
        to[i] = last_out;
    }
    return changed != 0;
}

bool copy_rows_in_night_colours(Display& d, int from, int to, int y0, int y1) {
    if (from < 0 || from > 2 || to < 0 || to > 2 || from == to) return false;
    const std::size_t size = std::size_t(d.w) * std::size_t(d.h);
    if (d.w <= 0 || d.h <= 0 || d.page[from].size() != size || d.page[to].size() != size) return false;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, d.h - 1);
    if (y0 > y1) return false;
    const std::size_t start = std::size_t(y0) * std::size_t(d.w);
    const std::size_t n = std::size_t(y1 - y0 + 1) * std::size_t(d.w);
    const bool changed = copy_in_night_colours(d.page[from].data() + start, d.page[to].data() + start, n);
    if (changed && to == d.visible_page) d.visible_dirty = true;
    return changed;
}
