// The star zones a redraw reads cover the whole map: on a catalogue with
// stars all over the sky, every star whose place falls on the map is drawn,
// in every projection and zoom and after a click anywhere (below the
// horizon, on it, high up, at the zenith). Counted in bands across the
// window, so a gap in any part of the view shows up as a band that lacks
// stars the catalogue puts there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "state/app_state.h"
#include "panels/map_context.h"
#include "panels/redraw_map.h"
#include "skymap/map_layers.h"
#include "skymap/star_zone_extent.h"

namespace {

namespace fs = std::filesystem;

constexpr int W = 1920, H = 1080;
constexpr Rgb WHITE = rgb(255, 255, 255);
constexpr int BAND_ROWS = 8, BAND_COLS = 4;

// Sixteen stars in every zone, on a 2.5-degree grid, each followed zone by
// the fainter record that ends the zone's run.
void write_sky_catalogues(const fs::path& dir, int mag_code, StarCatalogues& cat) {
    const int offsets[4] = {-24562, -8188, 8188, 24562};  // -3.75 .. +3.75 deg in 1/6550 deg
    std::vector<unsigned char> bytes[2];
    for (int i = 0; i < STAR_ZONES_RA; ++i)
        for (int j = 0; j < STAR_ZONES_DEC; ++j) {
            std::vector<unsigned char>& file = bytes[j < STAR_FIRST_SOUTH_BAND ? 0 : 1];
            cat.star_zone_index[i][j] = int(file.size() / 5) + 1;
            auto put = [&file](int a, int b, int m) {
                for (int v : {a, b}) {
                    file.push_back(std::uint8_t(v & 0xff));
                    file.push_back(std::uint8_t((v >> 8) & 0xff));
                }
                file.push_back(std::uint8_t(m));
            };
            for (int a : offsets)
                for (int b : offsets) put(a, b, mag_code);
            put(0, 0, 255);
        }
    const fs::path paths[2] = {dir / "kat1.dat", dir / "kat2.dat"};
    for (int k = 0; k < 2; ++k)
        std::ofstream(paths[k], std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes[k].data()), std::streamsize(bytes[k].size()));
    open_star_catalogues(cat, paths[0].string(), paths[1].string());
}

struct ViewCase {
    const char* what;
    int projection, zoom;
    bool horizon_family;  // tied to the horizon (else locked to the equator)
    float az_deg, alt_deg;  // clicked point (horizontal family)
    float ra_deg, dec_deg;  // view centre (equatorial family)
    bool full_screen;
};

class StarZoneView : public ::testing::Test {
protected:
    fs::path dir;
    std::unique_ptr<AppState> owner = std::make_unique<AppState>();
    AppState& st = *owner;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("vespera_zoneview_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        display_init(st.disp, W, H);
        st.ui.screen_w = W, st.ui.screen_h = H;
        st.look.place.observer_latitude = 50 * DEG;
        st.calc.astro.time.local_sidereal_time = 1.9f;
    }
    void TearDown() override {
        close_star_catalogues(st.data.stars);
        fs::remove_all(dir);
    }

    void set_view(const ViewCase& c) {
        SkyView& v = st.look.view;
        v.projection = c.projection, v.zoom_level = c.zoom;
        v.full_screen = c.full_screen ? SWITCH_ON : SWITCH_OFF;
        if (c.horizon_family) {
            v.lock_target = LOCK_HORIZON, v.view_family = FAMILY_HORIZONTAL;
            v.horizon_centre_az = c.az_deg * DEG, v.horizon_centre_alt = c.alt_deg * DEG;
            v.view_centre_lon = v.horizon_centre_az;
        } else {
            v.lock_target = LOCK_EQUATOR, v.view_family = FAMILY_EQUATORIAL;
            v.view_centre_lon = c.ra_deg * DEG, v.view_centre_lat = c.dec_deg * DEG;
        }
    }

    // The map area: right of the panel strip (or the whole width in
    // full-screen mode) and, in the all-sky view, inside the disc.
    bool on_map(int x, int y) const {
        const int left = st.look.view.full_screen == SWITCH_ON ? -W / 2 : -W / 2 + 320;
        if (x <= left || x >= W / 2 || y <= -H / 2 || y > H / 2) return false;
        if (st.look.view.projection != AllSky) return true;
        const double dx = x - st.look.view.map_origin_x, dy = y - st.look.view.map_origin_y;
        return std::hypot(dx, dy) < st.look.view.map_scale - 2;
    }
    static int band_of(int x, int y, int& col) {
        col = std::min(BAND_COLS - 1, (x + W / 2) * BAND_COLS / W);
        return std::min(BAND_ROWS - 1, (H / 2 - y) * BAND_ROWS / H);
    }
};

