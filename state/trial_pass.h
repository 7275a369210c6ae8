// Trial instants: the sky at other times within one redraw, for the tools
// that need it (the night chart and its moonrise search, the shower
// information scans, the ZHR calculator's mean altitude).
//
// Each is one brief sky pass (astro/astro_pass.h), a function of the
// instant, the working place and the working time's results: nothing of
// the state changes but the count of passes, so everything drawn
// afterwards (and the state JSON) shows the working time.
#pragma once

#include "showers/expected_rates.h"
#include "state/app_state.h"

// The sky at the clock fields t[1..6] (day, month, year, hour, minute,
// second of the working zone; any field may overflow, the pass carries it)
// at the working place, in the zone the working time uses. Needs the
// working time's pass to have run (the planets read, the place's zone
// set). Counts the pass in st.calc.trial_passes.
AstroState trial_sky(const ShownState& st, const int t[7], int& trial_passes);

// What the passes of a scan read besides their instants (kept scans are
// reused while it is unchanged; see state/scan_memo.h).
PassPlace pass_place(const ShownState& st);

// Normalises t[1..6] in place: clock carry and a valid calendar date.
void normalise_trial_time(int t[7]);

// The Moon's distance from its horizontal parallax, km (the mean distance
// when the parallax is not positive).
float moon_distance_km_of(const AstroState& a);

// What the expected rates read of one instant's sky (a pass at it), at
// the observer's latitude (radians); `hours` from 00:00 of the chart day.
NightStepSky night_step_sky(const AstroState& a, float latitude, double hours);
