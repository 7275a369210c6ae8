// The lunar-impact geometry against an independent construction with
// vectors (the stream's paths offset in the plane perpendicular to the
// radiant, met with the sphere, seen from the Earth with north up and east
// to the left), its degenerate alignments, the corner paths, and the
// boundary circle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "showers/lunar_impacts.h"

namespace {

constexpr double D2R = 3.14159265358979323846 / 180;
constexpr double DISC = 180;

struct V3 {
    double x, y, z;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(double k, V3 a) { return {k * a.x, k * a.y, k * a.z}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 unit(double ra, double dec) { return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)}; }

// Sky directions at the Moon: east and north.
V3 east_at(double ra) { return {-std::sin(ra), std::cos(ra), 0}; }
V3 north_at(double ra, double dec) {
    return {-std::sin(dec) * std::cos(ra), -std::sin(dec) * std::sin(ra), std::cos(dec)};
}

// The grid plane's axes for the Moon m and radiant r: y along the normal
// of the plane Earth-Moon-radiant, x completing it (x = y-axis cross r).
struct Reference {
    V3 m, r, wx, zy, east, north;
    double moon_ra, moon_dec;
};
Reference reference(double mra, double mdec, double rra, double rdec) {
    Reference f;
    f.m = unit(mra, mdec), f.r = unit(rra, rdec);
    const double c = dot(f.m, f.r), s = std::sqrt(1 - c * c);
    const V3 x_axis = (1 / s) * (c * f.m + (-1) * f.r);
    f.zy = cross(x_axis, f.m);
    f.wx = cross(f.zy, f.r);
    f.east = east_at(mra), f.north = north_at(mra, mdec);
    f.moon_ra = mra, f.moon_dec = mdec;
    return f;
}

// Where the path (x, y) km meets the sphere; false when it misses. The
// point's component towards the Earth is `near` (> 0: visible).
bool reference_hit(const Reference& f, double x, double y, double& near, double& sx, double& sy) {
    const double h = 1 - (x * x + y * y) / (MOON_RADIUS_KM * MOON_RADIUS_KM);
    if (h < 0) return false;
    const V3 p = std::sqrt(h) * f.r + (x / MOON_RADIUS_KM) * f.wx + (y / MOON_RADIUS_KM) * f.zy;
    near = -dot(p, f.m);
    sx = -DISC * dot(p, f.east), sy = DISC * dot(p, f.north);
    return true;
}

struct Pair {
    const char* what;
    double mra, mdec, rra, rdec;  // degrees
};
const Pair PAIRS[] = {
    {"Leonid-like, radiant east", 30, 10, 152, 22},
    {"southern Moon, Perseid radiant", 200, -25, 48, 58},
    {"radiant 8 deg from the Moon", 100, 27, 112, 33},
    {"radiant nearly opposite", 10, -5, 185, 8},
    {"radiant west and south", 300, 20, 250, -30},
    {"across 0h", 350, 0, 20, 0},
    {"Moon far north", 80, 80, 260, 40},
};

}  // namespace

// Each grid path is drawn exactly when the vector construction finds it
// on the near hemisphere, at the same place; theta is the angle between
// the two directions.
TEST(LunarImpactGeometry, PathsAgreeWithVectorConstruction) {
    for (const Pair& c : PAIRS) {
        SCOPED_TRACE(c.what);
        const double mra = c.mra * D2R, mdec = c.mdec * D2R, rra = c.rra * D2R, rdec = c.rdec * D2R;
        const Reference f = reference(mra, mdec, rra, rdec);
        const double theta = impact_theta(mra, mdec, rra, rdec);
        EXPECT_NEAR(theta, std::acos(dot(f.m, f.r)), 1e-9);
        const double rho = impact_rho(theta, mra, mdec, rra, rdec);
        int drawn = 0, compared = 0;
        for (double x = IMPACT_GRID_FIRST_KM; x <= IMPACT_GRID_LAST_KM; x += IMPACT_GRID_STEP_KM) {
            for (double y = IMPACT_GRID_FIRST_KM; y <= IMPACT_GRID_LAST_KM; y += IMPACT_GRID_STEP_KM) {
                ImpactPlot p;
                const bool got = impact_of_path(x, y, theta, rho, DISC, p);
                double near = 0, sx = 0, sy = 0;
                const bool hit = reference_hit(f, x, y, near, sx, sy);
                if (hit && std::fabs(near) < 1e-9) continue;  // on the limb: either answer
                ++compared;
                ASSERT_EQ(got, hit && near > 0) << x << " " << y;
                if (!got) continue;
                ++drawn;
                EXPECT_NEAR(p.x, sx, 1e-6) << x << " " << y;
                EXPECT_NEAR(p.y, sy, 1e-6) << x << " " << y;
            }
        }
        EXPECT_GT(compared, 900);
        EXPECT_GT(drawn, 0);
    }
}

