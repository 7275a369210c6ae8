// Radiant markers and the antihelion source on the map, by the pixels they
// leave on a black page.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "display/display.h"
#include "skymap/projection.h"
#include "skymap/radiant_markers.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double D2R = kPi / 180.0;
const Rgb MARK = rgb(0, 200, 0);

// A black page of w x h pixels.
struct Page {
    Display d;
    Page(int w = 800, int h = 600) { display_init(d, w, h); }
    Rgb at(int x, int y) const { return point(d, x, y); }
    int count(Rgb c) const {
        int n = 0;
        for (Rgb p : d.page[d.work_page]) n += (p & 0xFFFFFF) == c;
        return n;
    }
};

// The all-sky view with the zenith (ra = sidereal time, dec = latitude).
ProjectionParams all_sky(float scale) {
    ProjectionParams p;
    p.type = AllSky;
    p.scale = scale;
    p.latitude = float(50 * D2R);
    p.sidereal_time = 1.0f;
    p.origin_x = 160;
    p.origin_y = int(std::nearbyint(-300 + scale + 20));
    return p;
}

ProjectionParams centred(int type, float scale) {
    ProjectionParams p;
    p.type = type;
    p.scale = scale;
    p.centre_lon = 1.0f;
    p.centre_lat = 0.5f;
    return p;
}

RadiantMarker marker(float ra_rad, float dec_rad, const char* code = "PER", Rgb colour = MARK) {
    RadiantMarker m;
    m.ra_deg = float(ra_rad / D2R), m.dec_deg = float(dec_rad / D2R);
    m.colour = colour;
    for (int i = 0; i < 3 && code[i]; ++i) m.code[i] = code[i];
    return m;
}

// The marker colour lies exactly on the display's circle outlines of radii
// r - 4 and r about c: every such pixel is there unless the code label
// covers it, and there is no other pixel of that colour.
void expect_marker_circles(const Display& d, ScreenPoint c, int r) {
    SCOPED_TRACE(testing::Message() << "r = " << r);
    Display ref;
    display_init(ref, d.w, d.h);
    circle(ref, c.x, c.y, r - 4, MARK);
    circle(ref, c.x, c.y, r, MARK);
    int on_circle = 0, covered = 0, stray = 0;
    for (std::size_t i = 0; i < ref.page[0].size(); ++i) {
        const Rgb want = ref.page[0][i] & 0xFFFFFF, got = d.page[d.work_page][i] & 0xFFFFFF;
        if (want == MARK) {
            ++on_circle;
            if (got != MARK) ++covered;
        } else if (got == MARK) {
            ++stray;
        }
    }
    EXPECT_GT(on_circle, 5 * (2 * r - 4));  // about 4 sqrt(2) pixels per unit radius
    // The tops and bottoms of both circles, clear of the label.
    for (int dy : {r, r - 4, -(r - 4), -r}) EXPECT_EQ(point(d, c.x, c.y + dy), MARK) << dy;
    for (int dy : {r + 1, r - 3, -(r - 3), -(r + 1)}) EXPECT_NE(point(d, c.x, c.y + dy), MARK) << dy;
    EXPECT_EQ(stray, 0);
    EXPECT_LT(covered, 12);  // the label may cover a few pixels of the inner circle
}

}  // namespace

TEST(RadiantMarkers, AllSkyRadiiWhateverTheScale) {
    for (float scale : {200.0f, 258.0f, 507.6f}) {
        SCOPED_TRACE(scale);
        Page pg;
        const ProjectionParams proj = all_sky(scale);
        const RadiantMarker m = marker(proj.sidereal_time, proj.latitude);
        draw_radiant_markers(pg.d, proj, &m, 1, 0, 3);
        expect_marker_circles(pg.d, {proj.origin_x, proj.origin_y}, 15);
    }
}

// Other projections: r = nearest(scale / 20), halves to the even pixel.
TEST(RadiantMarkers, RadiusFromTheScaleInOtherViews) {
    struct Case {
        int type;
        float scale;
        int r;
    } cases[] = {
        {Gnomonic, 720, 36}, {Gnomonic, 1020, 51}, {Gnomonic, 1520, 76}, {Conical, 600, 30},
        {ZenithView, 636.6f, 32}, {Gnomonic, 650, 32}, {Gnomonic, 670, 34}, {Gnomonic, 729, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " scale " << c.scale);
        ProjectionParams proj = centred(c.type, c.scale);
        EXPECT_EQ(radiant_marker_radius(proj), c.r);
        if (c.type == ZenithView) continue;  // centre of the map needs the observer
        Page pg;
        const RadiantMarker m = marker(proj.centre_lon, proj.centre_lat);
        const ScreenPoint at = project_to_screen(proj, proj.centre_lon, proj.centre_lat);
        draw_radiant_markers(pg.d, proj, &m, 1, 2, 3);
        expect_marker_circles(pg.d, at, c.r);
    }
}

