// Which catalogue zones a redraw reads: those whose centres lie within the
// zone radius of the view's zone centre.
#include <cmath>

#include "datafiles/program_pi.h"
#include "datafiles/star_catalogue.h"

namespace {
constexpr double RAD_PER_DEG = PI / 180.0;
}  // namespace

float star_zone_centre_ra(int i) { return float((i + 0.5) * 10.0 * RAD_PER_DEG); }

float star_zone_centre_dec(int j) {
    const double deg = j < STAR_FIRST_SOUTH_BAND ? (j + 0.5) * 10.0 : 90.0 - (j + 0.5) * 10.0;
    return float(deg * RAD_PER_DEG);
}

void select_star_zones(float centre_ra, float centre_dec, int radius_deg,
                       std::vector<StarZone>& out) {
    out.clear();
    const double k = std::cos(radius_deg * RAD_PER_DEG);
    const double s0 = std::sin(double(centre_dec)), c0 = std::cos(double(centre_dec));
    for (int j = 0; j < STAR_ZONES_DEC; ++j) {
        const double dz = star_zone_centre_dec(j);
        const double sz = std::sin(dz), cz = std::cos(dz);
        for (int i = 0; i < STAR_ZONES_RA; ++i) {
            const double az = star_zone_centre_ra(i);
            if (sz * s0 + cz * c0 * std::cos(double(centre_ra) - az) > k) out.push_back({i, j});
        }
    }
}