TEST_F(StarZoneView, EveryStarOnTheMapIsDrawnInEveryBand) {
    const ViewCase cases[] = {
        {"horizon view, click 39 deg below the horizon", HorizonView, 0, true, 20, -39, 0, 0, false},
        {"horizon view, click on the horizon", HorizonView, 0, true, 200, 0, 0, 0, false},
        {"horizon view, click at 8 deg", HorizonView, 0, true, 90, 8, 0, 0, false},
        {"horizon view, click at 40 deg", HorizonView, 0, true, 300, 40, 0, 0, false},
        {"horizon view, click at 55 deg", HorizonView, 0, true, 150, 55, 0, 0, false},
        {"horizon view, full screen, low click", HorizonView, 0, true, 20, -39, 0, 0, true},
        {"zenith view, click at 70 deg", ZenithView, 0, true, 45, 70, 0, 0, false},
        {"zenith view, click at the zenith", ZenithView, 0, true, 0, 90, 0, 0, false},
        {"gnomonic zoom 1, click below the horizon", Gnomonic, 1, true, 20, -39, 0, 0, false},
        {"gnomonic zoom 1, click on the horizon", Gnomonic, 1, true, 250, 0, 0, 0, false},
        {"gnomonic zoom 1, click at 40 deg", Gnomonic, 1, true, 100, 40, 0, 0, false},
        {"gnomonic zoom 1, click at the zenith", Gnomonic, 1, true, 0, 90, 0, 0, false},
        {"gnomonic zoom 1, full screen", Gnomonic, 1, true, 0, 10, 0, 0, true},
        {"gnomonic zoom 2", Gnomonic, 2, true, 330, 20, 0, 0, false},
        {"gnomonic zoom 3, below the horizon", Gnomonic, 3, true, 170, -10, 0, 0, false},
        {"gnomonic zoom 8", Gnomonic, 8, true, 60, 50, 0, 0, false},
        {"conical about the equator", Conical, 1, false, 0, 0, 80, 0, false},
        {"conical at +60 deg", Conical, 1, false, 0, 0, 200, 60, false},
        {"conical at -75 deg", Conical, 1, false, 0, 0, 10, -75, false},
        {"conical at the pole", Conical, 1, false, 0, 0, 300, 89, false},
        {"gnomonic on the equator family near the pole", Gnomonic, 2, false, 0, 0, 120, 89.5f, false},
        {"gnomonic on the equator family, zoom 5", Gnomonic, 5, false, 0, 0, 250, -30, false},
        {"all-sky view", AllSky, 0, true, 0, 0, 0, 0, false},
        {"all-sky view, full screen", AllSky, 0, true, 0, 0, 0, 0, true},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.what);
        close_star_catalogues(st.data.stars);
        set_view(c);
        setup_map_view(st);
        // Stars 0.4 magnitudes above the limit: one pixel each.
        write_sky_catalogues(dir, int(std::floor((st.look.view.star_limit_mag - 0.4f) * 10 + 100)), st.data.stars);
        std::fill(st.disp.page[0].begin(), st.disp.page[0].end(), rgb(0, 0, 0));
        draw_stars(sky_context(st));

        // Where the whole catalogue lands on the map, read zone by zone
        // without any selection.
        std::set<std::pair<int, int>> expected;
        std::vector<CatalogueStar> stars;
        for (int i = 0; i < STAR_ZONES_RA; ++i)
            for (int j = 0; j < STAR_ZONES_DEC; ++j) {
                stars.clear();
                read_zone_stars(st.data.stars, i, j, st.look.view.star_limit_mag, stars);
                for (const CatalogueStar& s : stars) {
                    const ScreenPoint p = project_to_screen(st.calc.map.proj, s.ra, s.dec);
                    if (on_map(p.x, p.y)) expected.insert({p.x, p.y});
                }
            }
        int want[BAND_ROWS][BAND_COLS] = {}, got[BAND_ROWS][BAND_COLS] = {};
        for (const auto& [x, y] : expected) {
            int col;
            const int row = band_of(x, y, col);
            ++want[row][col];
        }
        for (int py = 0; py < H; ++py)
            for (int px = 0; px < W; ++px) {
                const int x = px - W / 2, y = H / 2 - py;
                if (!on_map(x, y) || st.disp.page[0][std::size_t(py) * W + std::size_t(px)] != WHITE) continue;
                int col;
                const int row = band_of(x, y, col);
                ++got[row][col];
            }
        std::ostringstream table;
        bool same = true;
        int bands_with_stars = 0;
        for (int r = 0; r < BAND_ROWS; ++r) {
            int band_want = 0;
            for (int k = 0; k < BAND_COLS; ++k) {
                table << got[r][k] << "/" << want[r][k] << " ";
                same = same && got[r][k] == want[r][k];
                band_want += want[r][k];
            }
            table << "\n";
            bands_with_stars += band_want > 0;
        }
        EXPECT_TRUE(same) << "drawn/expected star pixels, bands top to bottom:\n" << table.str();
        // The catalogue fills the sky, so every band of a view that is all
        // sky holds stars.
        if (c.projection != AllSky) {
            EXPECT_EQ(bands_with_stars, BAND_ROWS) << table.str();
        }
    }
}

