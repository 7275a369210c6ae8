// The bodies layer: the Sun, the planets and the Moon on the map, by pixel colours
// at their projected places; then whole frames of the real sky (phases of
// the Moon in January 2026, the lunar eclipse of 2022-11-08).
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <string>

#include "panels/map_context.h"
#include "app/main_loop.h"
#include "app/render_script.h"
#include "skymap/body_symbols.h"
#include "skymap/map_layers.h"
#include "skymap/moon_phase.h"
#include "skymap/projection.h"

namespace {

constexpr double TAU = 2 * PI;
const Rgb VENUS_TEST_COLOUR = rgb(255, 255, 100);

// A black map page and hand-set body places; the layer is drawn alone.
struct BodyMap {
    AppState st;
    BodyMap(int type, float scale, float centre_ra, float centre_dec, int w = 800, int h = 600) {
        display_init(st.disp, w, h);
        set_work_page(st.disp, 2);
        st.ui.screen_w = w, st.ui.screen_h = h;
        st.look.view.projection = type;
        st.look.view.map_scale = scale;
        st.calc.map.proj.type = type;
        st.calc.map.proj.scale = scale;
        st.calc.map.proj.centre_lon = centre_ra;
        st.calc.map.proj.centre_lat = centre_dec;
        // An 18 x 18 test picture: key-colour corner, the rest one colour.
        st.data.venus_picture = make_picture(18, 18, VENUS_TEST_COLOUR);
        st.data.venus_picture.px[0] = KEY_COLOUR;
        // Everything far behind the viewer until a test places it.
        AstroState& a = st.calc.astro;
        for (int k = 0; k < 8; ++k) {
            a.body_ra[k] = centre_ra + float(PI);
            a.body_dec[k] = -centre_dec;
            a.body_delta[k] = 2;
        }
        a.sun_ra = a.body_ra[0], a.sun_dec = a.body_dec[0];
        a.sun_distance = 1;
        a.moon_ra = centre_ra + float(PI) + 0.5f;
        a.moon_dec = -centre_dec;
        a.moon_parallax_deg = 0.95f;
        a.moon_parallax = 0.95f * DEG;
    }
    void place(int k, float ra, float dec, float delta = 2) {
        st.calc.astro.body_ra[k] = ra, st.calc.astro.body_dec[k] = dec, st.calc.astro.body_delta[k] = delta;
        if (k == 0) st.calc.astro.sun_ra = ra, st.calc.astro.sun_dec = dec;
    }
    ScreenPoint where(float ra, float dec) const { return project_to_screen(st.calc.map.proj, ra, dec); }
    Rgb at(int x, int y) const { return point(st.disp, x, y); }
    void draw() { draw_sun_moon_planets(sky_context(st)); }
};

// Directions (of 720) in which a pixel of colour c lies within 1.5 pixels
// of the circle of radius r about (x, y).
int ring_hits(const Display& d, int x, int y, double r, Rgb c) {
    int hits = 0;
    for (int k = 0; k < 720; ++k) {
        const double a = k * TAU / 720;
        bool hit = false;
        for (double rr = r - 1.5; rr <= r + 1.5 && !hit; rr += 0.25)
            hit = point(d, nearest(x + rr * std::cos(a)), nearest(y + rr * std::sin(a))) == c;
        hits += hit;
    }
    return hits;
}

}  // namespace

