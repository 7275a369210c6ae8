// Discs and the page outside a circle filled by spans: pixel for pixel the
// same as outlining the circle and flood-filling it (from the centre, and
// from the two upper corners as the all-sky mask did), over a table of
// radii, fractional centres and clipped positions.
#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

#include "display/display.h"
#include "display/headless.h"

namespace {

const Rgb FILL = rgb(1, 0, 0), STRAY = rgb(0, 0, 255);

struct Case {
    double x, y, r;  // logical centre and radius on a 200 x 150 page
};

// Radii from a point to the largest that fits, half-pixel radii (rounded
// to even), centres between pixels, and circles cut by the page edges.
const Case CASES[] = {
    {0, 0, 0},     {0, 0, 1},     {0, 0, 2},      {0, 0, 3},      {3, -2, 4},
    {0, 0, 5.5},   {0, 0, 6.5},   {0.5, 0.5, 7},  {-0.5, 0.4, 9}, {10, 5, 17},
    {0, 0, 31},    {0, 0, 50},    {-20, 3, 64.4}, {0, 0, 70},     {0, -2, 72},
    {95, 0, 30},   {-99, 10, 25}, {0, 74, 20},    {0, -74, 40},   {60, -40, 90},
};

class CircleFill : public ::testing::TestWithParam<Case> {
protected:
    Display d;
    void SetUp() override { headless_attach(d, 200, 150); }
    std::vector<Rgb> page() const { return {d.page[d.work_page].begin(), d.page[d.work_page].end()}; }
    // A page with marks of another colour, which both ways must paint over.
    void scatter() {
        clear_work_page(d);
        for (int i = -100; i < 100; i += 7)
            for (int j = -75; j < 75; j += 5) pset(d, i, j, STRAY);
    }
};

std::size_t differing(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

TEST_P(CircleFill, DiscIsOutlinePlusFloodFromCentre) {
    const Case c = GetParam();
    scatter();
    circle(d, c.x, c.y, c.r, FILL);
    flood_fill(d, c.x, c.y, FILL, FILL);
    const std::vector<Rgb> flooded = page();
    scatter();
    fill_disc(d, c.x, c.y, c.r, FILL);
    if (!(std::abs(c.x) < 100 && std::abs(c.y) < 75)) GTEST_SKIP() << "centre off the page";
    EXPECT_EQ(differing(flooded, page()), 0u) << "centre (" << c.x << ", " << c.y << ") r " << c.r;
}

TEST_P(CircleFill, OutsideIsOutlinePlusFloodFromUpperCorners) {
    const Case c = GetParam();
    scatter();
    circle(d, c.x, c.y, c.r, FILL);
    flood_fill(d, 100 - 20, 75 - 20, FILL, FILL);
    flood_fill(d, -100 + 20, 75 - 20, FILL, FILL);
    circle(d, c.x, c.y, c.r, STRAY);  // the outline in a colour of its own
    const std::vector<Rgb> flooded = page();
    scatter();
    fill_outside_circle(d, c.x, c.y, c.r, FILL);
    circle(d, c.x, c.y, c.r, STRAY);
    // Where the circle cuts the page into pieces the corners do not
    // reach, the span fill (every pixel outside) is meant to differ.
    const bool splits_page = c.y - c.r <= -75 || c.x + c.r >= 99 || c.x - c.r <= -100 || c.y + c.r >= 55;
    if (splits_page) {
        // Still nothing of the fill colour inside or on the outline.
        fill_disc(d, c.x, c.y, c.r, STRAY);
        for (Rgb p : page()) ASSERT_TRUE(p == FILL || p == STRAY);
        return;
    }
    EXPECT_EQ(differing(flooded, page()), 0u) << "centre (" << c.x << ", " << c.y << ") r " << c.r;
}

// circle + flood fill from the centre, worked out by spans where nothing
// inside stops the fill: the same pixels on every kind of page -- marks of
// another colour, marks of the border colour inside the disc (the fill must
// go round them), a page already of the fill colour -- for a fill colour
// of its own and for one equal to the border, and with the centre off the
// page (no fill at all).
TEST_P(CircleFill, FillToBorderIsOutlinePlusFlood) {
    const Case c = GetParam();
    const Rgb BORDER = rgb(131, 130, 130), OWN_FILL = rgb(151, 150, 150);
    const struct {
        const char* page;
        std::function<void(Display&)> paint;
    } pages[] = {
        {"stray marks", [&](Display&) { scatter(); }},
        {"border-coloured marks", [&](Display& dd) {
             scatter();
             for (int k = -3; k <= 3; ++k) pset(dd, c.x + 2 * k, c.y + 1, BORDER);
             pset(dd, c.x + c.r / 2, c.y - c.r / 3, BORDER);
         }},
        {"a border-coloured box inside, off the centre", [&](Display& dd) {
             scatter();
             box(dd, c.x + 2, c.y + 2, c.x + 2 + c.r / 3, c.y + 2 + c.r / 3, BORDER);
         }},
        {"a border-coloured ring round the centre", [&](Display& dd) {
             scatter();
             circle(dd, c.x, c.y, 3, BORDER);
         }},
        {"fill colour everywhere", [&](Display& dd) {
             set_bg(dd, OWN_FILL);
             clear_work_page(dd);
             set_bg(dd, rgb(0, 0, 0));
         }},
    };
    for (const auto& pg : pages) {
        for (const Rgb fill : {OWN_FILL, BORDER}) {
            pg.paint(d);
            circle(d, c.x, c.y, c.r, BORDER);
            flood_fill(d, c.x, c.y, fill, BORDER);
            const std::vector<Rgb> flooded = page();
            pg.paint(d);
            fill_circle_to_border(d, c.x, c.y, c.r, fill, BORDER);
            EXPECT_EQ(differing(flooded, page()), 0u)
                << pg.page << ", fill " << (fill == BORDER ? "= border" : "own") << ", centre (" << c.x << ", "
                << c.y << ") r " << c.r;
        }
    }
}

// Names such as "x100_y75_r40" (a minus sign as "m", a decimal point as "p").
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    auto text = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        for (char& c : s) c = c == '-' ? 'm' : c == '.' ? 'p' : c;
        return s;
    };
    const Case& c = info.param;
    return "x" + text(c.x) + "_y" + text(c.y) + "_r" + text(c.r) + "_" + std::to_string(info.index);
}
INSTANTIATE_TEST_SUITE_P(Table, CircleFill, ::testing::ValuesIn(CASES), case_name);

