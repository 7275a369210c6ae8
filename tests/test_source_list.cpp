// The source list of the left panel: group layout on short and tall
// windows, row offsets per shower kind, the antihelion row, the selected
// row with its name stamp, and which clicks select a shower.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "showers/source_list.h"
#include "tests/test_panel_support.h"

using namespace panel_test;

namespace {

constexpr Rgb BLACK = rgb(0, 0, 0);
constexpr Rgb HEADING = rgb(250, 120, 20);
constexpr Rgb GREY = rgb(150, 150, 150);
constexpr Rgb RED = rgb(255, 0, 0);
constexpr Rgb STAMP = rgb(220, 0, 0);
constexpr Rgb SKY = rgb(0, 0, 60);
constexpr double DEG = 3.141592653589793 / 180.0;

// Two IMO, two other (the custom radiant among them) and two daytime
// radiants, as the radiant pass would leave them.
RadiantTable six_radiants() {
    RadiantTable r;
    const ActiveRadiant slots[] = {
        {SHOWER_IMO, 1, 307, -10, 0, 3},  {SHOWER_IMO, 2, 48, 58, 0, 4},
        {SHOWER_OTHER, 4, 352, 4, 0, 7},  {SHOWER_OTHER, 5, 45, 30, 0, 5},
        {SHOWER_DAYTIME, 6, 67, 23, 0, 8}, {SHOWER_DAYTIME, 7, 82, 20, 0, 8},
    };
    for (const ActiveRadiant& s : slots) r.slots[++r.active_count] = s;
    return r;
}

struct SourceList : ::testing::Test {
    ShowerTable table = small_table();
    RadiantTable radiants = six_radiants();
    Picture strip = test_strip();
    Picture stamp;
    Display d;
    SourceListInput in;

    // Sidereal time 307 deg and latitude 50 deg: a radiant at right
    // ascension 307 deg stands on the meridian at altitude 90 - |50 - dec|.
    void SetUp() override {
        in.local_sidereal_time = float(307 * DEG);
        in.observer_latitude = float(50 * DEG);
        in.antihelion.ra = float(307 * DEG);
        in.antihelion.dec = 0;
        in.day_of_year = 212;
        in.sky_colour = SKY;
    }
    int draw(int height) {
        display_init(d, 1280, height);
        set_colours(d, rgb(1, 2, 3), BLACK);
        in.screen_h = height;
        in.layout = assign_list_rows(radiants, height, 0);
        return draw_source_list(d, in, table, radiants, strip, stamp);
    }
};

}  // namespace

