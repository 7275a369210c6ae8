// Reference lines of the map read back as pixels: the altitude marks of
// the horizontal views, the grid with poles, equator and ecliptic (ERFA as
// the reference for the ecliptic), the polyline pen, and the horizon of the
// zoomed views with its ticks, refracted horizon and skyline.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "panels/map_context.h"
#include "astro/transforms.h"
#include "skymap/grid_pen.h"
#include "skymap/map_layers.h"
#include "skymap/panorama_draw.h"
#include "panels/redraw_map.h"
#include "tests/map_colours.h"

namespace {

constexpr Rgb BG = rgb(0, 0, 0);
constexpr Rgb EQUATOR = rgb(90, 90, 130);
constexpr Rgb SKYLINE = rgb(0, 200, 0);

// One map view on a bare display: no data files, night sky, the layer
// under test drawn on a black page.
struct Scene {
    AppState st;
    Scene(int w = 1024, int h = 768) {
        st.ui.screen_w = w, st.ui.screen_h = h;
        display_init(st.disp, w, h);
        st.look.view.full_screen = 1;  // origin at the window centre
        st.look.place.observer_latitude = 50 * DEG;
        st.calc.astro.time.local_sidereal_time = 0;
        st.calc.astro.sun_ra = float(PI), st.calc.astro.sun_dec = -20 * DEG;  // 60 deg below
        st.calc.astro.time.obliquity = 0.40909263f;
    }
    // A view tied to the horizon (types 1, 2, 5 and the horizontal family
    // of type 4), centred on the given azimuth and altitude in degrees.
    void horizon_view(int projection, int zoom, double az_deg = 0, double alt_deg = 0) {
        st.look.view.projection = projection, st.look.view.zoom_level = zoom;
        st.look.view.lock_target = 1, st.look.view.view_family = 1;
        st.look.view.horizon_centre_az = float(az_deg * DEG), st.look.view.horizon_centre_alt = float(alt_deg * DEG);
        st.look.view.view_centre_lon = st.look.view.horizon_centre_az;
        st.look.view.map_rotation = 0;
        finish();
    }
    // An equatorial view (conical or gnomonic) centred on (ra, dec), radians.
    void equatorial_view(int projection, int zoom, float ra, float dec) {
        st.look.view.projection = projection, st.look.view.zoom_level = zoom;
        st.look.view.lock_target = 2, st.look.view.view_family = -1;
        st.look.view.view_centre_lon = ra, st.look.view.view_centre_lat = dec;
        st.look.view.map_rotation = 0;
        finish();
    }
    void finish() {
        setup_map_view(st);
        fill_box(st.disp, -st.ui.screen_w / 2, -st.ui.screen_h / 2, st.ui.screen_w / 2, st.ui.screen_h / 2, BG);
    }
    Rgb at(int x, int y) const { return point(st.disp, x, y); }
    bool near(int x, int y, Rgb c, int r = 1) const {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (at(x + dx, y + dy) == c) return true;
        return false;
    }
    ScreenPoint project_horizontal(double az_deg, double alt_deg) const {
        const float az = float(az_deg * DEG), alt = float(alt_deg * DEG);
        const float ra = horizontal_to_equatorial(0, az, alt, st.calc.astro.time.local_sidereal_time, st.look.place.observer_latitude);
        const float dec = horizontal_to_equatorial(1, az, alt, st.calc.astro.time.local_sidereal_time, st.look.place.observer_latitude);
        return project_to_screen(st.calc.map.proj, ra, dec);
    }
};

}  // namespace

TEST(GridLayerAltitudeMark, ZenithViewCircleAt60DegreesIs333PixelsAboutTheOrigin) {
    for (int full : {-1, 1}) {
        Scene s;
        s.st.look.view.full_screen = full;
        s.horizon_view(ZenithView, 0);
        draw_altitude_mark(sky_context(s.st));
        const int X0 = full == 1 ? 0 : 160;
        SCOPED_TRACE(X0);
        for (auto [dx, dy] : {std::pair{0, 333}, {0, -333}, {333, 0}, {-333, 0}})
            EXPECT_EQ(s.at(X0 + dx, dy), MARK_GREY) << dx << "," << dy;
        for (auto [dx, dy] : {std::pair{0, 332}, {0, 334}, {331, 0}, {335, 0}, {0, 0}})
            EXPECT_EQ(s.at(X0 + dx, dy), BG) << dx << "," << dy;
    }
}

