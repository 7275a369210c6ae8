// Lines with 16-pixel styles, box outlines and filled boxes.
//
// A line is the digital straight line between the two rounded end points:
// along its major axis every pixel i = 0..n is drawn, the minor coordinate
// being floor((2*i*m + n) / (2*n)) (m = minor extent), i.e. the nearest
// pixel row, ties rounded up -- the same pixels as Bresenham's algorithm.
// Clipping narrows the range of i before the loop, so an off-page line
// costs nothing per pixel and the style pattern keeps its phase.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "display/display.h"
#include "display/raster.h"

namespace {

// Pixel coordinates are clipped to this square before rounding, so that all
// integer arithmetic below stays far from overflow.
constexpr double PRECLIP = 16777216.0;

long long floor_div(long long a, long long b) {  // b > 0
    long long q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

long long ceil_div(long long a, long long b) { return -floor_div(-a, b); }

bool style_bit(std::uint16_t style, long long i) {
    return (style & (0x8000u >> (i & 15))) != 0;
}

// Narrows lo..hi (pixel numbers along the major axis) to the pixels that
// lie on the page; false when none does. The line runs from (a0, b0) in
// major and minor coordinates, n pixels along the major axis and m along
// the minor one, in directions sa and sb.
bool clip_range(long long n, long long m, long long a0, long long b0,
                long long sa, long long sb, long long alim, long long blim, long long& lo,
                long long& hi) {
    // Major coordinate a0 + sa*i must lie on the page.
    if (sa > 0) {
        lo = std::max(lo, -a0);
        hi = std::min(hi, alim - 1 - a0);
    } else {
        lo = std::max(lo, a0 - (alim - 1));
        hi = std::min(hi, a0);
    }
    // Minor offset q must keep b0 + sb*q on the page: qa <= q <= qb.
    const long long qa = sb > 0 ? -b0 : b0 - (blim - 1);
    const long long qb = sb > 0 ? blim - 1 - b0 : b0;
    if (m == 0 || n == 0) {
        if (qa > 0 || qb < 0) return false;
    } else {
        lo = std::max(lo, ceil_div(2 * n * qa - n, 2 * m));
        hi = std::min(hi, ceil_div(2 * n * (qb + 1) - n, 2 * m) - 1);
    }
    return lo <= hi;
}

// Draws pixels from (x0, y0) to (x1, y1) inclusive (pixel coordinates, any
// values within +-PRECLIP), style bit (i + phase) for pixel i.
void draw_pixels(const Canvas& cv, long long x0, long long y0, long long x1, long long y1,
                 Rgb c, std::uint16_t style, long long phase) {
    const long long dx = x1 - x0, dy = y1 - y0;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const long long n = x_major ? std::llabs(dx) : std::llabs(dy);
    const long long m = x_major ? std::llabs(dy) : std::llabs(dx);
    const long long a0 = x_major ? x0 : y0, b0 = x_major ? y0 : x0;
    const long long sa = (x_major ? dx : dy) < 0 ? -1 : 1;
    const long long sb = (x_major ? dy : dx) < 0 ? -1 : 1;
    const long long alim = x_major ? cv.w : cv.h, blim = x_major ? cv.h : cv.w;
    const long long astride = x_major ? 1 : cv.w, bstride = x_major ? cv.w : 1;

    long long lo = 0, hi = n;
    long long q = 0, rem = n;  // minor offset and twice its remainder at i = 0
    const auto on_page = [&cv](long long x, long long y) { return x >= 0 && x < cv.w && y >= 0 && y < cv.h; };
    if (on_page(x0, y0) && on_page(x1, y1)) {
        // A segment between two pixels of the page lies on the page: the
        // whole range 0..n, as the clipping below would find it.
    } else {
        if (!clip_range(n, m, a0, b0, sa, sb, alim, blim, lo, hi)) return;
        if (n > 0) {
            const long long a = 2 * lo * m + n;
            q = floor_div(a, 2 * n);
            rem = a - q * 2 * n;
        }
    }
    Rgb* p = cv.px + (b0 + sb * q) * bstride + (a0 + sa * lo) * astride;
    const long long da = sa * astride, db = sb * bstride;
    const bool solid = style == 0xFFFF;
    for (long long i = lo; i <= hi; ++i) {
        if (solid || style_bit(style, i + phase)) *p = c;
        p += da;
        rem += 2 * m;
        if (rem >= 2 * n) {
            rem -= 2 * n;
            p += db;
        }
    }
}

// Liang-Barsky clip of the segment to the square |X|, |Y| <= PRECLIP.
bool preclip(double& x0, double& y0, double& x1, double& y1, double& t_start) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 + PRECLIP, PRECLIP - x0, y0 + PRECLIP, PRECLIP - y0};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = nx0;
    y0 = ny0;
    t_start = t0;
    return true;
}

