// The menu bar as drawn: texts, hot letters, submenus with their on/off
// colours, the frames, close box, date arrows and the step's direction
// arrow, read back from the shown page.
#include <gtest/gtest.h>

#include <string>

#include "app/pipeline.h"
#include "display/night_colours.h"
#include "panels/menu_bar.h"
#include "tests/test_menu_support.h"

using menu_test::count_colour;
using menu_test::pixel_at;
using menu_test::Program;
using menu_test::text_at;

namespace {

constexpr Rgb BLACK = rgb(0, 0, 0);
constexpr Rgb BAR = rgb(200, 80, 20);
constexpr Rgb HOT = rgb(250, 120, 20);
constexpr Rgb ON = rgb(200, 0, 0);
constexpr Rgb OFF = rgb(150, 150, 150);
constexpr Rgb GREEN = rgb(0, 150, 0);
constexpr Rgb FRAME = rgb(100, 40, 0);

void redraw_with(Program& p, void (*change)(AppState&)) {
    change(p.st);
    redraw(p.st);
}

}  // namespace

TEST(MenuBar, BarTextHotLettersAndStep) {
    for (int w : {1280, 1024}) {
        SCOPED_TRACE(w);
        Program p(w, 800);
        const Display& d = p.st.disp;
        const int c = p.st.ui.menu_col;
        EXPECT_EQ(c, w >= 1200 ? 71 : 45);
        EXPECT_TRUE(text_at(d, 1, 2, c, "All Sky    Display     Lock       ", BAR, BLACK));
        EXPECT_TRUE(text_at(d, 1, 2, c + 34, "M", HOT, BLACK));
        EXPECT_TRUE(text_at(d, 1, 2, c + 35, "ove", BAR, BLACK));
        EXPECT_TRUE(text_at(d, 1, 2, c + 38, "  +1", GREEN, BLACK));
        EXPECT_TRUE(text_at(d, 1, 2, c + 42, "  Misc     Locality      ", BAR, BLACK));
        EXPECT_TRUE(text_at(d, 1, 2, c + 67, "F", HOT, BLACK));
        EXPECT_TRUE(text_at(d, 1, 2, c + 68, "ull     ", BAR, BLACK));
        EXPECT_TRUE(text_at(d, 1, 2, c + 76, "H", HOT, BLACK));
        EXPECT_TRUE(text_at(d, 1, 2, c + 77, "elp", BAR, BLACK));
    }
}

TEST(MenuBar, TimeStepAndDirectionArrow) {
    const struct {
        int step;
        const char* text;
        bool head_right;
    } cases[] = {{1, "  +1", true}, {30, " +30", true}, {-30, " -30", false}, {-2, "  -2", false}};
    Program p;
    const Display& d = p.st.disp;
    const double X = -p.st.ui.screen_w / 2.0 + p.st.ui.menu_col * 8, T = p.st.ui.screen_h / 2.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        p.st.look.clock.time_step = c.step;
        redraw(p.st);
        EXPECT_TRUE(text_at(d, 1, 2, p.st.ui.menu_col + 38, c.text, GREEN, BLACK));
        // The shaft, and the two strokes of the head at one end only.
        EXPECT_EQ(pixel_at(d, 1, X + 312, T - 7), GREEN);
        EXPECT_EQ(pixel_at(d, 1, X + 317, T - 4) == GREEN, c.head_right);
        EXPECT_EQ(pixel_at(d, 1, X + 317, T - 10) == GREEN, c.head_right);
        EXPECT_EQ(pixel_at(d, 1, X + 308, T - 4) == GREEN, !c.head_right);
        EXPECT_EQ(pixel_at(d, 1, X + 308, T - 10) == GREEN, !c.head_right);
    }
}

