// The reduction of a watch as text: a table for the reader (vespera-watch
// FILE) and the same figures as CSV (vespera-watch --csv FILE).
//
// CSV: a header line, then one "period" line for every code of every
// period and one "average" line for every code of the watch, semicolons
// between fields, empty where a figure is not given:
//   kind;code;start_ut;end_ut;teff_h;lm;clouds_percent;n;radiant_alt_deg;zhr;zhr_error;r;r_error;mean_mag;note
// Times "YYYY-MM-DD HH:MM" UT; an average line has the first period's
// start, the last one's end and the summed effective time, and leaves the
// LM, the clouds and the altitude empty; note is rate_gap_word's word, or
// "radiant_low" (an average: some of its periods had the radiant low).
#pragma once

#include <string>

#include "watch/watch.h"
#include "watch/watch_reduction.h"

inline constexpr char WATCH_REPORT_CSV_HEADER[] =
    "kind;code;start_ut;end_ut;teff_h;lm;clouds_percent;n;radiant_alt_deg;zhr;zhr_error;r;r_error;mean_mag;note";

// The word of a RateGap ("" for None): sporadic, unknown_code, no_meteors,
// radiant_down, fault.
const char* rate_gap_word(RateGap gap);

std::string watch_report_text(const Watch& w, const WatchReduction& r);
std::string watch_report_csv(const Watch& w, const WatchReduction& r);