// The boundary is the great circle 90 degrees from the radiant: every
// drawn point, taken back to the near hemisphere, is perpendicular to the
// radiant; half of the circle is on the near side.
TEST(LunarImpactGeometry, BoundaryIsTheCircleFacingTheRadiant) {
    const std::size_t whole = impact_boundary(0, 0, DISC).size();
    EXPECT_GT(whole, 6200u);
    for (const Pair& c : PAIRS) {
        SCOPED_TRACE(c.what);
        const double mra = c.mra * D2R, mdec = c.mdec * D2R, rra = c.rra * D2R, rdec = c.rdec * D2R;
        const Reference f = reference(mra, mdec, rra, rdec);
        const double theta = impact_theta(mra, mdec, rra, rdec);
        const std::vector<ImpactPlot> b = impact_boundary(theta, impact_rho(theta, mra, mdec, rra, rdec), DISC);
        EXPECT_NEAR(double(b.size()), whole / 2.0, 4);
        for (const ImpactPlot& p : b) {
            const double u = p.x / DISC, v = p.y / DISC, w = std::sqrt(std::max(0.0, 1 - u * u - v * v));
            const V3 q = (-u) * f.east + v * f.north + (-w) * f.m;
            ASSERT_NEAR(dot(q, f.r), 0, 1e-6) << p.x << " " << p.y;
        }
    }
}

// A radiant within 3 degrees of the Moon's direction sends the stream onto
// the far side: no path is drawn (the path nearest the stream's limb meets
// the sphere 3.16 degrees from it). Just beyond, the first grazing paths
// appear at the limb.
TEST(LunarImpactGeometry, RadiantBehindTheMoonDrawsNothing) {
    for (double theta_deg : {0.0, 1e-9, 0.01, 0.5, 3.0}) {
        SCOPED_TRACE(theta_deg);
        for (double rho : {0.0, 1.0, -2.5}) EXPECT_TRUE(impact_points(theta_deg * D2R, rho, DISC).empty());
    }
    const std::vector<ImpactPlot> grazing = impact_points(3.5 * D2R, 0.3, DISC);
    ASSERT_FALSE(grazing.empty());
    for (const ImpactPlot& p : grazing) EXPECT_GT(std::hypot(p.x, p.y), 0.99 * DISC);
}

