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
#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Fillable: not of the border colour and without a mark in the top byte.
struct Fillable {
    Rgb border;
    bool operator()(Rgb p) const { return p != border && (p & ~RGB_MASK) == 0; }
};

#if defined(__SSE2__)
// Bit k set for each of the four pixels at p that is fillable.
inline int fillable4(const Rgb* p, __m128i border, __m128i high) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i stop = _mm_or_si128(_mm_cmpeq_epi32(v, border),
                                      _mm_xor_si128(_mm_cmpeq_epi32(_mm_and_si128(v, high), _mm_setzero_si128()),
                                                    _mm_set1_epi32(-1)));
    return ~_mm_movemask_ps(_mm_castsi128_ps(stop)) & 15;
}
#endif

// The row scans of the fill, four pixels at a time where the processor
// allows; the same answers as testing pixel by pixel.
struct RowScan {
    Fillable fillable;
#if defined(__SSE2__)
    __m128i border_v = _mm_set1_epi32(int(fillable.border));
    __m128i high_v = _mm_set1_epi32(int(~RGB_MASK));
#endif
    // The first of row[i..last] that is not fillable, or last + 1.
    int first_stop(const Rgb* row, int i, int last) const {
#if defined(__SSE2__)
        while (i + 3 <= last && fillable4(row + i, border_v, high_v) == 15) i += 4;
#endif
        while (i <= last && fillable(row[i])) ++i;
        return i;
    }
    // The first of row[i..last] that is fillable, or last + 1.
    int first_open(const Rgb* row, int i, int last) const {
#if defined(__SSE2__)
        while (i + 3 <= last && fillable4(row + i, border_v, high_v) == 0) i += 4;
#endif
        while (i <= last && !fillable(row[i])) ++i;
        return i;
    }
    // The last of row[first..i] that is not fillable, or first - 1.
    int last_stop(const Rgb* row, int i, int first) const {
#if defined(__SSE2__)
        while (i - 3 >= first && fillable4(row + i - 3, border_v, high_v) == 15) i -= 4;
#endif
        while (i >= first && fillable(row[i])) --i;
        return i;
    }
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
    const RowScan scan{Fillable{border}};
    const Fillable& fillable = scan.fillable;

    std::vector<Seed> seeds;
    std::vector<Run> runs;
    seeds.push_back({int(sx), int(sy), -1, 0, -1});
    while (!seeds.empty()) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        const int px = seed.x, py = seed.y;
        Rgb* row = cv.px + std::size_t(py) * std::size_t(cv.w);
        if (!fillable(row[px])) continue;
        const int x0 = scan.last_stop(row, px - 1, 0) + 1;
        const int x1 = scan.first_stop(row, px + 1, cv.w - 1) - 1;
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
                    i = scan.first_stop(next, i + 1, x1);
                } else {
                    // Up to the next fillable pixel, not into the seed's run.
                    const int stop = back && i < seed.from_x0 ? std::min(x1, seed.from_x0 - 1) : x1;
                    i = scan.first_open(next, i + 1, stop);
                    if (i > stop && stop < x1) i = stop + 1;
                }
            }
        }
    }
    for (const Run& r : runs) {
        Rgb* row = cv.px + std::size_t(r.y) * std::size_t(cv.w);
        for (int i = r.x0; i <= r.x1; ++i) row[i] = fill;
    }
}
