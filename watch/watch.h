// The watch log of a visual meteor observer: who watched, from where, and
// for each period of the watch (about an hour, shorter near a maximum) the
// effective time, the obstruction, the limiting magnitude, the field
// centre and the meteors counted for each shower active then, the
// antihelion source ("ANT") and the sporadics ("SPO"), with their
// magnitudes, as the IMO's visual report form asks for them.
//
// Times are UT minutes since 1970-01-01 00:00 UT: exact, ordered, and as
// fine as a visual report is written (hh:mm). Magnitudes are counted in
// halves: a meteor between two classes counts 0.5 in each (IMO practice),
// so each class holds twice its count as a whole number.
//
// The checks below say why a value is refused ("" when it is taken), so
// that the panel can refuse each typed value with its reason and the file
// reader can name each damaged line; the editing helpers keep every bound.
#pragma once

#include <string>
#include <vector>

#include "astro/zone_offset.h"
#include "showers/shower_table.h"

// Bounds of a watch.
inline constexpr int WATCH_MOST_PERIODS = 48;        // periods of one watch
inline constexpr int WATCH_MOST_CODES = 16;          // shower codes (ANT, SPO included) a period
inline constexpr int WATCH_MOST_COUNT = 10000;       // meteors of one code in one period (ZHR_MOST_COUNT)
inline constexpr int WATCH_MOST_PERIOD_MIN = 12 * 60;  // longest period, minutes
inline constexpr int WATCH_MOST_TEXT_BYTES = 80;     // observer, site, country (UTF-8 bytes)
inline constexpr int WATCH_IMO_CODE_MOST_CHARS = 8;  // IMO observer code (five letters today)
inline constexpr float WATCH_MOST_ELEVATION_M = 9000;
inline constexpr float WATCH_LEAST_ELEVATION_M = -500;
// First and last magnitude class, and the number of classes.
inline constexpr int WATCH_MAG_FIRST = -6, WATCH_MAG_LAST = 7;
inline constexpr int WATCH_MAG_CLASSES = WATCH_MAG_LAST - WATCH_MAG_FIRST + 1;
// A meteor added without a magnitude.
inline constexpr int WATCH_NO_MAGNITUDE = 99;
// Days from 1970-01-01 to a Gregorian calendar date (H. Hinnant's
// days_from_civil: exact for every date, negative before 1970).
constexpr long long watch_days_from_civil(long long y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
inline constexpr long long WATCH_MINUTES_PER_DAY = 24 * 60;
// Times the program takes: 1970-01-01 to 2200-01-01 (minutes since 1970).
inline constexpr long long WATCH_EARLIEST_MIN = 0;
inline constexpr long long WATCH_LATEST_MIN = watch_days_from_civil(2200, 1, 1) * WATCH_MINUTES_PER_DAY;

// The codes that are no row of the shower table.
inline constexpr const char WATCH_ANTIHELION_CODE[] = "ANT";
inline constexpr const char WATCH_SPORADIC_CODE[] = "SPO";

// The meteors of one code in one period.
struct WatchCount {
    std::string code;  // three capital letters: a shower, "ANT" or "SPO"
    int count = 0;     // meteors, 0..WATCH_MOST_COUNT
    // Twice the meteors of magnitude WATCH_MAG_FIRST + i (a half meteor in
    // each of two neighbouring classes is one here); their sum is at most
    // twice the count: meteors whose magnitude was not estimated are in the
    // count only.
    int mag_halves[WATCH_MAG_CLASSES] = {};
    bool operator==(const WatchCount&) const = default;
};

struct WatchPeriod {
    long long start_min = 0, end_min = 0;  // UT, minutes since 1970-01-01 00:00
    int break_min = 0;                     // breaks within the period, minutes
    int clouds_percent = 0;                // field obstructed by clouds or objects, 0..99
    float lm = 6.5f;                       // limiting magnitude, hundredths kept
    float field_ra = 0, field_dec = 0;     // field centre, degrees (J2000.0)
    std::vector<WatchCount> counts;        // at most WATCH_MOST_CODES, codes distinct
    bool operator==(const WatchPeriod&) const = default;
};

struct WatchLocality {
    std::string name;            // site name
    std::string country;
    double longitude = 0;        // degrees, east positive, -180..180
    double latitude = 0;         // degrees, north positive, -90..90
    float elevation_m = 0;       // metres above sea level
    ZoneOffset zone;             // for showing local times only
    bool operator==(const WatchLocality&) const = default;
};

struct Watch {
    std::string observer;        // name
    std::string imo_code;        // IMO observer code; "" when none
    WatchLocality place;
    std::vector<WatchPeriod> periods;  // in time order, not overlapping
    bool operator==(const Watch&) const = default;
};

// Why a value is refused, "" when it is taken.
std::string watch_text_refusal(const std::string& text);          // UTF-8, no control bytes, bounded
std::string watch_imo_code_refusal(const std::string& code);      // "" or capitals/digits
std::string watch_longitude_refusal(double longitude);
std::string watch_latitude_refusal(double latitude);
std::string watch_elevation_refusal(float elevation_m);
std::string watch_zone_refusal(ZoneOffset zone);                  // zone_is_kept
// A period's times: within the program's range, the end after the start,
// at most WATCH_MOST_PERIOD_MIN long.
std::string watch_times_refusal(long long start_min, long long end_min);
// A period starting before the previous one ended.
std::string watch_order_refusal(long long previous_end_min, long long start_min);
std::string watch_break_refusal(int break_min, long long period_min);  // 0 <= break < period
std::string watch_clouds_refusal(int percent);                        // 0..99
std::string watch_lm_refusal(float lm);                               // as zhr_lm_refusal
std::string watch_field_refusal(float ra, float dec);
std::string watch_count_refusal(double count);                        // whole, 0..WATCH_MOST_COUNT
// A magnitude count as typed (halves allowed): 0, 0.5, 1, ... up to
// WATCH_MOST_COUNT.
std::string watch_half_count_refusal(double count);
std::string watch_magnitude_refusal(int magnitude);                   // a class -6..7
// The magnitudes of a code: each class 0..2 * WATCH_MOST_COUNT halves,
// their sum at most twice the count.
std::string watch_magnitudes_refusal(const WatchCount& c);
// Three capital letters naming a shower of the table (not the custom
// radiant), "ANT" or "SPO".
std::string watch_code_refusal(const std::string& code, const ShowerTable& table);
// Everything of a period: times, break, clouds, LM, field, each code
// known, distinct and with its magnitudes in bounds; at most
// WATCH_MOST_CODES codes.
std::string watch_period_refusal(const WatchPeriod& p, const ShowerTable& table);

// Effective observing time of a period, minutes (length less breaks).
long long watch_effective_minutes(const WatchPeriod& p);

// The count of code in p, nullptr when the period has none.
const WatchCount* watch_count_of(const WatchPeriod& p, const std::string& code);

// A new period starting where `last` ended, as long as it and with its
// break 0, the same clouds, LM and field, and the same codes counted
// from 0. False (leaving `next` alone) when it would end past
// WATCH_LATEST_MIN.
bool watch_next_period(const WatchPeriod& last, WatchPeriod& next);

// One meteor of `code` more in p, and in magnitude class `magnitude`
// (WATCH_NO_MAGNITUDE: none); with `between_next` it counts half in
// `magnitude` and half in magnitude + 1 (a class below WATCH_MAG_LAST).
// A code not yet in the period is added. The reason when refused (the
// period unchanged): a bound reached, a class out of range, too many codes.
// The code itself is not checked against the shower table here
// (watch_code_refusal).
std::string watch_add_meteor(WatchPeriod& p, const std::string& code, int magnitude = WATCH_NO_MAGNITUDE,
                             bool between_next = false);
// One meteor of `code` fewer, taken out of `magnitude` (or its half of
// each class with between_next) as well; the reason when refused: no such
// meteor, or a meteor without magnitude removed while every meteor has
// one (the magnitudes would then exceed the count).
std::string watch_remove_meteor(WatchPeriod& p, const std::string& code, int magnitude = WATCH_NO_MAGNITUDE,
                                bool between_next = false);

// Minutes since 1970-01-01 00:00 UT of a UT calendar date and time (the
// Gregorian calendar; no range check), and back.
long long watch_minutes_of(int year, int month, int day, int hour, int minute);
void watch_calendar_of(long long minutes, int& year, int& month, int& day, int& hour, int& minute);
// "YYYY-MM-DD hh:mm" of a time in minutes since 1970.
std::string watch_time_text(long long minutes);
// The UT Julian date of a time in minutes since 1970.
double watch_julian_date(long long minutes);
