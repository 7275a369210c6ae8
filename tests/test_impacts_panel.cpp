// The lunar-impact panel in the running program: opened by its menu item,
// closed by its close mark, drawn under the later panels; with no shower,
// with a radiant in the Moon's direction and opposite it, the Moon's
// altitude colour, and the Leonids of 2026 at maximum with theta checked
// against ERFA's Moon.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "panels/impacts_panel.h"
#include "app/state_json.h"
#include "astro/sun_moon.h"
#include "skymap/moon_phase.h"
#include "tests/locality_fixture.h"

using locality_test::make_data_root;
using locality_test::Session;

namespace {

constexpr double D2R = 3.14159265358979323846 / 180;
constexpr Rgb GROUND = rgb(0, 0, 0);
constexpr Rgb OUTLINE = rgb(0, 0, 200);
constexpr Rgb IMPACT = rgb(180, 0, 0);
constexpr Rgb BOUNDARY = rgb(0, 100, 0);
constexpr Rgb TITLE = rgb(0, 150, 0);

std::filesystem::path root_with_showers() {
    std::string s = "\"Here\",14.0000,50.0000,1,\"CET\",\"CEST\",1\r\n";
    for (int i = 2; i <= 5; ++i) s += "\"\",0,0,0,\"\",\"\",0\r\n";
    const auto root = make_data_root(s + "\"\",0,0\r\n");
    std::filesystem::create_symlink(std::filesystem::path(VESPERA_SOURCE_DIR) / "data" / "showers.tab",
                                    root / "data" / "showers.tab");
    return root;
}

int find_code(const ShowerTable& t, const std::string& code) {
    for (int i = 1; i <= shower_count(t); ++i)
        if (t.rows[i].code == code) return i;
    return 0;
}

Rgb pixel(const Display& d, int page, int x, int y) {
    return d.page[page][std::size_t(y) * std::size_t(d.w) + std::size_t(x)];
}

// The panel's box in pixels from the top-left corner.
struct PanelBox {
    int x0, y0, x1, y1;
};
PanelBox panel_box(const AppState& st) {
    const int R = st.ui.impacts_panel_row, K = st.ui.impacts_panel_col;
    return {8 * K - 18, 14 * R, 8 * K + 392, 14 * R + 460};
}
int count_in_panel(const AppState& st, Rgb c) {
    const PanelBox b = panel_box(st);
    return menu_test::count_colour(st.disp, st.disp.visible_page, b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y1 - 1, c);
}
int count_on_work_page(const AppState& st, Rgb c) {
    const PanelBox b = panel_box(st);
    return menu_test::count_colour(st.disp, st.disp.work_page, b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y1 - 1, c);
}

// Opens the panel through Misc > Impacts.
void open_by_menu(AppState& st) {
    const std::string col = std::to_string(st.ui.menu_col + 44);
    st.ui.open_menu = MENU_MISC;
    menu_test::run_script(st, "cell 2 " + col + "\ncell 9 " + col);
    EXPECT_EQ(menu_test::act(st, "clickcell 9 " + col), PassResult::Redraw);
}

void select(Session& s, const char* code) {
    s.st.look.selected_shower = find_code(s.st.data.showers, code);
    ASSERT_GT(s.st.look.selected_shower, 0);
    redraw(s.st);
    ASSERT_GT(int(s.st.calc.selected_slot), 0);
}

}  // namespace

// Misc > Impacts opens the panel; with no shower selected it shows only
// its frame, close mark and the request; a click on the close mark (both
// of its columns) closes it, one beside the mark does not.
TEST(ImpactsPanel, OpensByMenuClosesByMarkNoShower) {
    const auto root = root_with_showers();
    for (int dc : {48, 49}) {
        Session s(root, "2026-11-17T22:00:00");
        const int R = s.st.ui.impacts_panel_row, K = s.st.ui.impacts_panel_col;
        open_by_menu(s.st);
        ASSERT_EQ(s.st.ui.panel_impacts, SWITCH_ON);
        const Display& d = s.st.disp;
        const PanelBox b = panel_box(s.st);
        EXPECT_EQ(pixel(d, d.visible_page, b.x0, b.y0 + 40), OUTLINE);
        EXPECT_EQ(pixel(d, d.visible_page, b.x1, b.y1 - 40), OUTLINE);
        EXPECT_TRUE(menu_test::text_at(d, d.visible_page, R + 2, K, "Select a shower", rgb(200, 0, 0), GROUND));
        for (Rgb moon : {MOON_RIM, MOON_DARK, MOON_LIT, IMPACT, BOUNDARY, TITLE})
            EXPECT_EQ(count_in_panel(s.st, moon), 0) << std::hex << moon;
        const std::string j = state_to_json(s.st);
        EXPECT_NE(j.find("\"panel_impacts\": 1,"), std::string::npos);
        EXPECT_NE(j.find("\"impact_theta\": null"), std::string::npos);

        menu_test::act(s.st, "clickcell " + std::to_string(R + 1) + " " + std::to_string(K + 47));
        EXPECT_EQ(s.st.ui.panel_impacts, SWITCH_ON);
        EXPECT_EQ(menu_test::act(s.st, "clickcell " + std::to_string(R + 1) + " " + std::to_string(K + dc)),
                  PassResult::Redraw);
        EXPECT_EQ(s.st.ui.panel_impacts, SWITCH_OFF);
        EXPECT_NE(pixel(d, d.visible_page, b.x0, b.y0 + 40), OUTLINE);
    }
    std::filesystem::remove_all(root);
}