TEST(BodyLayer, PlanetSymbolsAtTheirProjectedPlaces) {
    BodyMap m(Conical, 600, 1.0f, 0.3f);
    for (int k = 1; k <= 7; ++k) m.place(k, 1.0f + (4 - k) * 0.1f, 0.3f);
    m.draw();
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE("planet " + std::to_string(k));
        const ScreenPoint p = m.where(m.st.calc.astro.body_ra[k], m.st.calc.astro.body_dec[k]);
        if (k == 2) {
            EXPECT_EQ(m.at(p.x, p.y), VENUS_TEST_COLOUR);
            EXPECT_EQ(m.at(p.x - 7, p.y + 7), VENUS_TEST_COLOUR);  // picture pixel (1, 1)
            EXPECT_EQ(m.at(p.x - 8, p.y + 8), 0u);                 // its key-colour corner
            EXPECT_EQ(m.at(p.x + 9, p.y - 9), VENUS_TEST_COLOUR);  // bottom-right pixel
            EXPECT_EQ(m.at(p.x + 10, p.y), 0u);
            continue;
        }
        const int r = PLANET_RADIUS[k];
        EXPECT_EQ(m.at(p.x, p.y + 2), PLANET_FILL[k]);
        for (auto [dx, dy] : {std::pair{r, 0}, std::pair{-r, 0}, std::pair{0, -r}})
            EXPECT_EQ(m.at(p.x + dx, p.y + dy), PLANET_OUTLINE[k]) << dx << "," << dy;
        EXPECT_EQ(m.at(p.x, p.y + r + 1), 0u);
        if (k == 4) {  // belts at y +- 1 from x - 5 to x + 4
            for (int dx = -4; dx <= 4; ++dx) {
                EXPECT_EQ(m.at(p.x + dx, p.y + 1), PLANET_OUTLINE[4]) << dx;
                EXPECT_EQ(m.at(p.x + dx, p.y - 1), PLANET_OUTLINE[4]) << dx;
            }
            EXPECT_EQ(m.at(p.x, p.y), PLANET_FILL[4]);
        }
        if (k == 5) {  // ring from x - 10 to x + 9
            EXPECT_EQ(m.at(p.x - 10, p.y), PLANET_OUTLINE[5]);
            EXPECT_EQ(m.at(p.x + 9, p.y), PLANET_OUTLINE[5]);
            EXPECT_EQ(m.at(p.x + 10, p.y), 0u);
            EXPECT_EQ(m.at(p.x - 11, p.y), 0u);
        }
    }
}

TEST(BodyLayer, SunDiscsFollowTheScale) {
    const struct {
        const char* label;
        int type;
        float scale;
        int rs;
        bool core;
    } cases[] = {
        {"zoom 4: three discs", Gnomonic, 2220, 10, true},
        {"zoom 1: inner disc of radius 1", Gnomonic, 720, 3, false},
        {"conical", Conical, 600, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        BodyMap m(c.type, c.scale, 2.0f, 0.2f);
        m.place(0, 2.0f, 0.2f);
        m.draw();
        const ScreenPoint p = m.where(2.0f, 0.2f);
        EXPECT_EQ(sun_radius_px(c.type, c.scale, 1), c.rs);
        EXPECT_EQ(m.at(p.x + c.rs, p.y), SUN_RIM);
        EXPECT_EQ(m.at(p.x - c.rs, p.y), SUN_RIM);
        EXPECT_EQ(m.at(p.x, p.y + c.rs + 1), 0u);
        EXPECT_EQ(m.at(p.x + c.rs - 2, p.y), SUN_BODY);
        EXPECT_EQ(m.at(p.x, p.y), c.core ? SUN_CORE : SUN_BODY);
        if (c.core) {
            EXPECT_EQ(m.at(p.x + c.rs - 5, p.y), SUN_CORE);
        }
    }
}

TEST(BodyLayer, DiscRadiiByProjection) {
    const struct {
        int type;
        float scale, sun_distance, parallax;
        int sun_r, moon_r;
    } cases[] = {
        {HorizonView, 636.6f, 0.983f, 0.99f, 10, 10},
        {ZenithView, 636.6f, 1.017f, 0.90f, 10, 10},
        {AllSky, 464.4f, 1.0f, 0.95f, 8, 8},
        {Conical, 600, 0.983f, 0.95f, 3, 3},
        {Gnomonic, 720, 1.0f, 0.95f, 3, 3},
        {Gnomonic, 2220, 1.0f, 0.95f, 10, 10},
        {Gnomonic, 7020, 1.0f, 0.95f, 33, 32},
        {Gnomonic, 2220, 0.0f, 0.95f, 10, 10},  // no distance known: 1 au
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sun_radius_px(c.type, c.scale, c.sun_distance), c.sun_r) << c.type << " " << c.scale;
        EXPECT_EQ(moon_radius_px(c.type, c.scale, c.parallax), c.moon_r) << c.type << " " << c.scale;
    }
}

