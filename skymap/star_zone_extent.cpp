#include "skymap/star_zone_extent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "astro/astro_constants.h"

namespace {

// Pixels between the sampled points of the map.
constexpr int GRID_STEP = 16;
// Farthest point of a 10 x 10 degree zone from its centre (a corner of a
// zone next to the equator), degrees, rounded up.
constexpr double ZONE_HALF_DIAGONAL_DEG = 7.1;
// Radius of the all-sky view's circle: the hemisphere and a zone's reach.
constexpr int ALL_SKY_RADIUS = 100;
constexpr int MIN_RADIUS = 10, MAX_RADIUS = 180;

// Angular distance in degrees between two points of the sphere.
double separation_deg(double ra1, double dec1, double ra2, double dec2) {
    double c = std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2);
    c = std::clamp(c, -1.0, 1.0);
    return std::acos(c) * 180.0 / PI;
}

}  // namespace

StarZoneCircle view_star_zone(const ProjectionParams& params, int width, int height, int map_left) {
    StarZoneCircle zone;
    if (params.type == AllSky) {
        zone.ra = params.sidereal_time, zone.dec = params.latitude;
        zone.radius = ALL_SKY_RADIUS;
        return zone;
    }
    const SkyPointer centre = logical_to_sky_radec(params.origin_x, 0, params);
    zone.ra = centre.ra, zone.dec = centre.dec;

    // The window's pixels span x = -width/2 .. width/2 - 1 and
    // y = -height/2 + 1 .. height/2; the map is the part from map_left on.
    // The last row and column of the grid lie on its edges.
    const int right = width / 2 - 1, bottom = -height / 2 + 1, top = height / 2;
    double farthest = 0;
    auto reach_of = [&](int x, int y) {
        const SkyPointer p = logical_to_sky_radec(x, y, params);
        farthest = std::max(farthest, separation_deg(centre.ra, centre.dec, p.ra, p.dec));
    };
    if (params.type == Conical) {
        // The cone's sky is not laid out round its centre: every grid point.
        for (int x = map_left;; x = std::min(x + GRID_STEP, right)) {
            for (int y = bottom;; y = std::min(y + GRID_STEP, top)) {
                reach_of(x, y);
                if (y == top) break;
            }
            if (x == right) break;
        }
    } else {
        // Zenith and gnomonic views are laid out round the centre, so the
        // distance from it grows outwards and is largest on the map's
        // edge. In the horizon view (azimuth and altitude as x and y) the
        // distance along a row grows away from the centre's column, or
        // shrinks when the row lies beyond the zenith, and along a column
        // has a single least value: it is largest on the edge or on the
        // centre's column. So the edge and the two lines through the
        // centre hold the farthest point.
        for (int x = map_left;; x = std::min(x + GRID_STEP, right)) {
            reach_of(x, bottom), reach_of(x, top), reach_of(x, 0);
            if (x == right) break;
        }
        for (int y = bottom;; y = std::min(y + GRID_STEP, top)) {
            reach_of(map_left, y), reach_of(right, y);
            if (params.origin_x >= map_left && params.origin_x <= right) reach_of(params.origin_x, y);
            if (y == top) break;
        }
    }
    // Between grid points the sky moves by at most the diagonal step over
    // the scale: every projection here draws at least `scale` pixels per
    // radian.
    const double step_deg = GRID_STEP * std::sqrt(2.0) / std::max(1.0f, params.scale) * 180.0 / PI;
    const double reach = farthest + step_deg + ZONE_HALF_DIAGONAL_DEG;
    zone.radius = std::clamp(int(std::ceil(reach)), MIN_RADIUS, MAX_RADIUS);
    return zone;
}

namespace {

bool same_view(const ProjectionParams& a, const ProjectionParams& b) {
    // Compared bit for bit: the same floats give the same measurement.
    const auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return a.type == b.type && same(a.centre_lon, b.centre_lon) && same(a.centre_lat, b.centre_lat) &&
           same(a.latitude, b.latitude) && same(a.sidereal_time, b.sidereal_time) && same(a.scale, b.scale) &&
           same(a.rotation, b.rotation) && a.origin_x == b.origin_x && a.origin_y == b.origin_y;
}

}  // namespace

StarZoneCircle kept_view_star_zone(StarZoneMemo& memo, const ProjectionParams& params, int width, int height,
                                   int map_left) {
    if (memo.valid && same_view(memo.view, params) && memo.width == width && memo.height == height &&
        memo.map_left == map_left)
        return memo.zone;
    memo.zone = view_star_zone(params, width, height, map_left);
    memo.view = params;
    memo.width = width, memo.height = height, memo.map_left = map_left;
    memo.valid = true;
    ++memo.runs;
    return memo.zone;
}
