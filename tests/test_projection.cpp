// Forward map projections: the fixed points of each type, checked against
// positions converted by ERFA, and grids compared with ERFA's horizontal
// and gnomonic (tangent-plane) coordinates.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <string>

#include "astro/astro_constants.h"
#include "skymap/projection.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180;
const float PI_F = float(PI);  // the program's pi in single precision

struct RaDec {
    float ra, dec;
};

// Equatorial place of the horizontal direction (A from the south towards
// the west, h) through ERFA, which reckons azimuth from the north towards
// the east.
RaDec from_horizontal(double A, double h, float sidereal_time, float latitude) {
    double ha = 0, dec = 0;
    eraAe2hd(A + kPi, h, latitude, &ha, &dec);
    return {float(eraAnp(sidereal_time - ha)), float(dec)};
}

// Azimuth from the south towards the west and altitude through ERFA.
void to_horizontal(double ra, double dec, double sidereal_time, double latitude, double& A,
                   double& h) {
    double az = 0;
    eraHd2ae(sidereal_time - ra, dec, latitude, &az, &h);
    A = eraAnpm(az - kPi);  // -pi..pi, negative east of the meridian
}

ProjectionParams view(int type, float scale, int x0, float lon, float lat = 0,
                      float rotation = 0, int y0 = 0) {
    ProjectionParams p;
    p.type = type;
    p.scale = scale;
    p.origin_x = x0;
    p.origin_y = y0;
    p.centre_lon = lon;
    p.centre_lat = lat;
    p.rotation = rotation;
    p.latitude = 0.8f;
    p.sidereal_time = 1.3f;
    return p;
}

// The all-sky view in full-screen mode on a 1080-pixel-high desktop.
ProjectionParams full_screen_all_sky(float rotation) {
    const float scale = 0.47f * 1080;  // 507.6
    const int y0 = int(std::nearbyint(-1080 / 2.0 + scale + 20));
    return view(AllSky, scale, 0, 0, 0, rotation, y0);
}

struct ForwardCase {
    const char* label;
    ProjectionParams view;
    bool horizontal;  // a, b are azimuth and altitude, else ra and dec
    double a, b;
    int x, y;
};

ProjectionParams seam_view() {
    // Observer on the equator, sidereal time 90 deg, centre azimuth -90 deg:
    // a star on the celestial equator at ra 0 is due west on the horizon,
    // exactly pi of azimuth from the centre.
    ProjectionParams p = view(HorizonView, 636.6f, 160, -PI_F / 2);
    p.latitude = 0;
    p.sidereal_time = PI_F / 2;
    return p;
}

ProjectionParams near_equator_conic(float lat) { return view(Conical, 600, 160, 1.0f, lat); }