TEST(MenuBar, DisplaySubmenuColours) {
    Program p;
    const Display& d = p.st.disp;
    const int col = p.st.ui.menu_col + 9;
    redraw_with(p, [](AppState& st) { st.ui.open_menu = 2; });
    // Start: figures and horizon on, the rest off; Colours always grey.
    const struct {
        int row;
        const char* text;
        Rgb start;
    } items[] = {{4, " Milky Way ", OFF}, {5, " Constel.  ", ON}, {6, " Boundaries", OFF}, {7, " Con. Names", OFF},
                 {8, " Grid      ", OFF}, {9, " Horizon   ", ON}, {10, " LM areas  ", OFF}, {11, " Colours   ", OFF},
                 {12, " Night     ", OFF}};
    for (const auto& it : items) EXPECT_TRUE(text_at(d, 1, it.row, col, it.text, it.start, BLACK)) << it.row;

    redraw_with(p, [](AppState& st) {
        st.look.layers.show_milky_way = st.look.layers.show_boundaries = st.look.layers.show_grid = st.look.layers.show_lm_areas = 1;
        st.look.layers.show_figures = st.look.layers.show_horizon = -1;
        st.look.layers.con_names_mode = 2;
        st.look.layers.colour_scheme = 1;
    });
    for (const auto& it : items) {
        const Rgb flipped = it.row >= 11 ? OFF : (it.start == ON ? OFF : ON);
        EXPECT_TRUE(text_at(d, 1, it.row, col, it.text, flipped, BLACK)) << it.row;
    }

    // Night on: drawn on page 2 in the menu's colours, shown on page 1 in
    // night colours.
    redraw_with(p, [](AppState& st) { st.look.settings.night_mode = SWITCH_ON; });
    EXPECT_TRUE(text_at(d, 2, 12, col, " Night     ", ON, BLACK));
    EXPECT_TRUE(text_at(d, 1, 12, col, " Night     ", night_colour(ON), BLACK));
    EXPECT_TRUE(text_at(d, 1, 11, col, " Colours   ", night_colour(OFF), BLACK));
}

TEST(MenuBar, LockSubmenuListsRadiantOnlyWithAShower) {
    Program p(1280, 800, true);  // the shipped shower table
    const Display& d = p.st.disp;
    const int col = p.st.ui.menu_col + 20;
    redraw_with(p, [](AppState& st) {
        st.ui.open_menu = 3;
        st.look.view.lock_target = 4;
    });
    const char* names[] = {"Horizon", "Equator", "Sun",     "Moon",   "Mercury", "Venus",
                           "Mars",    "Jupiter", "Saturn",  "Uranus", "Neptune", "ANT"};
    for (int t = 1; t <= 12; ++t) {
        const std::string item = std::string(" ") + names[t - 1];
        // Each row: one blank and the name, the rest of its 9 cells blank.
        EXPECT_TRUE(text_at(d, 1, 3 + t, col, item, t == 4 ? ON : OFF, BLACK)) << t;
        EXPECT_TRUE(text_at(d, 1, 3 + t, col + int(item.size()), std::string(9 - item.size(), ' '), OFF, BLACK)) << t;
    }
    EXPECT_FALSE(text_at(d, 1, 16, col, " Radiant ", OFF, BLACK));

    // A shower active on the date (the radiant pass deselects any other).
    ASSERT_GE(p.st.calc.active.active_count, 1);
    redraw_with(p, [](AppState& st) { st.look.selected_shower = st.calc.active.slots[1].shower; });
    EXPECT_TRUE(text_at(d, 1, 16, col, " Radiant ", OFF, BLACK));
}

TEST(MenuBar, MiscSubmenuAndNarrowBar) {
    Program p(1024, 768);  // menu bar from column 45, Misc submenu from 86
    const Display& d = p.st.disp;
    redraw_with(p, [](AppState& st) {
        st.ui.open_menu = 5;
        st.ui.panel_zhr = 1;
        st.ui.panel_impacts = 1;
    });
    EXPECT_TRUE(text_at(d, 1, 2, 45, "All Sky", BAR, BLACK));
    EXPECT_TRUE(text_at(d, 1, 2, 122, "elp", BAR, BLACK));  // ends at column 124
    const struct {
        int row;
        const char* text;
        bool on;
    } items[] = {{4, " Shw. List ", false}, {5, " Shw. Info ", false}, {6, " ZHR calc. ", true},
                 {7, " LM calc. ", false},  {8, " Radiant   ", false},  {9, " Impacts   ", true}};
    for (const auto& it : items) EXPECT_TRUE(text_at(d, 1, it.row, 86, it.text, it.on ? ON : OFF, BLACK)) << it.row;
}

