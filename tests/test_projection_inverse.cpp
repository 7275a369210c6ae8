// Inverse map projections: the pointer read back as right ascension,
// declination, azimuth and altitude. The main check is the round trip:
// a sky point projected to a pixel and read back lies within a couple of
// pixels' angle of where it started, for every type and a spread of views.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <string>
#include <vector>

#include "astro/astro_constants.h"
#include "skymap/projection.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180;
const float PI_F = float(PI);  // the program's pi in single precision
constexpr int W = 1920, H = 1080;

ProjectionParams make_view(int type, float scale, float lon, float lat, float rotation = 0,
                           float latitude = 0.8f, float sidereal_time = 1.3f, int x0 = 160,
                           int y0 = 0) {
    ProjectionParams p;
    p.type = type;
    p.scale = scale;
    p.centre_lon = lon;
    p.centre_lat = lat;
    p.rotation = rotation;
    p.latitude = latitude;
    p.sidereal_time = sidereal_time;
    p.origin_x = x0;
    p.origin_y = y0;
    return p;
}

// All sky on a 1080-pixel desktop, normal (radius 0.43 H) or full screen.
ProjectionParams all_sky_view(bool full, float rotation, float latitude) {
    const float scale = (full ? 0.47f : 0.43f) * H;
    const int y0 = int(std::nearbyint(-H / 2.0 + scale + 20));
    return make_view(AllSky, scale, 0, 0, rotation, latitude, 1.3f, full ? 0 : 160, y0);
}

// Sky angle of one pixel at the centre of the map.
double pixel_angle(const ProjectionParams& p) {
    return p.type == AllSky ? (kPi / 2) / p.scale : 1.0 / p.scale;
}

std::string describe(const ProjectionParams& p) {
    return "type " + std::to_string(p.type) + " R " + std::to_string(p.scale) + " centre (" +
           std::to_string(p.centre_lon) + ", " + std::to_string(p.centre_lat) + ") rot " +
           std::to_string(p.rotation) + " lat " + std::to_string(p.latitude);
}

bool in_window(ScreenPoint s) { return std::abs(s.x) <= W / 2 && std::abs(s.y) <= H / 2; }

struct RoundTrip {
    int points = 0;        // points that landed in the window
    double worst = 0;      // largest error, in pixel angles
};

// Projects (ra, dec), reads the pixel back and measures the miss.
double miss_in_pixels(const ProjectionParams& p, float ra, float dec, bool& landed) {
    const ScreenPoint s = project_to_screen(p, ra, dec);
    landed = in_window(s) && !(s.x == 0 && s.y == -10000);
    if (!landed) return 0;
    const SkyPointer back = logical_to_sky(s.x, s.y, p);
    return eraSeps(ra, dec, back.ra, back.dec) / pixel_angle(p);
}

RoundTrip sweep(const ProjectionParams& p) {
    std::vector<double> ras;
    for (double ra = 0.013; ra < 2 * kPi; ra += 2.3 * kDeg) ras.push_back(ra);
    // The column through the conic's apex and the one opposite to it.
    ras.push_back(p.centre_lon);
    ras.push_back(eraAnp(p.centre_lon + kPi));
    std::vector<double> decs;
    for (double dec = -89.5 * kDeg; dec < 89.6 * kDeg; dec += 1.9 * kDeg) decs.push_back(dec);
    for (double d : {89.0, 89.9, 89.99}) {
        decs.push_back(d * kDeg);
        decs.push_back(-d * kDeg);
    }
    RoundTrip r;
    for (double ra : ras) {
        for (double dec : decs) {
            bool landed = false;
            const double miss = miss_in_pixels(p, float(ra), float(dec), landed);
            if (!landed) continue;
            ++r.points;
            if (miss > r.worst) r.worst = miss;
            if (miss > 2.0) {
                ADD_FAILURE() << describe(p) << ": (" << ra << ", " << dec << ") comes back "
                              << miss << " pixels away";
                return r;
            }
        }
    }
    return r;
}

// The read-back sky position of a pixel-rounded point may miss by the
// rounding (0.7 px), plus the 636.6-against-637 scale difference of the
// horizontal views (up to 1.2 px at the strip's ends) or the whole-pixel
// apex distance of the conic.
constexpr double kTolerancePixels = 2.0;

