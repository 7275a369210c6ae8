// Pictures: block copies from the work page and drawing them back.
#include <algorithm>
#include <cmath>

#include "display/display.h"
#include "display/large_pixels.h"
#include "display/raster.h"

namespace {

// Largest side of a picture cut from the page; a larger request is cut to
// the part that lies on the page.
constexpr long long MAX_BLOCK_SIDE = 16384;

}  // namespace

Picture make_picture(int w, int h, Rgb fill) {
    Picture p;
    p.w = std::max(w, 0);
    p.h = std::max(h, 0);
    assign_large_pixels(p.px, std::size_t(p.w) * std::size_t(p.h), fill & RGB_MASK);
    return p;
}

// Pixels of the block that lie off the page are black in the picture.
Picture copy_block(const Display& d, double x1, double y1, double x2, double y2) {
    Picture p;
    long long ax, ay, bx, by;
    if (!logical_to_pixel(d, x1, y1, ax, ay) || !logical_to_pixel(d, x2, y2, bx, by)) return p;
    if (ax > bx) std::swap(ax, bx);
    if (ay > by) std::swap(ay, by);
    if (bx - ax >= MAX_BLOCK_SIDE || by - ay >= MAX_BLOCK_SIDE) {
        ax = std::max(ax, 0LL);
        ay = std::max(ay, 0LL);
        bx = std::min(bx, (long long)d.w - 1);
        by = std::min(by, (long long)d.h - 1);
        if (ax > bx || ay > by) return p;
    }
    p = make_picture(int(bx - ax + 1), int(by - ay + 1));
    if (d.work_page < 0 || d.work_page > 2) return p;
    const auto& page = d.page[d.work_page];
    if (page.size() != std::size_t(d.w) * std::size_t(d.h)) return p;
    const long long x_lo = std::max(ax, 0LL), x_hi = std::min(bx, (long long)d.w - 1);
    const long long y_lo = std::max(ay, 0LL), y_hi = std::min(by, (long long)d.h - 1);
    for (long long y = y_lo; y <= y_hi && x_lo <= x_hi; ++y) {
        const Rgb* src = page.data() + y * d.w;
        Rgb* dst = p.px.data() + (y - ay) * p.w;
        for (long long x = x_lo; x <= x_hi; ++x) dst[x - ax] = src[x] & RGB_MASK;
    }
    return p;
}

namespace {

// n picture pixels from src onto the page at dst, in the given mode.
void draw_run(const Rgb* src, Rgb* dst, long long n, PictureMode mode, int alpha) {
    switch (mode) {
        case PictureMode::Opaque:
            for (long long i = 0; i < n; ++i) dst[i] = src[i] & RGB_MASK;
            break;
        case PictureMode::Transparent:
            for (long long i = 0; i < n; ++i) {
                const Rgb s = src[i] & RGB_MASK;
                if (s != KEY_COLOUR) dst[i] = s;
            }
            break;
        case PictureMode::Blend:
            for (long long i = 0; i < n; ++i) {
                const Rgb s = src[i] & RGB_MASK;
                if (s != KEY_COLOUR) dst[i] = blend_colour(s, dst[i], alpha);
            }
            break;
    }
}

}  // namespace

void draw_picture(Display& d, double x, double y, const Picture& p, PictureMode mode, int alpha) {
    if (p.w <= 0 || p.h <= 0 || p.px.size() != std::size_t(p.w) * std::size_t(p.h)) return;
    long long left, top;
    if (!logical_to_pixel(d, x, y, left, top)) return;
    Canvas cv = work_canvas(d);
    if (!cv.px) return;
    const long long x_lo = std::max(left, 0LL), x_hi = std::min(left + p.w, (long long)cv.w);
    const long long y_lo = std::max(top, 0LL), y_hi = std::min(top + p.h, (long long)cv.h);
    if (x_lo >= x_hi || y_lo >= y_hi) return;
    alpha = std::clamp(alpha, 0, 255);
    for (long long py = y_lo; py < y_hi; ++py) {
        const Rgb* src = p.px.data() + (py - top) * p.w + (x_lo - left);
        Rgb* dst = cv.px + py * cv.w + x_lo;
        const long long n = x_hi - x_lo;
        draw_run(src, dst, n, mode, alpha);
    }
}

void draw_picture_runs(Display& d, double x, double y, const Picture& p,
                       const std::vector<PictureRun>& runs, int alpha) {
    if (p.w <= 0 || p.h <= 0 || p.px.size() != std::size_t(p.w) * std::size_t(p.h)) return;
    long long left, top;
    if (!logical_to_pixel(d, x, y, left, top)) return;
    Canvas cv = work_canvas(d);
    if (!cv.px) return;
    // The picture columns and rows that lie on the page.
    const long long col_lo = std::max(0LL, -left), col_hi = std::min<long long>(p.w, cv.w - left);
    const long long row_lo = std::max(0LL, -top), row_hi = std::min<long long>(p.h, cv.h - top);
    if (col_lo >= col_hi || row_lo >= row_hi) return;
    alpha = std::clamp(alpha, 0, 255);
    for (const PictureRun& r : runs) {
        if (r.row < row_lo || r.row >= row_hi) continue;
        const long long x0 = std::max<long long>(r.x0, col_lo), x1 = std::min<long long>(r.x1, col_hi);
        if (x0 >= x1) continue;
        const Rgb* src = p.px.data() + std::size_t(r.row) * std::size_t(p.w) + x0;
        Rgb* dst = cv.px + (top + r.row) * cv.w + (left + x0);
        const long long n = x1 - x0;
        draw_run(src, dst, n, r.mode, alpha);
    }
}
