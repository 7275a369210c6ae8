#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "astro/transforms.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float TWO_PI_F = float(2 * kPi);

// Difference of two angles, reduced into -pi..pi.
double angle_diff(double a, double b) { return std::remainder(a - b, 2 * kPi); }

}  // namespace

TEST(AstroTransforms, EdgeCases) {
    const float lst = 1.0f, phi = 0.8f, eps = 0.409f;
    // On the meridian south of the zenith: azimuth 0.
    EXPECT_NEAR(equatorial_to_horizontal(0, lst, 0.2f, lst, phi), 0.0, 1e-6);
    // Due west on the horizon: hour angle +pi/2.
    const float ra_w = horizontal_to_equatorial(0, float(kPi / 2), 0.0f, lst, phi);
    EXPECT_NEAR(angle_diff(ra_w, lst - kPi / 2), 0.0, 1e-6);
    EXPECT_GE(ra_w, 0.0f);
    // Vernal equinox and its opposite point.
    EXPECT_NEAR(equatorial_to_ecliptic(0, 0.0f, 0.0f, eps), 0.0, 1e-6);
    EXPECT_NEAR(equatorial_to_ecliptic(1, 0.0f, 0.0f, eps), 0.0, 1e-6);
    EXPECT_NEAR(equatorial_to_ecliptic(0, float(kPi), 0.0f, eps), kPi, 1e-6);
    // Summer solstice point: declination = obliquity.
    EXPECT_NEAR(ecliptic_to_equatorial(1, float(kPi / 2), 0.0f, eps), eps, 1e-6);
    // Selector 2 (or -1) returns 0 from every function.
    for (int sel : {2, -1}) {
        EXPECT_EQ(horizontal_to_equatorial(sel, 1, 0.5f, 2, 0.7f), 0.0f);
        EXPECT_EQ(equatorial_to_horizontal(sel, 1, 0.5f, 2, 0.7f), 0.0f);
        EXPECT_EQ(equatorial_to_ecliptic(sel, 1, 0.5f, 0.4f), 0.0f);
        EXPECT_EQ(ecliptic_to_equatorial(sel, 1, 0.5f, 0.4f), 0.0f);
    }
}

// Against ERFA's hour angle <-> azimuth/elevation (azimuth there is from
// the north through the east; here from the south through the west), on a
// grid that includes the meridian, the horizon and both hemispheres.
TEST(AstroTransforms, HorizontalAgainstErfa) {
    double worst = 0;
    for (float phi : {-1.2f, -0.5f, 0.0f, 0.3f, 0.87f, 1.4f}) {
        for (int i = 0; i < 48; ++i) {
            for (int j = -8; j <= 8; ++j) {
                const float lst = 2.5f;
                const float ra = float(i * 2 * kPi / 48);
                const float dec = float(j * 0.18);
                double az_n, el;
                eraHd2ae(lst - ra, dec, phi, &az_n, &el);
                const float A = equatorial_to_horizontal(0, ra, dec, lst, phi);
                const float h = equatorial_to_horizontal(1, ra, dec, lst, phi);
                ASSERT_GE(A, 0.0f);
                ASSERT_LT(A, TWO_PI_F);
                worst = std::fmax(worst, std::fabs(h - el));
                if (std::cos(el) > 1e-3) worst = std::fmax(worst, std::fabs(angle_diff(A, az_n - kPi)) * std::cos(el));
                // And back.
                const float ra2 = horizontal_to_equatorial(0, A, h, lst, phi);
                const float dec2 = horizontal_to_equatorial(1, A, h, lst, phi);
                ASSERT_GE(ra2, 0.0f);
                ASSERT_LT(ra2, TWO_PI_F);
                worst = std::fmax(worst, std::fabs(dec2 - dec));
                if (std::cos(dec) > 1e-3) worst = std::fmax(worst, std::fabs(angle_diff(ra2, ra)) * std::cos(dec));
            }
        }
    }
    EXPECT_LT(worst, 2e-5);  // a few ulps of single precision (and 4" at most)
}