TEST(MenuBar, FramesArrowsAndCloseBox) {
    Program p;
    const Display& d = p.st.disp;
    const double L = -640, R = 640, T = 400, B = -400;
    EXPECT_EQ(pixel_at(d, 1, L + 320, 0), FRAME);      // right edge of the panel column
    EXPECT_EQ(pixel_at(d, 1, L + 100, T - 200), FRAME);  // inner frame, top
    EXPECT_EQ(pixel_at(d, 1, L + 100, B + 274), FRAME);  // inner frame, bottom
    EXPECT_EQ(pixel_at(d, 1, 0, T - 31), FRAME);         // menu strip, bottom
    EXPECT_EQ(pixel_at(d, 1, R - 1, 0), FRAME);          // outer border, right
    EXPECT_EQ(pixel_at(d, 1, 0, T - 20), BLACK);         // the strip is cleared
    // Date arrows: filled triangles in the cells of rows 1 and 3.
    EXPECT_EQ(pixel_at(d, 1, L + 15, T - 9), GREEN);
    EXPECT_EQ(pixel_at(d, 1, L + 15, T - 37), GREEN);
    EXPECT_GE(count_colour(d, 1, 0, 0, 23, 13, GREEN), 30);
    EXPECT_GE(count_colour(d, 1, 0, 28, 23, 41, GREEN), 30);
    EXPECT_NE(pixel_at(d, 1, L + 11, T - 5), GREEN);  // outside the up arrow
    // Close box with its diagonals.
    const Rgb blue = rgb(0, 150, 200);
    EXPECT_EQ(pixel_at(d, 1, R - 6, T - 20), blue);
    EXPECT_EQ(pixel_at(d, 1, R - 12, T - 20), blue);  // where the diagonals cross
    EXPECT_NE(pixel_at(d, 1, R - 9, T - 20), blue);
}

// Full-screen mode under a daytime sky: dark close box, no "H", the
// top-left corner in the sky colour; the bar is still drawn.
TEST(MenuBar, FullScreenUnderABrightSky) {
    Program p;
    const Display& d = p.st.disp;
    redraw_with(p, [](AppState& st) {
        st.look.clock.work_time[4] = 12;  // noon at longitude 0, latitude 0
        st.look.view.projection = 2;
        st.look.view.full_screen = 1;
    });
    const Rgb sky = p.st.calc.map.sky_colour;
    ASSERT_GE(rgb_g(sky) + rgb_b(sky), 301);
    const double R = 640, T = 400;
    EXPECT_EQ(pixel_at(d, 1, R - 6, T - 20), rgb(0, 0, 100));
    EXPECT_EQ(pixel_at(d, 1, -640 + 100, T - 5), sky);
    const int c = p.st.ui.menu_col;
    EXPECT_TRUE(text_at(d, 1, 2, c + 34, "M", HOT, sky));
    EXPECT_TRUE(text_at(d, 1, 2, c + 67, "F", HOT, sky));
    EXPECT_TRUE(text_at(d, 1, 2, c + 76, "Help", BAR, BLACK));

    // At night the close box keeps its colour in full-screen mode.
    redraw_with(p, [](AppState& st) { st.look.clock.work_time[4] = 0; });
    EXPECT_EQ(pixel_at(d, 1, R - 6, T - 20), rgb(0, 150, 200));
}

// The submenu lies over the map and the panels; the text colours are left
// grey on black for the help step.
TEST(MenuBar, DrawnOverTheMapAndLeavesGreyOnBlack) {
    Program p;
    redraw_with(p, [](AppState& st) {
        st.ui.open_menu = 2;
        st.look.view.projection = 2;
        st.look.clock.work_time[4] = 12;
    });
    EXPECT_TRUE(text_at(p.st.disp, 1, 4, p.st.ui.menu_col + 9, " Milky Way ", OFF, BLACK));
    draw_menu_bar(p.st.disp, p.st);
    EXPECT_EQ(p.st.disp.fg, OFF);
    EXPECT_EQ(p.st.disp.bg, BLACK);
}
