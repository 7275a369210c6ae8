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

void maximum_search_begin(MaximumSearch& s, const ShowerRecord& r, int year) {
    s = MaximumSearch{};
    // Taken again from the row: columns 43-44 (day) and 39-41 (month).
    const int day = std::atoi(r.row_text.substr(42, 2).c_str());
    const int month = month_of(r.row_text.substr(38, 3));
    s.t[TIME_DAY] = day - 1;
    s.t[TIME_MONTH] = month;
    s.t[TIME_YEAR] = year;
    s.max_lambda = r.max_lambda;
}

void maximum_search_step(MaximumSearch& s, float solar_longitude_deg) {
    if (s.done) return;
    // The difference on the circle, -180..180: a maximum near 0 degrees
    // is found from either side of the year's wrap.
    float d = s.max_lambda - solar_longitude_deg;
    d -= 360.0f * std::round(d / 360.0f);
    if (std::fabs(d) < MAXIMUM_TOLERANCE_DEG) {
        s.found = s.done = true;
        return;
    }
    // Far before the maximum, or already past it (then it comes only a
    // year later): the long step.
    int minutes = 10;
    if (d > MAXIMUM_NEAR_DEG || d < -MAXIMUM_TOLERANCE_DEG) minutes += 120;
    s.t[TIME_MINUTE] += minutes;
    carry_time(s.t);
    s.elapsed_minutes += minutes;
    if (s.elapsed_minutes > MAXIMUM_SEARCH_MAX_DAYS * 24 * 60) s.done = true;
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
