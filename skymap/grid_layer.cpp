// Reference lines of the map: the altitude marks of the horizontal views,
// the equatorial grid with the poles, the equator and the ecliptic, and the
// horizon of the zoomed views with its cardinal ticks, the refracted
// horizon and the local skyline.

#include <cstring>

#include "astro/transforms.h"
#include "skymap/grid_pen.h"
#include "skymap/map_layers.h"
#include "display/palette.h"

namespace {

constexpr float HALF_PI_F = float(PI / 2);

// The horizon line of the horizon view, pixels below the window centre.
constexpr double HORIZON_VIEW_Y = 330;

// Altitudes where a click switches between the horizon and the zenith view.
constexpr float HORIZON_VIEW_LIMIT_DEG = 55;
constexpr float ZENITH_VIEW_LIMIT_DEG = 60;

// Depression of the apparent horizon by refraction, degrees.
constexpr float REFRACTED_HORIZON_DEG = -0.57f;

// One panorama pixel in radians: 4000 columns span the whole horizon.
constexpr double PANORAMA_PIXEL = PI / 2000;
// Azimuth of the skyline point of panorama column px (1..4000), in
// panorama pixels from the south: px + 56.75. The horizon view lays the
// panorama with its left edge 720 pixels left of the origin when the view
// is centred on azimuth 70 deg (777.75 pixels at 636.6 px/rad), so the
// 0-based column j lies on azimuth j + 57.75 and the 1-based column px on
// px + 56.75. Using the same reckoning keeps the skyline of the zoomed
// views on the landscape of the photograph.
constexpr double SKYLINE_AZIMUTH_OFFSET = 56.75;
// Skyline rows: row offset py (0 at the top of the panorama, negative
// downwards) of the horizon view's altitude 0.
constexpr double SKYLINE_ALTITUDE_OFFSET = 330;
// Longest skyline step, in pixels, that is still joined.
constexpr long long SKYLINE_JOIN = 1000;
// Longest cardinal tick, in pixels, that is still drawn.
constexpr long long TICK_LIMIT = 2000;

ScreenPoint project_horizontal(const SkyContext& sky, float az, float alt) {
    const float lst = sky.astro.time.local_sidereal_time, lat = sky.place.observer_latitude;
    const EquatorialPlace e = horizontal_to_equatorial_place(az, alt, lst, lat);
    return project_to_screen(sky.map.proj, e.ra, e.dec);
}

void draw_pole_cross(Display& d, ScreenPoint p) {
    line(d, p.x + 5, p.y, p.x - 5, p.y, GRID_POLE_CROSS);
    line(d, p.x, p.y + 5, p.x, p.y - 5, GRID_POLE_CROSS);
}

// Meridians every 10 deg of right ascension from -80 to +80 deg of
// declination in steps of 2.5 deg; parallels every 10 deg from -80 to +80
// through right ascensions 0 .. 362.5 deg in steps of 2.5 deg. Every
// meridian runs through the same declinations and every parallel through
// the same right ascensions, so their sines and cosines are worked out once
// per projection instead of once per point. Where a meridian crosses a
// parallel (every fourth point of each) both hold the very same floats, so
// the point is projected once. The points are kept in the map's memos while
// the projection stays the same (redraws that do not move the view).
constexpr int MERIDIAN_COUNT = 37, MERIDIAN_POINTS = 65;
constexpr int PARALLEL_COUNT = 17, PARALLEL_POINTS = 146;
constexpr int CROSSING_STEP = 4;  // 10 deg over 2.5 deg

// The grid's points with proj, into memo (meridian i's point j at
// i * MERIDIAN_POINTS + j, parallel i's point j at i * PARALLEL_POINTS + j).
void project_equatorial_grid(const ProjectionParams& proj, GridPointsMemo& memo) {
    memo.meridians.resize(std::size_t(MERIDIAN_COUNT) * MERIDIAN_POINTS);
    memo.parallels.resize(std::size_t(PARALLEL_COUNT) * PARALLEL_POINTS);
    float meridian_dec[MERIDIAN_POINTS];
    DecTrig meridian_dec_trig[MERIDIAN_POINTS];
    for (int j = 0; j < MERIDIAN_POINTS; ++j) {
        meridian_dec[j] = (-80 + 2.5f * float(j)) * DEG;
        meridian_dec_trig[j] = dec_trig(meridian_dec[j]);
    }
    static_assert((MERIDIAN_POINTS - 1) / CROSSING_STEP + 1 == PARALLEL_COUNT);
    static_assert((PARALLEL_POINTS - 1) / CROSSING_STEP + 1 == MERIDIAN_COUNT);
    for (int i = 0; i < MERIDIAN_COUNT; ++i) {
        const float ra = float(i * 10) * DEG;
        const RaTrig ra_t = ra_trig(proj, ra);
        for (int j = 0; j < MERIDIAN_POINTS; ++j)
            memo.meridians[std::size_t(i * MERIDIAN_POINTS + j)] =
                project_to_screen(proj, ra, meridian_dec[j], {ra_t, meridian_dec_trig[j]});
    }
    float parallel_ra[PARALLEL_POINTS];
    RaTrig parallel_ra_trig[PARALLEL_POINTS];
    for (int j = 0; j < PARALLEL_POINTS; ++j) {
        parallel_ra[j] = 2.5f * float(j) * DEG;
        parallel_ra_trig[j] = ra_trig(proj, parallel_ra[j]);
    }
    for (int i = 0; i < PARALLEL_COUNT; ++i) {
        const float dec = float(-80 + 10 * i) * DEG;
        const DecTrig dec_t = dec_trig(dec);
        for (int j = 0; j < PARALLEL_POINTS; ++j) {
            // Right ascension 2.5 j deg is meridian j / 4's 10 (j / 4) deg
            // and declination -80 + 10 i deg is that meridian's point 4 i.
            memo.parallels[std::size_t(i * PARALLEL_POINTS + j)] =
                j % CROSSING_STEP == 0
                    ? memo.meridians[std::size_t(j / CROSSING_STEP * MERIDIAN_POINTS + i * CROSSING_STEP)]
                    : project_to_screen(proj, parallel_ra[j], dec, {parallel_ra_trig[j], dec_t});
        }
    }
    memo.projected_with = proj;
    memo.ready = true;
}

void draw_equatorial_grid(const SkyContext& sky) {
    Display& d = sky.disp;
    GridPointsMemo& memo = sky.memo.grid_points;
    if (!memo.ready || !same_projection(memo.projected_with, sky.map.proj)) project_equatorial_grid(sky.map.proj, memo);
    for (int i = 0; i < MERIDIAN_COUNT; ++i) {
        GridPen pen = make_grid_pen(GRID_LINE_GREY, GRID_MERIDIAN_PEN_UP, STYLE_DOTTED);
        for (int j = 0; j < MERIDIAN_POINTS; ++j) grid_pen_to(d, pen, memo.meridians[std::size_t(i * MERIDIAN_POINTS + j)]);
    }
    for (int i = 0; i < PARALLEL_COUNT; ++i) {
        const int dec_deg = -80 + 10 * i;
        const Rgb c = dec_deg == 0 ? GRID_EQUATOR : GRID_LINE_GREY;
        GridPen pen = make_grid_pen(c, c, STYLE_DOTTED);
        for (int j = 0; j < PARALLEL_POINTS; ++j) grid_pen_to(d, pen, memo.parallels[std::size_t(i * PARALLEL_POINTS + j)]);
    }
}

// Ecliptic longitudes 0, 0.1, ... up to 2 pi + 0.1 rad at latitude 0.
void draw_ecliptic(const SkyContext& sky) {
    Display& d = sky.disp;
    const float eps = sky.astro.time.obliquity;
    GridPen pen = make_grid_pen(ECLIPTIC_LINE, ECLIPTIC_LINE, STYLE_SOLID);
    for (int k = 0; k <= 63; ++k) {
        const float lambda = 0.1f * float(k);
        const float ra = ecliptic_to_equatorial(0, lambda, 0, eps);
        const float dec = ecliptic_to_equatorial(1, lambda, 0, eps);
        grid_pen_to(d, pen, project_to_screen(sky.map.proj, ra, dec));
    }
}

// The local skyline from the horizon profile, at the scale of the horizon
// view, shifted by the horizon adjustment offsets: one point per profile
// column (OFF_MAP_POINT where the column holds no landscape).
void project_skyline(const SkyContext& sky, std::vector<ScreenPoint>& out) {
    const HorizonProfile& profile = sky.horizon.horizon_profile;
    out.assign(PANORAMA_W, OFF_MAP_POINT);
    for (int k = 0; k < PANORAMA_W; ++k) {
        const HorizonPoint hp = profile[k];
        if (hp.px < 1) continue;
        const float az = float((double(sky.horizon_dx) + hp.px + SKYLINE_AZIMUTH_OFFSET) * PANORAMA_PIXEL);
        const float alt = float((double(sky.horizon_dy) + hp.py + SKYLINE_ALTITUDE_OFFSET) * PANORAMA_PIXEL);
        out[std::size_t(k)] = project_horizontal(sky, az, alt);
    }
}

void draw_skyline(Display& d, const HorizonProfile& profile, const std::vector<ScreenPoint>& at) {
    constexpr long long join2 = SKYLINE_JOIN * SKYLINE_JOIN;
    bool have_last = false;
    ScreenPoint last{0, 0};
    for (int k = 0; k < PANORAMA_W; ++k) {
        // Column 0 is no panorama column: the profile maker leaves it for
        // columns without landscape, and the line is broken there.
        if (profile[k].px < 1) {
            have_last = false;
            continue;
        }
        const ScreenPoint p = at[std::size_t(k)];
        if (have_last && screen_distance2(last, p) < join2) line(d, last.x, last.y, p.x, p.y, SKYLINE_GREEN);
        last = p;
        have_last = true;
    }
}

// Cardinal ticks at south, west, north, east and south again, from
// altitude +R/100000 to -R/100000 rad: they grow with the square of the
// scale, so they stay visible when zooming in.
constexpr int CARDINAL_TICKS = 5;
constexpr int ALTITUDE_CIRCLE_POINTS = 61;

float cardinal_tick(const SkyContext& sky) { return sky.view.map_scale / 100000.0f; }

// A circle of altitude through azimuths 0, 6, 12, ... 360 deg.
void project_altitude_circle(const SkyContext& sky, float alt, std::vector<ScreenPoint>& out) {
    out.resize(ALTITUDE_CIRCLE_POINTS);
    for (int k = 0; k < ALTITUDE_CIRCLE_POINTS; ++k) out[std::size_t(k)] = project_horizontal(sky, float(k * 6) * DEG, alt);
}

bool same_float(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether memo holds the horizon line's points for this view (and the
// skyline too when it is wanted).
bool horizon_line_kept(const HorizonLineMemo& m, const SkyContext& sky, bool want_skyline) {
    return m.ready && (m.with_skyline || !want_skyline) && same_projection(m.projected_with, sky.map.proj) &&
           same_float(m.sidereal_time, sky.astro.time.local_sidereal_time) &&
           same_float(m.latitude, sky.place.observer_latitude) && same_float(m.tick, cardinal_tick(sky)) &&
           m.horizon_dx == sky.horizon_dx && m.horizon_dy == sky.horizon_dy &&
           (!want_skyline || std::memcmp(m.profile.data(), sky.horizon.horizon_profile.data(), sizeof m.profile) == 0);
}

void project_horizon_line(const SkyContext& sky, bool want_skyline, HorizonLineMemo& m) {
    const float tick = cardinal_tick(sky);
    m.ticks.resize(2 * CARDINAL_TICKS);
    for (int q = 0; q < CARDINAL_TICKS; ++q) {
        const float az = float(q) * HALF_PI_F;
        m.ticks[std::size_t(2 * q)] = project_horizontal(sky, az, tick);
        m.ticks[std::size_t(2 * q + 1)] = project_horizontal(sky, az, -tick);
    }
    project_altitude_circle(sky, 0, m.horizon);
    project_altitude_circle(sky, REFRACTED_HORIZON_DEG * DEG, m.refracted);
    m.with_skyline = want_skyline;
    if (want_skyline) {
        m.profile = sky.horizon.horizon_profile;
        project_skyline(sky, m.skyline);
    }
    m.projected_with = sky.map.proj;
    m.sidereal_time = sky.astro.time.local_sidereal_time;
    m.latitude = sky.place.observer_latitude;
    m.tick = tick;
    m.horizon_dx = sky.horizon_dx, m.horizon_dy = sky.horizon_dy;
    m.ready = true;
}

void draw_altitude_circle(Display& d, const std::vector<ScreenPoint>& at, GridPen pen) {
    for (const ScreenPoint p : at) grid_pen_to(d, pen, p);
}

}  // namespace

void draw_altitude_mark(const SkyContext& sky) {
    Display& d = sky.disp;
    const double R = sky.view.map_scale;
    if (sky.view.projection == ZenithView) {
        const double radius = (PI / 2 - double(ZENITH_VIEW_LIMIT_DEG * DEG)) * R;
        circle(d, sky.view.map_origin_x, 0, radius, ALTITUDE_MARK_GREY);
    } else if (sky.view.projection == HorizonView) {
        const int y = nearest(R * double(HORIZON_VIEW_LIMIT_DEG * DEG) - HORIZON_VIEW_Y);
        line(d, -sky.screen_w / 2, y, sky.screen_w / 2, y, ALTITUDE_MARK_GREY, STYLE_DASHED);
    }
}

void draw_grid_and_ecliptic(const SkyContext& sky) {
    draw_pole_cross(sky.disp, project_to_screen(sky.map.proj, 0, HALF_PI_F));
    draw_pole_cross(sky.disp, project_to_screen(sky.map.proj, 0, -HALF_PI_F));
    draw_equatorial_grid(sky);
    draw_ecliptic(sky);
}

void draw_horizon_line(const SkyContext& sky) {
    Display& d = sky.disp;
    // The points are kept between redraws while the view and the horizon
    // stay the same.
    const bool want_skyline = sky.view.projection != HorizonView && sky.layers.colour_scheme == SCHEME_NATURAL_SKY;
    HorizonLineMemo& m = sky.memo.horizon_line;
    if (!horizon_line_kept(m, sky, want_skyline)) project_horizon_line(sky, want_skyline, m);
    constexpr long long tick_limit2 = TICK_LIMIT * TICK_LIMIT;
    for (int q = 0; q < CARDINAL_TICKS; ++q) {
        const ScreenPoint a = m.ticks[std::size_t(2 * q)], b = m.ticks[std::size_t(2 * q + 1)];
        if (screen_distance2(a, b) < tick_limit2) line(d, a.x, a.y, b.x, b.y, CARDINAL_TICK);
    }
    draw_altitude_circle(d, m.horizon, make_grid_pen(HORIZON_CIRCLE_GREEN, HORIZON_CIRCLE_GREEN, STYLE_SOLID));
    if (sky.view.projection == HorizonView) return;
    draw_altitude_circle(d, m.refracted, make_grid_pen(HORIZON_CIRCLE_GREEN, REFRACTED_HORIZON_PEN_UP, STYLE_SPARSE));
    if (want_skyline) draw_skyline(d, m.profile, m.skyline);
}
