// Stars passed over by their altitude alone (horizon, zenith and all-sky
// views) leave the picture exactly as placing every star and keeping those
// whose mark reaches the window: compared with that plain way of drawing,
// over several places, times, window sizes and both panel layouts; in the
// all-sky view after the mask, which paints the ground over. And the
// stars' own sines and cosines, kept per zone from redraw to redraw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/main_loop.h"
#include "panels/map_context.h"
#include "datafiles/star_catalogue.h"
#include "skymap/map_layers.h"
#include "skymap/star_mark.h"
#include "skymap/star_trig_cache.h"
#include "tests/frame_fixture.h"

namespace {

// Every star of the zones placed with the plain projection and kept when
// its mark reaches the window.
void draw_every_star(const SkyContext& sky) {
    const MapView& m = sky.map;
    std::vector<StarZone> zones;
    select_star_zones(sky.view.zone_centre_ra, sky.view.zone_centre_dec, sky.view.zone_radius, zones);
    const float limit = sky.view.star_limit_mag;
    const bool all_sky = sky.view.projection == AllSky;
    const float shift = (sky.layers.drawn_scheme == SCHEME_WHITE_CHART && sky.view.projection < AllSky) ? 1.0f : 0.0f;
    std::vector<CatalogueStar> stars;
    for (const StarZone& z : zones) {
        stars.clear();
        read_zone_stars(sky.stars, z.i, z.j, limit, stars);
        for (const CatalogueStar& s : stars) {
            const ScreenPoint p = project_to_screen(m.proj, s.ra, s.dec);
            const float b = std::fabs(limit - (s.mag - shift));
            const int reach = star_mark_radius(b, all_sky) + 2;
            if (std::abs(p.x) > sky.screen_w / 2 + reach || std::abs(p.y) > sky.screen_h / 2 + reach) continue;
            draw_star_mark(sky.disp, p.x, p.y, b, all_sky, m.star_colour);
        }
    }
}

PagePixels stars_drawn(AppState& st, void (*draw)(const SkyContext&)) {
    Display& d = st.disp;
    set_work_page(d, 2);
    set_bg(d, rgb(0, 0, 0));
    clear_work_page(d);
    draw(sky_context(st));
    if (st.look.view.projection == AllSky)
        fill_outside_circle(d, st.look.view.map_origin_x, st.look.view.map_origin_y, st.look.view.map_scale, rgb(1, 0, 0));
    return d.page[2];
}

}  // namespace

TEST(StarAltitudeCut, SamePictureAsPlacingEveryStar) {
    const struct {
        int w, h;
        const char* at;
        float latitude_deg;
    } cases[] = {
        {1920, 1080, "2026-12-13T23:00:00", 50},
        {1280, 800, "2026-08-12T02:00:00", -33},
        {801, 1201, "2026-03-20T20:00:00", 70},
    };
    for (const auto& c : cases) {
        Frame f(headless_options(VESPERA_SOURCE_DIR, c.w, c.h, c.at));
        AppState& st = f.st;
        st.look.place.observer_latitude = c.latitude_deg * float(PI / 180);
        for (int projection : {int(HorizonView), int(ZenithView), int(AllSky)}) {
            for (int full : {SWITCH_OFF, SWITCH_ON}) {
                for (float centre_az : {0.0f, 2.0f}) {
                    st.look.view.lock_target = 2, st.look.view.view_family = -1;
                    st.look.view.projection = projection;
                    st.look.view.zoom_level = 0;
                    st.look.view.full_screen = full;
                    st.look.view.horizon_centre_az = centre_az;
                    st.look.view.allsky_rotation = centre_az;
                    redraw(st);  // sets the view up
                    const PagePixels cut = stars_drawn(st, draw_stars);
                    const PagePixels every = stars_drawn(st, draw_every_star);
                    std::size_t differ = 0, starred = 0;
                    for (std::size_t i = 0; i < cut.size(); ++i) {
                        differ += cut[i] != every[i];
                        starred += every[i] != rgb(0, 0, 0) && every[i] != rgb(1, 0, 0);
                    }
                    EXPECT_EQ(differ, 0u) << c.w << "x" << c.h << " " << c.at << " projection " << projection
                                          << " full screen " << full << " az " << centre_az;
                    EXPECT_GT(starred, 1000u) << "stars should show";
                }
            }
        }
    }
}

// The stars' own sines and cosines are kept per zone: the same stars read
// again take the kept ones; stars read differently (another limit, other
// data) have them worked out again, and they are those of the new stars.
TEST(StarTrigCache, KeptForTheSameStarsWorkedOutAgainForOthers) {
    StarTrigCache cache;
    std::vector<CatalogueStar> stars = {{1.0f, 0.5f, 2.0f}, {2.5f, -0.25f, 4.5f}, {6.0f, 1.5f, 6.4f}};
    const auto check = [&](const StarTrig* t) {
        ASSERT_NE(t, nullptr);
        for (std::size_t k = 0; k < stars.size(); ++k) {
            EXPECT_EQ(t[k].sin_ra, std::sin(double(stars[k].ra)));
            EXPECT_EQ(t[k].cos_ra, std::cos(double(stars[k].ra)));
            EXPECT_EQ(t[k].sin_dec, std::sin(double(stars[k].dec)));
            EXPECT_EQ(t[k].cos_dec, std::cos(double(stars[k].dec)));
        }
    };
    check(zone_star_trig(cache, 3, 4, stars));
    EXPECT_EQ(cache.zones_worked_out, 1);
    check(zone_star_trig(cache, 3, 4, stars));
    EXPECT_EQ(cache.zones_worked_out, 1);
    check(zone_star_trig(cache, 4, 3, stars));  // another zone
    EXPECT_EQ(cache.zones_worked_out, 2);
    stars[1].ra = 2.75f;  // other data
    check(zone_star_trig(cache, 3, 4, stars));
    EXPECT_EQ(cache.zones_worked_out, 3);
    stars.pop_back();  // a brighter limit
    check(zone_star_trig(cache, 3, 4, stars));
    EXPECT_EQ(cache.zones_worked_out, 4);
    stars.clear();
    EXPECT_NE(zone_star_trig(cache, 3, 4, stars), nullptr);
    EXPECT_EQ(zone_star_trig(cache, 36, 0, stars), nullptr);
    EXPECT_EQ(zone_star_trig(cache, 0, -1, stars), nullptr);
}