// A radiant opposite the Moon (theta 180 deg, exactly or as the program's
// pi) sends the stream straight at the visible disc: every path inside the
// lunar radius is drawn, at its own offset scaled to the disc (turned half
// a revolution by the fixed orientation), and the points cover the disc
// with gaps no wider than the grid spacing.
TEST(LunarImpactGeometry, OppositeRadiantCoversTheWholeDisc) {
    for (double theta : {std::acos(-1.0), double(float(std::acos(-1.0))), 3.141592654}) {
        SCOPED_TRACE(theta);
        const double rho = impact_rho(theta, 1.0, 0.2, 1.0 + std::acos(-1.0), -0.2);
        ASSERT_TRUE(std::isfinite(rho));
        int inside = 0;
        for (double x = IMPACT_GRID_FIRST_KM; x <= IMPACT_GRID_LAST_KM; x += IMPACT_GRID_STEP_KM) {
            for (double y = IMPACT_GRID_FIRST_KM; y <= IMPACT_GRID_LAST_KM; y += IMPACT_GRID_STEP_KM) {
                if (x * x + y * y >= MOON_RADIUS_KM * MOON_RADIUS_KM) continue;
                ++inside;
                ImpactPlot p;
                ASSERT_TRUE(impact_of_path(x, y, theta, 0, DISC, p)) << x << " " << y;
                EXPECT_NEAR(p.x, -x * DISC / MOON_RADIUS_KM, 1e-3);
                EXPECT_NEAR(p.y, -y * DISC / MOON_RADIUS_KM, 1e-3);
            }
        }
        const std::vector<ImpactPlot> pts = impact_points(theta, rho, DISC);
        EXPECT_EQ(int(pts.size()), inside);
        const double spacing = IMPACT_GRID_STEP_KM * DISC / MOON_RADIUS_KM;
        for (int gx = -175; gx <= 175; gx += 5) {
            for (int gy = -175; gy <= 175; gy += 5) {
                if (std::hypot(gx, gy) > DISC - spacing) continue;
                double best = 1e9;
                for (const ImpactPlot& p : pts) best = std::min(best, std::hypot(p.x - gx, p.y - gy));
                ASSERT_LE(best, spacing * 0.75) << gx << " " << gy;
            }
        }
    }
}

// The alignments where the orientation's formula divides by zero, and a
// Moon at the pole: every result is a finite number inside the disc.
TEST(LunarImpactGeometry, DegenerateAlignmentsGiveFiniteResults) {
    const double pi = std::acos(-1.0);
    const struct {
        const char* what;
        double mra, mdec, rra, rdec;
    } cases[] = {
        {"radiant at the Moon", 1.2, 0.3, 1.2, 0.3},
        {"radiant opposite", 1.2, 0.3, 1.2 + pi, -0.3},
        {"Moon at the north pole", 0.5, pi / 2, 2.0, 0.1},
        {"both at the south pole", 0.0, -pi / 2, 3.0, -pi / 2},
        {"radiant opposite, across 0h", 0.0, 0.0, pi, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double theta = impact_theta(c.mra, c.mdec, c.rra, c.rdec);
        ASSERT_TRUE(std::isfinite(theta));
        EXPECT_GE(theta, 0);
        EXPECT_LE(theta, pi);
        const double rho = impact_rho(theta, c.mra, c.mdec, c.rra, c.rdec);
        ASSERT_TRUE(std::isfinite(rho));
        for (const auto& set : {impact_points(theta, rho, DISC), impact_boundary(theta, rho, DISC)}) {
            for (const ImpactPlot& p : set) {
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
                ASSERT_LE(std::hypot(p.x, p.y), DISC + 1e-9);
            }
        }
    }
    // theta exactly 0 and 180 degrees: the boundary is the whole limb.
    const std::size_t whole = impact_boundary(0, 0, DISC).size();
    EXPECT_EQ(impact_boundary(pi, 0, DISC).size(), whole);
    for (const ImpactPlot& p : impact_boundary(pi, 0, DISC)) ASSERT_NEAR(std::hypot(p.x, p.y), DISC, 1e-9);
}

// The grid's corners (|x| and |y| near 1700 km) lie outside the lunar
// radius: those paths are never drawn, whatever the angle; no path outside
// the radius is drawn at all.
TEST(LunarImpactGeometry, CornerPathsMissTheMoon) {
    const struct {
        double x, y;
    } corners[] = {{-1701, -1701}, {-1701, 1699}, {1699, -1701}, {1699, 1699},
                   {-1601, -1701}, {1699, 1599}, {1299, 1199},  {-1701, -401}};
    for (double theta_deg : {0.0, 30.0, 90.0, 150.0, 180.0}) {
        SCOPED_TRACE(theta_deg);
        for (const auto& c : corners) {
            ImpactPlot p;
            EXPECT_FALSE(impact_of_path(c.x, c.y, theta_deg * D2R, 0.4, DISC, p)) << c.x << " " << c.y;
        }
    }
}
