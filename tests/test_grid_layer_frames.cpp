// The reference lines in whole frames of the program (real data folder,
// headless display, full redraw): the altitude marks of the horizontal
// views, the grid of the all-sky view and the horizon of the zoomed views.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/transforms.h"
#include "tests/frame_fixture.h"

namespace {

// Ondrejov, 12 December 2026, 22:00 local time: deep night.
struct NightFrame : Frame {
    NightFrame() : Frame(headless_options(VESPERA_SOURCE_DIR, 1280, 800, "2026-12-12T22:00:00")) {
        st.look.view.full_screen = 1;  // map origin at the window centre
    }
    // A view tied to the horizon, centred on azimuth/altitude in degrees.
    void draw(int projection, int zoom, double az_deg = 0, double alt_deg = 0) {
        st.look.view.projection = projection, st.look.view.zoom_level = zoom, st.look.view.lock_target = 1;
        st.look.view.horizon_centre_az = float(az_deg * DEG), st.look.view.horizon_centre_alt = float(alt_deg * DEG);
        st.look.view.view_centre_lon = st.look.view.horizon_centre_az;
        redraw(st);
    }
};

}  // namespace

TEST(GridLayerFrames, HorizonViewShowsTheDashed55DegreeLine) {
    NightFrame f;
    f.draw(HorizonView, 0, 0, 20);
    int dashes = 0, dash_grey = 0, gaps_grey = 0;
    for (int px = 8; px < 1272; ++px) {
        const bool grey = f.at(px - 640, 281) == MARK_GREY;
        if (px % 4 == 0) ++dashes, dash_grey += grey;
        else gaps_grey += grey;
        EXPECT_NE(f.at(px - 640, 283), MARK_GREY);
    }
    EXPECT_GE(dash_grey, dashes * 95 / 100);  // a star may cover a dash
    EXPECT_EQ(gaps_grey, 0);
}

TEST(GridLayerFrames, ZenithViewShowsThe60DegreeCircle) {
    NightFrame f;
    f.draw(ZenithView, 0, 0, 80);
    int on = 0;
    for (int k = 0; k < 360; ++k) {
        const double a = k * DEG;
        const int x = nearest(333 * std::cos(a)), y = nearest(333 * std::sin(a));
        bool hit = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) hit = hit || f.at(x + dx, y + dy) == MARK_GREY;
        on += hit;  // figures, boundaries and stars drawn later may cover it
        EXPECT_NE(f.at(nearest(320 * std::cos(a)), nearest(320 * std::sin(a))), MARK_GREY);
    }
    EXPECT_GE(on, 350);
}

TEST(GridLayerFrames, AllSkyGridHasPoleCrossEquatorGridAndEcliptic) {
    NightFrame f;
    f.st.look.layers.show_grid = 1;
    f.draw(AllSky, 0);
    // Polaris, drawn later, covers part of the north pole cross.
    const ScreenPoint np = project_to_screen(f.st.calc.map.proj, 0, float(PI / 2));
    int cross = 0;
    for (int k = -5; k <= 5; ++k) cross += (f.at(np.x + k, np.y) == POLE) + (f.at(np.x, np.y + k) == POLE);
    EXPECT_GE(cross, 10);
    for (auto [dx, dy] : {std::pair{6, 0}, {-6, 0}, {0, 6}, {0, -6}}) EXPECT_NE(f.at(np.x + dx, np.y + dy), POLE);
    // The equator is the only bluish line; 5 deg above and below it the
    // dotted grey parallels are 10 deg apart, so nothing grey lies there.
    int above = 0, equator = 0, off_equator_bluish = 0;
    for (int k = 0; k < 360; k += 2) {
        const ScreenPoint e = project_to_screen(f.st.calc.map.proj, float(k * DEG), 0);
        const ScreenPoint o = project_to_screen(f.st.calc.map.proj, float(k * DEG), 5 * DEG);
        const float alt = equatorial_to_horizontal(1, float(k * DEG), 0, f.st.calc.astro.time.local_sidereal_time,
                                                   f.st.look.place.observer_latitude);
        if (alt < 2 * DEG) continue;  // masked below the horizon
        ++above;
        bool hit = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) hit = hit || f.at(e.x + dx, e.y + dy) == POLE;
        equator += hit;
        off_equator_bluish += f.at(o.x, o.y) == POLE;
    }
    ASSERT_GE(above, 70);
    EXPECT_GE(equator, above * 9 / 10);  // stars and figures drawn later cover a few
    EXPECT_EQ(off_equator_bluish, 0);
    EXPECT_GT(f.count(GRID_GREY), 5000);
    EXPECT_GT(f.count(ECLIPTIC), 500);
}

TEST(GridLayerFrames, ZoomedViewsShowTheHorizonWithCardinalTicks) {
    // Gnomonic view tied to the horizon, south point at the centre; the
    // south tick reaches R * R / 100000 rad above the horizon.
    const struct {
        int zoom, half;
    } cases[] = {{1, 5}, {2, 10}, {3, 23}, {4, 49}, {5, 97}, {6, 0}};
    NightFrame f;
    for (const auto& c : cases) {
        f.draw(Gnomonic, c.zoom, 0, 0);
        int horizon = 0;
        for (int x = -600; x < 600; ++x)
            for (int y = -1; y <= 1; ++y) horizon += f.at(x, y) == HORIZON;
        if (c.zoom <= 5) {
            EXPECT_GE(horizon, 1150) << c.zoom;
            EXPECT_EQ(f.at(0, c.half), TICK) << c.zoom;
            EXPECT_NE(f.at(0, c.half + 1), TICK) << c.zoom;
        } else {
            EXPECT_EQ(horizon, 0);       // no horizon from zoom 6 on
            EXPECT_EQ(f.count(TICK), 0);
        }
    }
}
