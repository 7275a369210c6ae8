// The panorama layer: the horizon panorama over its mask, blended by the Sun's
// altitude, and the scheme-4 ground; checked by pixel colours with a
// synthetic panorama whose columns carry coded marks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "panels/map_context.h"
#include "state/app_state.h"
#include "astro/transforms.h"
#include "skymap/map_layers.h"
#include "skymap/panorama_draw.h"
#include "skymap/projection.h"

namespace {

const Rgb LAND = rgb(200, 100, 50);
const Rgb SKY_BACKGROUND = rgb(0, 0, 255);

// Column marks every 500 columns: the colour codes the column.
Rgb mark_colour(int j) { return rgb(1 + j / 500, 250, 7); }
int mark_column(Rgb c) { return rgb_g(c) == 250 && rgb_b(c) == 7 ? (rgb_r(c) - 1) * 500 : -1; }

// Landscape from row 330 down (altitude 0 and below), sky above; the mask
// black where the landscape is.
struct SyntheticHorizon {
    Picture panorama = make_picture(PANORAMA_W, PANORAMA_H, KEY_COLOUR);
    Picture mask = make_picture(PANORAMA_W, PANORAMA_H, KEY_COLOUR);
    SyntheticHorizon() {
        for (int y = 330; y < PANORAMA_H; ++y)
            for (int x = 0; x < PANORAMA_W; ++x) {
                panorama.px[std::size_t(y) * PANORAMA_W + x] = x % 500 == 0 ? mark_colour(x) : LAND;
                mask.px[std::size_t(y) * PANORAMA_W + x] = rgb(0, 0, 0);
            }
    }
};

const SyntheticHorizon& synthetic() {
    static const SyntheticHorizon h;
    return h;
}

// The horizon view's ground layer alone, over a plain page.
struct HorizonGround {
    AppState st;
    HorizonGround(int w = 1600, int h = 800) {
        display_init(st.disp, w, h);
        set_work_page(st.disp, 2);
        st.ui.screen_w = w, st.ui.screen_h = h;
        st.look.view.projection = HorizonView;
        st.look.layers.colour_scheme = 3;
        st.look.view.map_origin_x = 160;
        st.data.horizon.panorama = synthetic().panorama;
        st.data.horizon.mask = synthetic().mask;
        fill_box(st.disp, -w / 2, -h / 2, w / 2, h / 2, SKY_BACKGROUND);
    }
    void draw(float sun_alt_deg) {
        st.calc.map.sun_alt_deg = sun_alt_deg;
        draw_panorama(sky_context(st));
    }
    Rgb at(int x, int y) const { return point(st.disp, x, y); }
};

int blend_level(int component, int alpha) { return (component * alpha + 127) / 255; }

}  // namespace

TEST(PanoramaOpacity, FollowsTheSunsAltitude) {
    const struct {
        float s;
        int a;
    } cases[] = {
        {45, 255}, {5, 255}, {0.5f, 255}, {0.01f, 255},  // day: opaque above the 0 deg threshold
        {0, 0},     {-0.04f, 0},                          // 12 s rounds to 0: panorama left out
        {-0.05f, 255}, {-1, 244}, {-5, 196}, {-10, 136}, {-15, 76},
        {-19.9f, 17}, {-20, 16}, {-30, 16}, {-90, 16},
    };
    for (const auto& c : cases) EXPECT_EQ(panorama_opacity(c.s), c.a) << c.s;
    EXPECT_EQ(PANORAMA_OPAQUE_ABOVE_DEG, 0.0f);
}

TEST(PanoramaLayer, BlendedOverTheBlackMaskBySunAltitude) {
    for (float s : {10.0f, -1.0f, -10.0f, -20.0f, -30.0f, 0.0f}) {
        SCOPED_TRACE(s);
        HorizonGround g;
        g.draw(s);
        const int a = panorama_opacity(s);
        const Rgb want = rgb(blend_level(200, a), blend_level(100, a), blend_level(50, a));
        for (int x : {-700, -123, 0, 401, 777}) {
            const Rgb land = g.at(x, -340);
            if (mark_column(land) >= 0) continue;
            EXPECT_NEAR(rgb_r(land), rgb_r(want), 1) << x;
            EXPECT_NEAR(rgb_g(land), rgb_g(want), 1) << x;
            EXPECT_NEAR(rgb_b(land), rgb_b(want), 1) << x;
            EXPECT_EQ(g.at(x, -395), land) << x;       // the whole landscape
            EXPECT_EQ(g.at(x, -329), SKY_BACKGROUND);  // the sky is left alone
            EXPECT_EQ(g.at(x, -330), HORIZON_LINE_COLOUR);
        }
    }
}