TEST(BodyLayer, InnerPlanetsNearerThanTheSunAreDrawnOverIt) {
    // Venus at inferior conjunction (0.3 au) covers the solar disc; at
    // superior conjunction (1.7 au) the Sun covers it. Mercury likewise.
    const struct {
        int k;
        float delta;
        Rgb centre;
    } cases[] = {
        {2, 0.3f, VENUS_TEST_COLOUR},
        {2, 1.7f, SUN_CORE},
        {1, 0.6f, PLANET_FILL[1]},
        {1, 1.3f, SUN_CORE},
    };
    for (const auto& c : cases) {
        BodyMap m(Gnomonic, 2220, 2.0f, 0.2f);
        m.place(0, 2.0f, 0.2f);
        m.place(c.k, 2.0f, 0.2f, c.delta);
        m.draw();
        const ScreenPoint p = m.where(2.0f, 0.2f);
        EXPECT_EQ(m.at(p.x + 1, p.y + 1), c.centre) << "planet " << c.k << " at " << c.delta << " au";
    }
}

TEST(BodyLayer, AllSkyKeepsFixedSymbolSizes) {
    BodyMap m(AllSky, 464.4f, 0, 0);
    m.st.calc.map.proj.origin_y = -56;
    m.st.calc.map.proj.latitude = 0.5f;
    m.st.calc.map.proj.sidereal_time = 1.0f;
    m.st.calc.astro.time.local_sidereal_time = 1.0f, m.st.look.place.observer_latitude = 0.5f;
    m.place(0, 1.0f, 0.0f);  // on the meridian, 61 deg up
    m.place(5, 0.2f, 0.3f);  // Saturn in the west
    m.st.calc.astro.moon_ra = 1.9f, m.st.calc.astro.moon_dec = 0.2f;
    m.draw();
    const ScreenPoint s = m.where(1.0f, 0.0f), sat = m.where(0.2f, 0.3f), moon = m.where(1.9f, 0.2f);
    EXPECT_EQ(m.at(s.x + 8, s.y), SUN_RIM);
    EXPECT_EQ(m.at(s.x + 6, s.y), SUN_BODY);
    EXPECT_EQ(m.at(s.x + 9, s.y), 0u);
    EXPECT_EQ(m.at(sat.x, sat.y + 5), PLANET_OUTLINE[5]);
    EXPECT_EQ(m.at(sat.x, sat.y + 6), 0u);
    EXPECT_EQ(m.at(sat.x - 10, sat.y), PLANET_OUTLINE[5]);
    const Rgb moon_edge = m.at(moon.x, moon.y + 8);
    EXPECT_TRUE(moon_edge == MOON_RIM || moon_edge == MOON_LIT);
    EXPECT_EQ(m.at(moon.x, moon.y + 9), 0u);
}

TEST(BodyLayer, EarthShadowShowsOnlyNearTheAntisolarPoint) {
    // The antisolar point at the observer's zenith, so the parallax does
    // not move the shadow: its centre projects onto the map centre.
    const float anti_ra = 1.0f;
    for (double off_deg : {2.0, 3.0}) {
        SCOPED_TRACE(off_deg);
        BodyMap m(Gnomonic, 2220, anti_ra, 0.0f);
        m.place(0, anti_ra + float(PI), 0.0f);
        m.st.calc.astro.time.local_sidereal_time = anti_ra, m.st.look.place.observer_latitude = 0;
        m.st.calc.astro.moon_ra = anti_ra, m.st.calc.astro.moon_dec = float(off_deg * PI / 180);
        m.draw();
        const double umbra = (0.0024 + 0.95 - 0.267) * 2220 / 56.5;
        const double penumbra = (0.0024 + 0.95 + 0.267) * 2220 / 56.5;
        const int red = ring_hits(m.st.disp, 0, 0, umbra, UMBRA_COLOUR);
        const int blue = ring_hits(m.st.disp, 0, 0, penumbra, PENUMBRA_COLOUR);
        if (off_deg < 2.5) {
            EXPECT_GT(red, 600);
            EXPECT_GT(blue, 600);
        } else {
            EXPECT_EQ(red, 0);
            EXPECT_EQ(blue, 0);
        }
    }
}

