// The map frame: view set-up, sky colours, the all-sky disc with its mask
// and orientation letters, and the panel strip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "astro/transforms.h"
#include "display/headless.h"
#include "panels/redraw_map.h"
#include "state/view_rules.h"
#include "skymap/moon_phase.h"
#include "tests/frame_fixture.h"

namespace {

// Without a data folder: an empty sky keeps the frame plain.
struct EmptySkyFrame : Frame {
    explicit EmptySkyFrame(int w = 1920, int h = 1080)
        : Frame(headless_options("/nonexistent-vespera-data", w, h)) {}
};

// The 8 x 14 block of a letter as the text grid prints it, in the given
// colours, for comparing with a block of the map.
Picture letter_block(char c, Rgb fg, Rgb bg) {
    Display d;
    headless_attach(d, 64, 28);
    set_colours(d, fg, bg);
    locate(d, 1, 1);
    print_text(d, std::string(1, c));
    return copy_block(d, -32, 14, -25, 1);
}

bool block_matches(const EmptySkyFrame& f, int left, int top, const Picture& p) {
    for (int row = 0; row < p.h; ++row)
        for (int col = 0; col < p.w; ++col)
            if (f.at(left + col, top - row) != p.px[std::size_t(row * p.w + col)]) return false;
    return true;
}

}  // namespace

TEST(RedrawMap, AllSkyDiscAtStartUp) {
    for (int h : {1080, 800}) {
        EmptySkyFrame f(1920, h);
        const AppState& st = f.st;
        const double R = 0.43 * h;
        EXPECT_FLOAT_EQ(st.look.view.map_scale, float(R));
        EXPECT_EQ(st.look.view.map_origin_x, 160);
        EXPECT_EQ(st.look.view.map_origin_y, nearest(-h / 2.0 + R + 20));
        // Horizon circle in (0, 100, 0): its lowest point 20 pixels above the bottom edge.
        const int X0 = st.look.view.map_origin_x, Y0 = st.look.view.map_origin_y, r = nearest(R);
        EXPECT_EQ(f.at(X0, Y0 - r), rgb(0, 100, 0)) << h;
        EXPECT_EQ(f.at(X0 - r, Y0), rgb(0, 100, 0)) << h;
        EXPECT_EQ(Y0 - r, -h / 2 + 20) << h;
        // Outside the disc the mask colour; the panel strip is black.
        EXPECT_EQ(f.at(X0 + r + 40, Y0), rgb(1, 0, 0));
        EXPECT_EQ(f.at(-1920 / 2 + 100, 0), rgb(0, 0, 0));
        EXPECT_EQ(st.look.layers.sky_colour[0] + st.look.layers.sky_colour[1] + st.look.layers.sky_colour[2], 0);
    }
}

TEST(RedrawMap, OrientationLettersFollowTheQuarterTurns) {
    const char* expected[5] = {"NSEW", "WENS", "SNWE", "EWSN", "NSEW"};
    EmptySkyFrame f;
    for (int turn = 0; turn < 5; ++turn) {
        if (turn > 0) {
            f.st.disp.input.keys.push_back("o");
            run_pass(f.st);
        }
        const AppState& st = f.st;
        EXPECT_STREQ(allsky_letters(st.look.view.allsky_rotation), expected[turn]);
        const int X0 = st.look.view.map_origin_x, Y0 = st.look.view.map_origin_y;
        const double R = st.look.view.map_scale;
        const int at[4][2] = {{X0 - 3, nearest(Y0 + R + 16)},
                              {X0 - 3, nearest(Y0 - R - 4)},
                              {nearest(X0 - R - 12), Y0 + 4},
                              {nearest(X0 + R + 6), Y0 + 4}};
        for (int i = 0; i < 4; ++i) {
            const Picture p = letter_block(expected[turn][i], rgb(0, 150, 0), rgb(0, 0, 0));
            EXPECT_TRUE(block_matches(f, at[i][0], at[i][1], p))
                << "turn " << turn << " letter " << expected[turn][i];
        }
    }
}

TEST(RedrawMap, OKeyOnlyTurnsTheAllSkyView) {
    EmptySkyFrame f;
    f.st.look.view.projection = 2;
    f.st.disp.input.keys.push_back("o");
    run_pass(f.st);
    EXPECT_EQ(f.st.look.view.allsky_rotation, 0.0f);
}

