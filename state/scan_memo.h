// Results of the trial-pass scans kept from one redraw to the next.
//
// A scan's passes depend only on the instants it asks for, the observer's
// place and whether a locality is selected (the calculation phase reads
// nothing else that changes while the program runs), so while those are
// unchanged the kept results are exactly those a new scan would give.
// Moving or zooming the map, opening a panel or stepping the clock within
// the same night then costs no passes; any change of what a scan reads
// runs it again.
#pragma once

#include <array>

#include "astro/astro_state.h"
#include "showers/year_overview.h"

// What every pass of a scan reads besides its instant.
struct PassPlace {
    ObserverPlace place;
    bool locality = false;  // a locality is selected (else the zone follows the longitude)
    bool operator==(const PassPlace&) const = default;
};

// Trial passes of one night chart: 145 steps of the curves, two refinements
// of at most 13 hours of minute steps each, and the two longitude steps.
inline constexpr int CHART_CURVE_STEPS = 48 * 3 + 1;

// The night chart's scan: its curves, the moonrise and moonset it found
// and the solar longitudes of its scale.
struct NightChartScan {
    bool valid = false;
    PassPlace at;
    std::array<int, 4> date{};  // working day, month, year; 1 when the hour is before noon
    int passes = 0;             // trial passes the scan took
    int steps = 0;              // curve steps taken (the coarse search may end early)
    std::array<double, CHART_CURVE_STEPS> hours{};         // from 00:00 of the chart day
    std::array<float, CHART_CURVE_STEPS> moon_alt_deg{};
    std::array<float, CHART_CURVE_STEPS> sidereal_time{};  // local, radians
    // What the expected rates read at each step: the Sun's altitude, the
    // Moon's azimuth, phase angle (0 full, 180 new) and distance, and the
    // Sun's longitude (degrees, km).
    std::array<float, CHART_CURVE_STEPS> sun_alt_deg{};
    std::array<float, CHART_CURVE_STEPS> moon_az_deg{};
    std::array<float, CHART_CURVE_STEPS> moon_phase_angle_deg{};
    std::array<float, CHART_CURVE_STEPS> moon_distance_km{};
    std::array<float, CHART_CURVE_STEPS> solar_longitude{};
    float obliquity = 0;  // radians, for the apex
    int moonrise_hour = 24, moonrise_minute = 0, moonset_hour = 24, moonset_minute = 0;
    float lambda1 = 0, lambda2 = 0;  // degrees, at 12:00 of the chart day and the next
};

// The information panel's search for the time of maximum.
struct MaximumMemo {
    bool valid = false;
    PassPlace at;
    std::array<int, 7> start{};  // the search's first instant
    float max_lambda = 0;        // degrees
    bool found = false;
    std::array<int, 7> time{};   // normalised time of maximum
    float moon_fraction = -1;    // the Moon's illuminated fraction then, 0..1; -1 when not found
};

// The information panel's scan of the radiant's night.
struct RadiantNightMemo {
    bool valid = false;
    PassPlace at;
    std::array<int, 7> start{};  // the scan's first instant
    float ra = 0, dec = 0;       // radians
    float rise = 0, above30 = 0, below30 = 0, set = 0;
};

// The year at a glance (state/year_scan.h), with what it was worked out
// for besides its year and dark-sky LM (held in the overview itself).
struct YearMemo {
    PassPlace at;
    YearOverview overview;
};

struct ScanMemo {
    NightChartScan chart;
    MaximumMemo maximum;
    RadiantNightMemo radiant_night;
    YearMemo year;
    // Scans run (not taken from the kept results) since start-up.
    int chart_runs = 0, maximum_runs = 0, radiant_night_runs = 0, year_runs = 0;
};