TEST(PanoramaLayer, ColumnsLandOnTheirAzimuths) {
    // Column j of the panorama shows the azimuth (j + 57.74) x 0.09 deg from
    // the south towards the west: its mark must lie where the horizon view
    // projects a point of that azimuth at altitude 0, for any centre
    // azimuth, including the copies 4000 pixels to either side.
    const float lat = 0.87f, lst = 2.0f;
    ProjectionParams p;
    p.type = HorizonView;
    p.scale = 636.6f;
    p.latitude = lat;
    p.sidereal_time = lst;
    p.origin_x = 160;
    int marks_seen = 0;
    for (float centre : {0.0f, 0.05f, 1.0f, 70 * DEG, 2.5f, 3.1f, 3.2f, 4.4f, 5.5f, 6.25f}) {
        SCOPED_TRACE(centre);
        HorizonGround g;
        g.st.look.view.horizon_centre_az = centre;
        p.centre_lon = centre;
        g.draw(10);
        for (int x = -800; x <= 800; ++x) {
            const int j = mark_column(g.at(x, -340));
            if (j < 0) continue;
            ++marks_seen;
            const float az = float((j + 57.74) * PI / 2000);
            const float ra = horizontal_to_equatorial(0, az, 0, lst, lat);
            const float dec = horizontal_to_equatorial(1, az, 0, lst, lat);
            const ScreenPoint s = project_to_screen(p, ra, dec);
            EXPECT_NEAR(x, s.x, 1) << "column " << j;
            EXPECT_NEAR(-330, s.y, 1) << "column " << j;
        }
    }
    EXPECT_GE(marks_seen, 30);  // about four marks a view
}

TEST(PanoramaLayer, LeftEdgeAndWrapAcrossAzimuthZero) {
    // Centre azimuth 70 deg, no offsets: the left edge is at -720 + X0.
    EXPECT_EQ(panorama_left_x(70 * DEG, 0, 160), -560);
    EXPECT_EQ(panorama_left_x(70 * DEG, 0, 0), -720);
    EXPECT_EQ(panorama_left_x(70 * DEG, 12, 160), -548);
    // Just below 70 deg the picture jumps a whole turn to the left; the copy
    // 4000 pixels to the right continues the strip within a pixel.
    const int below = panorama_left_x(70 * DEG - 0.0016f, 0, 0);
    EXPECT_NEAR(below + PANORAMA_W, -719, 1);
    // Every centre azimuth leaves the window covered by the three copies.
    for (int k = 0; k < 720; ++k) {
        const int x = panorama_left_x(float(k * PI / 360), 0, 160);
        EXPECT_LE(x - PANORAMA_W, -960) << k;
        EXPECT_GE(x + 2 * PANORAMA_W, 960) << k;
    }
}

TEST(PanoramaLayer, OffsetsShiftThePicture) {
    HorizonGround base;
    base.st.look.view.horizon_centre_az = 3.0f;
    base.draw(10);
    int x0 = -10000;
    for (int x = -800; x <= 800 && x0 == -10000; ++x)
        if (mark_column(base.at(x, -340)) >= 0) x0 = x;
    ASSERT_NE(x0, -10000);
    const Rgb mark = base.at(x0, -340);

    HorizonGround moved;
    moved.st.look.view.horizon_centre_az = 3.0f;
    moved.st.look.settings.horizon_dx = 3;   // right
    moved.st.look.settings.horizon_dy = 2;   // up
    moved.draw(10);
    EXPECT_EQ(moved.at(x0 + 3, -340), mark);
    EXPECT_NE(moved.at(x0, -340), mark);
    EXPECT_EQ(moved.at(x0 + 3, -328), mark);  // picture row 330 is now at y = -328
    EXPECT_EQ(base.at(x0, -328), SKY_BACKGROUND);
    EXPECT_EQ(moved.at(x0 + 3, -327), SKY_BACKGROUND);
}

