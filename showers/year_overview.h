// The year at a glance: for every IMO shower of the table, its maximum in
// the working year (the instant the Sun reaches the shower's solar
// longitude), the Moon's illuminated fraction then, and the best moment of
// the night of the maximum with its expected hourly rate under the real
// sky (showers/expected_rates.h) from the observer's place; beside them a
// strip of the year with each shower's activity and the Moon's phase day
// by day.
//
// The night of a maximum runs from 12:00 of its evening date to 12:00 of
// the next day (local clock), the evening date being the day of the
// maximum, or the day before when the maximum falls before noon. It is
// stepped every YEAR_NIGHT_STEP_MIN minutes like the night chart. The
// radiant is held at its place at the maximum for the whole night (the
// track's point at the maximum's longitude, or the table's radiant): the
// drift over half a day is under a degree.
//
// This file holds the pure parts: the night's best moment from its steps,
// the radiant at the maximum, the activity level for the strip and the
// CSV text; the passes that fill the record are in state/year_scan.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "showers/activity_profiles.h"
#include "showers/expected_rates.h"
#include "showers/radiant_tracks.h"
#include "showers/shower_table.h"

// Steps of a night of maximum: 20 minutes from 12:00 to 12:00 of the next
// day, both ends included.
inline constexpr int YEAR_NIGHT_STEP_MIN = 20;
inline constexpr int YEAR_NIGHT_STEPS = 24 * 60 / YEAR_NIGHT_STEP_MIN + 1;
// Days of the strip: one column a day, 1 January to 31 December.
inline constexpr int YEAR_DAYS_MAX = 366;

struct YearShowerRow {
    int shower = 0;                 // row of the shower table
    bool found = false;             // the maximum was found in the working year
    std::array<int, 7> max_time{};  // its local clock fields [1..6] (normalised)
    std::array<int, 4> evening{};   // day, month, year [1..3] of the night's evening
    float moon_fraction = -1;       // the Moon's illuminated fraction at the maximum, 0..1
    float best_hours = -1;          // the night's best moment, hours from 00:00 of the evening date; -1 none
    float best_rate = 0;            // expected hourly rate then
};

struct YearOverview {
    bool valid = false;
    int year = 0;
    float dark_lm = 0;    // the observer's dark-sky LM it was worked out for
    int count = 0;        // rows used, one per IMO shower
    std::array<YearShowerRow, SHOWER_ROWS> rows{};
    int days = 0;         // 365 or 366
    // Day d (0 = 1 January) at 00:00 local clock: the Moon's illuminated
    // fraction and the Sun's longitude (degrees).
    std::array<float, YEAR_DAYS_MAX> moon_fraction_day{};
    std::array<float, YEAR_DAYS_MAX> solar_longitude_day{};
    // Row i's activity on day d as activity_level gives it, 0..255.
    std::array<std::array<unsigned char, YEAR_DAYS_MAX>, SHOWER_ROWS> level{};
    int passes = 0;       // trial passes it took
};

// The best moment of one night for the source `in.selected`: steps k of
// the night are `steps[k]`, hours counted from 00:00 of the evening date.
// The highest expected rate above zero and its time; -1 hours when the
// rate stays at zero all night.
struct NightBest {
    float hours = -1;
    float rate = 0;
};
NightBest best_of_night(const NightRateInput& in, const NightStepSky* steps, int count);

// The radiant at the maximum (radians): the track's place at the
// maximum's solar longitude when the shower has a track, the table's
// radiant otherwise.
void radiant_at_maximum(const ShowerRecord& row, const RadiantTracks& tracks, float& ra, float& dec);

// The shower's ZHR at `solar_longitude` as a fraction of its ZHR at the
// maximum, 0..1; 0 outside its activity period (activity_span) and for a
// shower with no ZHR.
float activity_level(const ActivityProfile* profile, const ShowerRecord& row, float solar_longitude_deg);

// The evening date of the night holding the instant t[1..6] (normalised
// local clock fields): the same day from 12:00, the day before otherwise.
std::array<int, 4> evening_of(const int t[7]);

// "YYYY-MM-DD" of t[1..3], "hh:mm" of t[4..5].
std::string iso_date(const int t[7]);
std::string clock_text(const int t[7]);
// The best moment of a row as a local date and time "YYYY-MM-DD hh:mm"
// ("" when there is none).
std::string best_moment_text(const YearShowerRow& r);
// The clock fields of a row's best moment (day may overflow: normalise).
void best_moment_fields(const YearShowerRow& r, int t[7]);

// The year's table as CSV: a heading line, then one line per row:
// code;name;max_date;max_time;moon_fraction;best_time;best_rate.
// Fields separated by ';' (names may hold commas); a maximum not found
// leaves its fields and the best moment empty.
std::string year_overview_csv(const YearOverview& y, const ShowerTable& table);
