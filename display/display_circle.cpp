// Circle and ellipse outlines and arcs.
//
// The outline is traced with the integer midpoint ellipse algorithm
// (J. Kennedy, "A Fast Bresenham Type Algorithm for Drawing Ellipses"),
// which picks in every step the pixel nearest to the true curve. Radii are
// whole pixels (rounded). Arcs keep the outline pixels whose parametric
// angle t, (x, y) = (rx cos t, ry sin t), lies between the start and end
// angles, going counter-clockwise from start to end.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "display/display.h"
#include "display/raster.h"

namespace {

// The arc angles are exact radians (the closest doubles to 2 pi).
constexpr double TWO_PI = 2 * std::numbers::pi;

// Radii above this are traced per row and column instead (far beyond any
// window, where the midpoint error terms would approach 64-bit limits).
constexpr long long MIDPOINT_MAX_RADIUS = 65536;

double wrap_angle(double a) {
    a = std::fmod(a, TWO_PI);
    if (a < 0.0) a += TWO_PI;
    return a;
}

struct Outline {
    Canvas cv;
    long long cx = 0, cy = 0;  // centre pixel
    long long rx = 0, ry = 0;
    Rgb c = 0;
    bool full = true;
    double start = 0.0, end = 0.0, tolerance = 0.0;
    // When set, the outline is measured instead of drawn: entry |dy| gets
    // the largest |dx| of the outline pixels in that row.
    std::vector<long long>* half_width = nullptr;

    bool in_arc(long long dx, long long dy) const {
        if (full) return true;
        double t = std::atan2(double(dy) * double(rx), double(dx) * double(ry));
        if (t < 0.0) t += TWO_PI;
        // Distance travelled counter-clockwise from the start angle.
        const double span = wrap_angle(end - start);
        double from_start = wrap_angle(t - start);
        if (from_start > TWO_PI - tolerance) from_start -= TWO_PI;  // just before start
        return from_start >= -tolerance && from_start <= span + tolerance;
    }

    // (dx, dy) from the centre, dy upwards.
    void plot(long long dx, long long dy) const {
        if (half_width) {
            long long& w = (*half_width)[std::size_t(dy < 0 ? -dy : dy)];
            w = std::max(w, dx < 0 ? -dx : dx);
            return;
        }
        const long long x = cx + dx, y = cy - dy;
        if (!on_canvas(cv, x, y) || !in_arc(dx, dy)) return;
        cv.px[y * cv.w + x] = c;
    }

    void plot4(long long x, long long y) const {
        plot(x, y);
        plot(-x, y);
        plot(-x, -y);
        plot(x, -y);
    }
};

void trace_midpoint(const Outline& o) {
    const long long a2 = o.rx * o.rx, b2 = o.ry * o.ry;
    const long long two_a2 = 2 * a2, two_b2 = 2 * b2;

    // First set: from (rx, 0) upwards while the slope is steep.
    long long x = o.rx, y = 0;
    long long x_change = b2 * (1 - 2 * o.rx), y_change = a2;
    long long error = 0, stop_x = two_b2 * o.rx, stop_y = 0;
    while (stop_x >= stop_y) {
        o.plot4(x, y);
        ++y;
        stop_y += two_a2;
        error += y_change;
        y_change += two_a2;
        if (2 * error + x_change > 0) {
            --x;
            stop_x -= two_b2;
            error += x_change;
            x_change += two_b2;
        }
    }
    // Second set: from (0, ry) outwards while the slope is shallow.
    x = 0;
    y = o.ry;
    x_change = b2;
    y_change = a2 * (1 - 2 * o.ry);
    error = 0;
    stop_x = 0;
    stop_y = two_a2 * o.ry;
    while (stop_x <= stop_y) {
        o.plot4(x, y);
        ++x;
        stop_x += two_b2;
        error += x_change;
        x_change += two_b2;
        if (2 * error + y_change > 0) {
            --y;
            stop_y -= two_a2;
            error += y_change;
            y_change += two_a2;
        }
    }
}

// Very large ellipses: one pixel per page row and one per page column on
// each side, which leaves no gaps and costs O(W + H).
void trace_by_rows(const Outline& o) {
    const double rx = double(o.rx), ry = double(o.ry);
    const long long y_lo = std::max(-o.ry, o.cy - (o.cv.h - 1));
    const long long y_hi = std::min(o.ry, o.cy);
    for (long long dy = y_lo; dy <= y_hi; ++dy) {
        const double v = double(dy) / ry;
        const long long dx = std::llrint(rx * std::sqrt(std::max(0.0, 1.0 - v * v)));
        o.plot(dx, dy);
        o.plot(-dx, dy);
    }
    const long long x_lo = std::max(-o.rx, -o.cx);
    const long long x_hi = std::min(o.rx, (o.cv.w - 1) - o.cx);
    for (long long dx = x_lo; dx <= x_hi; ++dx) {
        const double u = double(dx) / rx;
        const long long dy = std::llrint(ry * std::sqrt(std::max(0.0, 1.0 - u * u)));
        o.plot(dx, dy);
        o.plot(dx, -dy);
    }
}

}  // namespace

void circle(Display& d, double x, double y, double r, Rgb c, double start, double end,
            double aspect) {
    long long cx, cy;
    if (!logical_to_pixel(d, x, y, cx, cy)) return;
    if (!(r >= 0.0) || !(r < COORD_LIMIT) || !std::isfinite(start) || !std::isfinite(end)) return;
    Outline o;
    o.cv = work_canvas(d);
    if (!o.cv.px) return;
    o.cx = cx;
    o.cy = cy;
    o.c = c & RGB_MASK;

    // aspect = y radius / x radius; above 1 the given radius is the y radius.
    double xr = r, yr = r;
    aspect = std::fabs(aspect);
    if (aspect > 0.0 && std::isfinite(aspect)) {
        if (aspect < 1.0) yr = r * aspect;
        else xr = r / aspect;
    }
    o.rx = std::llrint(xr);
    o.ry = std::llrint(yr);

    // Nothing to do when the bounding box misses the page.
    if (cx + o.rx < 0 || cx - o.rx >= o.cv.w || cy + o.ry < 0 || cy - o.ry >= o.cv.h) return;

    o.full = std::fabs(end - start) >= TWO_PI - 1e-9;
    if (!o.full) {
        o.start = wrap_angle(start);
        o.end = wrap_angle(end);
        // Half a pixel of angle, so that the end pixels of an arc are kept.
        o.tolerance = 0.5 / double(std::max<long long>(1, std::max(o.rx, o.ry)));
    }

    if (o.rx == 0 || o.ry == 0) {  // degenerate: a point or a straight segment
        const long long x_hi = std::min(o.rx, (o.cv.w - 1) - cx);
        for (long long dx = std::max(-o.rx, -cx); dx <= x_hi; ++dx) o.plot(dx, 0);
        const long long y_hi = std::min(o.ry, cy);
        for (long long dy = std::max(-o.ry, cy - (o.cv.h - 1)); dy <= y_hi; ++dy) o.plot(0, dy);
        return;
    }
    if (o.rx <= MIDPOINT_MAX_RADIUS && o.ry <= MIDPOINT_MAX_RADIUS) trace_midpoint(o);
    else trace_by_rows(o);
}

std::vector<long long> circle_half_widths(long long r) {
    if (r < 0 || r > MIDPOINT_MAX_RADIUS) return {};
    std::vector<long long> w(std::size_t(r) + 1, -1);
    Outline o;
    o.rx = o.ry = r;
    o.half_width = &w;
    if (r == 0) w[0] = 0;
    else trace_midpoint(o);
    return w;
}
