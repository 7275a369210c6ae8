#include "panels/night_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "state/trial_pass.h"
#include "astro/astro_constants.h"
#include "astro/notation.h"
#include "astro/sun_moon.h"
#include "astro/transforms.h"
#include "showers/night_chart_scale.h"
#include "skymap/moon_phase.h"
#include "showers/expected_rates.h"
#include "showers/sky_brightness.h"
#include "showers/radiant_pass.h"
#include "showers/radiant_table.h"
#include "settings/locality.h"
#include "showers/radiant_pass.h"
#include "display/palette.h"

namespace {

const char* const HOURS_ROW = "12 14 16 18 20 22 00 02 04 06 08 10 12 ";
constexpr int ROW_CHARS = 39;  // 312 pixels
// Height of the rate scale over the upper strip, pixels (the strip's 90
// degrees of altitude).
constexpr double CHART_RATE_HEIGHT = 90;
// Bound on the refinement passes (both refinements and a margin).
constexpr int MAX_REFINE_PASSES = 2 * MOON_REFINE_MAX_STEPS + 4;

// Logical coordinates of a point given in pixels from the left and
// bottom edges (upwards).
double cx(const Display& d, double x) { return logical_x(d, x); }
double cy(const Display& d, double y) { return logical_y(d, d.h - y); }

// A text stamped opaque with its top-left corner at (x, top).
void stamp(Display& d, double x, double top, const std::string& text, Rgb fg) {
    const Picture p = text_picture(d, text, fg, SCREEN_BLACK);
    draw_picture(d, cx(d, x), cy(d, top), p, PictureMode::Opaque);
}

// Day colour, twilight bands, frames, grid lines and the fixed labels.
void draw_ground(Display& d, const ShownState& st) {
    const int x0 = CHART_X0, x1 = CHART_X0 + CHART_WIDTH, hgt = CHART_STRIP_HEIGHT;
    const int lo = CHART_LOWER_STRIP;
    fill_box(d, cx(d, x0), cy(d, lo), cx(d, x1), cy(d, lo + hgt),
             chart_day_colour(st.look.place.observer_latitude, st.calc.astro.sun_dec));
    for (const ChartBand& b : chart_bands(st.calc.astro.sun_event_times))
        if (b.shown) fill_box(d, cx(d, b.x_left), cy(d, lo), cx(d, b.x_right), cy(d, lo + hgt), b.colour);

    // Per strip: its bottom, and the tops of its " 0", "30" and "60" labels.
    const struct {
        int bottom;
        int label_tops[3];
    } strips[] = {{CHART_LOWER_STRIP, {CHART_Y0 + 9, CHART_Y0 + 37, CHART_Y0 + 67}},
                  {CHART_UPPER_STRIP, {CHART_Y0 + 147, CHART_Y0 + 177, CHART_Y0 + 207}}};
    const char* const altitude_labels[3] = {" 0", "30", "60"};
    for (const auto& s : strips) {
        const int b = s.bottom;
        box(d, cx(d, x0), cy(d, b), cx(d, x1), cy(d, b + hgt), CHART_FRAME);
        for (int a : {30, 60}) line(d, cx(d, x0), cy(d, b + a), cx(d, x1), cy(d, b + a), CHART_GRID);
        for (int k = 0; k <= 12; ++k) line(d, cx(d, x0 + 24 * k), cy(d, b), cx(d, x0 + 24 * k), cy(d, b + hgt), CHART_GRID);
    }
    for (const auto& s : strips) {
        const int b = s.bottom;
        stamp(d, x0 - 6, b + 106, HOURS_ROW, CHART_FRAME);
        for (int i = 0; i < 3; ++i) stamp(d, x0 + 292, s.label_tops[i], altitude_labels[i], CHART_FRAME);
        stamp(d, x0 + 295, b + 88, "h", CHART_FRAME);
        circle(d, cx(d, x0 + 295 + 10), cy(d, b + 88 - 3), 2, CHART_FRAME);
    }
}

// The marks of one curve step at t hours from 00:00 of the chart day, with
// the Moon's altitude (degrees) and the local sidereal time of its pass.
void draw_step(Display& d, const ShownState& st, double t, float moon_alt, float lst) {
    const double x = chart_x_of_hours(t);
    if (!chart_x_drawn(x)) return;
    if (moon_alt > 0) line(d, cx(d, x), cy(d, CHART_LOWER_STRIP), cx(d, x), cy(d, CHART_LOWER_STRIP + moon_alt), CHART_MOON_BAR);
    const float phi = st.look.place.observer_latitude;
    const double ub = CHART_UPPER_STRIP;
    for (int k = 1; k <= st.calc.active.active_count; ++k) {
        const ActiveRadiant& r = st.calc.active.slots[k];
        const float h = RAD * equatorial_to_horizontal(1, r.ra * DEG, r.dec * DEG, lst, phi);
        if (!(h > 0)) continue;
        const Rgb c = shower_colours[r.colour];
        box(d, cx(d, x), cy(d, ub + h), cx(d, x + 1), cy(d, ub + h + 1), c);
        if (r.shower != 0 && r.shower == st.look.selected_shower)
            fill_box(d, cx(d, x - 1), cy(d, ub + h - 1), cx(d, x + 1), cy(d, ub + h + 1), c);
    }
    // A selected antihelion source has its curve as a selected shower's.
    if (st.look.selected_shower == SELECTED_ANTIHELION) {
        const float h =
            RAD * equatorial_to_horizontal(1, st.calc.selected_radiant_ra, st.calc.selected_radiant_dec, lst, phi);
        if (h > 0) {
            const Rgb c = shower_colours[SELECTED_SHOWER_COLOUR];
            fill_box(d, cx(d, x - 1), cy(d, ub + h - 1), cx(d, x + 1), cy(d, ub + h + 1), c);
        }
    }
}

// The expected hourly rates over the upper strip, on their own scale: the
// strip's height is the night's highest total rate, rounded up to a
// multiple of 5 and printed at the strip's top left ("HR 25"). The
// selected source's curve over the dimmer total.
void draw_rate_curves(Display& d, const ExpectedRates& r) {
    float top = 0;
    for (int k = 0; k < r.steps; ++k) top = std::max(top, r.total_hr[std::size_t(k)]);
    if (!(top > 0)) return;
    const float scale_max = 5.0f * std::ceil(top / 5.0f);
    const double ub = CHART_UPPER_STRIP;
    auto curve = [&](const std::array<float, RATE_STEPS_MAX>& v, Rgb c) {
        for (int k = 1; k < r.steps; ++k) {
            const double xa = chart_x_of_hours(r.hours[std::size_t(k - 1)]), xb = chart_x_of_hours(r.hours[std::size_t(k)]);
            if (!chart_x_drawn(xa) || !chart_x_drawn(xb)) continue;
            const double ya = ub + CHART_RATE_HEIGHT * v[std::size_t(k - 1)] / scale_max;
            const double yb = ub + CHART_RATE_HEIGHT * v[std::size_t(k)] / scale_max;
            line(d, cx(d, xa), cy(d, ya), cx(d, xb), cy(d, yb), c);
        }
    };
    curve(r.total_hr, CHART_RATE_TOTAL);
    if (r.has_selected) curve(r.selected_hr, CHART_RATE_SELECTED);
    stamp(d, CHART_X0 + 2, ub + CHART_RATE_HEIGHT + 2, "HR " + std::to_string(int(scale_max)), CHART_RATE_TOTAL);
}

// The dates row above the upper strip.
void draw_dates(Display& d, const ShownState& st, const NightDates& n) {
    std::string row(ROW_CHARS, ' ');
    const std::string evening = std::string(MONTH_NAMES[n.evening_month]) + " " + two_digit(n.evening_day);
    const std::string morning = std::string(MONTH_NAMES[n.morning_month]) + " " + two_digit(n.morning_day);
    row.replace(1, evening.size(), evening);
    const std::string zone = st.look.place.zone_abbr.substr(0, 12);
    row.replace(18, zone.size(), zone);
    row.replace(32, morning.size(), morning);
    stamp(d, CHART_X0 - 6, CHART_Y0 + 262, row.substr(0, ROW_CHARS), CHART_DATES);
}

// A label picture of 49 x 15 pixels on black: the text's cells from their
// second pixel row down (the block starts one row below the top of the
// window), then black.
Picture longitude_label(Display& d, const std::string& text) {
    const Picture t = text_picture(d, text + "  ", CHART_LONGITUDE, SCREEN_BLACK);
    Picture p = make_picture(LONGITUDE_LABEL_W, LONGITUDE_LABEL_H, SCREEN_BLACK);
    for (int r = 0; r + 1 < t.h && r < p.h; ++r)
        for (int c = 0; c < p.w && c < t.w; ++c) p.px[std::size_t(r) * p.w + c] = t.px[std::size_t(r + 1) * t.w + c];
    return p;
}

// The solar-longitude scale along the upper strip's bottom line.
void draw_longitude_scale(Display& d, const LongitudeScale& s) {
    const double y0 = CHART_Y0;
    auto label = [&](const std::string& text, double x) {
        draw_picture(d, cx(d, x - 24), cy(d, y0 + 126), longitude_label(d, text), PictureMode::Opaque);
        int sx, sy;
        longitude_degree_sign(text, sx, sy);
        circle(d, cx(d, x - 24 + sx), cy(d, y0 + 126 - sy), 2, CHART_LONGITUDE);
    };
    for (const LongitudeTick& t : s.ticks) {
        box(d, cx(d, t.x), cy(d, y0 + 140), cx(d, t.x + 1), cy(d, t.top), CHART_FRAME);
        if (t.half_label == LONGITUDE_LABEL_HALF_FIRST) label(s.half_first, t.x);
        if (t.half_label == LONGITUDE_LABEL_HALF_SECOND) label(s.half_second, t.x);
        if (t.whole_label) label(s.whole_second, t.x);
    }
}

// The chart's scan at trial instants: the curves with the coarse moonrise
// search, the minute refinement and the solar longitudes of the scale,
// kept in st.calc.scans.chart.
// Runs only when the working date, its half of the day or what the
// passes read has changed since the kept scan.
const NightChartScan& night_chart_scan(AppState& st) {
    NightChartScan& scan = st.calc.scans.chart;
    const int* w = st.look.clock.work_time;
    const std::array<int, 4> date = {w[TIME_DAY], w[TIME_MONTH], w[TIME_YEAR], w[TIME_HOUR] < 12 ? 1 : 0};
    const PassPlace at = pass_place(st);
    if (scan.valid && scan.date == date && scan.at == at) return scan;
    scan = NightChartScan{};
    ++st.calc.scans.chart_runs;
    const int passes_before = st.calc.trial_passes;

    // The chart day: the working day, the day before when the hour is
    // before noon (fields may fall to 0; the pass carries them).
    int chart[7] = {0, w[TIME_DAY], w[TIME_MONTH], w[TIME_YEAR], 0, 0, 0};
    if (w[TIME_HOUR] < 12) --chart[TIME_DAY];

    // Curves and the coarse moonrise search: 20-minute steps from 23:40
    // before the chart day to 47:40.
    MoonRiseSetSearch search;
    AstroState result = st.calc.astro;
    moon_rise_set_begin(search, result);
    for (int step = 0; step < CHART_CURVE_STEPS && search.phase == MOON_SEARCH_COARSE; ++step) {
        int t[7] = {0, chart[TIME_DAY], chart[TIME_MONTH], chart[TIME_YEAR], search.hour, search.minute, 0};
        const double hours = search.hour + search.minute / 60.0;
        const AstroState a = trial_sky(st, t, st.calc.trial_passes);
        const float h_moon = RAD * equatorial_to_horizontal(1, a.moon_ra, a.moon_dec, a.time.local_sidereal_time,
                                                            st.look.place.observer_latitude);
        const std::size_t k = std::size_t(step);
        const NightStepSky sky = night_step_sky(a, st.look.place.observer_latitude, hours);
        scan.hours[k] = hours;
        scan.moon_alt_deg[k] = sky.moon_alt_deg;
        scan.sidereal_time[k] = sky.sidereal_time;
        scan.sun_alt_deg[k] = sky.sun_alt_deg;
        scan.moon_az_deg[k] = sky.moon_az_deg;
        scan.moon_phase_angle_deg[k] = sky.moon_phase_angle_deg;
        scan.moon_distance_km[k] = sky.moon_distance_km;
        scan.solar_longitude[k] = sky.solar_longitude;
        scan.obliquity = a.time.obliquity;
        scan.steps = step + 1;
        moon_rise_set_step(search, result, h_moon);
    }
    // Refinement, minute by minute from the coarse times, on the working
    // date (so the table's events are those of the working date).
    for (int pass = 0; pass < MAX_REFINE_PASSES &&
                       (search.phase == MOON_SEARCH_RISE || search.phase == MOON_SEARCH_SET);
         ++pass) {
        int t[7] = {0, w[TIME_DAY], w[TIME_MONTH], w[TIME_YEAR], search.hour, search.minute, 0};
        const AstroState a = trial_sky(st, t, st.calc.trial_passes);
        const float h_moon = RAD * equatorial_to_horizontal(1, a.moon_ra, a.moon_dec, a.time.local_sidereal_time,
                                                            st.look.place.observer_latitude);
        moon_rise_set_step(search, result, h_moon);
    }
    // The solar-longitude scale: the longitude at 12:00 of the chart day
    // and of the next day.
    int noon[7] = {0, chart[TIME_DAY], chart[TIME_MONTH], chart[TIME_YEAR], 12, 0, 0};
    scan.lambda1 = trial_sky(st, noon, st.calc.trial_passes).solar_longitude;
    ++noon[TIME_DAY];
    scan.lambda2 = trial_sky(st, noon, st.calc.trial_passes).solar_longitude;

    scan.moonrise_hour = result.moonrise_hour;
    scan.moonrise_minute = result.moonrise_minute;
    scan.moonset_hour = result.moonset_hour;
    scan.moonset_minute = result.moonset_minute;
    scan.passes = st.calc.trial_passes - passes_before;
    scan.date = date;
    scan.at = at;
    scan.valid = true;
    return scan;
}

}  // namespace