const ForwardCase FORWARD_CASES[] = {
    // Horizon strip: 637 pixels per radian, horizon on y = -330.
    {"horizon: centre azimuth on the horizon", view(HorizonView, 636.6f, 160, 0.7f), true, 0.7,
     0, 160, -330},
    {"horizon: 10 deg up, 10 deg west", view(HorizonView, 636.6f, 160, 0.7f), true,
     0.7 + 10 * kDeg, 10 * kDeg, 271, -219},
    {"horizon: 10 deg up, 10 deg east", view(HorizonView, 636.6f, 160, 0.7f), true,
     0.7 - 10 * kDeg, 10 * kDeg, 49, -219},
    {"horizon: full-screen origin", view(HorizonView, 636.6f, 0, 0.7f), true, 0.7, 0, 0, -330},
    {"horizon: exactly pi from the centre wraps to the left end", seam_view(), false, 0, 0,
     160 - 2001, -330},
    {"horizon: just short of pi stays at the right end", seam_view(), false, 0, -0.01, 2155,
     -330},
    {"horizon: just past pi goes to the left end", seam_view(), false, 0, 0.01, -1835, -330},
    // Zenith view: 1001 pixels from the zenith to the horizon.
    {"zenith view: zenith, centre azimuth 0", view(ZenithView, 636.6f, 160, 0), false, 1.3,
     0.8, 160, 0},
    {"zenith view: zenith, centre azimuth 2", view(ZenithView, 636.6f, 160, 2), false, 1.3,
     0.8, 160, 0},
    {"zenith view: zenith, centre azimuth 5", view(ZenithView, 636.6f, 160, 5), false, 1.3,
     0.8, 160, 0},
    {"zenith view: horizon below the zenith", view(ZenithView, 636.6f, 160, 2), true, 2, 0,
     160, -1001},
    {"zenith view: 90 deg further west is to the right", view(ZenithView, 636.6f, 160, 2), true,
     2 + kPi / 2, 0, 1161, 0},
    // All sky, full screen, H = 1080: R 507.6 -> 508, Y0 = -12.
    {"all sky: north point", full_screen_all_sky(0), true, kPi, 0, 0, 496},
    {"all sky: south point", full_screen_all_sky(0), true, 0, 0, 0, -520},
    {"all sky: west point", full_screen_all_sky(0), true, kPi / 2, 0, 508, -12},
    {"all sky: zenith", full_screen_all_sky(0), false, 1.3, 0.8, 0, -12},
    {"all sky: north after a quarter turn", full_screen_all_sky(PI_F / 2), true, kPi, 0, -508,
     -12},
    {"all sky: north after a half turn", full_screen_all_sky(PI_F), true, kPi, 0, 0, -520},
    // Gnomonic at zoom 1: 720 px/rad, 1000 px of arc = 79.6 deg.
    {"gnomonic: centre", view(Gnomonic, 720, 160, 2, 0), false, 2, 0, 160, 0},
    {"gnomonic: 79 deg north", view(Gnomonic, 720, 160, 2, 0), false, 2, 79 * kDeg, 160, 3704},
    {"gnomonic: 79 deg east is to the left", view(Gnomonic, 720, 160, 2, 0), false,
     2 + 79 * kDeg, 0, 160 - 3704, 0},
    {"gnomonic: 80 deg north is off the map", view(Gnomonic, 720, 160, 2, 0), false, 2,
     80 * kDeg, 0, -10000},
    {"gnomonic: 80 deg west is off the map", view(Gnomonic, 720, 160, 2, 0), false,
     2 - 80 * kDeg, 0, 0, -10000},
    {"gnomonic: antipode is off the map", view(Gnomonic, 720, 160, 2, 0.5f), false, 2 + kPi,
     -0.5, 0, -10000},
    // Conic with its centre on the equator: 0 is replaced by 0.0001, an
    // almost-cylinder whose apex is 6 million pixels up.
    {"conic at the equator: centre", near_equator_conic(0), false, 1, 0, 160, 0},
    {"conic at the equator: 1 deg east", near_equator_conic(0), false, 1 + kDeg, 0, 150, 0},
    {"conic at the equator: 1 deg north", near_equator_conic(0), false, 1, kDeg, 160, 10},
    {"conic at the equator: 60 deg east", near_equator_conic(0), false, 1 + 60 * kDeg, 0, -468,
     0},
    {"conic at the equator: far west", near_equator_conic(0), false, 1 - kPi + 1e-3, 0, 2044, 0},
    {"conic at the equator: small negative centre", near_equator_conic(-0.00005f), false, 1,
     kDeg, 160, 10},
    {"conic at the equator: far south", near_equator_conic(0), false, 1, -1.2, 160, -720},
    // Conic about 60 deg north: apex 346.4 pixels above the window centre.
    {"conic 60N: centre", view(Conical, 600, 160, 1, float(60 * kDeg)), false, 1, 60 * kDeg,
     160, 0},
    {"conic 60N: 1 rad west on the standard parallel", view(Conical, 600, 160, 1,
     float(60 * kDeg)), false, 0, 60 * kDeg, 424, 122},
    {"conic 60N: 30 deg south of the centre", view(Conical, 600, 160, 1, float(60 * kDeg)),
     false, 1, 30 * kDeg, 160, -314},
    {"conic 60N: near the pole, opposite side", view(Conical, 600, 160, 1, float(60 * kDeg)),
     false, 3, 80 * kDeg, 25, 368},
    // Types outside 1..5.
    {"type 0", view(0, 600, 160, 1), false, 1, 0.5, 0, 0},
    {"type 6", view(6, 600, 160, 1), false, 1, 0.5, 0, 0},
    {"type -1", view(-1, 600, 160, 1), false, 1, 0.5, 0, 0},
};

