// Night mode's colours: every pixel a pure red of its luma, black black,
// white at the ceiling, and the palette's texts still apart from their
// grounds; the copy of pages and rows in night colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "display/night_colours.h"
#include "display/palette.h"

namespace {

int red_of(Rgb c) { return rgb_r(night_colour(c)); }

}  // namespace

TEST(NightColours, StatedColours) {
    const struct {
        Rgb in;
        Rgb out;
    } cases[] = {
        {SCREEN_BLACK, rgb(0, 0, 0)},
        {NEAR_BLACK, rgb(0, 0, 0)},
        {rgb(255, 255, 255), rgb(NIGHT_RED_CEILING, 0, 0)},
        {rgb(255, 255, 255) | 0xFF000000u, rgb(NIGHT_RED_CEILING, 0, 0)},  // a flood fill's mark is no colour
        {rgb(128, 128, 128), rgb(98, 0, 0)},                                // luma 128: 72 + 78 x 32/96
        {rgb(255, 0, 0), rgb(62, 0, 0)},                                    // luma 77: 28 + 44 x 61/80 = 61.55
        {rgb(0, 0, 255), rgb(35, 0, 0)},                                    // luma 29: 28 + 44 x 13/80 = 35.15
        {rgb(0, 255, 0), rgb(115, 0, 0)},                                   // luma 149: 72 + 78 x 53/96 = 115.06
    };
    for (const auto& c : cases) EXPECT_EQ(night_colour(c.in), c.out) << std::hex << c.in;
    for (const NightCurvePoint& p : NIGHT_CURVE) EXPECT_EQ(red_of(rgb(p.luma, p.luma, p.luma)), p.red) << p.luma;
}

TEST(NightColours, PaletteBecomesPureRedsInTheOrderOfTheirLuma) {
    std::vector<Rgb> colours = {
        TEXT_GREY,      MILKY_WAY_BLACK_CHART, ALLSKY_HORIZON_CIRCLE, GRID_EQUATOR,       ECLIPTIC_LINE,
        CARDINAL_TICK,  CONSTELLATION_FIGURE,  CONSTELLATION_NAME,    LM_AREA_OUTLINE,    SUN_CORE,
        MOON_LIT,       URANUS_FILL,           SHOWER_BLUE,           SHOWER_MAGENTA,     SHOWER_WHITE,
        MENU_FRAME,     MENU_INK,              MENU_ITEM_ON,          CLOCK_INK,          CLOCK_TONIGHT_INK,
        LOCALITY_GOLD,  PANEL_GROUND_GREY,     PANEL_VALUE_BLUE,      LOCALITY_VALUE_INK, SHOWER_LIST_EVEN_ROW,
        CHART_NAUTICAL_TWILIGHT, CHART_DAY,    HELP_KEY_LIST_GROUND,  HELP_HINT_GROUND,   HELP_KEY_GREEN};
    std::sort(colours.begin(), colours.end(), [](Rgb a, Rgb b) { return night_luma(a) < night_luma(b); });
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb n = night_colour(colours[i]);
        EXPECT_EQ(rgb_g(n), 0);
        EXPECT_EQ(rgb_b(n), 0);
        EXPECT_GT(rgb_r(n), 0) << "a colour is no black at night: " << std::hex << colours[i];
        EXPECT_LE(rgb_r(n), NIGHT_RED_CEILING);
        if (i == 0) continue;
        EXPECT_GE(rgb_r(n), red_of(colours[i - 1])) << std::hex << colours[i];
        if (night_luma(colours[i]) >= night_luma(colours[i - 1]) + 4) {
            EXPECT_GT(rgb_r(n), red_of(colours[i - 1])) << std::hex << colours[i];
        }
    }
}

