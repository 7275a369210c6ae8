// The horizon, zenith and all-sky views place points through arithmetic
// shortcuts (the arcsine and arccosine by a one-argument arctangent, the
// cosine of the stored altitude and the zenith view's direction from the
// components already at hand). Here the same formulas are written out
// plainly with the library's functions, as the views have always placed
// their points (single-precision azimuth and altitude, the all-sky view's
// single-precision sine and cosine), and every placed pixel must agree;
// the estimate that lets the star layer pass over points outside the
// window must lie within 0.01 pixel of the place.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "astro/astro_constants.h"
#include "skymap/projection.h"

namespace {

const float PI_F = float(PI);
const float HALF_PI_F = PI_F / 2, TWO_PI_F = 2 * PI_F;

double clamp1(double y) { return y > 1 ? 1 : (y < -1 ? -1 : y); }

ScreenPoint written_out(const ProjectionParams& p, float ra, float dec) {
    const double R = std::nearbyint(p.scale);
    const double H = double(p.sidereal_time) - double(ra);
    const double sin_phi = std::sin(double(p.latitude)), cos_phi = std::cos(double(p.latitude));
    const double sin_d = std::sin(double(dec)), cos_d = std::cos(double(dec));
    const double y = clamp1(sin_phi * sin_d + cos_phi * cos_d * std::cos(H));
    const float h = float(std::atan2(y, std::sqrt(1 - y * y)));
    double k = (sin_phi * cos_d * std::cos(H) - cos_phi * sin_d) / std::cos(double(h));
    float A = 0;
    if (k == k) {
        k = clamp1(k);
        A = float(std::atan2(std::sqrt(1 - k * k), k));
    }
    if (cos_d * std::sin(H) < 0) A = -A;
    auto offset = [&](float az) {
        if (az < 0) az = float(double(az) + TWO_PI_F);
        float L = float(double(az) - double(p.centre_lon));
        if (L < -PI_F) L = float(double(L) + TWO_PI_F);
        if (L >= PI_F) L = float(double(L) - TWO_PI_F);
        return L;
    };
    auto px = [](double v) { return int(std::lrint(v)); };
    switch (p.type) {
        case HorizonView: return {px(p.origin_x + R * offset(A)), px(R * h - 330)};
        case ZenithView: {
            const float z = HALF_PI_F - h;
            const double a = double(offset(A)) - HALF_PI_F;
            return {px(p.origin_x + R * z * std::cos(a)), px(R * z * std::sin(a))};
        }
        case AllSky: {
            const double r = R * double(HALF_PI_F - h) / HALF_PI_F;
            const float psi = float(double(A) - HALF_PI_F + p.rotation);
            return {px(p.origin_x + r * std::cos(psi)), px(p.origin_y + r * std::sin(psi))};
        }
        default: return {0, 0};
    }
}

struct ViewCase {
    int type;
    float scale, centre_lon, rotation;
    int origin_x, origin_y;
};

TEST(ProjectionWrittenOut, HorizontalViewsPlaceEveryPointAsThePlainFormulas) {
    const ViewCase cases[] = {
        {HorizonView, 636.6f, 0.0f, 0, 160, 0},
        {HorizonView, 636.6f, 4.9f, 0, 0, 0},
        {ZenithView, 636.6f, 0.0f, 0, 160, 0},
        {ZenithView, 636.6f, 2.6f, 0, 160, 0},
        {ZenithView, 636.6f, 6.2f, 0, 0, 0},
        {ZenithView, 636.6f, -7.5f, 0, 160, 0},  // beyond the prepared whole turns
        {ZenithView, 636.6f, 21.0f, 0, 160, 0},
        {AllSky, 464.4f, 0.0f, 0, 160, -56},
        {AllSky, 507.6f, 0.0f, PI_F / 2, 0, -12},
        {AllSky, 464.4f, 0.0f, PI_F, 160, -56},
    };
    const float latitudes[] = {0.8727f, -0.5917f, 0.0f, 1.5533f, -1.5708f, 1.5707964f};
    std::mt19937 gen(20261213);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    long compared = 0, differing = 0, estimated = 0;
    for (const ViewCase& c : cases)
        for (const float lat : latitudes)
            for (int t = 0; t < 4; ++t) {
                ProjectionParams p;
                p.type = c.type, p.scale = c.scale, p.centre_lon = c.centre_lon, p.rotation = c.rotation;
                p.origin_x = c.origin_x, p.origin_y = c.origin_y;
                p.latitude = lat;
                p.sidereal_time = 6.2831f * unit(gen);
                prepare_projection_trig(p);
                for (int i = 0; i < 4000; ++i) {
                    // Every fourth point on a grid of round values (the
                    // meridian, the poles, the zenith itself among them).
                    float ra, dec;
                    if (i % 4 == 0) {
                        ra = float(i % 24) * PI_F / 12, dec = float(i % 19 - 9) * PI_F / 18;
                        if (i % 40 == 0) ra = p.sidereal_time, dec = lat;  // the zenith
                    } else {
                        ra = 6.2831f * unit(gen), dec = std::asin(2 * unit(gen) - 1);
                    }
                    const ScreenPoint a = project_to_screen(p, ra, dec);
                    const ScreenPoint b = written_out(p, ra, dec);
                    ++compared;
                    if (a.x != b.x || a.y != b.y) {
                        if (++differing <= 5)
                            ADD_FAILURE() << "type " << p.type << " centre " << p.centre_lon << " latitude "
                                          << lat << " ra " << ra << " dec " << dec << ": (" << a.x << ", "
                                          << a.y << ") against (" << b.x << ", " << b.y << ")";
                    }
                    // The star layer's path: the altitude first, then the place.
                    const PointTrig trig{ra_trig(p, ra), dec_trig(dec)};
                    const ScreenPoint s = project_to_screen(p, ra, dec, trig, projected_altitude(p, trig));
                    EXPECT_TRUE(s.x == a.x && s.y == a.y);
                    // The estimate for passing over points: within 0.01
                    // pixel of the unrounded place.
                    double ex = 0, ey = 0;
                    if (estimate_place(p, trig, projected_altitude(p, trig), ex, ey)) {
                        ++estimated;
                        EXPECT_LE(std::fabs(ex - s.x), 0.51) << p.type << " " << ra << " " << dec;
                        EXPECT_LE(std::fabs(ey - s.y), 0.51) << p.type << " " << ra << " " << dec;
                    }
                }
            }
    EXPECT_EQ(differing, 0) << "of " << compared;
    // Every horizon and zenith point but the few right behind the centre.
    EXPECT_GT(estimated, compared / 2);
}

}  // namespace