TEST(ProjectionRoundTrip, HorizonAndZenithViews) {
    for (int type : {HorizonView, ZenithView}) {
        for (float latitude : {0.8f, -0.6f, 0.0f, 1.5f}) {
            for (float lon : {0.0f, 3.0f, 5.5f}) {
                const ProjectionParams p =
                    make_view(type, 636.6f, lon, 0, 0, latitude, 4.1f, 160);
                const RoundTrip r = sweep(p);
                EXPECT_GT(r.points, 500) << describe(p);
                EXPECT_LE(r.worst, kTolerancePixels) << describe(p);
            }
        }
    }
}

TEST(ProjectionRoundTrip, AllSky) {
    for (bool full : {false, true}) {
        for (float rot : {0.0f, PI_F / 2, PI_F, 3 * PI_F / 2}) {
            for (float latitude : {0.8f, -0.3f}) {
                const ProjectionParams p = all_sky_view(full, rot, latitude);
                const RoundTrip r = sweep(p);
                EXPECT_GT(r.points, 3000) << describe(p);
                EXPECT_LE(r.worst, kTolerancePixels) << describe(p);
            }
        }
    }
}

// Includes wide cones (centre beyond 30 deg) whose fan reaches above the
// apex, both hemispheres, and a centre on the equator.
TEST(ProjectionRoundTrip, Conical) {
    for (double lat : {-80.0, -70.0, -40.0, -10.0, 0.0, 10.0, 40.0, 70.0, 80.0, 89.0}) {
        for (float lon : {0.3f, 3.5f}) {
            const ProjectionParams p = make_view(Conical, 600, lon, float(lat * kDeg));
            const RoundTrip r = sweep(p);
            EXPECT_GT(r.points, 300) << describe(p);
            EXPECT_LE(r.worst, kTolerancePixels) << describe(p);
        }
    }
}

TEST(ProjectionRoundTrip, Gnomonic) {
    for (float scale : {720.0f, 1020.0f, 1520.0f}) {
        for (double lat : {-88.0, -60.0, 0.0, 30.0, 80.0, 88.0}) {
            for (float rot : {0.0f, 0.7f, -2.0f}) {
                const ProjectionParams p = make_view(Gnomonic, scale, 1.0f, float(lat * kDeg), rot);
                const RoundTrip r = sweep(p);
                EXPECT_GT(r.points, 50) << describe(p);
                EXPECT_LE(r.worst, kTolerancePixels) << describe(p);
            }
        }
    }
}

// Single points at the places where a careless inverse goes wrong.
struct InverseCase {
    const char* label;
    ProjectionParams view;
    double ra, dec;
};

const InverseCase INVERSE_CASES[] = {
    {"conic: apex column below the centre", make_view(Conical, 600, 0.3f, float(50 * kDeg)),
     0.3, 30 * kDeg},
    {"conic: apex column between centre and apex", make_view(Conical, 600, 0.3f,
     float(50 * kDeg)), 0.3, 70 * kDeg},
    {"conic: apex column, southern cone", make_view(Conical, 600, 0.3f, float(-50 * kDeg)), 0.3,
     -70 * kDeg},
    {"conic: apex column, centre on the equator", make_view(Conical, 600, 0.3f, 0), 0.3,
     20 * kDeg},
    {"conic: above the apex, east (left)", make_view(Conical, 600, 0.3f, float(70 * kDeg)),
     0.3 + 2.5, 85 * kDeg},
    {"conic: above the apex, west (right)", make_view(Conical, 600, 0.3f, float(70 * kDeg)),
     0.3 - 2.5, 85 * kDeg},
    {"conic: below the southern apex, east (left)", make_view(Conical, 600, 0.3f,
     float(-70 * kDeg)), 0.3 + 2.5, -85 * kDeg},
    {"conic: below the southern apex, west (right)", make_view(Conical, 600, 0.3f,
     float(-70 * kDeg)), 0.3 - 2.5, -85 * kDeg},
    {"conic: equator centre, 60 deg east", make_view(Conical, 600, 0.3f, 0), 0.3 + 60 * kDeg,
     -5 * kDeg},
    {"gnomonic: 120 deg of ra east of a centre near the north pole",
     make_view(Gnomonic, 720, 1.0f, float(82 * kDeg)), 1.0 + 120 * kDeg, 80 * kDeg},
    {"gnomonic: 170 deg of ra west, across the pole", make_view(Gnomonic, 720, 1.0f,
     float(82 * kDeg)), 1.0 - 170 * kDeg, 85 * kDeg},
    {"gnomonic: 100 deg of ra east near the south pole, rotated",
     make_view(Gnomonic, 1020, 1.0f, float(-80 * kDeg), 0.9f), 1.0 + 100 * kDeg, -75 * kDeg},
    {"gnomonic: the pole itself", make_view(Gnomonic, 720, 1.0f, float(70 * kDeg)), 2.0,
     kPi / 2},
};