// Whether every pixel of the digital line between the pixel end points
// lies outside d.unseen_outside's circle: each pixel is within half a
// pixel (along the minor axis) of the straight segment between them, so a
// segment more than a pixel beyond the radius qualifies.
bool wholly_outside(const Display& d, long long ax, long long ay, long long bx, long long by) {
    const double cx = d.unseen_outside.x + d.w / 2, cy = d.h / 2 - d.unseen_outside.y;
    const double ux = double(bx - ax), uy = double(by - ay);
    const double len2 = ux * ux + uy * uy;
    double t = len2 > 0 ? ((cx - double(ax)) * ux + (cy - double(ay)) * uy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double nx = double(ax) + t * ux - cx, ny = double(ay) + t * uy - cy;
    const double limit = d.unseen_outside.radius + 1.5;
    return nx * nx + ny * ny > limit * limit;
}

void draw_line(Display& d, double x1, double y1, double x2, double y2, Rgb c,
               std::uint16_t style) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    Canvas cv = work_canvas(d);
    if (!cv.px || style == 0) return;
    // Pixel space before rounding (rounding commutes with the whole-number shift).
    double px0 = x1 + d.w / 2, py0 = d.h / 2 - y1;
    double px1 = x2 + d.w / 2, py1 = d.h / 2 - y2;
    long long phase = 0;
    const auto outside = [](double v) { return std::fabs(v) > PRECLIP; };
    if (outside(px0) || outside(py0) || outside(px1) || outside(py1)) {
        const double steps = std::max(std::fabs(px1 - px0), std::fabs(py1 - py0));
        double t0 = 0.0;
        if (!preclip(px0, py0, px1, py1, t0)) return;
        phase = std::llrint(t0 * steps);
    }
    const long long ax = std::llrint(px0), ay = std::llrint(py0), bx = std::llrint(px1), by = std::llrint(py1);
    if (d.unseen_outside.on && wholly_outside(d, ax, ay, bx, by)) return;
    draw_pixels(cv, ax, ay, bx, by, c & RGB_MASK, style, phase);
}

long long clamp_pixel(double v) {
    return std::llrint(std::clamp(v, -PRECLIP, PRECLIP));
}

}  // namespace

void set_unseen_outside(Display& d, double x, double y, double radius) {
    d.unseen_outside.on = radius >= 0 && std::isfinite(x) && std::isfinite(y) && std::isfinite(radius);
    d.unseen_outside.x = x, d.unseen_outside.y = y, d.unseen_outside.radius = radius;
}

void line(Display& d, double x1, double y1, double x2, double y2, Rgb c, std::uint16_t style) {
    draw_line(d, x1, y1, x2, y2, c, style);
}

// Four edges, each its own line: the style pattern restarts on every edge.
void box(Display& d, double x1, double y1, double x2, double y2, Rgb c, std::uint16_t style) {
    draw_line(d, x1, y1, x2, y1, c, style);
    draw_line(d, x1, y2, x2, y2, c, style);
    draw_line(d, x1, y1, x1, y2, c, style);
    draw_line(d, x2, y1, x2, y2, c, style);
}

PixelRect box_pixels(const Display& d, double x1, double y1, double x2, double y2) {
    PixelRect r;
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return r;
    long long ax = clamp_pixel(x1 + d.w / 2), bx = clamp_pixel(x2 + d.w / 2);
    long long ay = clamp_pixel(d.h / 2 - y1), by = clamp_pixel(d.h / 2 - y2);
    if (ax > bx) std::swap(ax, bx);
    if (ay > by) std::swap(ay, by);
    r.x0 = std::max(ax, 0LL);
    r.y0 = std::max(ay, 0LL);
    r.x1 = std::min(bx, (long long)d.w - 1);
    r.y1 = std::min(by, (long long)d.h - 1);
    if (r.x0 > r.x1 || r.y0 > r.y1) r = PixelRect{};
    return r;
}

void fill_box(Display& d, double x1, double y1, double x2, double y2, Rgb c) {
    fill_pixels(d, box_pixels(d, x1, y1, x2, y2), c);
}

void fill_pixels(Display& d, PixelRect r, Rgb c) {
    if (r.x0 > r.x1 || r.y0 > r.y1) return;
    Canvas cv = work_canvas(d);
    if (!cv.px) return;
    r.x0 = std::max(r.x0, 0LL), r.y0 = std::max(r.y0, 0LL);
    r.x1 = std::min(r.x1, (long long)cv.w - 1), r.y1 = std::min(r.y1, (long long)cv.h - 1);
    if (r.x0 > r.x1 || r.y0 > r.y1) return;
    c &= RGB_MASK;
    for (long long y = r.y0; y <= r.y1; ++y) {
        Rgb* row = cv.px + y * cv.w;
        std::fill(row + r.x0, row + r.x1 + 1, c);
    }
}