// Against a rotation about the x axis by the obliquity, in the band of
// ecliptic latitudes where the program converts (Sun, Moon, antihelion
// source, ecliptic line: |beta| < 6 deg). The second angle comes from an
// asin of a quotient with the first angle rounded to single precision, so
// near lambda = 90 and 270 deg (asin close to +-1) a rounding of 1e-8
// becomes sqrt(2e-8) = 1.4e-4 rad; far from the ecliptic (no caller) it
// grows to some minutes of arc.
TEST(AstroTransforms, EclipticAgainstRotation) {
    double worst = 0;
    const float eps = 0.40909281f;
    for (int i = 0; i < 720; ++i) {
        for (int j = -4; j <= 4; ++j) {
            const float lambda = float(i * 2 * kPi / 720 + 0.0001);
            const float beta = float(j * 0.025);
            double p[3], q[3], r[3][3];
            eraS2c(lambda, beta, p);
            eraIr(r);
            eraRx(-eps, r);
            eraRxp(r, p, q);
            double ra, dec;
            eraC2s(q, &ra, &dec);
            const float a = ecliptic_to_equatorial(0, lambda, beta, eps);
            const float d = ecliptic_to_equatorial(1, lambda, beta, eps);
            ASSERT_GE(a, 0.0f);
            ASSERT_LT(a, TWO_PI_F);
            worst = std::fmax(worst, std::fabs(d - dec));
            worst = std::fmax(worst, std::fabs(angle_diff(a, ra)) * std::cos(dec));
            const float l2 = equatorial_to_ecliptic(0, float(ra), float(dec), eps);
            const float b2 = equatorial_to_ecliptic(1, float(ra), float(dec), eps);
            ASSERT_GE(l2, 0.0f);
            ASSERT_LT(l2, TWO_PI_F);
            worst = std::fmax(worst, std::fabs(b2 - beta));
            worst = std::fmax(worst, std::fabs(angle_diff(l2, lambda)) * std::cos(beta));
        }
    }
    EXPECT_LT(worst, 1.5e-4);  // 30"
}

// Rounding just outside -1..1 (zenith, poles, meridian) and 0/0 at the
// poles give finite angles instead of NaN.
TEST(AstroTransforms, DegenerateInputsStayFinite) {
    const float half_pi = float(kPi / 2);
    const float inputs[][2] = {{0, half_pi}, {1.3f, -half_pi}, {0, 0}, {3.0f, 1.5707964f}, {2.0f, -1.5707964f}};
    for (const auto& in : inputs) {
        for (int sel = 0; sel <= 1; ++sel) {
            EXPECT_TRUE(std::isfinite(horizontal_to_equatorial(sel, in[0], in[1], 1.0f, half_pi)));
            EXPECT_TRUE(std::isfinite(horizontal_to_equatorial(sel, in[0], in[1], 1.0f, 0.7f)));
            EXPECT_TRUE(std::isfinite(equatorial_to_horizontal(sel, in[0], in[1], 1.0f, half_pi)));
            EXPECT_TRUE(std::isfinite(equatorial_to_horizontal(sel, in[0], in[1], in[0], 0.7f)));
            EXPECT_TRUE(std::isfinite(equatorial_to_ecliptic(sel, in[0], in[1], 0.409f)));
            EXPECT_TRUE(std::isfinite(ecliptic_to_equatorial(sel, in[0], in[1], 0.409f)));
        }
    }
    // The zenith itself has altitude pi/2 (within single precision).
    EXPECT_NEAR(equatorial_to_horizontal(1, 1.0f, 0.7f, 1.0f, 0.7f), half_pi, 1e-6);
    EXPECT_NEAR(clamped_acos(1.0000001), 0.0, 0.0);
    EXPECT_NEAR(clamped_asin(-1.0000001), -kPi / 2, 1e-15);
    EXPECT_EQ(clamped_acos(std::nan("")), 0.0);
}

// The two-angle form gives the selectors' values bit for bit, also at the
// zenith, the poles and where the clamping applies.
TEST(AstroTransforms, HorizontalPlaceEqualsBothSelectors) {
    int points = 0;
    for (float lat : {-1.5707964f, -0.9f, 0.0f, 0.87f, 1.5707964f})
        for (float lst : {0.0f, 2.3f, 6.28f})
            for (float az = -3.2f; az < 6.5f; az += 0.41f)
                for (float alt = -1.5707964f; alt <= 1.5707964f; alt += 0.1309f) {
                    const EquatorialPlace e = horizontal_to_equatorial_place(az, alt, lst, lat);
                    ASSERT_EQ(e.ra, horizontal_to_equatorial(0, az, alt, lst, lat)) << az << " " << alt << " " << lat;
                    ASSERT_EQ(e.dec, horizontal_to_equatorial(1, az, alt, lst, lat)) << az << " " << alt << " " << lat;
                    ++points;
                }
    EXPECT_GT(points, 5000);
}