TEST(BodyLayer, EarthShadowIsShiftedByTheMoonsParallax) {
    AstroState a;
    a.sun_ra = 4.0f, a.sun_dec = 0.0f;
    a.moon_parallax_deg = 0.95f, a.moon_parallax = 0.95f * DEG;
    const float anti_ra = float(4.0 - PI);
    a.moon_ra = anti_ra, a.moon_dec = 0.01f;
    // Zenith: no shift; horizon (hour angle 90 deg at the equator): the
    // whole parallax.
    const struct {
        float lst;
        double shift_deg;
    } cases[] = {{anti_ra, 0.0}, {anti_ra + float(PI / 2), 0.95}, {anti_ra + float(PI / 3), 0.95 * std::sin(PI / 3)}};
    for (const auto& c : cases) {
        const EarthShadow sh = earth_shadow(a, c.lst, 0.0f, 2220);
        ASSERT_TRUE(sh.near);
        EXPECT_NEAR(eraSeps(anti_ra, 0.0, sh.ra, sh.dec) * 180 / PI, c.shift_deg, 0.01) << c.lst;
    }
}

namespace {

// The real program on the repository's data, drawn at a local time of the
// main locality (Ondrejov, CET), with the view locked to the Moon.
struct Sky {
    AppState st;
    Sky(int y, int mo, int d, int h, int mi) {
        RenderOptions opt;
        opt.data_root = VESPERA_SOURCE_DIR;
        opt.width = 1280, opt.height = 800;
        opt.today[0] = y, opt.today[1] = mo, opt.today[2] = d;
        render_startup(st, opt);
        run_pass(st);
        st.look.clock.work_time[1] = d, st.look.clock.work_time[2] = mo, st.look.clock.work_time[3] = y;
        st.look.clock.work_time[4] = h, st.look.clock.work_time[5] = mi, st.look.clock.work_time[6] = 0;
    }
    ~Sky() { shutdown(st); }
    void lock_moon(int zoom) {
        st.look.view.lock_target = 4;
        st.look.view.zoom_level = zoom;
        st.look.view.projection = zoom >= 2 ? Gnomonic : Conical;
        redraw(st);
    }
    // Frames are read from the shown page.
    Rgb at(int x, int y) const {
        const int px = x + st.ui.screen_w / 2, py = st.ui.screen_h / 2 - y;
        return st.disp.page[1][std::size_t(py) * st.ui.screen_w + px];
    }
};

}  // namespace

