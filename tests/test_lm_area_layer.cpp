// The limiting-magnitude area layer: outlines in blue with the area number
// centred on the mean of the corners (three for a triangle), areas left
// unfinished at a corner far outside the window, and the all-sky rule on
// the first corner's altitude.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "panels/map_context.h"
#include "state/app_state.h"
#include "astro/transforms.h"
#include "display/font_8x14.h"
#include "skymap/map_layers.h"

namespace {

constexpr int W = 800, H = 600;
constexpr Rgb BLUE = rgb(0, 0, 200);
constexpr float CENTRE_RA = 1.0f, CENTRE_DEC = 0.3f;

struct Corner {
    float ra, dec;
};

class LmAreaLayer : public ::testing::Test {
protected:
    std::unique_ptr<AppState> owner = std::make_unique<AppState>();
    AppState& st = *owner;

    void SetUp() override {
        display_init(st.disp, W, H);
        st.ui.screen_w = W, st.ui.screen_h = H;
        st.look.view.projection = Gnomonic;
        st.calc.map.proj = ProjectionParams{Gnomonic, CENTRE_RA, CENTRE_DEC, 0.8f, 0.0f, 720.0f, 0.0f, 0, 0};
        // Every area on the far side of the sky: off the gnomonic map.
        for (int a = 1; a <= LM_AREA_COUNT; ++a) set_area(a, {far(), far(), far(), far()}, 4);
    }

    static Corner far() { return {CENTRE_RA + 3.14159f, -CENTRE_DEC}; }
    // A point offset from the view centre by whole degrees.
    static Corner near(float dra, float ddec) { return {CENTRE_RA + dra * DEG, CENTRE_DEC + ddec * DEG}; }

    void set_area(int area, const std::vector<Corner>& c, int count) {
        LmAreaShape& s = st.data.lm.lm_area_shapes[area];
        for (int k = 1; k <= 4; ++k) s.ra[k] = c[k - 1].ra, s.dec[k] = c[k - 1].dec;
        s.corner_count = count;
    }

    ScreenPoint at(Corner c) const { return project_to_screen(st.calc.map.proj, c.ra, c.dec); }
    Rgb pixel(int x, int y) const { return st.disp.page[0][std::size_t(H / 2 - y) * W + std::size_t(x + W / 2)]; }
    bool blue_near(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (pixel(x + dx, y + dy) == BLUE) return true;
        return false;
    }
    int blue_count() const {
        int n = 0;
        for (Rgb p : st.disp.page[0]) n += p == BLUE;
        return n;
    }