TEST(GridLayerAltitudeMark, HorizonViewDashedLineAt55DegreesAcrossTheWindow) {
    Scene s(1000, 700);
    s.horizon_view(HorizonView, 0);
    draw_altitude_mark(sky_context(s.st));
    // 55 deg at 636.6 px/rad above the horizon line at y = -330.
    for (int px = 0; px < 1000; ++px) {
        const int x = px - 500;
        ASSERT_EQ(s.at(x, 281), px % 4 == 0 ? MARK_GREY : BG) << px;  // every fourth pixel
        ASSERT_EQ(s.at(x, 280), BG) << px;
        ASSERT_EQ(s.at(x, 282), BG) << px;
    }
}

TEST(GridLayerAltitudeMark, OtherProjectionsHaveNoMark) {
    for (int p : {Conical, Gnomonic, AllSky}) {
        Scene s(400, 300);
        s.horizon_view(p, p == Gnomonic ? 1 : 0, 0, 30);
        draw_altitude_mark(sky_context(s.st));
        for (Rgb c : s.st.disp.page[0]) ASSERT_EQ(c, BG) << p;
    }
}

// The pen that joins projected points: lines, jumps and the pattern phase.
TEST(GridPen, JoinsStepsUpTo500PixelsAndOnlyMovesOverLongerJumps) {
    const Rgb line_c = rgb(1, 2, 3), up_c = rgb(4, 5, 6);
    const struct {
        int to_x;
        bool joined;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        Scene s(1200, 40);
        GridPen pen = make_grid_pen(line_c, up_c, STYLE_SOLID);
        grid_pen_to(s.st.disp, pen, {-500, 0});
        grid_pen_to(s.st.disp, pen, {c.to_x, 0});  // 500 or 501 pixels on
        EXPECT_EQ(s.at(-250, 0), c.joined ? line_c : BG) << c.to_x;
        EXPECT_EQ(s.at(c.to_x, 0), c.joined ? line_c : up_c) << c.to_x;
        EXPECT_EQ(s.at(-500, 0), c.joined ? line_c : up_c) << c.to_x;
    }
}

TEST(GridPen, JumpToTheGnomonicOffMapPointDrawsNothingTowardsIt) {
    Scene s(400, 400);
    GridPen pen = make_grid_pen(GRID_GREY, POLE, STYLE_SOLID);
    grid_pen_to(s.st.disp, pen, {100, 150});
    grid_pen_to(s.st.disp, pen, OFF_MAP_POINT);
    grid_pen_to(s.st.disp, pen, OFF_MAP_POINT);
    int lit = 0;
    for (Rgb c : s.st.disp.page[0]) lit += c != BG;
    EXPECT_EQ(lit, 1);  // the pen-up dot of the first point
    EXPECT_EQ(s.at(100, 150), POLE);
}

TEST(GridPen, PatternRunsOnAcrossTheSegmentsOfOnePolyline) {
    // Dotted: every second pixel along the whole line, whatever the
    // lengths of its segments; sparse: every fourth, first pixel off, so
    // the pen-up dot stays visible.
    const struct {
        std::uint16_t style;
        int period;
        int first_on;
    } cases[] = {{STYLE_DOTTED, 2, 0}, {STYLE_SPARSE, 4, 3}, {STYLE_DASHED, 4, 0}};
    for (const auto& c : cases) {
        Scene s(200, 40);
        const Rgb up_c = rgb(9, 9, 9);
        GridPen pen = make_grid_pen(GRID_GREY, up_c, c.style);
        for (int x : {0, 3, 10, 11, 17, 40}) grid_pen_to(s.st.disp, pen, {x, 5});
        for (int x = 1; x <= 40; ++x)
            EXPECT_EQ(s.at(x, 5), (x - c.first_on) % c.period == 0 ? GRID_GREY : BG) << c.style << " x=" << x;
        EXPECT_EQ(s.at(0, 5), c.first_on == 0 ? GRID_GREY : up_c) << c.style;
    }
}