// A radiant in the Moon's geocentric direction draws no impact point; one
// opposite it fills the visible disc with the points of every path inside
// the lunar radius (3 x 3 pixels each), and the drawn theta is 0 and 180.
TEST(ImpactsPanel, RadiantAtTheMoonAndOpposite) {
    const auto root = root_with_showers();
    {
        Session s(root, "2026-11-17T22:00:00");
        select(s, "LEO");
        s.st.ui.panel_impacts = SWITCH_ON;
        const AstroState& a = s.st.calc.astro;
        double mra, mdec;
        precess_to_j2000(a.moon_geo_ra, a.moon_geo_dec, a.time.centuries_j2000, mra, mdec);
        ActiveRadiant& slot = s.st.calc.active.slots[int(s.st.calc.selected_slot)];

        slot.ra = float(mra / D2R), slot.dec = float(mdec / D2R);
        work_out_impact_theta(s.st);
        draw_impacts_panel(s.st.disp, s.st, s.st.memo);
        EXPECT_LT(s.st.calc.impact_theta_deg, 0.01f);
        EXPECT_EQ(count_on_work_page(s.st, IMPACT), 0);
        EXPECT_GT(count_on_work_page(s.st, BOUNDARY), 400);  // the limb, all round

        slot.ra = float(std::fmod(mra / D2R + 180, 360)), slot.dec = float(-mdec / D2R);
        work_out_impact_theta(s.st);
        draw_impacts_panel(s.st.disp, s.st, s.st.memo);
        EXPECT_GT(s.st.calc.impact_theta_deg, 179.99f);
        int inside = 0;
        for (double x = IMPACT_GRID_FIRST_KM; x <= IMPACT_GRID_LAST_KM; x += IMPACT_GRID_STEP_KM)
            for (double y = IMPACT_GRID_FIRST_KM; y <= IMPACT_GRID_LAST_KM; y += IMPACT_GRID_STEP_KM)
                inside += x * x + y * y < MOON_RADIUS_KM * MOON_RADIUS_KM;
        const int red = count_on_work_page(s.st, IMPACT);
        EXPECT_LE(red, 9 * inside);
        EXPECT_GE(red, 9 * inside - 60);  // the limb ring may cover a few edge pixels
        // Every 16-pixel square well inside the disc holds a point.
        const int R = s.st.ui.impacts_panel_row, K = s.st.ui.impacts_panel_col;
        const int cx = 8 * K + 186, cy = 14 * R + 256;
        for (int gx = -160; gx < 160; gx += 16) {
            for (int gy = -160; gy < 160; gy += 16) {
                if (std::hypot(gx + 8, gy + 8) > 160) continue;
                EXPECT_GT(menu_test::count_colour(s.st.disp, s.st.disp.work_page, cx + gx, cy + gy, cx + gx + 15,
                                                  cy + gy + 15, IMPACT),
                          0)
                    << gx << " " << gy;
            }
        }
    }
    std::filesystem::remove_all(root);
}