void work_out_expected_rates(AppState& st, const NightChartScan& scan) {
    ExpectedRates& out = st.calc.rates;
    out = ExpectedRates{};
    // The sources: every active radiant that is not a daytime one, and the
    // antihelion source outside the Taurids' season; radiants as placed
    // for the working date.
    RateSource sources[ACTIVE_RADIANT_SLOTS + 1];
    int n = 0, selected = -1;
    for (int k = 1; k <= st.calc.active.active_count; ++k) {
        const ActiveRadiant& a = st.calc.active.slots[k];
        if (a.kind == SHOWER_DAYTIME || a.shower < 1 || a.shower > shower_count(st.data.showers)) continue;
        const ShowerRecord& row = st.data.showers.rows[a.shower];
        if (a.shower == st.look.selected_shower) selected = n;
        sources[n++] = RateSource{&row, profile_of(st.data.profiles, row.code), a.ra * DEG, a.dec * DEG, false};
    }
    const int doy = st.calc.astro.time.day_of_year;
    if (doy < ANTIHELION_GREY_FIRST_DAY || doy > ANTIHELION_GREY_LAST_DAY || st.look.selected_shower == SELECTED_ANTIHELION) {
        if (st.look.selected_shower == SELECTED_ANTIHELION) selected = n;
        sources[n++] = RateSource{&antihelion_record(), nullptr, st.calc.antihelion_now_ra, st.calc.antihelion_now_dec, true};
    }
    NightRateInput in;
    in.latitude = st.look.place.observer_latitude;
    in.obliquity = scan.obliquity;
    const int loc = st.look.settings.selected_locality;
    in.dark_lm = loc >= 1 && loc <= LOCALITY_COUNT ? st.look.settings.localities[loc].loc_sky_lm : OBSERVER_LM_DEFAULT;
    in.sources = sources;
    in.source_count = n;
    in.selected = selected;
    out.has_selected = selected >= 0;
    const int steps = scan.steps < RATE_STEPS_MAX ? scan.steps : RATE_STEPS_MAX;
    for (int k = 0; k < steps; ++k) {
        const std::size_t i = std::size_t(k);
        NightStepSky sky;
        sky.hours = float(scan.hours[i]);
        sky.sidereal_time = scan.sidereal_time[i];
        sky.sun_alt_deg = scan.sun_alt_deg[i];
        sky.moon_alt_deg = scan.moon_alt_deg[i];
        sky.moon_az_deg = scan.moon_az_deg[i];
        sky.moon_phase_angle_deg = scan.moon_phase_angle_deg[i];
        sky.moon_distance_km = scan.moon_distance_km[i];
        sky.solar_longitude = scan.solar_longitude[i];
        const RateStep r = expected_rates_at(in, sky);
        out.hours[i] = sky.hours, out.lm[i] = r.lm, out.selected_hr[i] = r.selected_hr, out.total_hr[i] = r.total_hr;
        // The best moment of the chart's night: noon of the chart day to noon of the next.
        const bool tonight = sky.hours >= 12 && sky.hours <= 36;
        if (out.has_selected && tonight && r.selected_hr > out.best_rate) out.best_rate = r.selected_hr, out.best_hours = sky.hours;
    }
    out.steps = steps;
}