TEST(GridLayer, EquatorIsBluishAndEvenlyDottedOtherParallelsGrey) {
    // Conical view centred on the equator: the cone is nearly a cylinder,
    // parallels are straight rows 600 px/rad apart.
    Scene s(1024, 768);
    s.equatorial_view(Conical, 1, float(PI) + 0.05f, 0);
    draw_grid_and_ecliptic(sky_context(s.st));
    const ScreenPoint eq = project_to_screen(s.st.calc.map.proj, float(PI), 0);
    const ScreenPoint p10 = project_to_screen(s.st.calc.map.proj, float(PI), 10 * DEG);
    ASSERT_EQ(eq.y, 0);
    ASSERT_EQ(p10.y, 105);
    int equator = 0, grey = 0, other = 0, parity[2] = {0, 0};
    int tenth = 0, tenth_bluish = 0;
    for (int x = -400; x < 400; ++x) {
        const Rgb c = s.at(x, 0);
        if (c == EQUATOR) ++equator, ++parity[(x + 1000) % 2];
        else if (c == GRID_GREY) ++grey;  // a meridian where the equator has a gap
        else if (c != BG && c != ECLIPTIC) ++other;
        const Rgb t = s.at(x, 105);
        tenth += t == GRID_GREY;
        tenth_bluish += t == EQUATOR;
    }
    EXPECT_EQ(other, 0);
    EXPECT_LE(grey, 10);                                   // 8 meridians in 800 px
    EXPECT_GE(equator, 390);                               // every second pixel
    EXPECT_EQ(std::min(parity[0], parity[1]), 0);          // one phase all along
    EXPECT_GE(tenth, 390);
    EXPECT_EQ(tenth_bluish, 0);
    // Meridians are vertical dotted lines every 10 deg, pen-up dot at -80 deg.
    const ScreenPoint m = project_to_screen(s.st.calc.map.proj, float(PI), 30 * DEG);
    int on = 0;
    for (int y = 20; y < 100; ++y) on += s.at(m.x, y) == GRID_GREY;
    EXPECT_EQ(on, 40);
}

TEST(GridLayer, PoleCrossesOfFivePixelArms) {
    Scene s(1024, 768);
    s.horizon_view(AllSky, 0);
    draw_grid_and_ecliptic(sky_context(s.st));
    const ScreenPoint np = project_to_screen(s.st.calc.map.proj, 0, float(PI / 2));
    for (int k = -5; k <= 5; ++k) {
        EXPECT_EQ(s.at(np.x + k, np.y), POLE) << k;
        EXPECT_EQ(s.at(np.x, np.y + k), POLE) << k;
    }
    for (auto [dx, dy] : {std::pair{6, 0}, {-6, 0}, {0, 6}, {0, -6}, {3, 3}, {-4, -4}})
        EXPECT_EQ(s.at(np.x + dx, np.y + dy), BG) << dx << "," << dy;
}

TEST(GridLayer, EclipticRunsThroughErfaEclipticPoints) {
    // Ecliptic of J2000.0 to ICRS by ERFA (IAU 2006), with the same
    // obliquity; each point is put at the centre of a conical view and the
    // solid ecliptic must pass within a pixel of it.
    const double eps = eraObl06(2451545.0, 0.0);
    for (double lambda_deg : {0.0, 40.0, 90.0, 150.0, 200.0, 270.0, 330.0}) {
        double ra, dec;
        eraEceq06(2451545.0, 0.0, lambda_deg * DEG, 0.0, &ra, &dec);
        Scene s(400, 300);
        s.st.calc.astro.time.obliquity = float(eps);
        s.equatorial_view(Conical, 1, float(ra), float(dec));
        draw_grid_and_ecliptic(sky_context(s.st));
        EXPECT_TRUE(s.near(0, 0, ECLIPTIC)) << lambda_deg;
    }
}

TEST(GridLayerHorizon, CardinalTicksGrowWithTheSquareOfTheScale) {
    // R = 720, 1020, 1520: half lengths R * R / 100000 rad -> 5, 10, 23 px.
    const struct {
        int zoom, half;
    } cases[] = {{1, 5}, {2, 10}, {3, 23}};
    for (const auto& c : cases) {
        Scene s(800, 600);
        s.horizon_view(Gnomonic, c.zoom, 0, 0);  // south point at the centre
        draw_horizon_line(sky_context(s.st));
        // The horizon (y = 0) and the refracted horizon (with its pen-up
        // dot at azimuth 0), drawn after the ticks, may cover tick pixels.
        int top = -1000, bottom = 1000, yellow = 0;
        for (int y = -60; y <= 60; ++y) {
            const Rgb px = s.at(0, y);
            yellow += px == TICK;
            if (px == TICK) top = std::max(top, y), bottom = std::min(bottom, y);
        }
        EXPECT_EQ(top, c.half) << c.zoom;
        EXPECT_GE(bottom, -c.half) << c.zoom;
        const Rgb end = s.at(0, -c.half);
        EXPECT_TRUE(end == TICK || end == HORIZON || end == rgb(0, 100, 0)) << c.zoom;
        EXPECT_GE(yellow, 2 * c.half - 1) << c.zoom;
        EXPECT_EQ(s.at(1, c.half), BG);
        EXPECT_EQ(s.at(0, c.half + 1), BG);
        EXPECT_NE(s.at(0, -c.half - 1), TICK);
    }
}