// The altitude row: "h=" in grey, the altitude rounded in green while the
// Moon is up and in red while it is down.
TEST(ImpactsPanel, MoonAltitudeColour) {
    const auto root = root_with_showers();
    const struct {
        const char* at;
        bool up;
    } cases[] = {{"2026-11-17T17:00:00", true}, {"2026-11-17T23:30:00", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        Session s(root, c.at);
        select(s, "LEO");
        s.st.ui.panel_impacts = SWITCH_ON;
        redraw(s.st);
        const float h = s.st.calc.astro.moon_altitude_deg;
        ASSERT_EQ(h > 0, c.up) << h;
        const int R = s.st.ui.impacts_panel_row, K = s.st.ui.impacts_panel_col;
        const Display& d = s.st.disp;
        EXPECT_TRUE(menu_test::text_at(d, d.visible_page, R + 31, K, "h=", rgb(150, 150, 150), GROUND));
        EXPECT_TRUE(menu_test::text_at(d, d.visible_page, R + 31, K + 2, format_using("###", h),
                                       c.up ? rgb(0, 150, 0) : rgb(240, 0, 0), GROUND));
    }
    std::filesystem::remove_all(root);
}

// The Leonids of 2026 at their maximum (the Sun at 235.27 deg): the panel
// draws its title with the shower's name, the north mark, the Moon and the
// points; theta is the angle between ERFA's geocentric Moon and the
// radiant the panel used; the shower information panel, drawn later,
// covers the part where the two overlap.
TEST(ImpactsPanel, LeonidsAtMaximumAgainstErfa) {
    const auto root = root_with_showers();
    {
        Session s(root, "2026-11-18T00:44:00");  // 17 Nov 23:44 UT
        // Opened, then the shower selected: one redraw shows its name.
        s.st.ui.panel_impacts = SWITCH_ON;
        redraw(s.st);
        s.st.look.selected_shower = find_code(s.st.data.showers, "LEO");
        redraw(s.st);
        ASSERT_GT(int(s.st.calc.selected_slot), 0);
        const int R = s.st.ui.impacts_panel_row, K = s.st.ui.impacts_panel_col;
        const Display& d = s.st.disp;
        EXPECT_GT(menu_test::count_colour(d, d.visible_page, 8 * K + 222, 14 * R + 15, 8 * K + 373, 14 * R + 28,
                                          rgb(220, 0, 0)),
                  20);
        EXPECT_TRUE(menu_test::text_at(d, d.visible_page, R + 2, K, "Geometry of Lunar Impacts", TITLE, GROUND));
        EXPECT_TRUE(menu_test::text_at(d, d.visible_page, R + 5, K + 24, "N", TITLE, GROUND));
        EXPECT_GT(count_in_panel(s.st, MOON_DARK) + count_in_panel(s.st, MOON_LIT), 50000);
        EXPECT_GT(count_in_panel(s.st, IMPACT), 0);
        EXPECT_GT(count_in_panel(s.st, BOUNDARY), 100);

        const ActiveRadiant& slot = s.st.calc.active.slots[int(s.st.calc.selected_slot)];
        double pv[2][3], moon_ra, moon_dec;
        const double jd_tt = s.st.calc.astro.time.julian_date + 67.0 / 86400;
        eraMoon98(jd_tt, 0, pv);
        eraC2s(pv[0], &moon_ra, &moon_dec);
        const double ref = eraSeps(moon_ra, moon_dec, slot.ra * D2R, slot.dec * D2R) / D2R;
        EXPECT_NEAR(s.st.calc.impact_theta_deg, ref, 0.05);
        const std::string j = state_to_json(s.st);
        EXPECT_NE(j.find("\"impact_theta\": " + std::to_string(s.st.calc.impact_theta_deg).substr(0, 4)), std::string::npos)
            << j.substr(j.find("impact_theta"), 40);

        s.st.ui.panel_info = SWITCH_ON;
        redraw(s.st);
        EXPECT_EQ(pixel(d, d.visible_page, 8 * K, 14 * R + 100), rgb(200, 200, 200));
        s.st.ui.panel_info = SWITCH_OFF;
        s.st.look.view.full_screen = SWITCH_ON;
        redraw(s.st);
        EXPECT_EQ(count_in_panel(s.st, IMPACT), 0);
        EXPECT_NE(j.find("\"panel_impacts\": 1"), std::string::npos);
        EXPECT_NE(state_to_json(s.st).find("\"impact_theta\": null"), std::string::npos);
    }
    std::filesystem::remove_all(root);
}

// The panel's Moon is kept between redraws: a second redraw of the same
// scene takes the kept square and gives the very page a fresh drawing
// gives; a later time (the Moon moves, its phase and theta change), another
// shower, and the panel moved to another place each draw it again, and
// each of those pages too equals a fresh drawing.
TEST(ImpactsPanel, KeptMoonIsWhatDrawingItAgainGives) {
    const auto root = root_with_showers();
    {
        Session s(root, "2026-11-18T00:44:00");
        select(s, "LEO");
        s.st.ui.panel_impacts = SWITCH_ON;
        const auto fresh_page = [&s]() {
            s.st.memo.impacts_disc.valid = false;
            redraw(s.st);
            return s.st.disp.page[s.st.disp.visible_page];
        };
        const auto expect_kept_equals_fresh = [&](int draws_expected, const char* what) {
            SCOPED_TRACE(what);
            redraw(s.st);
            EXPECT_EQ(s.st.memo.impacts_disc.draws, draws_expected);
            const PagePixels kept = s.st.disp.page[s.st.disp.visible_page];
            const int draws = s.st.memo.impacts_disc.draws;
            EXPECT_TRUE(kept == fresh_page());
            s.st.memo.impacts_disc.draws = draws;  // the fresh drawing is not counted
        };
        redraw(s.st);
        const int first = s.st.memo.impacts_disc.draws;
        EXPECT_GE(first, 1);
        expect_kept_equals_fresh(first, "the same scene");
        s.st.look.clock.work_time[TIME_HOUR] += 3;
        expect_kept_equals_fresh(first + 1, "three hours later");
        expect_kept_equals_fresh(first + 1, "again");
        s.st.look.selected_shower = find_code(s.st.data.showers, "NTA");
        redraw(s.st);
        ASSERT_GT(int(s.st.calc.selected_slot), 0);
        EXPECT_EQ(s.st.memo.impacts_disc.draws, first + 2);
        expect_kept_equals_fresh(first + 2, "another shower");
        s.st.ui.impacts_panel_row += 1, s.st.ui.impacts_panel_col += 2;
        expect_kept_equals_fresh(first + 3, "the panel moved");
    }
    std::filesystem::remove_all(root);
}
