// Constellation layers read back as pixels: boundaries precessed from
// 1875.0 (ERFA's IAU 1976 precession as the reference), arcs across 0h,
// the length limits, the figures, and the names in both modes against text
// printed into a cell and copied with the key colour transparent.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <string>

#include "panels/map_context.h"
#include "skymap/map_layers.h"
#include "panels/redraw_map.h"
#include "tests/map_colours.h"

namespace {

constexpr Rgb BG = rgb(0, 0, 0);

struct Scene {
    AppState st;
    Scene(int w = 800, int h = 600) {
        st.ui.screen_w = w, st.ui.screen_h = h;
        display_init(st.disp, w, h);
        st.look.view.full_screen = 1;
        st.look.place.observer_latitude = 50 * DEG;
        st.calc.astro.time.local_sidereal_time = 0;
        st.calc.astro.sun_ra = float(PI), st.calc.astro.sun_dec = -20 * DEG;
    }
    void view(int projection, int zoom, float ra, float dec) {
        st.look.view.projection = projection, st.look.view.zoom_level = zoom;
        st.look.view.lock_target = 2, st.look.view.view_family = -1, st.look.view.map_rotation = 0;
        st.look.view.view_centre_lon = ra, st.look.view.view_centre_lat = dec;
        setup_map_view(st);
        fill_box(st.disp, -st.ui.screen_w / 2, -st.ui.screen_h / 2, st.ui.screen_w / 2, st.ui.screen_h / 2, BG);
    }
    Rgb at(int x, int y) const { return point(st.disp, x, y); }
    bool near(ScreenPoint p, Rgb c, int r = 1) const {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (at(p.x + dx, p.y + dy) == c) return true;
        return false;
    }
    int count(Rgb c) const {
        int n = 0;
        for (Rgb p : st.disp.page[0]) n += p == c;
        return n;
    }
    ScreenPoint project(double ra, double dec) const { return project_to_screen(st.calc.map.proj, float(ra), float(dec)); }
};

// Rigorous IAU 1976 precession of a point from the Besselian epoch 1875.0
// to J2000.0.
void erfa_precess_1875(double ra, double dec, double& ra2000, double& dec2000) {
    double d1, d2, p[3], q[3], m[3][3];
    eraEpb2jd(1875.0, &d1, &d2);
    eraPmat76(d1, d2, m);  // J2000 -> mean of 1875
    eraS2c(ra, dec, p);
    eraTrxp(m, p, q);      // transpose: mean of 1875 -> J2000
    eraC2s(q, &ra2000, &dec2000);
    ra2000 = eraAnp(ra2000);
}

void set_arc(AppState& st, int k, float constant, float start, float end) {
    st.data.constellations.boundary_segments[k] = {constant, start, end};
}

}  // namespace

TEST(ConstellationBoundaries, ArcsArePrecessedFrom1875AlongParallelsAndMeridians) {
    // Record 1 runs along a parallel, record 2 along a meridian; points on
    // them precessed by ERFA must lie on the drawn lines. Without the
    // precession they would be 1.6 deg (17 px at 600 px/rad) away.
    const struct {
        int record;
        float constant, start, end;
        double probe;  // running coordinate of the probe point
    } cases[] = {
        {1, 0.5f, 1.0f, 1.35f, 1.0},   {1, 0.5f, 1.0f, 1.35f, 1.35},  {1, -0.9f, 4.0f, 4.6f, 4.25},
        {2, 2.0f, 0.1f, 0.6f, 0.1},    {2, 2.0f, 0.1f, 0.6f, 0.6},    {2, 5.5f, -1.1f, -0.8f, -0.95},
        {1, 1.2f, 0.2f, 0.25f, 0.225},  // shorter than one step: one line start to end
    };
    for (const auto& c : cases) {
        Scene s;
        set_arc(s.st, c.record, c.constant, c.start, c.end);
        const bool parallel = c.record == 1;
        double ra, dec;
        erfa_precess_1875(parallel ? c.probe : c.constant, parallel ? c.constant : c.probe, ra, dec);
        s.view(Conical, 1, float(ra), float(dec));
        draw_constellation_boundaries(sky_context(s.st));
        EXPECT_TRUE(s.near({0, 0}, BOUNDARY)) << c.record << " " << c.constant << " " << c.probe;
        EXPECT_GT(s.count(BOUNDARY), 8);
    }
}