TEST(RedrawMap, SkyColourFollowsTheSun) {
    // Sun 10 degrees below the horizon: base 135 (scheme 3) or 120 (scheme 4).
    const struct {
        int scheme;
        float sun_alt;
        int base;
        Rgb sky;
    } cases[] = {
        {3, -10, 135, rgb(0, 59, 135)},   {4, -10, 120, rgb(0, 44, 120)},
        {3, 20, 255, rgb(27, 179, 255)},  {3, -21.25f, 0, rgb(0, 0, 0)},
        {1, -10, 135, rgb(255, 255, 255)}, {2, 20, 255, rgb(0, 0, 0)},
    };
    for (const auto& c : cases) {
        EmptySkyFrame f;
        AppState& st = f.st;
        st.look.view.projection = 2;
        st.look.layers.colour_scheme = c.scheme;
        prepare_redraw(st);
        // Put the Sun at the wanted altitude for this instant and place.
        const float az = 1.0f, alt = c.sun_alt * DEG;
        st.calc.astro.sun_ra = horizontal_to_equatorial(0, az, alt, st.calc.astro.time.local_sidereal_time, st.look.place.observer_latitude);
        st.calc.astro.sun_dec = horizontal_to_equatorial(1, az, alt, st.calc.astro.time.local_sidereal_time, st.look.place.observer_latitude);
        setup_map_view(st);
        EXPECT_NEAR(st.calc.map.sun_alt_deg, c.sun_alt, 0.01) << c.scheme << " " << c.sun_alt;
        EXPECT_EQ(st.calc.map.base_level, c.base) << c.scheme << " " << c.sun_alt;
        EXPECT_EQ(st.calc.map.sky_colour, c.sky) << c.scheme << " " << c.sun_alt;
        EXPECT_EQ(st.calc.map.star_colour, c.scheme == 1 ? rgb(0, 0, 0) : rgb(255, 255, 255));
    }
}

TEST(RedrawMap, ViewSetUpPerProjection) {
    const struct {
        int projection, zoom, full_screen;
        float scale;
        int zone_radius;
        float limit;
        int origin_x;
    } cases[] = {
        // Zone radius -1: sized to reach the whole map (StarZoneView tests).
        {1, 0, -1, 636.6f, -1, 6.5f, 160}, {2, 0, 1, 636.6f, -1, 6.5f, 0},
        {3, 1, -1, 600.0f, -1, 6.5f, 160}, {4, 1, -1, 720.0f, -1, 6.75f, 160},
        {4, 3, -1, 1520.0f, -1, 7.25f, 160}, {4, 20, -1, 40620.0f, 10, 10.1f, 160},
        {5, 0, 1, 0.47f * 1080, 100, 6.0f, 0},
    };
    for (const auto& c : cases) {
        EmptySkyFrame f;
        AppState& st = f.st;
        st.look.view.lock_target = 2, st.look.view.view_family = -1;
        st.look.view.projection = c.projection, st.look.view.zoom_level = c.zoom, st.look.view.full_screen = c.full_screen;
        setup_map_view(st);
        EXPECT_FLOAT_EQ(st.look.view.map_scale, c.scale) << c.projection << "/" << c.zoom;
        if (c.zone_radius >= 0) {
            EXPECT_EQ(st.look.view.zone_radius, c.zone_radius) << c.projection << "/" << c.zoom;
        }
        EXPECT_FLOAT_EQ(st.look.view.star_limit_mag, c.limit) << c.projection << "/" << c.zoom;
        EXPECT_EQ(st.look.view.map_origin_x, c.origin_x) << c.projection << "/" << c.zoom;
    }
}

TEST(RedrawMap, LockedViewsFollowTheirTarget) {
    EmptySkyFrame f;
    AppState& st = f.st;
    choose_lock(st, 7);  // Mars
    redraw(st);
    EXPECT_EQ(st.look.view.projection, 3);
    EXPECT_FLOAT_EQ(st.look.view.view_centre_lon, st.calc.astro.body_ra[3]);
    EXPECT_FLOAT_EQ(st.look.view.view_centre_lat, st.calc.astro.body_dec[3]);
    // "Equator" keeps the last centre.
    const float lon = st.look.view.view_centre_lon, lat = st.look.view.view_centre_lat;
    choose_lock(st, 2);
    st.look.clock.work_time[4] += 3;
    redraw(st);
    EXPECT_FLOAT_EQ(st.look.view.view_centre_lon, lon);
    EXPECT_FLOAT_EQ(st.look.view.view_centre_lat, lat);
}