TEST(GridLayerHorizon, HorizonSolidAndRefractedHorizonSparseBelowIt) {
    Scene s(800, 600);
    s.horizon_view(Gnomonic, 3, 0, 0);
    draw_horizon_line(sky_context(s.st));
    // The horizon is a great circle: a straight row through the centre.
    int solid = 0, sparse = 0;
    for (int x = -400; x < 400; ++x) {
        bool on = false;
        for (int y = -1; y <= 1; ++y) on = on || s.at(x, y) == HORIZON;
        solid += on;
        bool below = false;
        for (int y = -20; y <= -10; ++y) below = below || s.at(x, y) == HORIZON;
        sparse += below;
    }
    EXPECT_EQ(solid, 800);
    // -0.57 deg is 15 px below at R = 1520; one pixel in four.
    EXPECT_NEAR(sparse, 200, 8);
}

TEST(GridLayerHorizon, HorizonViewDrawsNeitherRefractedHorizonNorSkyline) {
    Scene s(800, 600);
    for (HorizonPoint& p : s.st.data.horizon.horizon_profile) p = {1, -300};
    s.horizon_view(HorizonView, 1, 0, 0);
    draw_horizon_line(sky_context(s.st));
    for (Rgb c : s.st.disp.page[0]) {
        ASSERT_NE(c, SKYLINE);
        ASSERT_NE(c, rgb(0, 100, 0));
    }
}

namespace {

// A flat skyline 30 panorama pixels above the horizon with one peak of 130
// pixels in column `peak` (1..4000).
void peaked_profile(HorizonProfile& profile, int peak = 721) {
    for (int k = 0; k < HORIZON_PROFILE_SIZE; ++k) profile[k] = {k == 0 ? 4000 : k, -300};
    profile[peak] = {peak, -200};
}

}  // namespace

TEST(GridLayerHorizon, SkylineSitsWhereTheHorizonViewShowsThePanorama) {
    // The horizon view (637 px/rad about its centre azimuth) lays the
    // panorama with its left edge at panorama_left_x, so the panorama
    // column on screen column x shows azimuth centre + (x - X0) / 637.
    // The peak of that column must appear at that azimuth in the zoomed
    // views too (zoom 3: one horizon-view pixel is 2.4 px there), at the
    // altitude of its row, with the offsets applied.
    const double px_rad = PI / 2000;  // one panorama pixel
    const struct {
        double centre_deg;  // horizon view centre azimuth
        int dx, dy;
        int screen_x;       // horizon-view column of the peak, from X0
    } cases[] = {{70, 0, 0, 0}, {70, 0, 0, 700}, {10, 0, 0, -600}, {200, 13, -5, 300},
                 {345, -25, 12, -800}, {123, 4, 0, 900}};
    for (const auto& c : cases) {
        Scene s(800, 600);
        const int X0 = 0;  // full screen
        const float centre = float(c.centre_deg * DEG);
        const int left = panorama_left_x(centre, c.dx, X0);
        const int column = (((X0 + c.screen_x - left) % PANORAMA_W) + PANORAMA_W) % PANORAMA_W;  // 0-based
        peaked_profile(s.st.data.horizon.horizon_profile, column + 1);
        s.st.look.settings.horizon_dx = c.dx, s.st.look.settings.horizon_dy = c.dy;
        const double az = centre + c.screen_x / 637.0;
        const double alt = (130 + c.dy) * px_rad;
        s.horizon_view(Gnomonic, 3, az / DEG, 8);
        draw_horizon_line(sky_context(s.st));
        // The peak is the highest skyline pixel.
        int top_x = 0, top_y = -10000;
        for (int y = 299; y >= -300 && top_y == -10000; --y)
            for (int x = -400; x < 400; ++x)
                if (s.at(x, y) == SKYLINE) top_x = x, top_y = y;
        const ScreenPoint expect = s.project_horizontal(az / DEG, alt / DEG);
        SCOPED_TRACE(testing::Message() << c.centre_deg << " " << c.dx << " " << c.dy << " " << c.screen_x);
        EXPECT_NEAR(top_x, expect.x, 3);
        EXPECT_NEAR(top_y, expect.y, 1);
    }
}

