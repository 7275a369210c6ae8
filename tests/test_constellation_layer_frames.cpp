// Constellations and the Milky Way in whole frames of the program (real
// data folder, headless display, full redraw): names in both modes at
// their label points, figures through the real stars of Orion and the
// Plough, and every one of these layers gone from zoom 6 on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "astro/transforms.h"
#include "tests/frame_fixture.h"

namespace {

// Ondrejov, 12 December 2026, 22:00 local time.
struct NightFrame : Frame {
    NightFrame() : Frame(headless_options(VESPERA_SOURCE_DIR, 1280, 800, "2026-12-12T22:00:00")) {
        st.look.view.full_screen = 1;
        st.look.layers.show_figures = 1, st.look.layers.show_boundaries = 1, st.look.layers.show_milky_way = 1, st.look.layers.show_grid = 1;
    }
    void draw_all_sky() {
        st.look.view.projection = AllSky, st.look.view.zoom_level = 0, st.look.view.lock_target = 1;
        redraw(st);
    }
    // Gnomonic view tied to the horizon, centred on (ra, dec) in degrees.
    void draw_gnomonic_on(double ra_deg, double dec_deg, int zoom) {
        st.look.view.projection = Gnomonic, st.look.view.zoom_level = zoom, st.look.view.lock_target = 1;
        const float ra = float(ra_deg * DEG), dec = float(dec_deg * DEG);
        st.look.view.horizon_centre_az = equatorial_to_horizontal(0, ra, dec, st.calc.astro.time.local_sidereal_time, st.look.place.observer_latitude);
        st.look.view.horizon_centre_alt = equatorial_to_horizontal(1, ra, dec, st.calc.astro.time.local_sidereal_time, st.look.place.observer_latitude);
        redraw(st);
    }
    bool near(ScreenPoint p, Rgb c, int r) const {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (at(p.x + dx, p.y + dy) == c) return true;
        return false;
    }
    // Pixels of the map below the menu bar in colour c.
    int count_on_map(Rgb c) const {
        int n = 0;
        for (int y = -st.ui.screen_h / 2; y < st.ui.screen_h / 2 - 40; ++y)
            for (int x = -st.ui.screen_w / 2; x < st.ui.screen_w / 2; ++x) n += at(x, y) == c;
        return n;
    }
    ScreenPoint project_deg(double ra_deg, double dec_deg) const {
        return project_to_screen(st.calc.map.proj, float(ra_deg * DEG), float(dec_deg * DEG));
    }
};

// Offsets from the top-left corner of the glyph pixels of a text in the
// 8 x 14 font, found by printing it on a scratch display.
std::vector<std::pair<int, int>> glyph_pixels(const std::string& text) {
    Display d;
    display_init(d, 8 * int(text.size()), 14);
    set_colours(d, rgb(255, 255, 255), rgb(0, 0, 0));
    locate(d, 1, 1);
    print_text(d, text);
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < d.w; ++c)
            if (d.page[0][std::size_t(r) * std::size_t(d.w) + std::size_t(c)] != 0) out.emplace_back(c, r);
    return out;
}

}  // namespace

TEST(ConstellationLayerFrames, NamesInBothModesAtTheirLabelPoints) {
    // Cassiopeia, Ursa Minor and Perseus stand high over Ondrejov.
    NightFrame f;
    const struct {
        int mode;
    } modes[] = {{1}, {2}};
    for (const auto& m : modes) {
        f.st.look.layers.con_names_mode = m.mode;
        f.draw_all_sky();
        int checked = 0;
        for (int k = 1; k <= CONSTELLATION_LABEL_COUNT; ++k) {
            const ConstellationLabel& label = f.st.data.constellations.constellation_labels[k];
            if (label.name != "Cassiopeia" && label.name != "Ursa Minor" && label.name != "Perseus") continue;
            ++checked;
            const std::string text = m.mode == 2 ? label.name : label.abbreviation;
            const ScreenPoint p = project_to_screen(f.st.calc.map.proj, label.ra, label.dec);
            const int left = m.mode == 2 ? 4 * int(text.size()) : 12;
            int ink = 0, shown = 0;
            for (auto [dx, dy] : glyph_pixels(text)) ++ink, shown += f.at(p.x - left + dx, p.y + 7 - dy) == NAME;
            EXPECT_GE(shown, ink * 9 / 10) << text;  // a bright star may cover a few
        }
        EXPECT_EQ(checked, 3);
    }
}

TEST(ConstellationLayerFrames, FiguresJoinTheRealStarsOfOrionAndThePlough) {
    // Hipparcos positions (J2000), degrees.
    const struct {
        const char* star;
        double ra, dec;
        double view_ra, view_dec;
    } stars[] = {
        {"Betelgeuse", 88.7929, 7.4071, 84, -1},  {"Rigel", 78.6345, -8.2016, 84, -1},
        {"Bellatrix", 81.2828, 6.3497, 84, -1},   {"Alnitak", 85.1897, -1.9426, 84, -1},
        {"Dubhe", 165.9320, 61.7510, 185, 55},    {"Merak", 165.4603, 56.3824, 185, 55},
        {"Alkaid", 206.8852, 49.3133, 185, 55},   {"Megrez", 183.8565, 57.0326, 185, 55},
    };
    // Zoom 2 (1020 px/rad): the star discs, drawn over the figures, cover
    // the line ends up to 7 px out; 10 px is 0.56 deg.
    NightFrame f;
    for (const auto& s : stars) {
        f.draw_gnomonic_on(s.view_ra, s.view_dec, 2);
        const ScreenPoint p = f.project_deg(s.ra, s.dec);
        ASSERT_LT(std::abs(p.x), 600) << s.star;
        ASSERT_LT(std::abs(p.y), 360) << s.star;
        EXPECT_TRUE(f.near(p, FIGURE, 10)) << s.star;
    }
}

TEST(ConstellationLayerFrames, NoConstellationOrMilkyWayLayerFromZoom6On) {
    NightFrame f;
    f.st.look.layers.con_names_mode = 2;
    const Rgb colours[] = {FIGURE, BOUNDARY, NAME, GRID_GREY};
    float ra = 0, dec = 0;  // the label point of Cygnus, in the Milky Way
    for (int k = 1; k <= CONSTELLATION_LABEL_COUNT; ++k) {
        const ConstellationLabel& label = f.st.data.constellations.constellation_labels[k];
        if (label.name == "Cygnus") ra = label.ra, dec = label.dec;
    }
    ASSERT_NE(ra, 0);
    for (int zoom : {5, 6, 7}) {
        f.draw_gnomonic_on(ra * RAD, dec * RAD, zoom);
        for (Rgb c : colours) {
            if (zoom < 6) {
                EXPECT_GT(f.count_on_map(c), 100) << zoom << " " << std::hex << c;
            } else {
                EXPECT_EQ(f.count_on_map(c), 0) << zoom << " " << std::hex << c;
            }
        }
        const Rgb mw = f.st.calc.map.milky_way_colour;
        EXPECT_EQ(f.count_on_map(mw) > 1000, zoom < 6) << zoom;
    }
}