TEST_F(SourceList, GroupsMoveDownOnWindowsOf769PixelsOrMore) {
    struct Case {
        int height, tall;
        int imo, other, daytime;  // heading rows
        int list_rows[7];         // slots 1..6
    };
    const Case cases[] = {
        {768, 0, 19, 26, 30, {0, 1, 2, 8, 9, 12, 13}},
        {769, 1, 20, 28, 33, {0, 2, 3, 10, 11, 15, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(draw(c.height), c.tall);
        EXPECT_TRUE(text_at(d, 16, 2, "Source              IMO  R.A. Dcl.   h", HEADING, BLACK));
        EXPECT_TRUE(text_at(d, c.imo, 2, "IMO Showers", HEADING, BLACK));
        EXPECT_TRUE(text_at(d, c.other, 2, "Other Showers", HEADING, BLACK));
        EXPECT_TRUE(text_at(d, c.daytime, 2, "Daytime Showers", HEADING, BLACK));
        for (int k = 1; k <= 6; ++k) {
            const ActiveRadiant& s = radiants.slots[k];
            EXPECT_EQ(s.list_row, c.list_rows[k]) << "slot " << k;
            EXPECT_TRUE(text_at(d, s.list_row + 19, 22, table.rows[s.shower].code, shower_colours[s.colour], BLACK))
                << "code of slot " << k;
        }
        // Each group starts right under its heading.
        EXPECT_EQ(radiants.slots[1].list_row + 19, c.imo + 1);
        EXPECT_EQ(radiants.slots[3].list_row + 19, c.other + 1);
        EXPECT_EQ(radiants.slots[5].list_row + 19, c.daytime + 1);
        EXPECT_EQ(d.fg, rgb(1, 2, 3)) << "colours put back";
        EXPECT_EQ(d.bg, BLACK);
    }
}

TEST_F(SourceList, GlyphStripSitsOnePixelInAndTwoDown) {
    draw(800);
    EXPECT_EQ(pixel(d, 0, 2), BLACK);
    EXPECT_EQ(pixel(d, 1, 1), BLACK);
    EXPECT_EQ(pixel(d, 1 + ink_column(1), 2), STRIP_INK);
    EXPECT_EQ(pixel(d, 1 + 8 * 24 + ink_column(25), 13), STRIP_INK);
    EXPECT_EQ(pixel(d, 200, 2), STRIP_GROUND);
}

TEST_F(SourceList, AntihelionRowTurnsGreyFromDay253To339) {
    const struct {
        int day;
        Rgb colour;
    } cases[] = {{200, rgb(255, 150, 255)}, {252, rgb(255, 150, 255)}, {253, rgb(120, 120, 120)},
                 {339, rgb(120, 120, 120)}, {340, rgb(255, 150, 255)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        in.day_of_year = c.day;
        draw(768);
        EXPECT_TRUE(text_at(d, 17, 2, "Antihelion Source", GREY, BLACK));
        EXPECT_TRUE(text_at(d, 17, 22, "ANT", c.colour, BLACK));
        // 307 deg, 0 deg, on the meridian at latitude 50: altitude 40.
        EXPECT_TRUE(text_at(d, 17, 25, "  307    0   40", GREY, BLACK));
    }
}

TEST_F(SourceList, RowShowsNameWithGlyphAndPositionInGrey) {
    draw(768);
    // Slot 1, "01-Capricornids": one blank cell for alpha, then the rest.
    EXPECT_TRUE(text_at(d, 20, 3, "-Capricornids     ", GREY, BLACK));
    const int cell_x = 8, cell_y = 14 * 19;  // column 2 of row 20
    for (int q = 0; q < 12; ++q) EXPECT_EQ(pixel(d, cell_x + ink_column(1), cell_y + q + 2), GREY) << "q " << q;
    EXPECT_EQ(pixel(d, cell_x + pale_column(1), cell_y + 2), GREY) << "every pixel darker than 600";
    EXPECT_EQ(count_colour(d, cell_x, cell_y, cell_x + 7, cell_y + 13, GREY), 13);
    // Right ascension, declination, altitude 90 - |50 - (-10)| = 30.
    EXPECT_TRUE(text_at(d, 20, 25, "  307  -10   30", GREY, BLACK));
    // "July 03-Draconids" is not active: nothing lists it.
    EXPECT_TRUE(text_at(d, 21, 2, "Perseids           ", GREY, BLACK));
}

TEST_F(SourceList, SelectedRowIsRedAndItsNameStampGoesToTheTopBar) {
    in.selected_shower = 2;
    radiants.slots[2].colour = 0;  // the radiant pass marks the selected shower
    draw(768);
    EXPECT_TRUE(text_at(d, 21, 2, "Perseids           ", RED, BLACK));
    EXPECT_TRUE(text_at(d, 21, 22, "PER", shower_colours[0], BLACK));
    EXPECT_TRUE(text_at(d, 21, 25, "   48   58", RED, BLACK));
    EXPECT_TRUE(text_at(d, 20, 3, "-Capricornids", GREY, BLACK)) << "other rows stay grey";

    // The stamp: columns 2..20 of the name's own 14 pixel rows (none of
    // the next row), the name in 220,0,0 on the key colour.
    ASSERT_EQ(stamp.w, 152);
    ASSERT_EQ(stamp.h, 14);
    Display ref;
    display_init(ref, 160, 14);
    set_colours(ref, STAMP, KEY_COLOUR);
    print_text(ref, "Perseids           ");
    int red = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 152; ++x) {
            const Rgb want = ref.page[0][std::size_t(y) * 160 + std::size_t(x)];
            ASSERT_EQ(stamp.px[std::size_t(y) * 152 + std::size_t(x)], want) << x << "," << y;
            red += want == STAMP;
        }
    EXPECT_GT(red, 100);

    // In the top bar over the cells of row 4 (352 pixels from the left, 42
    // down), key colour clear.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 152; ++x) {
            const Rgb s = stamp.px[std::size_t(y) * 152 + std::size_t(x)];
            EXPECT_EQ(pixel(d, 352 + x, 42 + y), s == KEY_COLOUR ? BLACK : s) << x << "," << y;
        }
    EXPECT_TRUE(text_at(d, 4, 65, "PER", STAMP, SKY));
}

TEST_F(SourceList, StampOfAGreekNameCarriesItsGlyph) {
    in.selected_shower = 1;
    draw(768);
    ASSERT_EQ(stamp.w, 152);
    // Alpha in the first cell: ink pixel (0, q) at (0, q + 2) of the row
    // and of the stamp.
    for (int q = 0; q < 12; ++q) EXPECT_EQ(stamp.px[std::size_t(q + 2) * 152 + ink_column(1)], STAMP) << q;
    for (int q = 0; q < 12; ++q) EXPECT_EQ(pixel(d, 8 + ink_column(1), 14 * 19 + q + 2), RED) << q;
    EXPECT_TRUE(text_at(d, 4, 65, "CAP", STAMP, SKY));
}

TEST_F(SourceList, NothingActiveShowsOnlyHeadingsAndTheAntihelionRow) {
    radiants = RadiantTable();
    in.selected_shower = 2;  // not listed: no stamp is made, none is shown
    draw(768);
    EXPECT_EQ(stamp.w, 0);
    EXPECT_EQ(count_colour(d, 0, 14 * 17, 319, d.h - 1, GREY), 0);
    EXPECT_EQ(count_colour(d, 0, 14 * 3, d.w - 1, 14 * 4 - 1, STAMP), 0);
    EXPECT_TRUE(text_at(d, 30, 2, "Daytime Showers", HEADING, BLACK));
}

TEST_F(SourceList, ClicksSelectImoAndFirstOtherRowsOnly) {
    struct Click {
        int height, row, col, shower;
    };
    const Click clicks[] = {
        {768, 20, 2, 1},   // first IMO row
        {768, 21, 39, 2},  // last clickable column
        {768, 21, 40, 0},  // right of the list
        {768, 19, 2, 0},   // the "IMO Showers" heading
        {768, 22, 2, 0},   // an empty IMO row
        {768, 27, 2, 4},   // first other shower
        {768, 28, 2, 5},   // the custom radiant in the other group
        {768, 29, 2, 0},   // empty other row
        {768, 31, 2, 0},   // a daytime row: never selectable
        {768, 32, 2, 0},
        {769, 20, 2, 0},   // the tall window's heading row
        {769, 21, 2, 1},
        {769, 22, 2, 2},
        {769, 29, 2, 4},
        {769, 30, 2, 5},
        {769, 32, 2, 0},   // empty, still above "Daytime Showers"
        {769, 34, 2, 0},   // daytime row
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(std::to_string(c.height) + " row " + std::to_string(c.row) + " col " + std::to_string(c.col));
        draw(c.height);
        EXPECT_EQ(click_source_list(radiants, c.row, c.col), c.shower);
    }
}

// However many radiants are active, every one has a row of its own, under
// its group's heading and above the next: a heading moves down when the
// group above needs its row, and IMO and other rows are all selectable.
TEST(SourceListRows, CrowdedGroupsPushTheHeadingsDown) {
    struct Case {
        int imo, other, daytime, height;
        int headings[3];  // the rows the three headings take
    };
    const Case cases[] = {
        {2, 2, 2, 768, {19, 26, 30}},     // the usual rows
        {6, 3, 1, 768, {19, 26, 30}},     // full groups, nothing moves
        {9, 1, 0, 768, {19, 29, 31}},     // nine IMO showers push both down
        {9, 1, 0, 800, {20, 30, 33}},     // a tall window
        {3, 6, 2, 1080, {20, 28, 35}},    // six other showers push the daytime heading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.imo) + " " + std::to_string(c.other) + " " + std::to_string(c.daytime) + " at " +
                     std::to_string(c.height));
        RadiantTable r;
        int shower = 0;
        for (int k = 0; k < c.imo; ++k) r.slots[++r.active_count] = {SHOWER_IMO, ++shower, 0, 0, 0, 3};
        for (int k = 0; k < c.other; ++k) r.slots[++r.active_count] = {SHOWER_OTHER, ++shower, 0, 0, 0, 7};
        for (int k = 0; k < c.daytime; ++k) r.slots[++r.active_count] = {SHOWER_DAYTIME, ++shower, 0, 0, 0, 8};
        const SourceListLayout l = assign_list_rows(r, c.height, 0);
        EXPECT_EQ(l.max_scroll, 0);
        for (int g = 0; g < 3; ++g) EXPECT_EQ(l.heading_row[g], c.headings[g]) << g;
        // Rows one under another from each heading, none on a heading or
        // on another row.
        std::vector<int> taken(l.heading_row, l.heading_row + 3);
        int selectable = 0;
        for (int k = 1; k <= r.active_count; ++k) {
            const int row = r.slots[k].list_row + 19;
            ASSERT_GT(r.slots[k].list_row, 0) << k;
            EXPECT_EQ(std::count(taken.begin(), taken.end(), row), 0) << k;
            taken.push_back(row);
            const int chosen = click_source_list(r, row, 2);
            EXPECT_EQ(chosen, r.slots[k].kind == SHOWER_DAYTIME ? 0 : r.slots[k].shower) << k;
            selectable += chosen != 0;
        }
        EXPECT_EQ(selectable, c.imo + c.other);
    }
}