TEST(PanoramaLayer, SchemeFourGroundAndNothingInSchemesOneAndTwo) {
    const struct {
        int scheme;
        float s;
        int green;  // -1: nothing drawn
    } cases[] = {{4, 5, 100}, {4, 0, 100}, {4, -0.5f, 99}, {4, -30, 70}, {4, -89, 11}, {1, -30, -1}, {2, 10, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scheme) + " " + std::to_string(c.s));
        HorizonGround g;
        g.st.look.layers.colour_scheme = c.scheme;
        g.draw(c.s);
        const Rgb below = c.green < 0 ? SKY_BACKGROUND : rgb(0, c.green, 0);
        for (int x : {-799, 0, 799}) {
            EXPECT_EQ(g.at(x, -330), below);
            EXPECT_EQ(g.at(x, -360), below);
            EXPECT_EQ(g.at(x, -399), below);  // bottom row
            EXPECT_EQ(g.at(x, -329), SKY_BACKGROUND);
        }
        if (c.green >= 0) {
            EXPECT_EQ(ground_green(c.s), c.green);
        }
    }
}

// --- the composed mask and panorama ------------------------------------------

namespace {

// A small mask and panorama with every pairing: either keyed, the mask in
// black, grey, white and a colour next to the key, the panorama in colours
// near the key and the extremes.
struct SmallPair {
    Picture panorama = make_picture(9, 5, KEY_COLOUR);
    Picture mask = make_picture(9, 5, KEY_COLOUR);
    SmallPair() {
        const Rgb masks[] = {KEY_COLOUR, rgb(0, 0, 0), rgb(128, 128, 128), rgb(255, 255, 255), rgb(254, 0, 255)};
        const Rgb panos[] = {KEY_COLOUR, rgb(255, 0, 254), rgb(200, 100, 50), rgb(0, 0, 0), rgb(255, 255, 255),
                             rgb(1, 2, 3),  KEY_COLOUR,       rgb(17, 250, 7),  KEY_COLOUR};
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x) {
                mask.px[std::size_t(y) * 9 + x] = masks[(x + y) % 5];
                panorama.px[std::size_t(y) * 9 + x] = panos[(x + 2 * y) % 9];
            }
    }
};

// A page of varied colours, so that what lies under a pixel shows.
void varied_page(Display& d) {
    display_init(d, 24, 12);
    set_work_page(d, 2);
    for (std::size_t i = 0; i < d.page[2].size(); ++i)
        d.page[2][i] = rgb(int(i * 37), int(i * 11 + 5), int(255 - i * 3));
}

}  // namespace

TEST(PanoramaComposite, RunsGiveWhatTheMaskThenThePanoramaGive) {
    const SmallPair pair;
    // Whole, cut at every edge of the page, and off it.
    const int corners[][2] = {{-8, 4}, {-14, 6}, {9, -3}, {-3, 8}, {-12, -4}, {40, 0}};
    for (int a : {0, 1, 16, 127, 128, 136, 244, 254, 255}) {
        PanoramaComposite c;
        compose_panorama(c, pair.panorama, pair.mask, a);
        EXPECT_EQ(c.opacity, a);
        for (const auto& at : corners) {
            SCOPED_TRACE(testing::Message() << "a " << a << " at " << at[0] << "," << at[1]);
            Display want, got;
            varied_page(want);
            varied_page(got);
            draw_picture(want, at[0], at[1], pair.mask, PictureMode::Transparent);
            if (a == 255) draw_picture(want, at[0], at[1], pair.panorama, PictureMode::Transparent);
            else if (a != 0) draw_picture(want, at[0], at[1], pair.panorama, PictureMode::Blend, a);
            draw_picture_runs(got, at[0], at[1], c.picture, c.runs, a);
            ASSERT_EQ(got.page[2], want.page[2]);
        }
    }
}