// The circle itself: the all-sky view keeps the hemisphere about the
// zenith, high zooms keep the least radius, and no radius passes 180.
TEST(StarZoneCircle, AllSkyFloorAndCeiling) {
    ProjectionParams all_sky{AllSky, 0, 0, 0.9f, 2.0f, 464.4f, 0, 160, -56};
    const StarZoneCircle a = view_star_zone(all_sky, W, H, -W / 2 + 320);
    EXPECT_EQ(a.radius, 100);
    EXPECT_FLOAT_EQ(a.ra, 2.0f);
    EXPECT_FLOAT_EQ(a.dec, 0.9f);

    ProjectionParams deep{Gnomonic, 1.0f, 0.3f, 0.9f, 2.0f, 40620.0f, 0, 160, 0};
    const StarZoneCircle g = view_star_zone(deep, W, H, -W / 2 + 320);
    EXPECT_EQ(g.radius, 10);
    EXPECT_NEAR(g.ra, 1.0f, 1e-4);
    EXPECT_NEAR(g.dec, 0.3f, 1e-4);

    // A zenith view on a window so wide that it reaches past the nadir.
    ProjectionParams wide{ZenithView, 0, 0, 0.9f, 2.0f, 636.6f, 0, 0, 0};
    EXPECT_EQ(view_star_zone(wide, 6000, 4000, -3000).radius, 180);
}

// The circle kept between redraws: measured again exactly when a field it
// reads, or the window, changes; every kept answer equals a new measurement.
TEST(StarZoneCircle, KeptWhileTheViewIsUnchanged) {
    StarZoneMemo memo;
    ProjectionParams v{ZenithView, 0.4f, 0.9f, 0.9f, 2.0f, 636.6f, 0, 160, 0};
    struct Step {
        const char* what;
        void (*change)(ProjectionParams&, int&, int&);
        bool measured;
    } steps[] = {
        {"first", [](ProjectionParams&, int&, int&) {}, true},
        {"again", [](ProjectionParams&, int&, int&) {}, false},
        {"sidereal time", [](ProjectionParams& p, int&, int&) { p.sidereal_time += 0.01f; }, true},
        {"latitude", [](ProjectionParams& p, int&, int&) { p.latitude -= 0.2f; }, true},
        {"again", [](ProjectionParams&, int&, int&) {}, false},
        {"centre", [](ProjectionParams& p, int&, int&) { p.centre_lon += 0.5f; }, true},
        {"projection", [](ProjectionParams& p, int&, int&) { p.type = Gnomonic; }, true},
        {"scale", [](ProjectionParams& p, int&, int&) { p.scale = 1520; }, true},
        {"rotation", [](ProjectionParams& p, int&, int&) { p.rotation = 0.3f; }, true},
        {"origin", [](ProjectionParams& p, int&, int&) { p.origin_x = 0; }, true},
        {"window", [](ProjectionParams&, int& w, int&) { w = 1280; }, true},
        {"map edge", [](ProjectionParams&, int&, int& left) { left = -320; }, true},
        {"again", [](ProjectionParams&, int&, int&) {}, false},
    };
    int w = W, left = -W / 2 + 320, runs = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(v, w, left);
        const StarZoneCircle kept = kept_view_star_zone(memo, v, w, H, left);
        runs += s.measured;
        EXPECT_EQ(memo.runs, runs);
        const StarZoneCircle fresh = view_star_zone(v, w, H, left);
        EXPECT_EQ(kept.ra, fresh.ra);
        EXPECT_EQ(kept.dec, fresh.dec);
        EXPECT_EQ(kept.radius, fresh.radius);
    }
}

}  // namespace
