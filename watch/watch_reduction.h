// The reduction of a watch, as the IMO reduces visual counts (IMO Handbook
// for Meteor Observers, J. Rendtel and R. Arlt (eds.), IMO 2008;
// R. Koschack and J. Rendtel, "Determination of spatial number density
// and mass index from visual meteor observations" (1) and (2), WGN 18
// (1990), 44-58 (1990a) and 119-140 (1990b)).
//
// Each period and shower: the ZHR and its error of the ZHR calculator
// (showers/zhr_calculator.h, zhr_rate: ZHR = N * F_T * F_cl * F_z * F_r,
// error ZHR / sqrt(N)), with the shower's r from the table (the
// antihelion source's 3.0) and the radiant's altitude at mid-period: the
// radiant for the Sun's longitude then (showers/radiant_pass.h,
// shower_radiant_at; the antihelion source 192 degrees east of the Sun on
// the ecliptic), the local mean sidereal time of the place. The J2000.0
// radiant is taken as the radiant of date (a tenth of a degree in 2026;
// the tables themselves give whole degrees). Sporadic meteors have no
// radiant and get no ZHR; their hourly rate N / Teff is given.
//
// Several periods of one shower (the Handbook; Koschack & Rendtel
// 1990a): ZHR = sum N / sum (Teff / C), C = F_cl * F_r * F_z the
// correction of each period, Teff in hours; its error sqrt(sum N) / sum
// (Teff / C). Periods with no meteors count too (they lower the average);
// periods with the radiant at or below the horizon or a fault do not.
// A period with the radiant below ZHR_LOW_RADIANT_DEG is taken and
// counted in low_radiant_periods, with a warning: IMO analyses leave such
// periods out, since the zenith correction grows fast and uncertain.
//
// Population index (Koschack & Rendtel 1990b; the Handbook): from the
// cumulative magnitude distribution Phi(m), the meteors of magnitude m or
// brighter (halves as counted), r(m) = Phi(m + 1) / Phi(m); r is the slope
// of the least-squares line through ln Phi(m) over the magnitude classes
// m from the brightest holding a meteor to the faintest class at least one
// magnitude brighter than the LM (m <= LM - 1, the lowest LM of the
// periods with magnitudes of the shower: fainter classes are seen too
// incompletely), r = exp(slope), its error r * the slope's standard error
// (needs three classes; two give r without error), as the R package
// MetFns (pop.index) documents the method. The mean magnitude is over
// every class.
#pragma once

#include <string>
#include <vector>

#include "showers/radiant_tracks.h"
#include "showers/shower_table.h"
#include "watch/watch.h"

// Why a period of a code has no ZHR.
enum class RateGap {
    None,           // a ZHR is given
    Sporadic,       // SPO: no radiant
    UnknownCode,    // not in the shower table (nor ANT)
    NoMeteors,      // N = 0: the ZHR is 0 with no error; the period counts in the average
    RadiantDown,    // radiant at or below the horizon
    Fault,          // a value the calculator refuses (zhr_input_fault)
};

struct PeriodRate {
    std::string code;
    int count = 0;
    float radiant_alt_deg = 0;   // at mid-period; 0 for SPO
    float correction = 0;        // C = F_cl * F_r * F_z; 0 when not worked out
    bool radiant_low = false;    // a ZHR with the radiant below ZHR_LOW_RADIANT_DEG
    RateGap gap = RateGap::None;
    float zhr = 0, zhr_error = 0;  // when gap is None
    float hourly_rate = 0;         // N / Teff, meteors per hour (every code)
};

struct PeriodReduction {
    long long start_min = 0, end_min = 0;
    float teff_hours = 0;
    float lm = 0;
    float solar_longitude = 0;  // degrees (J2000.0) at mid-period
    std::vector<PeriodRate> rates;  // in the period's order of codes
};

struct ShowerReduction {
    std::string code;
    int count = 0;              // meteors of every period
    int periods = 0;            // periods that hold the code
    // Average ZHR over the periods with a radiant above the horizon.
    bool has_zhr = false;
    int zhr_periods = 0;
    int low_radiant_periods = 0;
    double teff_over_c = 0;     // sum Teff / C, hours
    float zhr = 0, zhr_error = 0;
    // Population index and mean magnitude from the magnitudes.
    double mag_meteors = 0;     // meteors with a magnitude (halves as 0.5)
    bool has_mean_mag = false;
    float mean_mag = 0;
    bool has_r = false, has_r_error = false;
    float r = 0, r_error = 0;
    int r_first_mag = 0, r_last_mag = 0;  // the classes the fit used
};

struct WatchReduction {
    std::vector<PeriodReduction> periods;
    std::vector<ShowerReduction> showers;  // in order of first appearance
    // A line for each period and shower with the radiant low, and each
    // code the table does not know.
    std::vector<std::string> warnings;
};

// The reduction of a watch; tracks may be nullptr (drift only).
WatchReduction reduce_watch(const Watch& w, const ShowerTable& table, const RadiantTracks* tracks);

// The radiant's altitude (degrees) of a J2000.0 radiant (degrees) at the
// UT Julian date jd for a place (degrees, east positive), from the local
// mean sidereal time.
float radiant_altitude_deg(double jd, float ra_deg, float dec_deg, double longitude_deg, double latitude_deg);

// The population index of a cumulative fit, from the magnitude classes of
// one code (twice the meteors of each class, WatchCount::mag_halves) and
// the LM they were seen at (see above); false when fewer than two classes
// with meteors are usable.
bool population_index(const int mag_halves[WATCH_MAG_CLASSES], float lm, float& r, float& r_error,
                      bool& has_error, int& first_mag, int& last_mag);