TEST(ProjectionInverse, AwkwardPoints) {
    for (const InverseCase& c : INVERSE_CASES) {
        SCOPED_TRACE(c.label);
        bool landed = false;
        const double miss = miss_in_pixels(c.view, float(c.ra), float(c.dec), landed);
        ASSERT_TRUE(landed);
        EXPECT_LE(miss, kTolerancePixels);
    }
}

// The pointer pixel that sits on the map origin: column W/2 - 1 + X0 from
// the left, row H/2 - 1 - Y0 from the top.
TEST(ProjectionInverse, PointerOnTheOriginReadsTheZenith) {
    for (float latitude : {0.8f, -0.6f, 0.0f}) {
        const ProjectionParams views[] = {
            make_view(ZenithView, 636.6f, 2.0f, 0, 0, latitude, 1.3f, 160),
            make_view(ZenithView, 636.6f, 0.0f, 0, 0, latitude, 1.3f, 0),
            all_sky_view(false, 0, latitude),
            all_sky_view(true, PI_F / 2, latitude),
        };
        for (const ProjectionParams& p : views) {
            SCOPED_TRACE(describe(p));
            const int px = W / 2 - 1 + p.origin_x, py = H / 2 - 1 - p.origin_y;
            const ScreenPoint q = pointer_to_logical(px, py, W, H);
            ASSERT_EQ(q.x, p.origin_x);
            ASSERT_EQ(q.y, p.origin_y);
            const SkyPointer s = screen_to_sky(px, py, W, H, p);
            // The single-precision round trip through the hour angle is
            // good to about 2e-4 rad here, a tenth of a pixel's angle.
            EXPECT_NEAR(s.alt, kPi / 2, 4e-4);
            EXPECT_NEAR(s.dec, latitude, 4e-4);
            EXPECT_NEAR(eraAnpm(s.ra - 1.3) * std::cos(latitude), 0, 4e-4);
        }
    }
}

TEST(ProjectionInverse, PointerMapping) {
    const struct {
        int px, py, w, h, x, y;
    } cases[] = {
        {959, 539, 1920, 1080, 0, 0},
        {0, 0, 1920, 1080, -959, 539},
        {1919, 1079, 1920, 1080, 960, -540},
        {0, 0, 1365, 767, -682, 382},  // odd sizes: halves go to the even neighbour
    };
    for (const auto& c : cases) {
        const ScreenPoint q = pointer_to_logical(c.px, c.py, c.w, c.h);
        EXPECT_EQ(q.x, c.x) << c.px;
        EXPECT_EQ(q.y, c.y) << c.py;
    }
}

// Azimuth and altitude of the pointer come from its right ascension and
// declination; the readout's reckoning is from the south towards the west.
TEST(ProjectionInverse, AzimuthAndAltitudeFollowTheSkyPosition) {
    const ProjectionParams p = make_view(HorizonView, 636.6f, 0.9f, 0, 0, 0.8f, 1.3f, 160);
    // 50 pixels right of the origin, 100 up from the horizon line.
    const SkyPointer s = logical_to_sky(160 + 50, -330 + 100, p);
    EXPECT_NEAR(s.az, 0.9 + 50 / 636.6, 2e-5);
    EXPECT_NEAR(s.alt, 100 / 636.6, 2e-5);
    double ha = 0, dec = 0;
    eraAe2hd(0.9 + 50 / 636.6 + kPi, 100 / 636.6, 0.8f, &ha, &dec);
    EXPECT_NEAR(s.dec, dec, 2e-5);
    EXPECT_NEAR(eraAnpm(s.ra - (1.3f - ha)), 0, 2e-5);
}