TEST(PanoramaComposite, MadeAgainWhenTheOpacityOrThePicturesChange) {
    const SmallPair pair;
    HorizonSet hs;
    hs.panorama = pair.panorama;
    hs.mask = pair.mask;
    ASSERT_TRUE(panorama_composable(hs));
    const auto fresh = [&hs](int a) {
        PanoramaComposite c;
        compose_panorama(c, hs.panorama, hs.mask, a);
        return c;
    };
    const auto same = [](const PanoramaComposite& x, const PanoramaComposite& y) {
        if (x.picture.px != y.picture.px || x.runs.size() != y.runs.size()) return false;
        for (std::size_t i = 0; i < x.runs.size(); ++i)
            if (x.runs[i].row != y.runs[i].row || x.runs[i].x0 != y.runs[i].x0 || x.runs[i].x1 != y.runs[i].x1 ||
                x.runs[i].mode != y.runs[i].mode)
                return false;
        return true;
    };
    // Pixel (2, 0): the panorama over a grey mask, mixed at any opacity.
    const std::size_t probe = 2;
    ASSERT_NE(pair.mask.px[probe], KEY_COLOUR);
    ASSERT_NE(pair.panorama.px[probe], KEY_COLOUR);

    PanoramaComposite kept;
    EXPECT_TRUE(same(panorama_composite(hs, kept, 100), fresh(100)));
    kept.picture.px[probe] = rgb(9, 9, 9);  // kept while nothing changes
    EXPECT_EQ(panorama_composite(hs, kept, 100).picture.px[probe], rgb(9, 9, 9));

    EXPECT_TRUE(same(panorama_composite(hs, kept, 101), fresh(101)));  // opacity
    EXPECT_TRUE(same(panorama_composite(hs, kept, 255), fresh(255)));  // runs of another kind
    EXPECT_TRUE(same(panorama_composite(hs, kept, 100), fresh(100)));

    // Pixels changed in place and told: a colour, and a keyed pixel that
    // now shows (the runs change).
    ASSERT_EQ(hs.panorama.px[0], KEY_COLOUR);
    ASSERT_EQ(hs.mask.px[0], KEY_COLOUR);
    hs.panorama.px[probe] = rgb(10, 20, 30);
    hs.panorama.px[0] = rgb(40, 50, 60);
    horizon_pictures_changed(hs);
    EXPECT_TRUE(same(panorama_composite(hs, kept, 100), fresh(100)));
    EXPECT_NE(kept.picture.px[probe], rgb(9, 9, 9));

    kept.picture.px[probe] = rgb(9, 9, 9);
    hs.mask = make_picture(9, 5, rgb(0, 0, 0));  // new pictures in new storage
    EXPECT_TRUE(same(panorama_composite(hs, kept, 100), fresh(100)));
    EXPECT_EQ(kept.picture.px[probe], blend_colour(rgb(10, 20, 30), rgb(0, 0, 0), 100));

    hs.panorama = make_picture(4, 5, KEY_COLOUR);  // sizes differ: drawn picture by picture
    EXPECT_FALSE(panorama_composable(hs));
}

// The layer drawn redraw after redraw on one state, so the composite is
// kept, made again in part and in whole, against the two pictures drawn
// directly over the same page: the landscape over a black and a grey mask,
// and panorama pixels over transparent mask pixels mixed with the page.
TEST(PanoramaLayer, KeptCompositeDrawsWhatTheTwoPicturesDrawAsTheViewMoves) {
    HorizonGround g(1200, 800);
    Picture pano = synthetic().panorama, mask = synthetic().mask;
    for (int y = 100; y < 140; ++y)
        for (int x = 0; x < PANORAMA_W; x += 3) pano.px[std::size_t(y) * PANORAMA_W + x] = rgb(x % 256, 90, 200);
    for (int y = 400; y < 450; ++y)
        for (int x = 1000; x < 2600; ++x) mask.px[std::size_t(y) * PANORAMA_W + x] = rgb(120, 130, 140);
    g.st.data.horizon.panorama = pano;
    g.st.data.horizon.mask = mask;
    horizon_pictures_changed(g.st.data.horizon);
    const auto paint = [](Display& d) {
        for (std::size_t i = 0; i < d.page[2].size(); ++i) d.page[2][i] = rgb(int(i % 251), int(i % 7) * 30, 60);
    };
    const struct {
        float centre, sun;
    } steps[] = {{0.0f, -10}, {2.5f, -10}, {2.5f, -11}, {6.0f, -11}, {1.0f, 5}, {1.0f, 0}, {4.4f, -30}, {0.0f, -10}};
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "centre " << s.centre << " sun " << s.sun);
        g.st.look.view.horizon_centre_az = s.centre;
        paint(g.st.disp);
        g.draw(s.sun);

        Display want;
        display_init(want, 1200, 800);
        set_work_page(want, 2);
        paint(want);
        const int x = panorama_left_x(s.centre, 0, g.st.look.view.map_origin_x);
        const int a = panorama_opacity(s.sun);
        for (int px : {x, x - PANORAMA_W, x + PANORAMA_W}) draw_picture(want, px, 0, mask, PictureMode::Transparent);
        for (int px : {x, x - PANORAMA_W, x + PANORAMA_W}) {
            if (a == 255) draw_picture(want, px, 0, pano, PictureMode::Transparent);
            else if (a != 0) draw_picture(want, px, 0, pano, PictureMode::Blend, a);
        }
        line(want, -600, HORIZON_LINE_Y, 600, HORIZON_LINE_Y, HORIZON_LINE_COLOUR);
        ASSERT_EQ(g.st.disp.page[2], want.page[2]);
    }
}
