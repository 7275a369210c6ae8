#include "skymap/moon_phase.h"

#include <cmath>
#include <utility>
#include <vector>

#include "skymap/sky_context.h"
#include "astro/astro_state.h"
#include "skymap/projection.h"
#include "display/palette.h"

namespace {

constexpr double TWO_PI = 2 * PI;

double wrap_pi(double a) {
    a = std::fmod(a, TWO_PI);
    if (a > PI) a -= TWO_PI;
    if (a <= -PI) a += TWO_PI;
    return a;
}

// 4-connected fill from the seed over pixels of colour `from` that the
// predicate accepts (pixel column, row), painting them `to`; every other
// pixel bounds it.
template <class Accept>
void bounded_fill(Display& d, double x, double y, Rgb from, Rgb to, Accept accept) {
    int sx, sy;
    if (from == to || !to_pixel(d, x, y, sx, sy)) return;
    if (d.work_page < 0 || d.work_page > 2) return;
    PagePixels& page = d.page[d.work_page];
    const int W = d.w, H = d.h;
    if (W <= 0 || H <= 0 || page.size() != std::size_t(W) * std::size_t(H)) return;
    auto open = [&](int px, int py) {
        return page[std::size_t(py) * std::size_t(W) + std::size_t(px)] == from && accept(px, py);
    };
    if (!open(sx, sy)) return;
    std::vector<std::pair<int, int>> seeds{{sx, sy}};
    while (!seeds.empty()) {
        auto [px, py] = seeds.back();
        seeds.pop_back();
        if (!open(px, py)) continue;
        int x0 = px, x1 = px;
        while (x0 > 0 && open(x0 - 1, py)) --x0;
        while (x1 < W - 1 && open(x1 + 1, py)) ++x1;
        for (int i = x0; i <= x1; ++i) page[std::size_t(py) * std::size_t(W) + std::size_t(i)] = to;
        for (int ny : {py - 1, py + 1}) {
            if (ny < 0 || ny >= H) continue;
            for (int i = x0; i <= x1; ++i) {
                if (!open(i, ny)) continue;
                seeds.emplace_back(i, ny);
                while (i <= x1 && open(i, ny)) ++i;
            }
        }
    }
    if (d.work_page == d.visible_page) d.visible_dirty = true;
}

// A neighbour that lands far from where the local scale puts it crossed
// the seam of the horizon strip or the edge of the gnomonic map.
bool plausible_step(ScreenPoint q, ScreenPoint c, double expect) {
    const double len = std::hypot(double(q.x - c.x), double(q.y - c.y));
    return len >= 0.05 * expect && len <= 20 * expect;
}

}  // namespace

MoonPhase moon_phase(float moon_ra, float moon_dec, float sun_ra, float sun_dec) {
    MoonPhase ph;
    const double am = moon_ra, dm = moon_dec, as = sun_ra, ds = sun_dec;
    double c = std::sin(dm) * std::sin(ds) + std::cos(dm) * std::cos(ds) * std::cos(am - as);
    c = c > 1 ? 1 : (c < -1 ? -1 : c);
    double E = std::acos(c);
    // Waning when the Moon is west of the Sun, judged across the 0h line.
    double a1 = std::fmod(am, TWO_PI), a2 = as;
    if (a1 < 0) a1 += TWO_PI;
    if (std::fabs(a1 - a2) > PI) {
        if (a1 < a2) a1 += TWO_PI;
        else a2 += TWO_PI;
    }
    if (a1 < a2) E = -E;
    ph.elongation = E;

    // The Sun's unit vector projected on the Moon's local east and north.
    ph.sun_east = std::cos(ds) * std::sin(as - am);
    ph.sun_north = std::sin(ds) * std::cos(dm) - std::cos(ds) * std::sin(dm) * std::cos(as - am);
    ph.sun_direction = std::atan2(ph.sun_north, -ph.sun_east);
    return ph;
}

MoonPhase moon_phase(const AstroState& a) { return moon_phase(a.moon_ra, a.moon_dec, a.sun_ra, a.sun_dec); }

double moon_limb_chi(double elongation, double sun_screen_angle) {
    const double f = elongation >= 0 ? PI : 0.0;
    return wrap_pi(sun_screen_angle - PI - f);
}

double moon_limb_chi_north_up(const MoonPhase& phase, double rotation) {
    return moon_limb_chi(phase.elongation, phase.sun_direction + rotation);
}

