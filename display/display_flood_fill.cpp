// Flood fill to a border colour (scan-line seed fill).
//
// The region is every pixel 4-connected to the seed that is not of the
// border colour. Each run of fillable pixels is filled in one sweep and the
// runs touching it above and below are queued by their first pixel, so the
// work list holds runs, not pixels, and no recursion is used. Pixels are
// marked as visited through the unused top byte of the stored colour, which
// also makes a fill colour different from the border colour safe (pixels
// already of the fill colour are crossed, not mistaken for visited); the
// marks are replaced by the plain fill colour at the end.
#include <vector>

#include "display/display.h"
#include "display/raster.h"

namespace {

constexpr Rgb VISITED = 0x01000000;

struct Run {
    int y, x0, x1;
};

// A pixel to fill from, and the run whose neighbour it is (from_y < 0 for
// the first seed). That run is filled already, so the new run need not
// look at it again.
struct Seed {
    int x, y;
    int from_y, from_x0, from_x1;
};

}  // namespace

void flood_fill(Display& d, double x, double y, Rgb fill, Rgb border) {
    long long sx, sy;
    if (!logical_to_pixel(d, x, y, sx, sy)) return;
    Canvas cv = work_canvas(d);
    if (!on_canvas(cv, sx, sy)) return;
    fill &= RGB_MASK;
    border &= RGB_MASK;
    // When the fill colour is the border colour, filled pixels stop the
    // fill by themselves and need no mark (the common case: outlines and
    // fills of one colour).
    const bool self_bounded = fill == border;
    const Rgb marked = self_bounded ? fill : fill | VISITED;
    // Stray high bits count as visited, never as fillable.
    const auto fillable = [border](Rgb p) { return p != border && (p & ~RGB_MASK) == 0; };

    std::vector<Seed> seeds;
    std::vector<Run> runs;
    seeds.push_back({int(sx), int(sy), -1, 0, -1});
    while (!seeds.empty()) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        const int px = seed.x, py = seed.y;
        Rgb* row = cv.px + std::size_t(py) * std::size_t(cv.w);
        if (!fillable(row[px])) continue;
        int x0 = px, x1 = px;
        while (x0 > 0 && fillable(row[x0 - 1])) --x0;
        while (x1 < cv.w - 1 && fillable(row[x1 + 1])) ++x1;
        for (int i = x0; i <= x1; ++i) row[i] = marked;
        if (!self_bounded) runs.push_back({py, x0, x1});
        for (int ny : {py - 1, py + 1}) {
            if (ny < 0 || ny >= cv.h) continue;
            const Rgb* next = cv.px + std::size_t(ny) * std::size_t(cv.w);
            // The part of the row that the seed's own run covers is filled.
            const bool back = ny == seed.from_y;
            int i = x0;
            while (i <= x1) {
                if (back && i >= seed.from_x0 && i <= seed.from_x1) {
                    i = seed.from_x1 + 1;
                } else if (fillable(next[i])) {
                    seeds.push_back({i, ny, py, x0, x1});
                    while (i <= x1 && fillable(next[i])) ++i;
                } else {
                    ++i;
                }
            }
        }
    }
    for (const Run& r : runs) {
        Rgb* row = cv.px + std::size_t(r.y) * std::size_t(cv.w);
        for (int i = r.x0; i <= r.x1; ++i) row[i] = fill;
    }
}
