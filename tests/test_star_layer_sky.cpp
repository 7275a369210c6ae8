// The star layer on the real catalogue through whole redraws: Betelgeuse,
// Rigel and Sirius where ERFA puts them for Ondrejov at a fixed time, with
// the disc sizes of their magnitudes, in the all-sky view and in a
// gnomonic chart in the black and the white scheme.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <erfa.h>
#include <erfam.h>

#include "app/main_loop.h"
#include "app/render_script.h"
#include "tests/headless_options.h"

namespace {

constexpr int W = 1920, H = 1080;
constexpr Rgb WHITE = rgb(255, 255, 255), BLACK = rgb(0, 0, 0);

// Ondrejov as data/udaje.dat gives it: 49 deg 54' 55" N, 14 deg 46' 52" E,
// clock one hour ahead of UTC in winter.
const double LATITUDE = (49 + 54 / 60.0 + 55 / 3600.0) * ERFA_DD2R;
const double LONGITUDE = (14 + 46 / 60.0 + 52 / 3600.0) * ERFA_DD2R;

// J2000 places (Hipparcos, van Leeuwen 2007, via SIMBAD).
struct Star {
    const char* name;
    double ra, dec;  // radians
};
double hms(double h, double m, double s) { return (h + m / 60 + s / 3600) * 15 * ERFA_DD2R; }
double dms(double d, double m, double s) {
    const double v = std::fabs(d) + m / 60 + s / 3600;
    return (d < 0 ? -v : v) * ERFA_DD2R;
}
const Star BETELGEUSE{"Betelgeuse", hms(5, 55, 10.305), dms(7, 24, 25.43)};
const Star RIGEL{"Rigel", hms(5, 14, 32.272), dms(-8, 12, 5.90)};
const Star SIRIUS{"Sirius", hms(6, 45, 8.917), dms(-16, 42, 58.02)};
const Star ALNILAM{"Alnilam", hms(5, 36, 12.81), dms(-1, 12, 6.9)};

// The program started on the real data, 2026-12-12 23:00 CET = 22:00 UTC.
struct Program {
    std::unique_ptr<AppState> owner = std::make_unique<AppState>();
    AppState& st = *owner;
    Program() {
        render_startup(st, headless_options(VESPERA_SOURCE_DIR, W, H, "2026-12-12T23:00:00"));
        run_pass(st);
    }
    ~Program() { shutdown(st); }
    Rgb pixel(int x, int y) const {
        const int px = x + W / 2, py = H / 2 - y;
        if (px < 0 || py < 0 || px >= W || py >= H) return 0xFF000000;
        return st.disp.page[1][std::size_t(py) * W + px];
    }
};

// Local apparent sidereal angle of the test instant, from ERFA.
double local_sidereal_angle() {
    double u1, u2, a1, a2, t1, t2;
    eraDtf2d("UTC", 2026, 12, 12, 22, 0, 0.0, &u1, &u2);
    eraUtctai(u1, u2, &a1, &a2);
    eraTaitt(a1, a2, &t1, &t2);
    return eraAnp(eraGmst06(u1, u2, t1, t2) + LONGITUDE);  // UT1 - UTC < 1 s
}

// Whether a filled disc of colour `ink` and radius r lies centred within one
// pixel of the logical point (x, y): every pixel inside the circle has the
// ink, and at least three of the four axis points one pixel beyond it do
// not (a faint neighbour may touch one side). Of the centres that fit, the
// one with the fewest inked axis points beyond the circle is taken.
bool disc_at(const Program& p, int x, int y, int r, Rgb ink, int& cx, int& cy) {
    int best = 2;
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) {
            const int X = x + ox, Y = y + oy;
            bool filled = true;
            for (int dy = -r; dy <= r && filled; ++dy)
                for (int dx = -r; dx <= r && filled; ++dx)
                    if (dx * dx + dy * dy <= (r - 0.5) * (r - 0.5)) filled = p.pixel(X + dx, Y + dy) == ink;
            const int beyond = (p.pixel(X + r + 1, Y) == ink) + (p.pixel(X - r - 1, Y) == ink) +
                               (p.pixel(X, Y + r + 1) == ink) + (p.pixel(X, Y - r - 1) == ink);
            if (filled && beyond < best) {
                best = beyond;
                cx = X, cy = Y;
            }
        }
    return best < 2;
}

