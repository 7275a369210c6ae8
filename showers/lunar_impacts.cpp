#include "showers/lunar_impacts.h"

#include <algorithm>
#include <cmath>

#include "astro/astro_constants.h"

namespace {

double clamp_unit(double v) { return std::clamp(v, -1.0, 1.0); }

// Moon-centred frame of the plot: Y points away from the Earth, the
// radiant lies in the X-Y plane at (-sin theta, cos theta, 0), Z completes
// a right-handed frame. A point of the lunar sphere has latitude phi
// (towards Z) and longitude lambda = arcsin s + 90 deg + theta, where s is
// the sine of its longitude counted from the radiant. Its position is
//   X = cos phi cos lambda,  Y = cos phi sin lambda,  Z = sin phi,
// its elevation above the limb as seen from the Earth is e = arcsin(-Y),
// and on the disc it lies at -X, -Z (the polar distance 180 cos e and
// angle u of the published construction are the polar form of that pair),
// turned by rho so that the radiant's side faces the radiant.
//
// cos lambda and sin lambda are expanded with c = cos(arcsin s) instead of
// being taken of a sum with 90 degrees: no rounding of pi enters, so at
// theta = 0 the limb gets e = 0 exactly and no far-side point comes out a
// hair above it, and nothing is divided.
// The sines and cosines of theta and rho, the same for every point of one
// plot, worked out once.
struct PlotFrame {
    double ct, st, cr, sr, disc_px;
};

PlotFrame plot_frame(double theta, double rho, double disc_px) {
    PlotFrame f;
    f.ct = std::cos(theta);
    // At theta = 0 or pi the boundary is the limb itself (e = 0 all round);
    // the sine of a rounded pi would put half of it a hair behind the limb.
    f.st = std::sin(theta);
    if (std::fabs(f.st) < 1e-12) f.st = 0;
    f.cr = std::cos(rho), f.sr = std::sin(rho);
    f.disc_px = disc_px;
    return f;
}

bool plot_on_disc(double sin_phi, double cos_phi, double s, const PlotFrame& f, bool limb_counts,
                  ImpactPlot& out) {
    const double c = std::sqrt(std::max(0.0, 1.0 - s * s));
    const double ct = f.ct, st = f.st;
    const double cos_lambda = -(s * ct + c * st);
    const double sin_lambda = c * ct - s * st;
    const double sin_e = -cos_phi * sin_lambda;
    if (limb_counts ? !(sin_e >= 0) : !(sin_e > 0)) return false;
    const double p = -f.disc_px * cos_phi * cos_lambda;
    const double q = -f.disc_px * sin_phi;
    out.x = p * f.cr - q * f.sr;
    out.y = p * f.sr + q * f.cr;
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// One path of the grid, with the plot's frame prepared.
bool path_on_disc(double x_km, double y_km, const PlotFrame& f, ImpactPlot& out) {
    const double sin_phi = y_km / MOON_RADIUS_KM;
    if (!(std::fabs(sin_phi) < 1)) return false;
    const double cos_phi = std::sqrt(1 - sin_phi * sin_phi);
    const double s = (x_km / MOON_RADIUS_KM) / cos_phi;
    if (!(std::fabs(s) <= 1)) return false;  // the path passes beside the Moon
    return plot_on_disc(sin_phi, cos_phi, s, f, false, out);
}

}  // namespace

double impact_theta(double moon_ra, double moon_dec, double radiant_ra, double radiant_dec) {
    const double c = std::sin(moon_dec) * std::sin(radiant_dec) +
                     std::cos(moon_dec) * std::cos(radiant_dec) * std::cos(moon_ra - radiant_ra);
    return std::acos(clamp_unit(c));
}

double impact_rho(double theta, double moon_ra, double moon_dec, double radiant_ra, double radiant_dec) {
    // Position angle A of the radiant at the Moon from the cosine rule of
    // the triangle pole - Moon - radiant: cos A = k. Seen with north up and
    // east to the left, a radiant east of the Moon lies at 90 deg + A, one
    // west of it at 90 deg - A.
    const double denom = std::sin(theta) * std::cos(moon_dec);
    if (!(std::fabs(denom) > 1e-12)) return 0;
    const double k = clamp_unit((std::sin(radiant_dec) - std::cos(theta) * std::sin(moon_dec)) / denom);
    double rho = PI / 2 - std::acos(k);
    if (std::sin(radiant_ra - moon_ra) > 0) rho = PI - rho;
    return rho;
}

bool impact_of_path(double x_km, double y_km, double theta, double rho, double disc_px, ImpactPlot& out) {
    return path_on_disc(x_km, y_km, plot_frame(theta, rho, disc_px), out);
}

std::vector<ImpactPlot> impact_points(double theta, double rho, double disc_px) {
    std::vector<ImpactPlot> pts;
    const PlotFrame f = plot_frame(theta, rho, disc_px);
    const int n = int(std::lround((IMPACT_GRID_LAST_KM - IMPACT_GRID_FIRST_KM) / IMPACT_GRID_STEP_KM)) + 1;
    for (int i = 0; i < n; ++i) {
        const double x = IMPACT_GRID_FIRST_KM + i * IMPACT_GRID_STEP_KM;
        for (int j = 0; j < n; ++j) {
            const double y = IMPACT_GRID_FIRST_KM + j * IMPACT_GRID_STEP_KM;
            ImpactPlot p;
            if (path_on_disc(x, y, f, p)) pts.push_back(p);
        }
    }
    return pts;
}

std::vector<ImpactPlot> impact_boundary(double theta, double rho, double disc_px) {
    // The great circle 90 degrees from the radiant: latitude
    // phi = arcsin(sin t), so cos phi = |cos t|, and longitude 90 degrees
    // either side of the radiant, s = cos t / cos phi = +-1 (taken as its
    // sign, which it is, so that rounding cannot make |s| exceed 1). At the
    // circle's poles cos phi is 0 and the longitude does not matter.
    std::vector<ImpactPlot> pts;
    const PlotFrame f = plot_frame(theta, rho, disc_px);
    const float end = float(2 * PI);
    for (float t = 0; t <= end; t += IMPACT_BOUNDARY_STEP) {
        const double sin_phi = std::sin(double(t)), cos_t = std::cos(double(t));
        const double s = cos_t >= 0 ? 1.0 : -1.0;
        ImpactPlot p;
        if (plot_on_disc(sin_phi, std::fabs(cos_t), s, f, true, p)) pts.push_back(p);
    }
    return pts;
}
