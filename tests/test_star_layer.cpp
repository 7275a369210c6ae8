// The star layer on small fixture catalogues: mark sizes by magnitude in
// every kind of view and colour scheme, the filled discs, the zone
// selection about the zone centre, the limit, and missing catalogues.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "panels/map_context.h"
#include "state/app_state.h"
#include "astro/transforms.h"
#include "skymap/map_layers.h"

namespace {

namespace fs = std::filesystem;

constexpr int W = 800, H = 700;
constexpr Rgb WHITE = rgb(255, 255, 255), BLACK = rgb(0, 0, 0);

struct Rec {
    int a, b, m;  // offsets in 1/6550 deg, magnitude code (mag * 10 + 100)
};
constexpr Rec END{0, 0, 255};

void write_catalogue(const std::string& path, const std::vector<Rec>& recs) {
    std::vector<unsigned char> bytes;
    for (const Rec& r : recs) {
        bytes.push_back(std::uint8_t(r.a & 0xff));
        bytes.push_back(std::uint8_t((r.a >> 8) & 0xff));
        bytes.push_back(std::uint8_t(r.b & 0xff));
        bytes.push_back(std::uint8_t((r.b >> 8) & 0xff));
        bytes.push_back(std::uint8_t(r.m));
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class StarLayer : public ::testing::Test {
protected:
    fs::path dir;
    std::unique_ptr<AppState> owner = std::make_unique<AppState>();
    AppState& st = *owner;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              (std::string("vespera_starlayer_") + info->name() + "_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        display_init(st.disp, W, H);
        st.ui.screen_w = W, st.ui.screen_h = H;
    }
    void TearDown() override {
        close_star_catalogues(st.data.stars);
        fs::remove_all(dir);
    }

    void open(const std::vector<Rec>& north, const std::vector<Rec>& south = {}) {
        write_catalogue((dir / "kat1.dat").string(), north);
        write_catalogue((dir / "kat2.dat").string(), south);
        open_star_catalogues(st.data.stars, (dir / "kat1.dat").string(), (dir / "kat2.dat").string());
    }

    // A north-up gnomonic view at 720 pixels per radian about (ra, dec).
    void gnomonic_about(float ra, float dec) {
        st.look.view.projection = Gnomonic;
        st.look.view.zoom_level = 1;
        st.calc.map.proj = ProjectionParams{Gnomonic, ra, dec, 0.8f, 0.0f, 720.0f, 0.0f, 0, 0};
        st.look.view.zone_centre_ra = ra, st.look.view.zone_centre_dec = dec;
        st.look.view.zone_radius = 10;
    }

    void set_scheme(int scheme, float limit) {
        st.look.layers.drawn_scheme = scheme;
        st.calc.map.star_colour = scheme == 1 ? BLACK : WHITE;
        st.look.view.star_limit_mag = limit;
        std::fill(st.disp.page[0].begin(), st.disp.page[0].end(), scheme == 1 ? WHITE : BLACK);
    }

    Rgb pixel(int x, int y) const { return st.disp.page[0][std::size_t(H / 2 - y) * W + std::size_t(x + W / 2)]; }
};

// Extent of the pixels of one colour (logical coordinates).
struct Extent {
    int count = 0, x0 = 1 << 20, x1 = -(1 << 20), y0 = 1 << 20, y1 = -(1 << 20);
};

Extent extent_of(const PagePixels& page, Rgb c) {
    Extent e;
    for (int py = 0; py < H; ++py)
        for (int px = 0; px < W; ++px)
            if (page[std::size_t(py) * W + px] == c) {
                const int x = px - W / 2, y = H / 2 - py;
                ++e.count;
                e.x0 = std::min(e.x0, x), e.x1 = std::max(e.x1, x);
                e.y0 = std::min(e.y0, y), e.y1 = std::max(e.y1, y);
            }
    return e;
}

TEST_F(StarLayer, MarkSizeFollowsTheMagnitudeBelowTheLimit) {
    // One star at the centre of zone (9, 2) (or (9, 10) south), drawn alone.
    enum Shape { Dot, Box2, Box3, Disc };
    const struct {
        const char* what;
        int code;        // magnitude code
        bool south;      // the kat2.dat zone that starts at record 23219
        int projection;  // Gnomonic or AllSky
        int scheme;
        float limit;
        Shape shape;
        int radius;      // discs
    } cases[] = {
        {"5.6 at 6.5: one pixel", 156, false, Gnomonic, 3, 6.5f, Dot, 0},
        {"4.6: 2 x 2 box", 146, false, Gnomonic, 3, 6.5f, Box2, 0},
        {"3.6: 3 x 3 box", 136, false, Gnomonic, 3, 6.5f, Box3, 0},
        {"2.0: disc of radius 4", 120, false, Gnomonic, 3, 6.5f, Disc, 4},
        {"0.0: radius 6", 100, false, Gnomonic, 3, 6.5f, Disc, 6},
        {"first star of the Sirius zone reads -1.7: radius 8", 150, true, Gnomonic, 2, 6.5f, Disc, 8},
        {"5.5 is exactly one below 6.5: still one pixel", 155, false, Gnomonic, 3, 6.5f, Dot, 0},
        {"4.5: exactly two below, 2 x 2", 145, false, Gnomonic, 3, 6.5f, Box2, 0},
        {"all-sky 2.0 at 6.0: radius 3", 120, false, AllSky, 3, 6.0f, Disc, 3},
        {"all-sky 0.0 at 6.0: radius 5", 100, false, AllSky, 3, 6.0f, Disc, 5},
        {"all-sky 3.6 at 6.0: 3 x 3 box, boxes as elsewhere", 136, false, AllSky, 3, 6.0f, Box3, 0},
        {"white chart 5.6 at 6.5: 2 x 2 box", 156, false, Gnomonic, 1, 6.5f, Box2, 0},
        {"white chart 2.0 drawn as 1.0: 5.5 rounds to radius 6", 120, false, Gnomonic, 1, 6.5f, Disc, 6},
        {"white chart 2.2 drawn as 1.2: radius 5", 122, false, Gnomonic, 1, 6.5f, Disc, 5},
        {"white chart all-sky 5.6 at 6.0: one pixel", 156, false, AllSky, 1, 6.0f, Dot, 0},
        {"zoom 6 limit 8.0, 2.0: radius 6", 120, false, Gnomonic, 2, 8.0f, Disc, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        close_star_catalogues(st.data.stars);
        st.data.stars = StarCatalogues{};
        const int i = 9, j = c.south ? 10 : 2;
        std::vector<Rec> zone_file(c.south ? 23220 : 2, END);
        zone_file[c.south ? 23218 : 0] = {0, 0, c.code};
        if (c.south) open({END}, zone_file);
        else open(zone_file);
        st.data.stars.star_zone_index[i][j] = c.south ? 23219 : 1;

        const float ra = star_zone_centre_ra(i), dec = star_zone_centre_dec(j);
        gnomonic_about(ra, dec);
        if (c.projection == AllSky) {
            // The zone centre well up in the disc, off the zenith.
            st.look.view.projection = AllSky;
            st.look.view.zoom_level = 0;
            st.calc.map.proj = ProjectionParams{AllSky, 0, 0, dec + 0.3f, ra + 0.2f, 300.0f, 0.0f, 0, 0};
        }
        set_scheme(c.scheme, c.limit);
        draw_stars(sky_context(st));

        const ScreenPoint at = project_to_screen(st.calc.map.proj, ra, dec);
        const Rgb ink = st.calc.map.star_colour;
        const Extent e = extent_of(st.disp.page[0], ink);
        switch (c.shape) {
            case Dot:
                EXPECT_EQ(e.count, 1);
                EXPECT_EQ(pixel(at.x, at.y), ink);
                break;
            case Box2:  // from the star's point one pixel right and up
                EXPECT_EQ(e.count, 4);
                EXPECT_EQ(e.x0, at.x);
                EXPECT_EQ(e.x1, at.x + 1);
                EXPECT_EQ(e.y0, at.y);
                EXPECT_EQ(e.y1, at.y + 1);
                break;
            case Box3:
                EXPECT_EQ(e.count, 9);
                EXPECT_EQ(e.x0, at.x - 1);
                EXPECT_EQ(e.x1, at.x + 1);
                EXPECT_EQ(e.y0, at.y - 1);
                EXPECT_EQ(e.y1, at.y + 1);
                break;
            case Disc:
                EXPECT_EQ(e.x0, at.x - c.radius);
                EXPECT_EQ(e.x1, at.x + c.radius);
                EXPECT_EQ(e.y0, at.y - c.radius);
                EXPECT_EQ(e.y1, at.y + c.radius);
                // Filled: every pixel well inside the circle has the ink.
                for (int dy = -c.radius; dy <= c.radius; ++dy)
                    for (int dx = -c.radius; dx <= c.radius; ++dx)
                        if (dx * dx + dy * dy <= (c.radius - 0.5) * (c.radius - 0.5)) {
                            ASSERT_EQ(pixel(at.x + dx, at.y + dy), ink) << dx << "," << dy;
                        }
                // No trace of the near-black underlay.
                EXPECT_EQ(extent_of(st.disp.page[0], rgb(1, 0, 0)).count, 0);
                break;
        }
    }
}

TEST_F(StarLayer, DiscCoversLinesOfTheStarColourThatCrossIt) {
    // Without the near-black underlay, the fill in white would stop at the
    // white line and leave the far side of the disc black.
    open({{0, 0, 100}, END});
    st.data.stars.star_zone_index[9][2] = 1;
    const float ra = star_zone_centre_ra(9), dec = star_zone_centre_dec(2);
    gnomonic_about(ra, dec);
    set_scheme(3, 6.5f);
    line(st.disp, -W / 2, 2, W / 2, 2, WHITE);
    line(st.disp, -3, -H / 2, -3, H / 2, WHITE);
    draw_stars(sky_context(st));
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx)
            if (dx * dx + dy * dy <= 30) {
                ASSERT_EQ(pixel(dx, dy), WHITE) << dx << "," << dy;
            }
    EXPECT_EQ(pixel(0, 8), BLACK);  // outside the radius-6 disc
}

TEST_F(StarLayer, ReadsTheZonesAboutTheZoneCentreDownToTheLimit) {
    // Zone (9, 2) at the centre; zone (10, 2), 9 deg away, is within the
    // radius of 10 deg; zone (9, 4), 20 deg away, is not, though it lies on
    // the map. The zone (9, 2) run: 3.0, 5.0, then 6.5 = the limit, which
    // ends the zone before the 2.0 star after it.
    const int deg = 6550;
    std::vector<Rec> north = {
        {0, 0, 130}, {deg, deg, 150}, {-deg, deg, 165}, {-deg, -deg, 120}, END,  // zone (9, 2)
        {0, 0, 110}, END,                                                        // zone (10, 2)
        {0, 0, 110}, END,                                                        // zone (9, 4)
    };
    open(north);
    st.data.stars.star_zone_index[9][2] = 1;
    st.data.stars.star_zone_index[10][2] = 6;
    st.data.stars.star_zone_index[9][4] = 8;
    const float ra0 = star_zone_centre_ra(9), dec0 = star_zone_centre_dec(2);
    gnomonic_about(ra0, dec0);
    set_scheme(2, 6.5f);
    draw_stars(sky_context(st));

    const float one = float(PI / 180);
    const struct {
        const char* what;
        float ra, dec;
        bool drawn;
    } stars[] = {
        {"3.0 at the centre", ra0, dec0, true},
        {"5.0", ra0 + one, dec0 + one, true},
        {"6.5, the limit", ra0 - one, dec0 + one, false},
        {"2.0 after the limit", ra0 - one, dec0 - one, false},
        {"neighbour zone within the radius", star_zone_centre_ra(10), dec0, true},
        {"zone 20 deg away", ra0, star_zone_centre_dec(4), false},
    };
    for (const auto& s : stars) {
        const ScreenPoint p = project_to_screen(st.calc.map.proj, s.ra, s.dec);
        ASSERT_LT(std::abs(p.x), W / 2 - 10) << s.what;
        ASSERT_LT(std::abs(p.y), H / 2 - 10) << s.what;
        EXPECT_EQ(pixel(p.x, p.y) == WHITE, s.drawn) << s.what;
    }
}

// The star layer reads the zones about the zone centre the view set-up
// chose, in the horizon view too: a clicked point elsewhere (here far
// below the horizon) does not move the zones away from the view.
TEST_F(StarLayer, HorizonViewReadsTheZonesAboutTheZoneCentre) {
    st.look.view.projection = HorizonView;
    st.look.view.zoom_level = 0;
    st.look.place.observer_latitude = 0.87f;
    st.calc.astro.time.local_sidereal_time = 1.9f;
    st.look.view.horizon_centre_az = 0.4f, st.look.view.horizon_centre_alt = -1.2f;
    st.calc.map.proj = ProjectionParams{HorizonView, 0.4f, 0.0f, 0.87f, 1.9f, 636.6f, 0.0f, 0, 0};
    set_scheme(3, 6.5f);

    // The sky at the middle of the window, and a 1.0 star at the centre of
    // the zone that holds it.
    const float ra = horizontal_to_equatorial(0, 0.4f, 330 / 636.6f, 1.9f, 0.87f);
    const float dec = horizontal_to_equatorial(1, 0.4f, 330 / 636.6f, 1.9f, 0.87f);
    st.look.view.zone_centre_ra = ra, st.look.view.zone_centre_dec = dec;
    st.look.view.zone_radius = 10;
    const int i = int(ra / (10 * DEG));
    const int j = dec >= 0 ? int(dec / (10 * DEG)) : STAR_FIRST_SOUTH_BAND + int(-dec / (10 * DEG));
    if (j < STAR_FIRST_SOUTH_BAND) open({{0, 0, 110}, END});
    else open({END}, {{0, 0, 110}, END});
    st.data.stars.star_zone_index[i][j] = 1;
    draw_stars(sky_context(st));

    EXPECT_FLOAT_EQ(st.look.view.zone_centre_ra, ra);
    EXPECT_FLOAT_EQ(st.look.view.zone_centre_dec, dec);
    const ScreenPoint p = project_to_screen(st.calc.map.proj, star_zone_centre_ra(i), star_zone_centre_dec(j));
    ASSERT_LT(std::abs(p.y), H / 2 - 10);
    EXPECT_EQ(pixel(p.x, p.y), WHITE);
}

TEST_F(StarLayer, MissingCataloguesDrawNothing) {
    for (auto& column : st.data.stars.star_zone_index)
        for (auto& first : column) first = 1;
    gnomonic_about(1.0f, 0.2f);
    st.look.view.zone_radius = 180;
    set_scheme(3, 10.1f);
    draw_stars(sky_context(st));
    EXPECT_EQ(extent_of(st.disp.page[0], WHITE).count, 0);
}

}  // namespace