TEST(GridLayerHorizon, SkylineOnlyInSchemeThree) {
    for (int scheme : {1, 2, 3, 4}) {
        Scene s(800, 600);
        peaked_profile(s.st.data.horizon.horizon_profile);
        s.st.look.layers.colour_scheme = scheme;
        s.horizon_view(Gnomonic, 1, 70, 5);
        draw_horizon_line(sky_context(s.st));
        int skyline = 0;
        for (Rgb c : s.st.disp.page[0]) skyline += c == SKYLINE;
        if (scheme == 3) {
            EXPECT_GT(skyline, 500);
        } else {
            EXPECT_EQ(skyline, 0) << scheme;
        }
    }
}

TEST(GridLayerHorizon, ColumnsWithoutLandscapeBreakTheSkyline) {
    // Entries (0, 0) mark columns without landscape; joining them would
    // draw spikes to azimuth 5 deg, altitude 30 deg.
    Scene s(800, 600);
    peaked_profile(s.st.data.horizon.horizon_profile);
    for (int k = 100; k < 110; ++k) s.st.data.horizon.horizon_profile[k] = {0, 0};
    s.horizon_view(Gnomonic, 1, 10, 20);
    draw_horizon_line(sky_context(s.st));
    const ScreenPoint spike = s.project_horizontal(56.75 * 0.09, 330 * 0.09);
    ASSERT_GT(spike.y, -300);
    for (int y = spike.y - 40; y <= spike.y + 3; ++y)
        for (int x = spike.x - 5; x <= spike.x + 5; ++x) ASSERT_NE(s.at(x, y), SKYLINE) << x << "," << y;
}

// The grid and the horizon line keep their points between redraws while
// the view stays the same: after every change of what places them (time,
// place, horizon offsets and profile, scheme, zoom, projection) the page
// they draw is the one drawn with nothing kept.
TEST(GridLayerKeptPoints, SameAsDrawnWithNothingKept) {
    Scene s(800, 600);
    peaked_profile(s.st.data.horizon.horizon_profile);
    s.st.look.layers.colour_scheme = SCHEME_NATURAL_SKY;
    const struct {
        const char* name;
        void (*change)(Scene&);
    } steps[] = {
        {"first", [](Scene& t) { t.horizon_view(Gnomonic, 1, 70, 5); }},
        {"same again", [](Scene&) {}},
        {"sidereal time", [](Scene& t) { t.st.calc.astro.time.local_sidereal_time = 0.3f; }},
        {"latitude", [](Scene& t) { t.st.look.place.observer_latitude = 35 * DEG; }},
        {"horizon dx", [](Scene& t) { t.st.look.settings.horizon_dx = 17; }},
        {"horizon dy", [](Scene& t) { t.st.look.settings.horizon_dy = -9; }},
        {"profile", [](Scene& t) { peaked_profile(t.st.data.horizon.horizon_profile, 1500); }},
        {"scheme without skyline", [](Scene& t) { t.st.look.layers.colour_scheme = SCHEME_WHITE_CHART; }},
        {"scheme with skyline", [](Scene& t) { t.st.look.layers.colour_scheme = SCHEME_NATURAL_SKY; }},
        {"zoom", [](Scene& t) { t.horizon_view(Gnomonic, 3, 70, 5); }},
        {"conical", [](Scene& t) { t.horizon_view(Conical, 2, 200, 20); }},
        {"equatorial gnomonic", [](Scene& t) { t.equatorial_view(Gnomonic, 1, 1.4f, -0.1f); }},
        {"first again", [](Scene& t) { t.horizon_view(Gnomonic, 1, 70, 5); }},
    };
    for (const auto& step : steps) {
        step.change(s);
        s.finish();
        draw_grid_and_ecliptic(sky_context(s.st));
        draw_horizon_line(sky_context(s.st));
        const PagePixels kept = s.st.disp.page[0];
        s.st.memo.map.grid_points = GridPointsMemo{};
        s.st.memo.map.horizon_line = HorizonLineMemo{};
        s.finish();
        draw_grid_and_ecliptic(sky_context(s.st));
        draw_horizon_line(sky_context(s.st));
        EXPECT_TRUE(kept == s.st.disp.page[0]) << step.name;
    }
}