// The texts as the panels draw them, on their grounds: the step of red
// between them at night. 24 reds is the least of a text on black (dark
// blue); a text on a light panel keeps far more.
TEST(NightColours, TextsStayApartFromTheirGrounds) {
    const struct {
        Rgb ink, ground;
        int least_step;
    } pairs[] = {
        {SHOWER_LIST_EVEN_ROW, SCREEN_BLACK, 24},    {LM_AREA_OUTLINE, SCREEN_BLACK, 24},
        {LOCALITY_VALUE_INK, SCREEN_BLACK, 24},      {CLOCK_TONIGHT_INK, SCREEN_BLACK, 40},
        {TEXT_GREY, SCREEN_BLACK, 80},               {MENU_ITEM_ON, MENU_ITEM_OFF, 40},
        {PANEL_LABEL_INK, PANEL_GROUND_GREY, 100},   {PANEL_VALUE_BLUE, PANEL_GROUND_GREY, 80},
        {PANEL_ENTRY_GREEN, PANEL_GROUND_GREY, 80},  {PANEL_SHOWER_RED, PANEL_GROUND_GREY, 80},
        {SHOWER_LIST_ODD_ROW, PANEL_GROUND_GREY, 80}, {SHOWER_LIST_EVEN_ROW, PANEL_GROUND_GREY, 80},
        {HELP_KEY_LIST_HEADING, HELP_KEY_LIST_GROUND, 80}, {HELP_KEY_NAME, HELP_KEY_LIST_GROUND, 80},
        {HELP_KEY_LIST_FOOT, HELP_KEY_LIST_GROUND, 80},    {HELP_KEY_GREEN, HELP_HINT_GROUND, 80},
    };
    for (const auto& p : pairs)
        EXPECT_GE(std::abs(red_of(p.ink) - red_of(p.ground)), p.least_step)
            << std::hex << p.ink << " on " << p.ground << std::dec << ": " << red_of(p.ink) << " and "
            << red_of(p.ground);
}

TEST(NightColours, CopiesTellWhetherAnyPixelChanged) {
    const std::vector<Rgb> from = {rgb(255, 255, 255), rgb(0, 0, 0), rgb(200, 0, 0)};
    std::vector<Rgb> to(3, rgb(1, 2, 3));
    EXPECT_TRUE(copy_in_night_colours(from.data(), to.data(), to.size()));
    EXPECT_EQ(to, (std::vector<Rgb>{rgb(NIGHT_RED_CEILING, 0, 0), 0, night_colour(rgb(200, 0, 0))}));
    EXPECT_FALSE(copy_in_night_colours(from.data(), to.data(), to.size())) << "the same again";
    EXPECT_FALSE(copy_in_night_colours(from.data(), to.data(), 0));

    // Rows of one page into another, clipped to the page; the visible page
    // is marked dirty only when a pixel of it changed.
    Display d;
    display_init(d, 4, 3);
    set_visible_page(d, 1);
    std::fill(d.page[2].begin(), d.page[2].end(), rgb(255, 255, 255));
    d.visible_dirty = false;
    EXPECT_TRUE(copy_rows_in_night_colours(d, 2, 1, 1, 99));
    EXPECT_TRUE(d.visible_dirty);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(d.page[1][std::size_t(y) * 4], y == 0 ? 0 : rgb(NIGHT_RED_CEILING, 0, 0)) << y;
    d.visible_dirty = false;
    EXPECT_FALSE(copy_rows_in_night_colours(d, 2, 1, 1, 2));
    EXPECT_FALSE(d.visible_dirty);
    EXPECT_TRUE(copy_rows_in_night_colours(d, 2, 1, -5, 2)) << "row 0 is new";
    EXPECT_TRUE(d.visible_dirty);
    for (const auto& bad : {std::pair{2, 2}, std::pair{3, 1}, std::pair{2, -1}})
        EXPECT_FALSE(copy_rows_in_night_colours(d, bad.first, bad.second, 0, 2));
    EXPECT_FALSE(copy_rows_in_night_colours(d, 2, 1, 2, 1)) << "no rows";
}