// More lines than the rows above the night chart: the list scrolls by whole
// lines, held to its range, and counts the rows out of view.
TEST(SourceListRows, TooManyRowsScroll) {
    RadiantTable r;
    for (int k = 1; k <= 30; ++k) r.slots[++r.active_count] = {SHOWER_IMO, k, 0, 0, 0, 3};
    const int last = last_list_row(768);  // 35: the row above the chart
    ASSERT_EQ(last, 35);
    SourceListLayout l = assign_list_rows(r, 768, 0);
    // Heading 19, 30 rows to 49, the other and daytime headings at 50 and
    // 51; rows 19..34 shown, the marker on 35.
    EXPECT_EQ(l.max_scroll, 51 - 34);
    EXPECT_EQ(l.marker_below_row, 35);
    EXPECT_EQ(l.more_above, 0);
    EXPECT_EQ(l.more_below, 30 - 15);
    EXPECT_EQ(click_source_list(r, 34, 2), 15);
    EXPECT_EQ(click_source_list(r, 35, 2), 0);  // the marker
    l = assign_list_rows(r, 768, 1000);        // held to the end
    EXPECT_EQ(l.scroll, l.max_scroll);
    EXPECT_EQ(l.heading_row[0], 0);
    EXPECT_EQ(l.heading_row[2], 34);
    EXPECT_EQ(l.more_below, 0);
    // Rows 20..33 show showers 18..30 (17 would stand on row 19, which
    // takes no radiant row).
    EXPECT_EQ(l.more_above, 17);
    EXPECT_EQ(click_source_list(r, 19, 2), 0);
    EXPECT_EQ(click_source_list(r, 20, 2), 18);
    l = assign_list_rows(r, 768, -5);
    EXPECT_EQ(l.scroll, 0);
}
