// The year at a glance worked out over trial passes (showers/year_overview.h):
// for the working year at the working place and the selected locality's
// dark-sky LM, every IMO shower's maximum, the Moon then, and the best
// moment of its night, with the Moon and the Sun day by day for the strip.
//
// About 38 searches of the maximum (four to seven passes each), 38 nights
// of 73 steps and 366 days: some 3,400 passes, so the result is kept
// (st.calc.scans.year) and worked out again only when the year, what the
// passes read (the place, its zone) or the dark-sky LM change.
#pragma once

#include "state/app_state.h"

// The observer's dark-sky LM: the selected locality's, or the default
// when the place is no stored locality.
float observer_dark_lm(const ShownState& st);

// The kept overview, worked out first when it does not fit the state.
const YearOverview& year_overview(AppState& st);