TEST(ConstellationBoundaries, ParallelAcross0hStoredPast2PiIsOneUnbrokenArc) {
    // Right ascension 6.0 .. 6.8 rad at +57 deg: 0.52 rad past 0h.
    for (double probe : {6.05, 6.25, 6.45, 6.65, 6.78}) {
        Scene s;
        set_arc(s.st, 1, 1.0f, 6.0f, 6.8f);
        double ra, dec;
        erfa_precess_1875(probe, 1.0, ra, dec);
        s.view(Conical, 1, float(ra), float(dec));
        draw_constellation_boundaries(sky_context(s.st));
        EXPECT_TRUE(s.near({0, 0}, BOUNDARY)) << probe;
    }
}

TEST(ConstellationBoundaries, ChangedArcsAreDrawnAtTheNextRedraw) {
    // The boundaries are kept from one redraw to the next: after the data
    // change, the next redraw draws the new arcs and none of the old.
    Scene s;
    set_arc(s.st, 2, 2.0f, 0.1f, 0.6f);
    double ra, dec;
    erfa_precess_1875(2.0, 0.35, ra, dec);
    s.view(Conical, 1, float(ra), float(dec));
    draw_constellation_boundaries(sky_context(s.st));
    EXPECT_TRUE(s.near({0, 0}, BOUNDARY));

    set_arc(s.st, 2, 0, 0, 0);
    set_arc(s.st, 4, 2.1f, 0.1f, 0.6f);  // 0.1 rad east: 60 px to the left
    s.view(Conical, 1, float(ra), float(dec));
    draw_constellation_boundaries(sky_context(s.st));
    EXPECT_FALSE(s.near({0, 0}, BOUNDARY, 5));
    const ScreenPoint moved = s.project(ra + 0.1, dec);
    EXPECT_TRUE(s.near(moved, BOUNDARY, 2)) << moved.x << "," << moved.y;
}

TEST(ConstellationBoundaries, ReversedEmptyAndRunawayArcsDrawNothing) {
    const struct {
        float start, end;
    } cases[] = {{1.2f, 1.0f}, {1.0f, 1.0f}, {-1e30f, 1e30f}, {0.0f, NAN}, {1e30f, 1e30f}};
    for (const auto& c : cases) {
        Scene s;
        for (int k = 1; k <= BOUNDARY_RECORD_COUNT; ++k) set_arc(s.st, k, 0.3f, c.start, c.end);
        s.view(Conical, 1, 1.0f, 0.3f);
        draw_constellation_boundaries(sky_context(s.st));
        EXPECT_EQ(s.count(BOUNDARY), 0) << c.start << " " << c.end;
    }
}

TEST(ConstellationBoundaries, SubArcToTheGnomonicOffMapPointIsNotDrawn) {
    // A meridian from the centre of a zoom-3 gnomonic view (37.7 deg
    // reach) up to +80 deg. The sub-arcs beyond the reach end at the
    // off-map point (0, -10000); a line to it would cross the window
    // below the centre.
    Scene s;
    set_arc(s.st, 2, 1.3f, -0.1f, 1.4f);
    double ra_c, dec_c;
    erfa_precess_1875(1.3, 0.0, ra_c, dec_c);
    s.view(Gnomonic, 3, float(ra_c), float(dec_c));
    draw_constellation_boundaries(sky_context(s.st));
    int above = 0, below = 0;
    for (int y = -299; y < 300; ++y)
        for (int x = -400; x < 400; ++x)
            if (s.at(x, y) == BOUNDARY) (y > 0 ? above : below)++;
    EXPECT_GT(above, 250);    // the meridian up to the window's top edge
    EXPECT_LT(below, 160);    // the meridian from -0.1 rad only (152 px at R = 1520)
    EXPECT_GT(below, 140);
}

TEST(ConstellationFigures, SegmentsShorterThan1000PixelsAreDrawnUnprecessed) {
    // On the equator through the centre of a zoom-1 gnomonic view
    // (720 px/rad) x = -720 tan(ra - ra0): ends at +-500 px make 1000 px.
    const float ra0 = 2.0f;
    const struct {
        int left, right;
        bool drawn;
    } cases[] = {{500, 499, true}, {500, 500, false}, {200, 300, true}};
    for (const auto& c : cases) {
        Scene s(1200, 100);
        const float r1 = (ra0 + float(std::atan(c.left / 720.0))) * 10000;
        const float r2 = (ra0 - float(std::atan(c.right / 720.0))) * 10000;
        s.st.data.constellations.figure_segments[7] = {r1, 0, r2, 0};
        const float a1 = r1 / 10000, a2 = r2 / 10000;
        s.view(Gnomonic, 1, ra0, 0);
        ASSERT_EQ(s.project(a1, 0).x, -c.left);
        ASSERT_EQ(s.project(a2, 0).x, c.right);
        draw_constellation_figures(sky_context(s.st));
        EXPECT_EQ(s.at(0, 0) == FIGURE, c.drawn) << c.left << "+" << c.right;
        EXPECT_EQ(s.at(-c.left, 0) == FIGURE, c.drawn);
        EXPECT_EQ(s.at(c.right, 0) == FIGURE, c.drawn);
    }
}