TEST(StarLayerSky, BrightStarsInTheAllSkyViewAtTheirPlaces) {
    Program p;
    ASSERT_EQ(p.st.look.view.projection, 5);
    // The all-sky chart: zenith at the origin, the horizon on the circle of
    // radius R, north up and west to the right.
    const double R = std::nearbyint(0.43 * H);
    const double X0 = 160, Y0 = std::nearbyint(-H / 2.0 + 0.43 * H + 20);
    const double lst = local_sidereal_angle();
    // Catalogue magnitudes 0.4, 0.2 and -1.7 (Sirius, fixed by the reader)
    // at limit 6.0: radii nearest(6.0 - v - 1).
    const struct {
        Star star;
        int radius;
    } cases[] = {{BETELGEUSE, 5}, {RIGEL, 5}, {SIRIUS, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.star.name);
        double az_north, alt;
        eraHd2ae(lst - c.star.ra, c.star.dec, LATITUDE, &az_north, &alt);
        ASSERT_GT(alt, 10 * ERFA_DD2R);
        const double az_south = az_north - ERFA_DPI;  // from the south towards the west
        const double r = R * (ERFA_DPI / 2 - alt) / (ERFA_DPI / 2);
        const double x = X0 + r * std::cos(az_south - ERFA_DPI / 2);
        const double y = Y0 + r * std::sin(az_south - ERFA_DPI / 2);
        int cx, cy;
        ASSERT_TRUE(disc_at(p, int(std::lround(x)), int(std::lround(y)), c.radius, WHITE, cx, cy))
            << "no disc of radius " << c.radius << " at " << x << ", " << y;
        EXPECT_NEAR(cx, x, 1.0);
        EXPECT_NEAR(cy, y, 1.0);
    }
}

TEST(StarLayerSky, GnomonicChartAboutOrionInTheBlackAndTheWhiteScheme) {
    // Locked to the equator at zoom 2: a north-up gnomonic chart of 1020
    // pixels per radian about Alnilam, stars to magnitude 7.0.
    const struct {
        int scheme;
        Rgb ground, ink;
        int betelgeuse, rigel, sirius;  // disc radii
    } schemes[] = {
        {2, BLACK, WHITE, 7, 7, 9},  // nearest(7.0 - v)
        {1, WHITE, BLACK, 8, 8, 10},  // the white chart draws one size larger
    };
    for (const auto& s : schemes) {
        SCOPED_TRACE(s.scheme);
        Program p;
        AppState& st = p.st;
        st.look.view.lock_target = 2;
        st.look.view.zoom_level = 2;
        st.look.view.projection = 4;
        st.look.view.view_centre_lon = st.look.view.zone_centre_ra = float(ALNILAM.ra);
        st.look.view.view_centre_lat = st.look.view.zone_centre_dec = float(ALNILAM.dec);
        st.look.layers.colour_scheme = s.scheme;
        st.look.layers.show_figures = -1;
        redraw(st);
        ASSERT_EQ(st.look.view.star_limit_mag, 7.0f);
        EXPECT_EQ(p.pixel(700, -500), s.ground);

        const struct {
            Star star;
            int radius;
        } cases[] = {{BETELGEUSE, s.betelgeuse}, {RIGEL, s.rigel}, {SIRIUS, s.sirius}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.star.name);
            double xi, eta;
            ASSERT_EQ(eraTpxes(c.star.ra, c.star.dec, ALNILAM.ra, ALNILAM.dec, &xi, &eta), 0);
            // Right ascension grows to the left.
            const double x = 160 - 1020 * xi, y = 1020 * eta;
            int cx, cy;
            ASSERT_TRUE(disc_at(p, int(std::lround(x)), int(std::lround(y)), c.radius, s.ink, cx, cy))
                << "no disc of radius " << c.radius << " at " << x << ", " << y;
            EXPECT_NEAR(cx, x, 1.0);
            EXPECT_NEAR(cy, y, 1.0);
        }
    }
}

}  // namespace
