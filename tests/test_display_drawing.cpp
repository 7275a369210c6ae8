// Software framebuffer: pages, logical mapping, pixels, lines, boxes,
// circles, flood fill and pictures, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "display/display.h"
#include "display/headless.h"

namespace {

constexpr double PI = 3.141592653589793;
const Rgb RED = rgb(255, 0, 0), GREEN = rgb(0, 255, 0), BLUE = rgb(0, 0, 255);
const Rgb WHITE = rgb(255, 255, 255), BLACK = 0;

// A small page keeps the checks exhaustive: 64 x 48, pixel (32, 24) = origin.
class DisplayFixture : public ::testing::Test {
protected:
    Display d;
    void SetUp() override { headless_attach(d, 64, 48); }

    Rgb at(int px, int py) const { return d.page[d.work_page][std::size_t(py) * d.w + px]; }
    // Logical to pixel by the documented rule, independently of to_pixel.
    int col(double x) const { return int(std::nearbyint(x)) + d.w / 2; }
    int row(double y) const { return d.h / 2 - int(std::nearbyint(y)); }
    std::set<std::pair<int, int>> pixels_of(Rgb c) const {
        std::set<std::pair<int, int>> s;
        for (int y = 0; y < d.h; ++y)
            for (int x = 0; x < d.w; ++x)
                if (at(x, y) == c) s.insert({x, y});
        return s;
    }
};

using DisplayPages = DisplayFixture;
using DisplayLines = DisplayFixture;
using DisplayCircle = DisplayFixture;
using DisplayFloodFill = DisplayFixture;
using DisplayPictures = DisplayFixture;

// --- pages and mapping ----------------------------------------------------------

TEST_F(DisplayPages, InitGivesThreeBlackPagesAndTextGrid) {
    Display e;
    display_init(e, 1921, 1080);
    EXPECT_EQ(e.text_cols, 240);
    EXPECT_EQ(e.text_rows, 77);
    for (const auto& p : e.page) {
        ASSERT_EQ(p.size(), std::size_t(1921) * 1080);
        EXPECT_EQ(p.front(), BLACK);
        EXPECT_EQ(p.back(), BLACK);
    }
}

TEST_F(DisplayPages, LogicalCornersAndCentre) {
    struct Case {
        double x, y;
        int px, py;
    };
    const Case cases[] = {
        {0, 0, 32, 24},        {-32, 24, 0, 0},      {31, -23, 63, 47},
        {-31, 22, 1, 2},       {0.5, 0, 32, 24},     {1.5, 0, 34, 24},  // ties to even
        {-0.5, -0.5, 32, 24},  {2.4, -3.6, 34, 28},
    };
    for (const auto& c : cases) {
        int px = -1, py = -1;
        ASSERT_TRUE(to_pixel(d, c.x, c.y, px, py)) << c.x << "," << c.y;
        EXPECT_EQ(px, c.px) << c.x;
        EXPECT_EQ(py, c.py) << c.y;
    }
    int px, py;
    EXPECT_FALSE(to_pixel(d, 32, 0, px, py));
    EXPECT_FALSE(to_pixel(d, 0, 24.6, px, py));
    EXPECT_FALSE(to_pixel(d, NAN, 0, px, py));
    EXPECT_FALSE(to_pixel(d, 1e300, 0, px, py));
}

TEST_F(DisplayPages, PsetPointAndClipping) {
    pset(d, -31, 22, RED);
    EXPECT_EQ(at(1, 2), RED);
    EXPECT_EQ(point(d, -31, 22), RED);
    EXPECT_EQ(point(d, -30, 22), BLACK);
    pset(d, 100, 0, RED);   // off the page: ignored
    pset(d, NAN, 0, RED);
    EXPECT_EQ(point(d, 100, 0), 0u);
    EXPECT_EQ(pixels_of(RED).size(), 1u);
}

TEST_F(DisplayPages, WorkVisibleCopyClearAndDirty) {
    set_work_page(d, 2);
    set_visible_page(d, 1);
    d.visible_dirty = false;
    set_colours(d, WHITE, BLUE);
    clear_work_page(d);
    pset(d, 0, 0, RED);
    EXPECT_FALSE(d.visible_dirty) << "drawing on a hidden page";
    EXPECT_EQ(d.page[2][0], BLUE);
    EXPECT_EQ(d.page[1][0], BLACK);
    copy_page(d, 2, 1);
    EXPECT_TRUE(d.visible_dirty);
    EXPECT_EQ(d.page[1], d.page[2]);
    d.visible_dirty = false;
    set_work_page(d, 1);
    pset(d, 1, 1, GREEN);
    EXPECT_TRUE(d.visible_dirty) << "drawing on the visible page";
    set_work_page(d, 7);  // invalid page numbers are ignored
    EXPECT_EQ(d.work_page, 1);
    const Picture p = page_picture(d, 2);
    EXPECT_EQ(p.w, 64);
    EXPECT_EQ(p.h, 48);
    EXPECT_EQ(p.px[std::size_t(24) * 64 + 32], RED);
}

// Exchanging pages shows what copying would, and hands the shown page's
// pixels to the other page instead of leaving a second copy.
TEST_F(DisplayPages, ExchangeShowsWhatACopyShows) {
    set_work_page(d, 2);
    set_visible_page(d, 1);
    set_colours(d, WHITE, BLUE);
    clear_work_page(d);
    pset(d, 3, -2, RED);
    set_work_page(d, 1);
    set_colours(d, WHITE, GREEN);
    clear_work_page(d);
    const PagePixels drawn = d.page[2], shown_before = d.page[1];
    d.visible_dirty = false;
    exchange_pages(d, 2, 1);
    EXPECT_TRUE(d.visible_dirty);
    EXPECT_EQ(d.page[1], drawn);
    EXPECT_EQ(d.page[2], shown_before);
    d.visible_dirty = false;
    exchange_pages(d, 2, 2);  // the same page, or one that does not exist: nothing
    exchange_pages(d, 2, 3);
    EXPECT_FALSE(d.visible_dirty);
    EXPECT_EQ(d.page[1], drawn);
}

// --- lines --------------------------------------------------------------------

// Every digital line must have one pixel per step of its major axis, both
// end points, and every pixel within half a pixel of the ideal line.
TEST_F(DisplayLines, PixelsFollowTheIdealLineInAllOctants) {
    const double ends[][4] = {{0, 0, 10, 5},   {0, 0, 5, 10},    {0, 0, -10, 5},  {0, 0, -5, 10},
                              {0, 0, -10, -5}, {0, 0, -5, -10},  {0, 0, 10, -5},  {0, 0, 5, -10},
                              {-20, 3, 20, 3}, {7, -20, 7, 20},  {-3, -3, 12, 12}, {4, 4, 4, 4}};
    for (const auto& e : ends) {
        clear_work_page(d);
        line(d, e[0], e[1], e[2], e[3], RED);
        const auto px = pixels_of(RED);
        const int x0 = col(e[0]), y0 = row(e[1]), x1 = col(e[2]), y1 = row(e[3]);
        SCOPED_TRACE(::testing::Message() << x0 << "," << y0 << " -> " << x1 << "," << y1);
        EXPECT_TRUE(px.count({x0, y0}));
        EXPECT_TRUE(px.count({x1, y1}));
        const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        EXPECT_EQ(int(px.size()), n + 1);
        for (const auto& [x, y] : px) {
            if (n == 0) break;
            if (std::abs(x1 - x0) >= std::abs(y1 - y0)) {
                const double ideal = y0 + double(y1 - y0) * (x - x0) / (x1 - x0);
                EXPECT_LE(std::fabs(y - ideal), 0.5) << x << "," << y;
            } else {
                const double ideal = x0 + double(x1 - x0) * (y - y0) / (y1 - y0);
                EXPECT_LE(std::fabs(x - ideal), 0.5) << x << "," << y;
            }
        }
    }
}

TEST_F(DisplayLines, LineCrossingThePageFromFarAwayIsClippedExactly) {
    line(d, -1000, -3001, 1000, 2999, RED);  // steep: one pixel per row
    const auto px = pixels_of(RED);
    EXPECT_EQ(px.size(), 48u);
    const double x0 = col(-1000), y0 = row(-3001), x1 = col(1000), y1 = row(2999);
    for (const auto& [x, y] : px) EXPECT_LE(std::fabs(x - (x0 + (x1 - x0) * (y - y0) / (y1 - y0))), 0.5);

    clear_work_page(d);
    line(d, -1e12, 0, 1e12, 0, GREEN);  // absurd end points still draw the row
    EXPECT_EQ(pixels_of(GREEN).size(), 64u);
    line(d, NAN, 0, 5, 5, BLUE);
    line(d, 100, 100, 200, 300, BLUE);  // entirely off the page
    EXPECT_TRUE(pixels_of(BLUE).empty());
}

// A line between two pixels of the page must set the same pixels as the
// same line run on past both ends by whole multiples of itself (so that it
// leaves the page and is clipped back), between the short line's ends;
// the ends include the page's corners and edges.
TEST_F(DisplayLines, LineOnThePageEqualsTheSameLineClippedFromBeyondIt) {
    // Logical x runs -32..31 and y -23..24 on the 64 x 48 page.
    const int ends[][4] = {{-32, 24, 31, -23}, {31, 24, -32, -23}, {-32, -23, 31, 24}, {-32, 0, 31, 0},
                           {0, 24, 0, -23},    {-32, 24, -32, -23}, {31, -23, 31, 24}, {-32, 24, 31, 24},
                           {-31, -23, 31, -22}, {5, 3, 17, 22},     {-30, 10, -3, -14}, {31, 24, 30, 24},
                           {7, 7, 7, 7}};
    for (const auto& e : ends) {
        SCOPED_TRACE(::testing::Message() << e[0] << "," << e[1] << " -> " << e[2] << "," << e[3]);
        const int dx = e[2] - e[0], dy = e[3] - e[1];
        const bool x_major = std::abs(dx) >= std::abs(dy);
        const int lo = x_major ? col(std::min(e[0], e[2])) : row(std::max(e[1], e[3]));
        const int hi = x_major ? col(std::max(e[0], e[2])) : row(std::min(e[1], e[3]));
        clear_work_page(d);
        line(d, e[0], e[1], e[2], e[3], RED);
        const auto on_page = pixels_of(RED);
        // Only the line's own pixels: nothing wrapped onto another row.
        EXPECT_EQ(int(on_page.size()), std::max(std::abs(dx), std::abs(dy)) + 1);
        for (int k : {1, 5}) {
            clear_work_page(d);
            line(d, e[0] - k * dx, e[1] - k * dy, e[2] + k * dx, e[3] + k * dy, RED);
            std::set<std::pair<int, int>> between;
            for (const auto& p : pixels_of(RED)) {
                const int major = x_major ? p.first : p.second;
                if (major >= lo && major <= hi) between.insert(p);
            }
            EXPECT_EQ(between, on_page) << k;
        }
    }
    // Ends one pixel off each edge: the pixels on the page only.
    const struct {
        int x0, y0, x1, y1;
        std::size_t count;
    } off[] = {{-33, 5, 31, 5, 64}, {-32, 5, 32, 5, 64}, {4, 25, 4, -23, 48}, {4, 24, 4, -24, 48},
               {-33, 25, 32, -24, 64}};
    for (const auto& o : off) {
        clear_work_page(d);
        line(d, o.x0, o.y0, o.x1, o.y1, RED);
        EXPECT_EQ(pixels_of(RED).size(), o.count) << o.x0 << "," << o.y0 << " -> " << o.x1 << "," << o.y1;
    }
}

TEST_F(DisplayLines, StylePatternStartsAtFirstPointWithBit15) {
    struct Case {
        std::uint16_t style;
        const char* expect;  // pixels 0..19 along the line
    };
    const Case cases[] = {{STYLE_SOLID, "XXXXXXXXXXXXXXXXXXXX"},
                          {STYLE_DOTTED, "X.X.X.X.X.X.X.X.X.X."},
                          {STYLE_DASHED, "X...X...X...X...X..."},
                          {STYLE_SPARSE, "...X...X...X...X...X"},
                          {0xF000, "XXXX............XXXX"}};
    for (const auto& c : cases) {
        for (int dir = 0; dir < 2; ++dir) {  // left to right, then right to left
            clear_work_page(d);
            if (dir == 0) line(d, -10, 5, 9, 5, RED, c.style);
            else line(d, 9, 5, -10, 5, RED, c.style);
            std::string got;
            for (int i = 0; i < 20; ++i) got += at(dir == 0 ? 22 + i : 41 - i, 19) == RED ? 'X' : '.';
            EXPECT_EQ(got, c.expect) << "style " << c.style << " dir " << dir;
        }
    }
    // Vertical, drawn downwards from the first point.
    clear_work_page(d);
    line(d, 0, 10, 0, -9, RED, STYLE_DASHED);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(at(32, 14 + i) == RED, i % 4 == 0) << i;
}

TEST_F(DisplayLines, PatternRestartsEachCallAndKeepsPhaseWhenClipped) {
    line(d, -32, 0, -30, 0, RED, STYLE_DASHED);  // 3 pixels: X..
    line(d, -29, 0, -27, 0, RED, STYLE_DASHED);  // restarts: X..
    EXPECT_EQ(at(0, 24), RED);
    EXPECT_NE(at(1, 24), RED);
    EXPECT_EQ(at(3, 24), RED);
    clear_work_page(d);
    line(d, -101, 3, 100, 3, RED, STYLE_DASHED);  // starts 69 pixels left of the page
    for (int x = 0; x < 64; ++x) EXPECT_EQ(at(x, 21) == RED, (x + 69) % 4 == 0) << x;
}

TEST_F(DisplayLines, BoxOutlineAndFilledBox) {
    box(d, -5, 5, 5, -3, RED);
    for (int x = 27; x <= 37; ++x) {
        EXPECT_EQ(at(x, 19), RED);
        EXPECT_EQ(at(x, 27), RED);
    }
    for (int y = 19; y <= 27; ++y) {
        EXPECT_EQ(at(27, y), RED);
        EXPECT_EQ(at(37, y), RED);
    }
    EXPECT_EQ(pixels_of(RED).size(), 2u * 11 + 2u * 7);

    clear_work_page(d);
    fill_box(d, 5, -3, -5, 5, GREEN);  // corners in any order, both inclusive
    EXPECT_EQ(pixels_of(GREEN).size(), 11u * 9u);
    EXPECT_EQ(at(27, 19), GREEN);
    EXPECT_EQ(at(37, 27), GREEN);
    EXPECT_NE(at(38, 27), GREEN);

    clear_work_page(d);
    fill_box(d, -1000, 1000, 1000, -1000, BLUE);  // clipped to the page
    EXPECT_EQ(pixels_of(BLUE).size(), 64u * 48u);
}

// --- circles ------------------------------------------------------------------

TEST_F(DisplayCircle, RoundOutlineLiesOnTheRadius) {
    for (int r : {1, 2, 5, 10, 20}) {
        clear_work_page(d);
        circle(d, 0, 0, r, RED);
        const auto px = pixels_of(RED);
        SCOPED_TRACE(r);
        for (auto [x, y] : std::vector<std::pair<int, int>>{{32 + r, 24}, {32 - r, 24}, {32, 24 - r}, {32, 24 + r}})
            EXPECT_TRUE(px.count({x, y}));
        std::set<int> rows;
        for (const auto& [x, y] : px) {
            EXPECT_LT(std::fabs(std::hypot(x - 32, y - 24) - r), 0.75) << x << "," << y;
            rows.insert(y);
        }
        EXPECT_EQ(int(rows.size()), 2 * r + 1) << "a pixel in every row of the circle";
        // Closed: a fill from the centre stays inside.
        flood_fill(d, 0, 0, GREEN, RED);
        EXPECT_EQ(at(0, 0), BLACK);
        EXPECT_EQ(at(32 + r + 1, 24), BLACK);
    }
    clear_work_page(d);
    circle(d, 0, 0, 0, RED);
    EXPECT_EQ(pixels_of(RED), (std::set<std::pair<int, int>>{{32, 24}}));
}

TEST_F(DisplayCircle, AspectSquashesOrStretches) {
    circle(d, 0, 0, 20, RED, 0, 2 * PI, 0.5);  // x radius 20, y radius 10
    EXPECT_EQ(at(52, 24), RED);
    EXPECT_EQ(at(12, 24), RED);
    EXPECT_EQ(at(32, 14), RED);
    EXPECT_EQ(at(32, 34), RED);
    EXPECT_NE(at(32, 4), RED);
    clear_work_page(d);
    circle(d, 0, 0, 20, RED, 0, 2 * PI, 2.0);  // y radius 20, x radius 10
    EXPECT_EQ(at(32, 4), RED);
    EXPECT_EQ(at(32, 44), RED);
    EXPECT_EQ(at(42, 24), RED);
    EXPECT_NE(at(52, 24), RED);
}

TEST_F(DisplayCircle, ArcsRunCounterClockwiseBetweenTheirAngles) {
    struct Case {
        double start, end;
        bool right, top, left, bottom;  // the four axis points
    };
    const Case cases[] = {
        {0, PI / 2, true, true, false, false},
        {PI / 2, PI, false, true, true, false},
        {3 * PI / 2, PI / 2, true, true, false, true},   // through 0
        {-PI / 2, PI / 2, true, true, false, true},      // negative = modulo 2 pi
        {PI / 4, 3 * PI / 4, false, true, false, false},
        {0, 2 * PI, true, true, true, true},
    };
    const int r = 15;
    for (const auto& c : cases) {
        clear_work_page(d);
        circle(d, 0, 0, r, RED, c.start, c.end);
        SCOPED_TRACE(::testing::Message() << c.start << " .. " << c.end);
        EXPECT_EQ(at(32 + r, 24) == RED, c.right);
        EXPECT_EQ(at(32, 24 - r) == RED, c.top);
        EXPECT_EQ(at(32 - r, 24) == RED, c.left);
        EXPECT_EQ(at(32, 24 + r) == RED, c.bottom);
        for (const auto& [x, y] : pixels_of(RED)) {
            double t = std::atan2(24 - y, x - 32);
            const double span = std::fmod(std::fmod(c.end - c.start, 2 * PI) + 4 * PI, 2 * PI);
            double from = std::fmod(std::fmod(t - c.start, 2 * PI) + 4 * PI, 2 * PI);
            if (from > 2 * PI - 0.1) from -= 2 * PI;
            if (span > 0) {
                EXPECT_TRUE(from >= -0.1 && from <= span + 0.1) << x << "," << y;
            }
        }
    }
}

TEST_F(DisplayCircle, HugeAndOffPageCirclesAreSafe) {
    circle(d, 0, -100000, 100010, RED);  // passes through row 14 near the centre column
    EXPECT_EQ(at(32, 14), RED);
    EXPECT_NE(at(32, 13), RED);
    clear_work_page(d);
    circle(d, 500, 500, 10, RED);
    circle(d, 0, 0, NAN, RED);
    circle(d, 0, 0, -5, RED);
    circle(d, 0, 0, 1e9, RED);  // the page lies inside it
    EXPECT_TRUE(pixels_of(RED).empty());
}

// --- flood fill ------------------------------------------------------------------

TEST_F(DisplayFloodFill, FillsInsideTheBorderOnly) {
    box(d, -10, 10, 10, -10, RED);
    pset(d, 3, 3, BLUE);  // other colours inside are filled over
    flood_fill(d, 0, 0, GREEN, RED);
    EXPECT_EQ(pixels_of(GREEN).size(), 19u * 19u);
    EXPECT_EQ(pixels_of(RED).size(), 80u);
    EXPECT_EQ(at(0, 0), BLACK);
    flood_fill(d, 10, 10, GREEN, RED);  // seed on the border: nothing
    EXPECT_EQ(pixels_of(GREEN).size(), 19u * 19u);
}

TEST_F(DisplayFloodFill, DoesNotLeakThroughDiagonalGaps) {
    // A square cut by a 45-degree staircase whose pixels touch only at
    // corners: the 4-connected fill stays in its triangle.
    box(d, -10, 10, 10, -10, RED);
    for (int i = -9; i <= 9; ++i) pset(d, i, -i, RED);
    flood_fill(d, 5, 5, GREEN, RED);  // above the diagonal
    EXPECT_EQ(point(d, -5, -5), BLACK);
    EXPECT_EQ(pixels_of(GREEN).size(), (19u * 19u - 19u) / 2);
    for (const auto& [x, y] : pixels_of(GREEN)) EXPECT_GT(x - 32, y - 24);
}

TEST_F(DisplayFloodFill, FillColourEqualToBorderAndCrossingOwnColour) {
    // Disc drawing: outline and fill in the same colour paint a solid disc,
    // over a line of another colour crossing it.
    line(d, -20, 0, 20, 0, BLUE);
    circle(d, 0, 0, 8, RED);
    flood_fill(d, 0, 3, RED, RED);
    EXPECT_EQ(point(d, 0, 0), RED);
    EXPECT_EQ(point(d, 0, -5), RED);
    EXPECT_EQ(point(d, 7, 0), RED);
    EXPECT_EQ(point(d, 12, 0), BLUE);

    // Fill colour already present inside the region does not stop the fill.
    clear_work_page(d);
    box(d, -10, 10, 10, -10, RED);
    line(d, -9, 0, 9, 0, GREEN);
    flood_fill(d, 0, 5, GREEN, RED);
    EXPECT_EQ(point(d, 0, -5), GREEN);
}

// Ragged regions (combs, pockets, runs that turn back under themselves)
// filled exactly as a plain 4-connected search of the page finds them, for
// a fill in the border colour and in another colour crossing pixels of its
// own colour.
TEST_F(DisplayFloodFill, RaggedRegionsFillExactlyTheConnectedPixels) {
    for (unsigned seed : {1u, 7u, 12345u}) {
        for (const bool own_border : {true, false}) {
            SCOPED_TRACE(::testing::Message() << seed << (own_border ? " border colour" : " other colour"));
            const Rgb border = RED, fill = own_border ? RED : GREEN;
            clear_work_page(d);
            // Walls: about 40 % of the pixels, in vertical strokes that make
            // combs and U-shaped pockets; some pixels already of the fill colour.
            unsigned r = seed;
            const auto next = [&r] { return (r = r * 1103515245u + 12345u) >> 16; };
            Rgb* px = d.page[d.work_page].data();
            for (int y = 0; y < d.h; ++y)
                for (int x = 0; x < d.w; ++x) {
                    const unsigned v = next() % 100;
                    if (v < 30 || (x % 7 == 3 && y % 11 != 5)) px[y * d.w + x] = border;
                    else if (!own_border && v < 36) px[y * d.w + x] = GREEN;
                }
            const int sx = 20, sy = 20;
            px[sy * d.w + sx] = BLACK;
            // Reference: 4-connected search over everything not of the border colour.
            std::vector<Rgb> before(px, px + d.w * d.h);
            std::vector<char> in(before.size(), 0);
            std::vector<int> todo{sy * d.w + sx};
            in[std::size_t(sy * d.w + sx)] = 1;
            while (!todo.empty()) {
                const int i = todo.back();
                todo.pop_back();
                const int x = i % d.w, y = i / d.w;
                const int nb[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& n : nb) {
                    if (n[0] < 0 || n[0] >= d.w || n[1] < 0 || n[1] >= d.h) continue;
                    const int j = n[1] * d.w + n[0];
                    if (in[std::size_t(j)] || before[std::size_t(j)] == border) continue;
                    in[std::size_t(j)] = 1;
                    todo.push_back(j);
                }
            }
            flood_fill(d, sx - d.w / 2, d.h / 2 - sy, fill, border);
            int filled = 0;
            for (std::size_t i = 0; i < before.size(); ++i) {
                filled += in[i];
                ASSERT_EQ(px[i], in[i] ? fill : before[i]) << i % std::size_t(d.w) << "," << i / std::size_t(d.w);
            }
            EXPECT_GT(filled, 20);
        }
    }
}

TEST_F(DisplayFloodFill, FillsToThePageEdges) {
    flood_fill(d, 0, 0, GREEN, RED);
    EXPECT_EQ(pixels_of(GREEN).size(), 64u * 48u);
    flood_fill(d, 100, 0, BLUE, RED);  // seed off the page: nothing
    EXPECT_TRUE(pixels_of(BLUE).empty());
}

// --- pictures ------------------------------------------------------------------

TEST_F(DisplayPictures, CopyBlockAndDrawBack) {
    pset(d, -2, 2, RED);
    pset(d, 2, -2, GREEN);
    const Picture p = copy_block(d, 2, -2, -2, 2);  // corners in any order, inclusive
    ASSERT_EQ(p.w, 5);
    ASSERT_EQ(p.h, 5);
    EXPECT_EQ(p.px[0], RED);
    EXPECT_EQ(p.px[24], GREEN);
    draw_picture(d, 10, 10, p);  // top-left at (10, 10)
    EXPECT_EQ(point(d, 10, 10), RED);
    EXPECT_EQ(point(d, 14, 6), GREEN);
    EXPECT_EQ(point(d, 11, 10), BLACK);
    draw_picture(d, 30, -22, p);  // partly off the page: clipped
    EXPECT_EQ(point(d, 30, -22), RED);

    const Picture edge = copy_block(d, -34, 0, -31, 0);  // 2 of 4 pixels off the page
    ASSERT_EQ(edge.w, 4);
    EXPECT_EQ(edge.px[0], BLACK);
}

TEST_F(DisplayPictures, TransparentAndBlendSkipTheKeyColour) {
    Picture p = make_picture(2, 1, KEY_COLOUR);
    p.px[1] = rgb(200, 100, 50);
    fill_box(d, -5, 5, 5, -5, rgb(0, 0, 100));

    draw_picture(d, 0, 0, p, PictureMode::Transparent);
    EXPECT_EQ(point(d, 0, 0), rgb(0, 0, 100));
    EXPECT_EQ(point(d, 1, 0), rgb(200, 100, 50));

    draw_picture(d, 0, 1, p, PictureMode::Opaque);
    EXPECT_EQ(point(d, 0, 1), KEY_COLOUR);

    struct Case {
        int alpha;
        Rgb expect;
    };
    // round(src * a / 255 + dst * (255 - a) / 255) per channel
    const Case cases[] = {{0, rgb(0, 0, 100)},
                          {255, rgb(200, 100, 50)},
                          {128, rgb(100, 50, 75)},
                          {64, rgb(50, 25, 87)},
                          {300, rgb(200, 100, 50)}};  // clamped
    for (const auto& c : cases) {
        fill_box(d, -5, 5, 5, -5, rgb(0, 0, 100));
        draw_picture(d, 0, 0, p, PictureMode::Blend, c.alpha);
        EXPECT_EQ(point(d, 0, 0), rgb(0, 0, 100)) << c.alpha;
        EXPECT_EQ(point(d, 1, 0), c.expect) << c.alpha;
    }
}

}  // namespace

