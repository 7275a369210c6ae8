#include "showers/info_scans.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "astro/notation.h"
#include "astro/time_fields.h"
#include "astro/working_time.h"

namespace {

constexpr int NOON = 12;
constexpr float LEVEL_BAND_DEG = 5;
constexpr float HIGH_LEVEL_DEG = 30;

// Month 1..12 of a three-letter text, 0 when it is none.
int month_of(const std::string& text) {
    for (int m = 1; m <= 12; ++m)
        if (text == MONTH_NAMES[m]) return m;
    return 0;
}

// Carry of minutes into hours and hours into days (the day may pass the
// end of its month; the calculation phase carries it on).
void carry_time(int t[7]) {
    while (t[TIME_MINUTE] >= 60) t[TIME_MINUTE] -= 60, ++t[TIME_HOUR];
    while (t[TIME_HOUR] >= 24) t[TIME_HOUR] -= 24, ++t[TIME_DAY];
}

}  // namespace

int maximum_listed_year(const ShowerRecord& r, int working_year, int working_doy) {
    if (r.start_doy <= r.end_doy) return working_year;
    if (working_doy >= r.start_doy && r.max_doy <= r.end_doy) return working_year + 1;
    if (working_doy <= r.end_doy && r.max_doy >= r.start_doy) return working_year - 1;
    return working_year;
}

void maximum_search_begin(MaximumSearch& s, const ShowerRecord& r, int year) {
    s = MaximumSearch{};
    // Taken again from the row: columns 43-44 (day) and 39-41 (month).
    s.t[TIME_DAY] = std::atoi(r.row_text.substr(42, 2).c_str());
    s.t[TIME_MONTH] = month_of(r.row_text.substr(38, 3));
    s.t[TIME_YEAR] = year;
    s.t[TIME_SECOND] = NOON * 3600;
    s.max_lambda = r.max_lambda;
}

void maximum_search_step(MaximumSearch& s, float solar_longitude_deg) {
    if (s.done) return;
    ++s.passes;
    // The difference on the circle, -180..180: the crossing nearest the
    // current instant, on either side of it and of the year's wrap.
    double d = double(s.max_lambda) - double(solar_longitude_deg);
    d -= 360.0 * std::round(d / 360.0);
    const double step = std::round(d / SUN_MEAN_MOTION_DEG_PER_DAY * 86400.0);
    const double offset = double(s.t[TIME_SECOND]) + step;
    if (std::fabs(offset) > MAXIMUM_SEARCH_MAX_DAYS * 86400.0) {
        s.done = true;
        return;
    }
    s.t[TIME_SECOND] = int(offset);
    if (std::fabs(step) <= MAXIMUM_CONVERGED_SECONDS) {
        // To the nearest minute (floor division: the offset may be negative).
        s.t[TIME_SECOND] = int(std::floor((offset + 30.0) / 60.0)) * 60;
        s.found = s.done = true;
        return;
    }
    if (s.passes >= MAXIMUM_SEARCH_MAX_PASSES) s.done = true;
}

void radiant_scan_begin(RadiantScan& s, const int work_time[7]) {
    s = RadiantScan{};
    for (int i = TIME_DAY; i <= TIME_YEAR; ++i) s.t[i] = work_time[i];
    if (work_time[TIME_HOUR] < NOON) --s.t[TIME_DAY];
    s.start_day = s.t[TIME_DAY];
    s.t[TIME_HOUR] = NOON;
}

void radiant_scan_step(RadiantScan& s, float h) {
    if (s.done) return;
    const float t = float(s.t[TIME_HOUR] + s.t[TIME_MINUTE] / 60.0);
    // A level is crossed where the altitude minus the level changes sign
    // between the previous step and this one; the time is this step's,
    // the first past the crossing. The first step has nothing before it.
    if (s.steps > 0) {
        const float p = s.prev_alt;
        if (p < 0 && h >= 0) s.rise = t;
        if (p >= 0 && h < 0) s.set = t;
        if (p < HIGH_LEVEL_DEG && h >= HIGH_LEVEL_DEG) s.above30 = t;
        if (p >= HIGH_LEVEL_DEG && h < HIGH_LEVEL_DEG) s.below30 = t;
    }
    // Minute steps near a level, so that a crossing is timed to the minute
    // (the altitude changes by at most 2.5 degrees in a 10-minute step, so
    // no crossing falls inside a long one).
    const float h30 = h - HIGH_LEVEL_DEG;
    const bool near = std::fabs(h) < LEVEL_BAND_DEG || std::fabs(h30) < LEVEL_BAND_DEG;
    s.t[TIME_MINUTE] += near ? 1 : 10;
    carry_time(s.t);
    ++s.steps;
    if ((s.t[TIME_HOUR] == NOON && s.t[TIME_DAY] != s.start_day) || s.steps >= RADIANT_SCAN_MAX_STEPS) {
        s.done = true;
        return;
    }
    s.prev_alt = h;
}

NightDates night_dates_of(const int work_time[7]) {
    int t[7] = {0, work_time[TIME_DAY], work_time[TIME_MONTH], work_time[TIME_YEAR], 0, 0, 0};
    if (work_time[TIME_HOUR] < NOON) --t[TIME_DAY];
    int next[7] = {0, t[TIME_DAY] + 1, t[TIME_MONTH], t[TIME_YEAR], 0, 0, 0};
    NightDates n;
    calendar_from_jd0(julian_date_0h(t[TIME_DAY], t[TIME_MONTH], t[TIME_YEAR]), n.evening_day, n.evening_month,
                      t[TIME_YEAR]);
    calendar_from_jd0(julian_date_0h(next[TIME_DAY], next[TIME_MONTH], next[TIME_YEAR]), n.morning_day,
                      n.morning_month, next[TIME_YEAR]);
    return n;
}