TEST(ConstellationFigures, SegmentWithAnEndOffTheGnomonicMapIsNotDrawn) {
    Scene s;
    s.st.data.constellations.figure_segments[1] = {20000, 0, 20000 + 15000, 0};  // 2.0 -> 3.5 rad
    s.view(Gnomonic, 1, 2.0f, 0);
    draw_constellation_figures(sky_context(s.st));
    EXPECT_EQ(s.count(FIGURE), 0);
}

TEST(ConstellationFigures, EmptyTableDrawsNothing) {
    Scene s;
    s.view(Gnomonic, 1, 0, 0);  // right ascension 0, declination 0 at the centre
    draw_constellation_figures(sky_context(s.st));
    draw_constellation_boundaries(sky_context(s.st));
    s.st.look.layers.con_names_mode = 2;
    draw_constellation_names(sky_context(s.st));
    s.st.look.layers.con_names_mode = 1;
    draw_constellation_names(sky_context(s.st));
    for (Rgb c : s.st.disp.page[0]) ASSERT_EQ(c, BG);
}

namespace {

// The reference for a label: the text printed into text cell (1, 1) in the
// name colour on the key colour, that cell block copied and drawn with the
// key colour transparent, top-left corner at (x, y).
void reference_label(Display& d, int x, int y, const std::string& text) {
    const double cx = -d.w / 2.0, cy = d.h / 2.0;
    const double w = 8.0 * double(text.size());
    Picture saved = copy_block(d, cx, cy, cx + w - 1, cy - 13);
    set_colours(d, NAME, KEY_COLOUR);
    locate(d, 1, 1);
    print_text(d, text);
    Picture label = copy_block(d, cx, cy, cx + w - 1, cy - 13);
    draw_picture(d, cx, cy, saved);
    draw_picture(d, x, y, label, PictureMode::Transparent);
}

// A patterned ground, so that transparency shows.
void paint_ground(Display& d) {
    for (int y = -d.h / 2; y < d.h / 2; ++y)
        for (int x = -d.w / 2; x < d.w / 2; ++x) pset(d, x, y, rgb((x * 7) & 255, (y * 5) & 255, 40));
}

}  // namespace

TEST(ConstellationNames, FullNamesCentredAbbreviationsTwelvePixelsLeftOnATransparentGround) {
    const struct {
        int mode;
        const char* name;
        const char* abbreviation;
        int left;  // pixels left of the label point
    } cases[] = {
        {2, "Cassiopeia", "Cas", 40},  // 10 characters start 40 px left
        {2, "Canes Venatici", "CVn", 56},
        {1, "Cassiopeia", "Cas", 12},
        {1, "Crux", "Cr", 12},  // a short abbreviation keeps the three-letter place
    };
    for (const auto& c : cases) {
        Scene s;
        ConstellationLabel& label = s.st.data.constellations.constellation_labels[5];
        label.name = c.name, label.abbreviation = c.abbreviation;
        label.ra = 1.1f, label.dec = 0.25f;
        s.view(Conical, 1, 1.0f, 0.3f);
        s.st.look.layers.con_names_mode = c.mode;
        const ScreenPoint p = s.project(label.ra, label.dec);
        ASSERT_LT(std::abs(p.x), 200);
        ASSERT_LT(std::abs(p.y), 200);

        Scene ref;
        paint_ground(s.st.disp);
        paint_ground(ref.st.disp);
        draw_constellation_names(sky_context(s.st));
        reference_label(ref.st.disp, p.x - c.left, p.y + 7, c.mode == 2 ? c.name : c.abbreviation);
        EXPECT_EQ(s.st.disp.page[0], ref.st.disp.page[0]) << c.mode << " " << c.name;
        int ink = 0;
        for (std::size_t i = 0; i < s.st.disp.page[0].size(); ++i) ink += s.st.disp.page[0][i] == NAME;
        EXPECT_GT(ink, 20) << c.name;
    }
}

TEST(ConstellationNames, ModeZeroDrawsNothing) {
    Scene s;
    s.st.data.constellations.constellation_labels[1] = {"Orion", "Ori", 1.0f, 0.3f};
    s.view(Conical, 1, 1.0f, 0.3f);
    s.st.look.layers.con_names_mode = 0;
    draw_constellation_names(sky_context(s.st));
    EXPECT_EQ(s.count(NAME), 0);
}