TEST(ProjectionForward, FixedPoints) {
    for (const ForwardCase& c : FORWARD_CASES) {
        SCOPED_TRACE(c.label);
        const RaDec p = c.horizontal
                            ? from_horizontal(c.a, c.b, c.view.sidereal_time, c.view.latitude)
                            : RaDec{float(c.a), float(c.b)};
        const ScreenPoint s = project_to_screen(c.view, p.ra, p.dec);
        EXPECT_EQ(s.x, c.x);
        EXPECT_EQ(s.y, c.y);
    }
}

TEST(ProjectionForward, AllSkyFullScreenParameters) {
    const ProjectionParams p = full_screen_all_sky(0);
    EXPECT_NEAR(p.scale, 507.6f, 1e-4);
    EXPECT_EQ(p.origin_y, -12);
}

TEST(ProjectionForward, ParamsOverloadRoundsTheScaleHalvesToEven) {
    const RaDec star = from_horizontal(0.7 + 0.3, 1.0, 1.3f, 0.8f);
    for (float unrounded : {636.6f, 636.5f, 637.5f, 600.0f}) {
        const float whole = std::nearbyint(unrounded);
        SCOPED_TRACE(unrounded);
        ProjectionParams p = view(HorizonView, unrounded, 160, 0.7f);
        const ScreenPoint a = project_to_screen(p, star.ra, star.dec);
        const ScreenPoint b = project_to_screen(HorizonView, star.ra, star.dec, 0.7f, 0, 0.8f,
                                                1.3f, whole, 0, 160, 0);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
    }
    // 636.5 must behave as 636 and 637.5 as 638: altitude 1 rad is R - 330.
    ProjectionParams p = view(HorizonView, 636.5f, 160, 0.7f);
    EXPECT_EQ(project_to_screen(p, star.ra, star.dec).y, 636 - 330);
    p.scale = 637.5f;
    EXPECT_EQ(project_to_screen(p, star.ra, star.dec).y, 638 - 330);
}

// The gnomonic rotation turns the offsets after they were rounded.
TEST(ProjectionForward, GnomonicRotationTurnsRoundedOffsets) {
    const float rotations[] = {0.3f, -1.1f, PI_F / 2, 2.9f};
    int differs_from_exact = 0;
    for (float rot : rotations) {
        for (double ra = 0.4; ra < 1.6; ra += 0.037) {
            for (double dec = -0.2; dec < 0.9; dec += 0.041) {
                const ProjectionParams plain = view(Gnomonic, 720, 160, 1.0f, 0.35f);
                ProjectionParams turned = plain;
                turned.rotation = rot;
                const ScreenPoint u = project_to_screen(plain, float(ra), float(dec));
                if (u.y == -10000) continue;
                const ScreenPoint r = project_to_screen(turned, float(ra), float(dec));
                const double c = std::cos(double(rot)), s = std::sin(double(rot));
                const int x1 = u.x - 160, y1 = u.y;
                ASSERT_EQ(r.x - 160, int(std::nearbyint(x1 * c - y1 * s))) << ra << " " << dec;
                ASSERT_EQ(r.y, int(std::nearbyint(x1 * s + y1 * c))) << ra << " " << dec;
                // Turning the exact offsets instead.
                double xi = 0, eta = 0;
                eraTpxes(float(ra), float(dec), 1.0f, 0.35f, &xi, &eta);
                const double ex = -720 * xi, ey = 720 * eta;
                if (int(std::nearbyint(ex * c - ey * s)) != r.x - 160 ||
                    int(std::nearbyint(ex * s + ey * c)) != r.y)
                    ++differs_from_exact;
            }
        }
    }
    EXPECT_GT(differs_from_exact, 0);
}