// The code in grey, dark on the white chart, light otherwise, with its
// block's top-left corner 11 pixels left of and 7 above the radiant.
TEST(RadiantMarkers, CodeLabelColourAndPlace) {
    struct Case {
        int scheme;
        Rgb label;
    } cases[] = {{1, rgb(100, 100, 100)}, {2, rgb(230, 230, 230)}, {3, rgb(230, 230, 230)},
                 {4, rgb(230, 230, 230)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        Page pg;
        const ProjectionParams proj = all_sky(258);
        const RadiantMarker m = marker(proj.sidereal_time, proj.latitude, "GEM");
        draw_radiant_markers(pg.d, proj, &m, 1, 0, c.scheme);

        Page ref;
        const Picture text = text_picture(ref.d, "GEM", c.label, KEY_COLOUR);
        ASSERT_EQ(text.w, 24);
        ASSERT_EQ(text.h, 14);
        int ink = 0;
        for (int row = 0; row < text.h; ++row)
            for (int col = 0; col < text.w; ++col) {
                const bool is_ink = text.px[row * text.w + col] != KEY_COLOUR;
                const Rgb got = pg.at(proj.origin_x - 11 + col, proj.origin_y + 7 - row);
                if (is_ink) {
                    ++ink;
                    EXPECT_EQ(got, c.label) << "col " << col << " row " << row;
                } else {
                    EXPECT_NE(got, c.label) << "col " << col << " row " << row;
                }
            }
        EXPECT_GT(ink, 20);
        EXPECT_EQ(pg.count(c.label), ink);  // no label pixels anywhere else
    }
}

TEST(RadiantMarkers, NothingFromZoom8) {
    const ProjectionParams proj = centred(Gnomonic, 100 * 64 + 620);
    const RadiantMarker ms[] = {marker(1.0f, 0.5f), marker(1.01f, 0.51f, "GEM")};
    for (int zoom : {7, 8, 9, 20}) {
        SCOPED_TRACE(zoom);
        Page pg;
        draw_radiant_markers(pg.d, proj, ms, 2, zoom, 3);
        const int drawn = pg.count(MARK);
        if (zoom < 8) {
            EXPECT_GT(drawn, 0);
        } else {
            EXPECT_EQ(drawn, 0);
        }
    }
}

// The label "ANT" centred on the centre (block corner 12 left, 7 up) and
// the outline through the ends of the 30 x 15 degree ellipse.
TEST(RadiantMarkers, AntihelionLabelAndOutline) {
    Page pg;
    const ProjectionParams proj = centred(Conical, 600);
    const Rgb pink = rgb(255, 150, 255);
    draw_antihelion(pg.d, proj, 800, 600, proj.centre_lon, proj.centre_lat, pink);
    const ScreenPoint c = project_to_screen(proj, proj.centre_lon, proj.centre_lat);

    Page ref;
    const Picture text = text_picture(ref.d, "ANT", pink, KEY_COLOUR);
    int ink = 0;
    for (int row = 0; row < text.h; ++row)
        for (int col = 0; col < text.w; ++col)
            if (text.px[row * text.w + col] != KEY_COLOUR) {
                ++ink;
                EXPECT_EQ(pg.at(c.x - 12 + col, c.y + 7 - row), pink) << col << "," << row;
            }
    EXPECT_GT(ink, 20);

    const float d15 = float(15 * D2R), d75 = float(7.5 * D2R);
    const struct {
        float ra, dec;
    } ends[] = {{proj.centre_lon + d15, proj.centre_lat},
                {proj.centre_lon - d15, proj.centre_lat},
                {proj.centre_lon, proj.centre_lat + d75},
                {proj.centre_lon, proj.centre_lat - d75}};
    for (const auto& e : ends) {
        const ScreenPoint p = project_to_screen(proj, e.ra, e.dec);
        bool near = false;  // the 0.1-rad chords pass within a pixel
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) near = near || pg.at(p.x + dx, p.y + dy) == pink;
        EXPECT_TRUE(near) << p.x << "," << p.y;
    }
    // Nothing of the outline half-way between the label and the ellipse.
    const ScreenPoint mid = project_to_screen(proj, proj.centre_lon + d15 / 2, proj.centre_lat);
    EXPECT_NE(pg.at(mid.x, mid.y), pink);
}

// The centre more than the full window width or height from the window
// centre: nothing at all, although the ellipse would reach into the
// window; at or within that distance the visible part is drawn.
TEST(RadiantMarkers, AntihelionOffWindowRule) {
    const int W = 200, H = 100;
    const Rgb pink = rgb(255, 150, 255);
    ProjectionParams proj = centred(Conical, 600);
    proj.centre_lat = 0.0f;
    struct Case {
        float d_ra, d_dec;  // radians from the view centre
    } cases[] = {{-0.30f, 0}, {-0.32f, 0}, {-0.34f, 0}, {-0.36f, 0}, {0.34f, 0},
                 {0, 0.155f}, {0, 0.175f}, {0, -0.175f}};
    int drawn_cases = 0, blank_cases = 0;
    for (const Case& c : cases) {
        const float ra = proj.centre_lon + c.d_ra, dec = proj.centre_lat + c.d_dec;
        const ScreenPoint p = project_to_screen(proj, ra, dec);
        SCOPED_TRACE(testing::Message() << "centre at " << p.x << "," << p.y);
        // The outline reaches well into the window in every case.
        ASSERT_LT(std::abs(p.x), W / 2 + 120);
        ASSERT_LT(std::abs(p.y), H / 2 + 60);
        Page pg(W, H);
        draw_antihelion(pg.d, proj, W, H, ra, dec, pink);
        const bool expect_drawn = std::abs(p.x) <= W && std::abs(p.y) <= H;
        if (expect_drawn) {
            EXPECT_GT(pg.count(pink), 0);
            ++drawn_cases;
        } else {
            EXPECT_EQ(pg.count(pink), 0);
            ++blank_cases;
        }
    }
    EXPECT_GT(drawn_cases, 0);
    EXPECT_GT(blank_cases, 0);
}
