// The two scans of the shower information panel, as steps over trial
// times: the search for the time of maximum (the instant the Sun reaches
// the shower's solar longitude of maximum) and the night's radiant scan
// (rise, above 30 degrees, below 30 degrees, set). The caller runs the
// calculation phase for s.t (clock fields t[1..6] of the active zone; the
// fields may overflow, the pass carries them) and hands the step the
// result of that pass; each scan ends by itself within its bound.
#pragma once

#include "showers/shower_table.h"

// An hour value that means "not found".
inline constexpr float SCAN_NOT_FOUND = 999;

// The Sun moves about 0.04 degrees an hour, so a year of the search's
// steps (2 h 10 min while far, 10 min near) is some 4000 steps. A table
// whose date of maximum lies after its solar longitude would make the
// search run round to the next year; it stops after this many days of
// scan time and reports no maximum.
inline constexpr int MAXIMUM_SEARCH_MAX_DAYS = 400;
// Found when the Sun is within this of max_lambda, degrees.
inline constexpr float MAXIMUM_TOLERANCE_DEG = 0.005f;
// Farther than this before the maximum, the search steps 2 hours more.
inline constexpr float MAXIMUM_NEAR_DEG = 0.1f;

struct MaximumSearch {
    int t[7] = {0, 0, 0, 0, 0, 0, 0};
    float max_lambda = 0;
    int elapsed_minutes = 0;  // scan time covered so far
    bool found = false;       // t holds the time of maximum (fields may overflow)
    bool done = false;        // found, or given up at the bound
};

// Starts at 00:00 of the day before the table's maximum date (columns 39
// to 44 of the row) in the given year.
void maximum_search_begin(MaximumSearch& s, const ShowerRecord& r, int year);
// One step with the Sun's ecliptic longitude (degrees) at s.t.
void maximum_search_step(MaximumSearch& s, float solar_longitude_deg);

struct RadiantScan {
    int t[7] = {0, 0, 0, 0, 0, 0, 0};
    int start_day = 0;
    float prev_alt = 99;  // degrees; 99 before the first step
    float rise = SCAN_NOT_FOUND, above30 = SCAN_NOT_FOUND, below30 = SCAN_NOT_FOUND, set = SCAN_NOT_FOUND;
    int steps = 0;
    bool done = false;
};

// From 12:00 of the working day (the day before when the working hour is
// before 12) to 12:00 of the next day. work_time[1..6] as in TimeControl.
void radiant_scan_begin(RadiantScan& s, const int work_time[7]);
// One step with the radiant's altitude (degrees) at s.t. 10-minute steps
// away from the levels, 1-minute steps within 5 degrees of 0 or 30. A
// time is recorded only where the altitude crosses a level between two
// steps (the first step past the crossing; a later crossing of the same
// direction replaces it); the first step records nothing, and a crossing
// after the scan's last step is not found.
void radiant_scan_step(RadiantScan& s, float altitude_deg);
// Most steps one scan can take (a day of minute steps).
inline constexpr int RADIANT_SCAN_MAX_STEPS = 24 * 60 + 1;

// The dates of the night: the evening's (chart day) and the morning's.
struct NightDates {
    int evening_day = 0, evening_month = 0;
    int morning_day = 0, morning_month = 0;
};

// The night of a working time: the chart day (the working day, the day
// before when the working hour is before 12) and the day after it, as the
// calendar gives them.
NightDates night_dates_of(const int work_time[7]);

// What the information panel found in the last redraw that drew it.
struct ShowerInfoResults {
    bool scanned = false;  // the radiant scan ran (panel open, a shower selected)
    float rise = SCAN_NOT_FOUND, above30 = SCAN_NOT_FOUND, below30 = SCAN_NOT_FOUND, set = SCAN_NOT_FOUND;
    bool maximum_found = false;
    int maximum_time[7] = {0, 0, 0, 0, 0, 0, 0};  // normalised day..second of the active zone
};
