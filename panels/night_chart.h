// The night chart in the bottom-left corner of the left panel column: the
// Sun's day, twilight and night bands with the Moon's altitude over them,
// the altitudes of the active radiants, the dates of the night and the
// solar-longitude scale. Its scan by trial passes also runs the moonrise
// and moonset search whose results the rise and set table prints.
#pragma once

#include "state/app_state.h"


// What the scan found (for the tests and the state JSON).
struct NightChartResults {
    float lambda1 = 0, lambda2 = 0;  // solar longitude at 12:00 of the chart day and the next, degrees
};

// The chart's results (not in full-screen mode): its scan at trial
// instants (the curves, the moonrise and moonset refinement, the
// solar-longitude scale; kept in st.calc.scans.chart while unchanged), the
// moonrise and moonset into st.calc.astro and the dates of the night into
// st.calc.night_dates.
void work_out_night_chart(AppState& st);
// The night's expected hourly rates and the observer's LM at every chart
// step into st.calc.rates (showers/expected_rates.h), from the chart's scan.
void work_out_expected_rates(AppState& st, const NightChartScan& scan);
// The chart: its results worked out, then drawn from them.
NightChartResults draw_night_chart(Display& d, const ShownState& st);