    // The two digits of `area` in the font, with the block's top-left
    // pixel at logical (x, y): blue exactly where a glyph pixel is set.
    void expect_number_at(int area, int x, int y) const {
        char text[3];
        std::snprintf(text, sizeof text, "%02d", area);
        for (int r = 0; r < 14; ++r)
            for (int c = 0; c < 16; ++c) {
                const bool ink = font_8x14[static_cast<unsigned char>(text[c / 8])][r] & (0x80u >> (c % 8));
                ASSERT_EQ(pixel(x + c, y - r) == BLUE, ink) << "row " << r << " column " << c;
            }
    }
};

TEST_F(LmAreaLayer, OutlineAndNumberAtTheMeanOfTheCorners) {
    const struct {
        const char* what;
        int area;
        std::vector<Corner> corners;
        int count;
    } cases[] = {
        {"quadrilateral", 7, {near(-5, -4), near(5, -4), near(6, 5), near(-5, 4)}, 4},
        // Corners 3 and 4 share a declination: counted as a triangle for the
        // label, though the outline keeps its four sides.
        {"third and fourth corners on one parallel", 23, {near(-5, -4), near(6, -4), near(5, 4), near(-6, 4)}, 3},
        {"triangle", 30, {near(-6, -4), near(6, -5), near(0, 6), near(0, 6)}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        set_area(c.area, c.corners, c.count);
        // Text cell (1, 1), where the number is made, keeps what it showed.
        fill_box(st.disp, -W / 2, H / 2, -W / 2 + 20, H / 2 - 20, rgb(9, 9, 9));
        set_colours(st.disp, rgb(1, 2, 3), rgb(4, 5, 6));
        draw_lm_areas(sky_context(st));

        ScreenPoint p[5];
        for (int k = 1; k <= 4; ++k) p[k] = at(c.corners[k - 1]);
        for (int k = 1; k <= 4; ++k) {
            const ScreenPoint a = p[k], b = p[k % 4 + 1];
            EXPECT_EQ(pixel(a.x, a.y), BLUE) << "corner " << k;
            EXPECT_TRUE(blue_near((a.x + b.x) / 2, (a.y + b.y) / 2)) << "side from corner " << k;
        }
        int sx = 0, sy = 0;
        for (int k = 1; k <= c.count; ++k) sx += p[k].x, sy += p[k].y;
        const int lx = nearest(double(sx) / c.count), ly = nearest(double(sy) / c.count);
        expect_number_at(c.area, lx - 8, ly + 7);

        EXPECT_EQ(pixel(-W / 2 + 5, H / 2 - 5), rgb(9, 9, 9));
        EXPECT_EQ(pixel(-W / 2 + 12, H / 2 - 10), rgb(9, 9, 9));
        EXPECT_EQ(st.disp.fg, rgb(1, 2, 3));
        EXPECT_EQ(st.disp.bg, rgb(4, 5, 6));
    }
}

TEST_F(LmAreaLayer, CornerFarOutsideTheWindowLeavesTheAreaUnfinished) {
    // The outline runs up to the corner before the one off the map; no
    // closing line and no number. Compared with the same lines drawn alone.
    const std::vector<Corner> corners = {near(-5, -4), near(5, -4), near(6, 5), near(-5, 4)};
    for (int off = 1; off <= 4; ++off) {
        SCOPED_TRACE(off);
        SetUp();
        std::vector<Corner> c = corners;
        c[off - 1] = far();
        set_area(5, c, 4);
        draw_lm_areas(sky_context(st));

        Display ref;
        display_init(ref, W, H);
        if (off > 1) {
            const ScreenPoint p1 = at(c[0]);
            pset(ref, p1.x, p1.y, BLUE);
            for (int k = 2; k < off; ++k) {
                const ScreenPoint a = at(c[k - 2]), b = at(c[k - 1]);
                line(ref, a.x, a.y, b.x, b.y, BLUE);
            }
        }
        EXPECT_TRUE(st.disp.page[0] == ref.page[0]);
        EXPECT_EQ(blue_count(), int(std::count(ref.page[0].begin(), ref.page[0].end(), BLUE)));
    }
}

TEST_F(LmAreaLayer, AllSkyLeavesOutAreasWhoseFirstCornerIsWellBelowTheHorizon) {
    const float lat = 0.8f, lst = 2.0f;
    st.look.view.projection = AllSky;
    st.look.place.observer_latitude = lat, st.calc.astro.time.local_sidereal_time = lst;
    st.calc.map.proj = ProjectionParams{AllSky, 0.0f, 0.0f, lat, lst, 200.0f, 0.0f, 0, 0};
    auto sky = [&](float az, float alt) {
        return Corner{horizontal_to_equatorial(0, az, alt, lst, lat), horizontal_to_equatorial(1, az, alt, lst, lat)};
    };
    const struct {
        float first_alt;
        bool drawn;
    } cases[] = {{-0.20f, false}, {-0.16f, true}, {0.10f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first_alt);
        SetUp();
        st.look.view.projection = AllSky;
        st.calc.map.proj = ProjectionParams{AllSky, 0.0f, 0.0f, lat, lst, 200.0f, 0.0f, 0, 0};
        for (int a = 1; a <= LM_AREA_COUNT; ++a) set_area(a, std::vector<Corner>(4, sky(0.0f, -1.0f)), 4);
        const std::vector<Corner> corners = {sky(0.0f, c.first_alt), sky(0.4f, 0.4f), sky(0.0f, 0.7f), sky(-0.4f, 0.4f)};
        set_area(12, corners, 4);
        draw_lm_areas(sky_context(st));
        if (!c.drawn) {
            EXPECT_EQ(blue_count(), 0);
            continue;
        }
        int sx = 0, sy = 0;
        for (const Corner& k : corners) sx += at(k).x, sy += at(k).y;
        EXPECT_EQ(pixel(at(corners[0]).x, at(corners[0]).y), BLUE);
        expect_number_at(12, nearest(sx / 4.0) - 8, nearest(sy / 4.0) + 7);
    }
}

}  // namespace