// Lines passed over outside a circle: after everything beyond the circle
// is painted over, the page is the one where every line was drawn; inside
// the circle nothing is lost, and once ended every line is drawn again.
TEST_F(DisplayLines, PassedOverOnlyWhollyOutsideTheUnseenCircle) {
    const double cx = 13.5, cy = -7, radius = 9;
    std::vector<Rgb> with_skip, plain;
    std::size_t drawn_with_skip = 0, drawn_plain = 0;
    for (bool skip : {true, false}) {
        clear_work_page(d);
        if (skip) set_unseen_outside(d, cx, cy, radius);
        unsigned seed = 12345;
        auto next = [&seed](int span) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 8) % unsigned(2 * span + 1)) - span;
        };
        for (int k = 0; k < 400; ++k) {
            const int span = k % 2 ? 40 : 400;  // short lines about the page, long ones across it
            const int x1 = next(span), y1 = next(span), x2 = next(span), y2 = next(span);
            line(d, x1, y1, x2, y2, rgb(200, 10 + k % 200, 30), k % 3 ? 0xFFFF : 0xF0F0);
        }
        set_unseen_outside(d, 0, 0, -1);
        EXPECT_FALSE(d.unseen_outside.on);
        std::size_t drawn = 0;
        for (Rgb p : d.page[d.work_page]) drawn += p != 0;
        (skip ? drawn_with_skip : drawn_plain) = drawn;
        fill_outside_circle(d, cx, cy, radius, rgb(1, 0, 0));
        (skip ? with_skip : plain).assign(d.page[d.work_page].begin(), d.page[d.work_page].end());
    }
    EXPECT_TRUE(with_skip == plain);
    EXPECT_LT(drawn_with_skip, drawn_plain * 3 / 4) << drawn_with_skip << " of " << drawn_plain
                                                    << ": the lines outside should have been passed over";
}
