#include "display/night_colours.h"

#include <algorithm>

bool copy_in_night_colours(const Rgb* from, Rgb* to, std::size_t n) {
    // Whether anything changed is worked out in the same pass, so that a
    // band copied again unchanged (the readouts, on every pass) does not
    // make the backend show the page again.
    Rgb changed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Rgb c = night_colour(from[i]);
        changed |= c ^ to[i];
        to[i] = c;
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