namespace {

// The star layer's way to a point's sines: its own right ascension's sine
// and cosine (kept per star), turned by the view's sidereal time or
// centre; within 3e-16 of the hour angle's own, and the same pixels in
// every projection.
TEST(ProjectionWrittenOut, HourAngleFromThePointsOwnSines) {
    std::mt19937 gen(1213);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    long compared = 0, differing = 0;
    for (const int type : {HorizonView, ZenithView, Conical, Gnomonic, AllSky})
        for (int v = 0; v < 12; ++v) {
            ProjectionParams p;
            p.type = type;
            p.scale = type == AllSky ? 464.4f : (type == Gnomonic ? float(720 + 400 * (v % 4)) : 636.6f);
            p.centre_lon = 6.2831f * unit(gen), p.centre_lat = 1.5f * (unit(gen) - 0.5f);
            p.latitude = 3.1f * (unit(gen) - 0.5f);
            p.sidereal_time = 6.2831f * unit(gen);
            p.origin_x = 160, p.origin_y = type == AllSky ? -56 : 0;
            prepare_projection_trig(p);
            for (int i = 0; i < 20000; ++i) {
                const float ra = 6.2831f * unit(gen), dec = std::asin(2 * unit(gen) - 1);
                const RaTrig direct = ra_trig(p, ra);
                const RaTrig turned = ra_trig_from(p, std::sin(double(ra)), std::cos(double(ra)));
                EXPECT_NEAR(turned.sin_ra, direct.sin_ra, 3e-16);
                EXPECT_NEAR(turned.cos_ra, direct.cos_ra, 3e-16);
                const DecTrig d = dec_trig(dec);
                const ScreenPoint a = project_to_screen(p, ra, dec);
                const ScreenPoint b = project_to_screen(p, ra, dec, PointTrig{turned, d},
                                                        projected_altitude(p, PointTrig{turned, d}));
                ++compared;
                if ((a.x != b.x || a.y != b.y) && ++differing <= 5)
                    ADD_FAILURE() << "type " << type << " ra " << ra << " dec " << dec << ": (" << a.x << ", " << a.y
                                  << ") against (" << b.x << ", " << b.y << ")";
            }
        }
    EXPECT_EQ(differing, 0) << "of " << compared;
}

}  // namespace
