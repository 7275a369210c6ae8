// The Milky Way layer read back as pixels: outline, fills, the 500-pixel
// segment limit, the all-sky horizon circle, the file read at every redraw,
// and the shipped mw.dat against the galactic plane (ERFA).
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "panels/map_context.h"
#include "astro/transforms.h"
#include "datafiles/milky_way.h"
#include "skymap/map_layers.h"
#include "panels/redraw_map.h"

namespace fs = std::filesystem;

namespace {

constexpr Rgb BG = rgb(0, 0, 0);

struct Segment {
    double ra1, dec1, ra2, dec2;
};

// A data folder with an mw.dat of the given outline and seeds. The file
// always holds 1261 segments and 235 seeds: the lists are repeated to fill
// it, so no zero record adds a stray dot or fill at (0, 0).
struct MilkyWayFolder {
    fs::path root;
    MilkyWayFolder() {
        static int serial = 0;
        root = fs::temp_directory_path() /
               ("vespera-mw-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fs::create_directories(root / "data");
    }
    ~MilkyWayFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void write(const std::vector<Segment>& segs, const std::vector<std::pair<double, double>>& seeds) const {
        std::ostringstream out;
        out.precision(9);
        for (int k = 0; k < MILKY_WAY_SEGMENT_COUNT; ++k) {
            const Segment& s = segs[k % segs.size()];
            out << s.ra1 << "," << s.dec1 << "," << s.ra2 << "," << s.dec2 << "\n";
        }
        for (int k = 0; k < MILKY_WAY_SEED_COUNT; ++k) {
            const auto& p = seeds[k % seeds.size()];
            out << p.first << "," << p.second << "\n";
        }
        std::ofstream(root / "data" / "mw.dat") << out.str();
    }
};

struct Scene {
    AppState st;
    Scene(const fs::path& data_root, int w = 800, int h = 600) {
        st.data.data_root = data_root.string();
        st.ui.screen_w = w, st.ui.screen_h = h;
        display_init(st.disp, w, h);
        st.look.view.full_screen = 1;
        st.look.layers.show_milky_way = SWITCH_ON;  // the redraw reads mw.dat for a shown layer
        st.look.place.observer_latitude = 50 * DEG;
        st.calc.astro.time.local_sidereal_time = 0;
        st.calc.astro.sun_ra = float(PI), st.calc.astro.sun_dec = -20 * DEG;  // deep night
    }
    // Gnomonic view at zoom 1 (720 px/rad) centred on (ra, dec).
    void gnomonic(float ra, float dec) {
        st.look.view.projection = Gnomonic, st.look.view.zoom_level = 1;
        st.look.view.lock_target = 2, st.look.view.view_family = -1, st.look.view.map_rotation = 0;
        st.look.view.view_centre_lon = ra, st.look.view.view_centre_lat = dec;
        finish();
    }
    void all_sky() {
        st.look.view.projection = AllSky, st.look.view.zoom_level = 0;
        st.look.view.lock_target = 1, st.look.view.view_family = 1;
        finish();
    }
    void finish() {
        setup_map_view(st);
        read_map_files(st);
        fill_box(st.disp, -st.ui.screen_w / 2, -st.ui.screen_h / 2, st.ui.screen_w / 2, st.ui.screen_h / 2, BG);
    }
    Rgb at(int x, int y) const { return point(st.disp, x, y); }
    Rgb mw() const { return st.calc.map.milky_way_colour; }
    int count(Rgb c) const {
        int n = 0;
        for (Rgb p : st.disp.page[0]) n += p == c;
        return n;
    }
};

// A point of the tangent plane of a gnomonic view centred on (ra0, 0) at
// screen offset (x, y) pixels, R = 720: right ascension grows to the left.
std::pair<double, double> tangent_point(double ra0, double x, double y) {
    const double xi = -x / 720, eta = y / 720;
    const double ra = ra0 + std::atan2(xi, 1.0);
    const double dec = std::atan2(eta, std::sqrt(1 + xi * xi));
    return {ra, dec};
}

Segment tangent_segment(double ra0, double x1, double y1, double x2, double y2) {
    auto a = tangent_point(ra0, x1, y1), b = tangent_point(ra0, x2, y2);
    return {a.first, a.second, b.first, b.second};
}

// A square outline of half side h pixels about the centre of the view.
std::vector<Segment> square(double ra0, double h) {
    return {tangent_segment(ra0, -h, -h, h, -h), tangent_segment(ra0, h, -h, h, h),
            tangent_segment(ra0, h, h, -h, h), tangent_segment(ra0, -h, h, -h, -h)};
}

// Pixels of the filled square of half side h: the outline and its copies
// one pixel right and one up enclose (2h + 2)^2 pixels but for the top
// right corner, which the copies leave open and the 4-connected fill
// cannot reach.
int square_patch_pixels(int h) { return (2 * h + 2) * (2 * h + 2) - 1; }

constexpr double RA0 = 3.0;  // view centre; right ascension 3 + pi is off the map

}  // namespace

TEST(MilkyWayLayer, OutlineIsTwoPixelsThickAndTheSeedFillsItsPatch) {
    MilkyWayFolder folder;
    folder.write(square(RA0, 100), {{RA0, 0.0}});
    Scene s(folder.root);
    s.gnomonic(float(RA0), 0);
    EXPECT_EQ(s.mw(), rgb(10, 20, 30));  // night sky + (10, 20, 30)
    draw_milky_way(sky_context(s.st));
    for (int y = -99; y <= 99; y += 7)
        for (int x = -99; x <= 99; x += 7) ASSERT_EQ(s.at(x, y), s.mw()) << x << "," << y;
    // The outline is doubled one pixel to the right and one pixel up.
    EXPECT_EQ(s.at(101, 0), s.mw());
    EXPECT_EQ(s.at(102, 0), BG);
    EXPECT_EQ(s.at(-100, 0), s.mw());
    EXPECT_EQ(s.at(-101, 0), BG);
    EXPECT_EQ(s.at(0, 101), s.mw());
    EXPECT_EQ(s.at(0, 102), BG);
    EXPECT_EQ(s.at(0, -100), s.mw());
    EXPECT_EQ(s.at(0, -101), BG);
    EXPECT_EQ(s.count(s.mw()), square_patch_pixels(100));
}

TEST(MilkyWayLayer, PatchCutByTheWindowFillsToTheEdgesAndOffWindowSeedsFillNothing) {
    const struct {
        double seed_x;  // pixels from the centre
        int filled;
    } cases[] = {{0, 800 * 600}, {-700, 0}};
    for (const auto& c : cases) {
        MilkyWayFolder folder;
        folder.write(square(RA0, 600), {tangent_point(RA0, c.seed_x, 0)});
        Scene s(folder.root);
        s.gnomonic(float(RA0), 0);
        draw_milky_way(sky_context(s.st));
        EXPECT_EQ(s.count(s.mw()), c.filled) << c.seed_x;
    }
}

TEST(MilkyWayLayer, SegmentsOfAtMost500PixelsAreDrawn) {
    const struct {
        int length;
        bool drawn;
    } cases[] = {{499, true}, {500, true}, {501, false}};
    for (const auto& c : cases) {
        // On the equator through the centre the gnomonic x is -R tan(ra - ra0).
        const double ra_end = RA0 + std::atan(c.length / 720.0);
        MilkyWayFolder folder;
        folder.write({{RA0, 0, ra_end, 0}}, {{RA0 + PI, 0.0}});
        Scene s(folder.root, 1200, 100);
        s.gnomonic(float(RA0), 0);
        ASSERT_EQ(project_to_screen(s.st.calc.map.proj, float(ra_end), 0).x, -c.length);
        draw_milky_way(sky_context(s.st));
        EXPECT_EQ(s.at(-c.length / 2, 0) == s.mw(), c.drawn) << c.length;
        EXPECT_EQ(s.count(s.mw()) > 0, c.drawn) << c.length;
    }
}

TEST(MilkyWayLayer, AllSkyFillsStopAtTheHorizonCircle) {
    // No outline inside the disc: a seed at the zenith fills the disc and
    // nothing beyond the horizon circle; a seed below the horizon leaves
    // the disc untouched.
    const struct {
        double dec_deg;  // on the meridian (LST = 0, latitude +50)
        bool disc_filled;
    } cases[] = {{50, true}, {-60, false}};
    for (const auto& c : cases) {
        MilkyWayFolder folder;
        folder.write({{0.0, 20 * DEG, 0.0, 20 * DEG}}, {{0.0, c.dec_deg * DEG}});
        Scene s(folder.root, 1000, 600);
        s.all_sky();
        draw_milky_way(sky_context(s.st));
        const int X0 = s.st.look.view.map_origin_x, Y0 = s.st.look.view.map_origin_y, R = nearest(s.st.look.view.map_scale);
        EXPECT_EQ(s.at(X0, Y0 + R), s.mw());  // the circle itself
        EXPECT_EQ(s.at(X0, Y0) == s.mw(), c.disc_filled);
        EXPECT_EQ(s.at(X0 + R - 3, Y0) == s.mw(), c.disc_filled);
        EXPECT_EQ(s.at(X0 + R + 3, Y0), BG);
        EXPECT_EQ(s.at(X0 - R - 3, Y0), BG);
        EXPECT_EQ(s.at(490, 290), BG);
    }
}

TEST(MilkyWayLayer, FileIsReadAgainAtEveryRedrawAndAMissingFileDrawsNothing) {
    MilkyWayFolder folder;
    folder.write(square(RA0, 50), {{RA0, 0.0}});
    Scene s(folder.root);
    s.gnomonic(float(RA0), 0);
    draw_milky_way(sky_context(s.st));
    EXPECT_EQ(s.count(s.mw()), square_patch_pixels(50));

    folder.write(square(RA0, 80), {{RA0, 0.0}});
    s.finish();
    draw_milky_way(sky_context(s.st));
    EXPECT_EQ(s.count(s.mw()), square_patch_pixels(80));

    fs::remove(folder.root / "data" / "mw.dat");
    s.finish();
    draw_milky_way(sky_context(s.st));  // every record (0, 0): off this map
    EXPECT_EQ(s.count(s.mw()), 0);
}

TEST(MilkyWayLayer, ShippedOutlineFollowsTheGalacticPlane) {
    // All-sky view from latitude +50 with Cygnus near the zenith (LST
    // 20.5 h); galactic coordinates to ICRS by ERFA. For every galactic
    // longitude high in the sky the band covers the plane somewhere within
    // 6 deg of it (the dark lanes and the faint anticentre make single
    // points on b = 0 fall outside); points 50 deg or more from the plane
    // are never in it.
    Scene s(VESPERA_SOURCE_DIR, 1200, 1000);
    s.st.calc.astro.time.local_sidereal_time = float(20.5 * 15) * DEG;
    s.all_sky();
    draw_milky_way(sky_context(s.st));
    auto in_band = [&](int l, int b, bool& high) {
        double ra, dec;
        eraG2icrs(l * DEG, b * DEG, &ra, &dec);
        high = equatorial_to_horizontal(1, float(ra), float(dec), s.st.calc.astro.time.local_sidereal_time,
                                        s.st.look.place.observer_latitude) > 20 * DEG;
        const ScreenPoint p = project_to_screen(s.st.calc.map.proj, float(ra), float(dec));
        return s.at(p.x, p.y) == s.mw();
    };
    int plane = 0, plane_in = 0, far = 0, far_in = 0;
    for (int l = 0; l < 360; l += 5) {
        bool high = false, covered = false;
        for (int b = -6; b <= 6; b += 3) {
            bool h;
            covered = in_band(l, b, h) || covered;
            high = high || (b == 0 && h);
        }
        if (high) ++plane, plane_in += covered;
        for (int b : {50, 60, 70, 80, -50, -60, -70}) {
            bool h;
            const bool in = in_band(l, b, h);
            if (h) ++far, far_in += in;
        }
    }
    RecordProperty("plane_longitudes", plane), RecordProperty("plane_longitudes_covered", plane_in);
    ASSERT_GE(plane, 20);
    ASSERT_GE(far, 40);
    EXPECT_GE(plane_in, plane * 9 / 10) << plane_in << " of " << plane;
    EXPECT_EQ(far_in, 0);
}