void work_out_night_chart(AppState& st) {
    if (st.look.view.full_screen == SWITCH_ON) return;
    const NightChartScan& scan = night_chart_scan(st);
    work_out_expected_rates(st, scan);
    st.calc.night_dates = night_dates_of(st.look.clock.work_time);
    st.calc.astro.moonrise_hour = scan.moonrise_hour;
    st.calc.astro.moonrise_minute = scan.moonrise_minute;
    st.calc.astro.moonset_hour = scan.moonset_hour;
    st.calc.astro.moonset_minute = scan.moonset_minute;
}

NightChartResults draw_night_chart(Display& d, const ShownState& st) {
    NightChartResults out;
    if (st.look.view.full_screen == SWITCH_ON) return out;
    const NightChartScan& scan = st.calc.scans.chart;
    draw_ground(d, st);
    for (int k = 0; k < scan.steps; ++k)
        draw_step(d, st, scan.hours[std::size_t(k)], scan.moon_alt_deg[std::size_t(k)],
                  scan.sidereal_time[std::size_t(k)]);
    draw_rate_curves(d, st.calc.rates);
    draw_dates(d, st, st.calc.night_dates);
    out.lambda1 = scan.lambda1;
    out.lambda2 = scan.lambda2;
    draw_longitude_scale(d, solar_longitude_scale(out.lambda1, out.lambda2));
    return out;
}