TEST(ProjectionInverse, SmallRightAscensionReadsZero) {
    // Gnomonic centre at ra 0.0002: the centre pixel reads exactly 0, a
    // pixel one step left (ra grows to the left) reads 0.0002 + 1/720.
    const ProjectionParams p = make_view(Gnomonic, 720, 0.0002f, 0.2f);
    EXPECT_EQ(logical_to_sky(160, 0, p).ra, 0.0f);
    EXPECT_NEAR(logical_to_sky(159, 0, p).ra, 0.0002 + 1 / 720.0 / std::cos(0.2), 1e-5);
}

// The conical inverse raises a centre declination of magnitude below
// 0.0001 to +0.0001 and hands it back for the application state.
TEST(ProjectionInverse, ConicCentreDeclinationClamp) {
    const struct {
        int type;
        float lat, expected;
    } cases[] = {
        {Conical, 0.0f, 0.0001f},        {Conical, -0.00005f, 0.0001f},
        {Conical, 0.00009f, 0.0001f},    {Conical, 0.0001f, 0.0001f},
        {Conical, -0.3f, -0.3f},         {Conical, 0.3f, 0.3f},
        {Gnomonic, 0.0f, 0.0f},          {HorizonView, 0.00005f, 0.00005f},
    };
    for (const auto& c : cases) {
        const ProjectionParams p = make_view(c.type, 600, 1.0f, c.lat);
        EXPECT_EQ(logical_to_sky(300, 200, p).centre_lat, c.expected) << c.type << " " << c.lat;
    }
}

// Inside the arc that images the celestial pole there is no sky; it reads
// as the pole.
TEST(ProjectionInverse, ConicApexReadsThePole) {
    for (double lat : {70.0, -70.0, 40.0}) {
        const ProjectionParams p = make_view(Conical, 600, 1.0f, float(lat * kDeg));
        const int apex = int(std::nearbyint(600 / std::tan(lat * kDeg)));
        const SkyPointer s = logical_to_sky(160, apex, p);
        EXPECT_NEAR(s.dec, lat > 0 ? kPi / 2 : -kPi / 2, 1e-6) << lat;
    }
}

// Every pixel of the window reads as a valid sky position, whatever the
// view, including degenerate centres.
TEST(ProjectionInverse, EveryPixelGivesAValidPosition) {
    const float pole = PI_F / 2;  // a hair beyond the true pole in single precision
    const ProjectionParams views[] = {
        make_view(HorizonView, 636.6f, 1.0f, 0, 0, pole),
        make_view(ZenithView, 636.6f, 1.0f, 0, 0, -pole),
        all_sky_view(false, 3 * PI_F / 2, 0.8f),
        all_sky_view(true, 0, pole),
        make_view(Conical, 600, 1.0f, pole),
        make_view(Conical, 600, 1.0f, -pole),
        make_view(Conical, 600, 1.0f, 0),
        make_view(Conical, 600, 6.2f, float(15 * kDeg)),
        make_view(Gnomonic, 720, 1.0f, pole, 1.0f),
        make_view(Gnomonic, 1520, 0.0f, -pole),
        make_view(0, 600, 1.0f, 0.3f),
        make_view(9, 600, 1.0f, 0.3f),
    };
    for (const ProjectionParams& p : views) {
        SCOPED_TRACE(describe(p));
        int bad = 0;
        for (int py = 0; py < H && bad < 5; py += 7) {
            for (int px = 0; px < W && bad < 5; px += 7) {
                const SkyPointer s = screen_to_sky(px, py, W, H, p);
                const bool ok = std::isfinite(s.ra) && std::isfinite(s.dec) &&
                                std::isfinite(s.az) && std::isfinite(s.alt) && s.ra >= 0 &&
                                s.ra <= 2 * PI_F && std::fabs(s.dec) <= pole &&
                                s.az >= 0 && s.az <= 2 * PI_F && std::fabs(s.alt) <= pole;
                if (!ok) {
                    ++bad;
                    ADD_FAILURE() << "pixel (" << px << ", " << py << ") reads ra " << s.ra
                                  << " dec " << s.dec << " az " << s.az << " alt " << s.alt;
                }
            }
        }
    }
}

}  // namespace