TEST(BodyLayerSky, MoonPhasesOfJanuary2026) {
    // New Moon 18 Jan 19:52 UT, first quarter 26 Jan 04:47 UT, full Moon
    // 1 Feb 22:09 UT, last quarter 9 Feb 12:43 UT (clock times below in CET).
    const struct {
        const char* label;
        int mo, d, h, mi;
        double fraction, tolerance;
    } cases[] = {
        {"new", 1, 18, 20, 52, 0.0, 0.0},
        {"first quarter", 1, 26, 5, 47, 0.5, 0.06},
        {"full", 2, 1, 23, 9, 1.0, 0.04},
        {"last quarter", 2, 9, 13, 43, 0.5, 0.06},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Sky sky(2026, c.mo, c.d, c.h, c.mi);
        sky.lock_moon(8);
        const AstroState& a = sky.st.calc.astro;
        const double sep = eraSeps(a.moon_ra, a.moon_dec, a.sun_ra, a.sun_dec);
        const double pa = eraPas(a.moon_ra, a.moon_dec, a.sun_ra, a.sun_dec);
        // The view is centred on the Moon, north up, east to the left.
        const ScreenPoint m = project_to_screen(sky.st.calc.map.proj, a.moon_ra, a.moon_dec);
        EXPECT_EQ(m.x, sky.st.look.view.map_origin_x);
        EXPECT_EQ(m.y, 0);
        const int r = moon_radius_px(sky.st.look.view.projection, sky.st.look.view.map_scale, a.moon_parallax_deg);
        ASSERT_GE(r, 28);
        int lit = 0, total = 0;
        double sx = 0, sy = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (dx * dx + dy * dy > r * r) continue;
                const Rgb p = sky.at(m.x + dx, m.y + dy);
                ++total;
                if (p == MOON_LIT) ++lit, sx += dx, sy += dy;
                else EXPECT_TRUE(p == MOON_DARK || p == MOON_RIM) << dx << "," << dy;
            }
        if (c.fraction == 0.0) {
            EXPECT_LT(sep, 0.2);
            EXPECT_EQ(lit, 0);
            continue;
        }
        EXPECT_NEAR(double(lit) / total, c.fraction, c.tolerance);
        EXPECT_NEAR(double(lit) / total, (1 - std::cos(sep)) / 2, 0.05);
        if (c.fraction < 0.9) {
            // The lit side faces the Sun: screen angle pi/2 + position angle.
            double diff = std::fmod(std::atan2(sy, sx) - (PI / 2 + pa) + 3 * TAU, TAU);
            if (diff > PI) diff = TAU - diff;
            EXPECT_LT(diff, 0.12);
        }
    }
}

TEST(BodyLayerSky, LunarEclipseOf2022November8ShowsTheShadow) {
    // Greatest eclipse 10:59 UT: the whole Moon inside the umbra. The full
    // Moon of 12 August 2022 (01:36 UT), between the eclipse seasons, is
    // far from the shadow. Figures off: their lines are pure red too.
    const struct {
        int mo, d, h, mi;
        bool shadow;
    } cases[] = {{11, 8, 11, 59, true}, {8, 12, 2, 36, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mo);
        Sky sky(2022, c.mo, c.d, c.h, c.mi);
        sky.st.look.layers.show_figures = -1;
        sky.lock_moon(4);
        const AstroState& a = sky.st.calc.astro;
        const EarthShadow sh = earth_shadow(a, sky.st.calc.astro.time.local_sidereal_time, sky.st.look.place.observer_latitude, sky.st.look.view.map_scale);
        EXPECT_EQ(sh.near, c.shadow);
        if (c.shadow) {
            // After the redraw the shown page is also the work page.
            const ScreenPoint s = project_to_screen(sky.st.calc.map.proj, sh.ra, sh.dec);
            ASSERT_EQ(sky.st.disp.work_page, 1);
            EXPECT_GT(ring_hits(sky.st.disp, s.x, s.y, sh.umbra_px, UMBRA_COLOUR), 600);
            EXPECT_GT(ring_hits(sky.st.disp, s.x, s.y, sh.penumbra_px, PENUMBRA_COLOUR), 600);
            // Total: the Moon's whole disc lies within the umbra.
            EXPECT_LT(eraSeps(sh.ra, sh.dec, a.moon_ra, a.moon_dec) * 180 / PI + 0.2725 * a.moon_parallax_deg,
                      sh.umbra_px * 56.5 / sky.st.look.view.map_scale);
        } else {
            int red = 0, blue = 0;
            for (int dy = -150; dy <= 150; ++dy)
                for (int dx = -150; dx <= 150; ++dx) {
                    const Rgb p = sky.at(sky.st.look.view.map_origin_x + dx, dy);
                    red += p == UMBRA_COLOUR;
                    blue += p == PENUMBRA_COLOUR;
                }
            EXPECT_LT(red, 30);
            EXPECT_LT(blue, 30);
        }
    }
}