// The outline drawn by circle() is exactly the edge of fill_disc: a disc
// in one colour with the outline drawn over it in another leaves no pixel
// of the first colour on or outside the outline's row extent.
TEST(CircleFillEdge, OutlineIsTheRimOfTheDisc) {
    Display d;
    headless_attach(d, 300, 300);
    for (double r : {1.0, 2.0, 8.0, 33.0, 100.0, 149.0}) {
        clear_work_page(d);
        fill_disc(d, 0, 0, r, FILL);
        circle(d, 0, 0, r, STRAY);
        const PagePixels& p = d.page[d.work_page];
        for (int y = 0; y < d.h; ++y) {
            int first = -1, last = -1, first_fill = -1, last_fill = -1;
            for (int x = 0; x < d.w; ++x) {
                const Rgb c = p[std::size_t(y) * d.w + x];
                if (c == STRAY) { if (first < 0) first = x; last = x; }
                if (c == FILL) { if (first_fill < 0) first_fill = x; last_fill = x; }
            }
            if (first_fill >= 0) {
                ASSERT_GE(first, 0) << "row " << y << " r " << r;
                EXPECT_GT(first_fill, first) << "row " << y << " r " << r;
                EXPECT_LT(last_fill, last) << "row " << y << " r " << r;
            }
        }
    }
}

}  // namespace