TEST(RedrawMap, HorizonTiedGnomonicKeepsTheZenithUp) {
    EmptySkyFrame f;
    AppState& st = f.st;
    st.look.view.horizon_centre_az = 0.3f;  // west of south
    st.look.view.horizon_centre_alt = 0.5f;
    st.disp.input.keys.push_back("+");
    run_pass(st);
    ASSERT_EQ(st.look.view.projection, 4);
    ASSERT_EQ(st.look.view.zoom_level, 1);
    EXPECT_FLOAT_EQ(st.look.view.map_scale, 720.0f);
    // The zenith projects straight above the centre.
    const float zra = st.calc.astro.time.local_sidereal_time, zdec = st.look.place.observer_latitude;
    ScreenPoint z = project_to_screen(st.calc.map.proj, zra, zdec);
    EXPECT_NEAR(z.x, st.look.view.map_origin_x, 2);
    EXPECT_GT(z.y, 0);
}

TEST(RedrawMap, FullScreenHasNoPanelStrip) {
    EmptySkyFrame f;
    f.st.disp.input.keys.push_back("f");
    run_pass(f.st);
    EXPECT_EQ(f.st.look.view.map_origin_x, 0);
    EXPECT_FLOAT_EQ(f.st.look.view.map_scale, 0.47f * 1080);
    // Left of the disc lies the mask, not a black strip.
    EXPECT_EQ(f.at(-1920 / 2 + 100, 0), rgb(1, 0, 0));
}

// The page is cleared only where the map's background does not cover it:
// whatever the work page held before (here a marker colour in every pixel)
// is gone after a redraw, in every projection and on odd window sizes.
TEST(RedrawMap, NothingOfThePreviousPageSurvives) {
    const Rgb marker = rgb(1, 2, 3);
    const struct {
        int w, h;
    } sizes[] = {{1280, 800}, {801, 601}, {1023, 767}};
    for (const auto& size : sizes) {
        EmptySkyFrame f(size.w, size.h);
        AppState& st = f.st;
        for (int projection : {int(HorizonView), int(ZenithView), int(Conical), int(Gnomonic), int(AllSky)}) {
            for (int scheme : {int(SCHEME_NATURAL_SKY), int(SCHEME_PLAIN_GROUND), int(SCHEME_WHITE_CHART),
                               int(SCHEME_BLACK_CHART)}) {
                st.look.view.lock_target = 2, st.look.view.view_family = -1;
                st.look.view.projection = projection;
                st.look.view.zoom_level = projection == Conical || projection == Gnomonic ? 1 : 0;
                st.look.layers.colour_scheme = scheme;
                for (Rgb& p : st.disp.page[2]) p = marker;
                redraw(st);
                EXPECT_EQ(f.count(marker), 0)
                    << size.w << "x" << size.h << " projection " << projection << " scheme " << scheme;
            }
        }
    }
}

// The all-sky view starts from a cleared page only in a ring of ground
// around the disc. Marks that straddle the horizon (here the Moon at its
// rising, filled by reading the page) must still come out as on a cleared
// page, whatever the work page held before: the mask colour, white, the
// Moon's own colours.
TEST(RedrawMap, AllSkyPictureDoesNotDependOnThePreviousPage) {
    Frame f(headless_options(VESPERA_SOURCE_DIR, 1280, 800, "2026-12-12T20:00:00"));
    AppState& st = f.st;
    ASSERT_EQ(st.look.view.projection, AllSky);
    ASSERT_LT(st.calc.astro.moonrise_hour, 24);
    st.look.clock.work_time[TIME_HOUR] = st.calc.astro.moonrise_hour;
    st.look.clock.work_time[TIME_MINUTE] = st.calc.astro.moonrise_minute;
    redraw(st);
    ASSERT_LT(std::fabs(st.calc.astro.moon_altitude_deg), 1.0f) << "the Moon should stand on the horizon";

    PagePixels& work = st.disp.page[2];
    std::fill(work.begin(), work.end(), st.disp.bg & 0xFFFFFF);
    redraw(st);
    const PagePixels reference = st.disp.page[1];
    for (const Rgb marker : {rgb(1, 0, 0), rgb(255, 255, 255), MOON_RIM, MOON_DARK, MOON_LIT, rgb(1, 2, 3)}) {
        std::fill(work.begin(), work.end(), marker);
        redraw(st);
        EXPECT_TRUE(st.disp.page[1] == reference) << "previous page filled with " << std::hex << marker;
    }
}
