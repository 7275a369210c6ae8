// Filled discs and the page outside a circle, by horizontal spans.
//
// The spans come from the same midpoint outline that circle() draws
// (circle_half_widths), so a filled disc has exactly the pixels of the
// outline plus its inside, and the outside fill stops exactly at it: the
// results of outlining and flood-filling, at the cost of writing each
// pixel once instead of reading and marking it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "display/display.h"
#include "display/raster.h"

namespace {

struct CircleSpans {
    Canvas cv;
    long long cx = 0, cy = 0, r = 0;
    std::vector<long long> half;  // empty: beyond midpoint radii
    bool ok = false;

    // Half width of the outline in row dy from the centre, -1 off the circle.
    long long half_width(long long dy) const {
        const long long a = dy < 0 ? -dy : dy;
        if (a > r) return -1;
        if (!half.empty()) return half[std::size_t(a)];
        const double v = double(a) / double(r);
        return std::llrint(double(r) * std::sqrt(std::max(0.0, 1.0 - v * v)));
    }
};

CircleSpans circle_spans(Display& d, double x, double y, double r) {
    CircleSpans s;
    if (!logical_to_pixel(d, x, y, s.cx, s.cy)) return s;
    if (!(r >= 0.0) || !(r < COORD_LIMIT)) return s;
    s.cv = work_canvas(d);
    if (!s.cv.px) return s;
    s.r = std::llrint(r);
    s.half = circle_half_widths(s.r);
    s.ok = true;
    return s;
}

void fill_span(const Canvas& cv, long long y, long long x0, long long x1, Rgb c) {
    x0 = std::max(x0, 0LL);
    x1 = std::min(x1, (long long)cv.w - 1);
    if (y < 0 || y >= cv.h || x0 > x1) return;
    Rgb* row = cv.px + std::size_t(y) * std::size_t(cv.w);
    std::fill(row + x0, row + x1 + 1, c);
}

}  // namespace

void fill_disc(Display& d, double x, double y, double r, Rgb c) {
    const CircleSpans s = circle_spans(d, x, y, r);
    if (!s.ok) return;
    c &= RGB_MASK;
    const long long y_lo = std::max(s.cy - s.r, 0LL), y_hi = std::min(s.cy + s.r, (long long)s.cv.h - 1);
    for (long long py = y_lo; py <= y_hi; ++py) {
        const long long w = s.half_width(py - s.cy);
        if (w >= 0) fill_span(s.cv, py, s.cx - w, s.cx + w, c);
    }
}

void fill_outside_circle(Display& d, double x, double y, double r, Rgb c) {
    fill_outside_circle(d, x, y, r, c, PixelRect{});
}

void fill_outside_circle(Display& d, double x, double y, double r, Rgb c, PixelRect keep) {
    const CircleSpans s = circle_spans(d, x, y, r);
    if (!s.ok) return;
    c &= RGB_MASK;
    // A span of row py without the kept columns.
    auto span = [&](long long py, long long x0, long long x1) {
        if (py < keep.y0 || py > keep.y1 || keep.x0 > keep.x1) {
            fill_span(s.cv, py, x0, x1, c);
            return;
        }
        fill_span(s.cv, py, x0, std::min(x1, keep.x0 - 1), c);
        fill_span(s.cv, py, std::max(x0, keep.x1 + 1), x1, c);
    };
    for (long long py = 0; py < s.cv.h; ++py) {
        const long long w = s.half_width(py - s.cy);
        if (w < 0) {
            span(py, 0, s.cv.w - 1);
        } else {
            span(py, 0, s.cx - w - 1);
            span(py, s.cx + w + 1, s.cv.w - 1);
        }
    }
}

void fill_circle_band(Display& d, double x, double y, double r, double width, Rgb c) {
    const CircleSpans in = circle_spans(d, x, y, r);
    const CircleSpans out = circle_spans(d, x, y, r + width);
    if (!in.ok || !out.ok || !(width >= 1)) return;
    c &= RGB_MASK;
    const long long y_lo = std::max(out.cy - out.r, 0LL), y_hi = std::min(out.cy + out.r, (long long)out.cv.h - 1);
    for (long long py = y_lo; py <= y_hi; ++py) {
        const long long wo = out.half_width(py - out.cy);
        if (wo < 0) continue;
        const long long wi = in.half_width(py - in.cy);
        if (wi < 0) {
            fill_span(out.cv, py, out.cx - wo, out.cx + wo, c);
        } else {
            fill_span(out.cv, py, out.cx - wo, out.cx - wi - 1, c);
            fill_span(out.cv, py, out.cx + wi + 1, out.cx + wo, c);
        }
    }
}

void fill_circle_to_border(Display& d, double x, double y, double r, Rgb fill, Rgb border) {
    const CircleSpans s = circle_spans(d, x, y, r);
    // The flood starts at the centre pixel: off the page it fills nothing.
    const bool spans_apply = s.ok && on_canvas(s.cv, s.cx, s.cy);
    fill &= RGB_MASK;
    border &= RGB_MASK;
    bool clear_inside = spans_apply;
    const long long y_lo = spans_apply ? std::max(s.cy - s.r, 0LL) : 0;
    const long long y_hi = spans_apply ? std::min(s.cy + s.r, (long long)s.cv.h - 1) : -1;
    // Before the outline is drawn, the disc must hold nothing the fill
    // would stop at (the border colour; top-byte marks count as visited).
    for (long long py = y_lo; clear_inside && py <= y_hi; ++py) {
        const long long w = s.half_width(py - s.cy);
        if (w < 0) continue;
        const long long x0 = std::max(s.cx - w, 0LL), x1 = std::min(s.cx + w, (long long)s.cv.w - 1);
        const Rgb* row = s.cv.px + std::size_t(py) * std::size_t(s.cv.w);
        for (long long i = x0; i <= x1; ++i)
            if (row[i] == border || (row[i] & ~RGB_MASK) != 0) {
                clear_inside = false;
                break;
            }
    }
    circle(d, x, y, r, border);
    if (!clear_inside) {
        flood_fill(d, x, y, fill, border);
        return;
    }
    // The outline is now the only border colour in the disc, and the
    // inside is 4-connected through the centre column: the flood reaches
    // every other pixel of the spans.
    for (long long py = y_lo; py <= y_hi; ++py) {
        const long long w = s.half_width(py - s.cy);
        if (w < 0) continue;
        const long long x0 = std::max(s.cx - w, 0LL), x1 = std::min(s.cx + w, (long long)s.cv.w - 1);
        Rgb* row = s.cv.px + std::size_t(py) * std::size_t(s.cv.w);
        for (long long i = x0; i <= x1; ++i)
            if (row[i] != border) row[i] = fill;
    }
}