bool screen_direction(const ProjectionParams& p, float ra, float dec, double east, double north,
                      double& angle) {
    const double cos_dec = std::cos(double(dec));
    if (cos_dec < 0.05) return false;
    const double px_per_rad = p.type == AllSky ? p.scale / (PI / 2) : p.scale;
    if (!(px_per_rad > 0)) return false;
    const double step = std::fmin(0.1, 60.0 / px_per_rad);  // about 60 pixels of arc
    const double expect = step * px_per_rad;
    auto at = [&](double d_ra, double d_dec) { return project_to_screen(p, float(ra + d_ra), float(dec + d_dec)); };
    // Central differences, since the parallel of declination curves; the
    // north step is one-sided where it would pass a pole.
    const ScreenPoint c = at(0, 0);
    const ScreenPoint e_lo = at(-step / cos_dec, 0), e_hi = at(step / cos_dec, 0);
    const double up = dec + step < PI / 2 ? step : 0, down = dec - step > -PI / 2 ? step : 0;
    const ScreenPoint n_lo = down > 0 ? at(0, -down) : c, n_hi = up > 0 ? at(0, up) : c;
    if (!plausible_step(e_lo, c, expect) || !plausible_step(e_hi, c, expect)) return false;
    if ((down > 0 && !plausible_step(n_lo, c, expect)) || (up > 0 && !plausible_step(n_hi, c, expect)))
        return false;
    const double ex = e_hi.x - e_lo.x, ey = e_hi.y - e_lo.y;
    const double nx = n_hi.x - n_lo.x, ny = n_hi.y - n_lo.y;
    const double vx = east * ex + north * nx * 2 / ((up + down) / step),
                 vy = east * ey + north * ny * 2 / ((up + down) / step);
    if (vx == 0 && vy == 0) return false;
    angle = std::atan2(vy, vx);
    return true;
}

void draw_moon(Display& d, double xm, double ym, double r, double elongation, double chi) {
    if (!(r >= 0)) return;
    fill_circle_to_border(d, xm, ym, r, MOON_DARK, MOON_RIM);
    const double E = elongation;
    if (std::fabs(E) < 0.2) return;  // new Moon: the grey disc only

    const double f = E >= 0 ? PI : 0.0;
    circle(d, xm, ym, r, MOON_LIT, PI / 2 + chi + f - 0.01, PI / 2 + chi + PI + f + 0.01);

    // Terminator: half an ellipse of semi-axes r |cos E| (along chi) and r.
    const double s = std::sin(E) > 0 ? 1.0 : (std::sin(E) < 0 ? -1.0 : 0.0);
    const double cc = std::cos(chi), sc = std::sin(chi);
    auto place = [&](double a, double b, double& x, double& y) {
        x = nearest(xm + a * cc - b * sc);
        y = nearest(ym + a * sc + b * cc);
    };
    const double t0 = -PI / 2 - 0.01, t1 = PI / 2 + 0.01, dt = PI / 120;
    double px = 0, py = 0;
    for (int k = 0;; ++k) {
        const double t = t0 + k * dt;
        if (t > t1) break;
        double x, y;
        place(s * r * std::cos(t) * std::cos(E), r * std::sin(t), x, y);
        if (k > 0) line(d, px, py, x, y, MOON_LIT);
        px = x, py = y;
    }

    // Lit part: flood fills from seeds between the terminator and the limb.
    // A fill takes only the disc's grey on the lit side of the terminator:
    // for thin crescents the drawn terminator and limb leave gaps, and a
    // fill bounded by their colour alone would run over the dark part and
    // off the disc.
    if (r < 7) return;
    const double cos_e = std::cos(E), W2 = d.w / 2, H2 = d.h / 2;
    auto lit_side = [&](int col, int row) {
        const double dx = col - W2 - xm, dy = H2 - row - ym;
        const double a = dx * cc + dy * sc, b = -dx * sc + dy * cc;
        if (a * a + b * b > (r + 1) * (r + 1)) return false;
        return s * a >= cos_e * std::sqrt(std::fmax(0.0, r * r - b * b));
    };
    for (double t : {-0.8, -0.4, 0.0, 0.4, 0.8}) {
        if (r < 50 && t != 0.0) continue;
        double x, y;
        place(s * r * std::cos(t) * std::cos(E / 1.35), r * std::sin(t), x, y);
        if (point(d, x, y) == MOON_DARK) bounded_fill(d, x, y, MOON_DARK, MOON_LIT, lit_side);
    }
}