// A quarter turn puts north of the centre to the left (zenith-up frames).
TEST(ProjectionForward, GnomonicQuarterTurnDirection) {
    ProjectionParams p = view(Gnomonic, 720, 160, 1.0f, 0.0f, PI_F / 2);
    const ScreenPoint s = project_to_screen(p, 1.0f, float(10 * kDeg));
    EXPECT_EQ(s.x, 160 - 127);  // 720 tan 10 deg = 126.96
    EXPECT_EQ(s.y, 0);
}

// Every pixel is the rounding of ERFA's exact position (the horizontal
// views and the unrotated gnomonic); ties are not expected on these grids.
TEST(ProjectionForward, GridsAgreeWithErfa) {
    const float latitudes[] = {0.8f, -0.6f, 0.05f};
    const double R = 637, R5 = 464;
    int compared = 0;
    for (float phi : latitudes) {
        for (double ra = 0.01; ra < 2 * kPi; ra += 0.13) {
            for (double dec = -1.5; dec < 1.55; dec += 0.07) {
                const float a = float(ra), d = float(dec);
                double A = 0, h = 0;
                to_horizontal(a, d, 1.3f, phi, A, h);
                if (h > 80 * kDeg) continue;  // azimuth ill-conditioned near the zenith
                SCOPED_TRACE(std::to_string(phi) + " " + std::to_string(ra) + " " +
                             std::to_string(dec));
                // Next to the meridian the azimuth comes from an arc cosine
                // near +-1 of a ratio over the single-precision altitude,
                // good to a few 1e-4 rad only; elsewhere to about 1e-6.
                const double tol = std::fabs(std::sin(A)) < 0.05 ? 1.0 : 0.5 + 0.01;
                // Horizon strip, centre azimuth 0.7.
                double L = eraAnpm(A - double(0.7f));
                if (std::fabs(L) < kPi - 0.01) {
                    const ScreenPoint s =
                        project_to_screen(HorizonView, a, d, 0.7f, 0, phi, 1.3f, R, 0, 160, 0);
                    EXPECT_NEAR(s.x, 160 + R * L, tol);
                    EXPECT_NEAR(s.y, R * h - 330, 0.5 + 1e-3);
                }
                // Zenith view, centre azimuth 0.7.
                const double z = kPi / 2 - h;
                ScreenPoint s =
                    project_to_screen(ZenithView, a, d, 0.7f, 0, phi, 1.3f, R, 0, 160, 0);
                EXPECT_NEAR(s.x, 160 + R * z * std::sin(L), tol);
                EXPECT_NEAR(s.y, -R * z * std::cos(L), tol);
                // All sky turned by 3 quarters.
                const double r = R5 * z / (kPi / 2), psi = A - kPi / 2 + 3 * kPi / 2;
                s = project_to_screen(AllSky, a, d, 0, 0, phi, 1.3f, R5, float(3 * kPi / 2), 160,
                                      -56);
                EXPECT_NEAR(s.x, 160 + r * std::cos(psi), tol);
                EXPECT_NEAR(s.y, -56 + r * std::sin(psi), tol);
                // Gnomonic about (1.0, phi) at zoom 2.
                s = project_to_screen(Gnomonic, a, d, 1.0f, phi, 0, 0, 1020, 0, 160, 0);
                double xi = 0, eta = 0;
                if (eraSeps(a, d, 1.0f, phi) * 1020 > 1000) {
                    EXPECT_EQ(s.x, 0);
                    EXPECT_EQ(s.y, -10000);
                } else {
                    eraTpxes(a, d, 1.0f, phi, &xi, &eta);
                    EXPECT_NEAR(s.x, 160 - 1020 * xi, 0.5 + 1e-6);
                    EXPECT_NEAR(s.y, 1020 * eta, 0.5 + 1e-6);
                }
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 2000);
}

}  // namespace
