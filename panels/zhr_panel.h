// The ZHR calculator panel: the typed end time, interruption, LM, clouds
// and count, the radiant's altitude at mid-interval by one trial pass,
// and the rate with its error (or why there is none).
#pragma once

#include "state/app_state.h"
#include "state/pass_result.h"

// The radiant's altitude in degrees at `minutes_after` minutes past the
// working time, by a brief pass at that trial instant (counted).
float radiant_altitude_after(const ShownState& st, float ra, float dec, int minutes_after, int& trial_passes);
// The calculator's results for the working time (computed false when the
// panel is closed or no shower is selected); the mean altitude is one
// trial instant, counted in trial_passes.
ZhrResults zhr_results_of(const ShownState& st, int& trial_passes);

// Stores a typed text into the calculator's value `entry` (the panel's own
// numbering of its entry areas), or
// says why it was refused in z.entry_message.
void take_zhr_entry(ZhrCalculator& z, int entry, const std::string& text);

// The panel (open, not in full-screen mode), drawn from its results, which
// are kept in st.calc.zhr_results.
// The ZHR calculator's result for this redraw into st.calc.zhr_results.
void work_out_zhr(AppState& st);
void draw_zhr_panel(Display& d, const ShownState& st, const Picture& name_stamp);
// A left click on the panel: the close mark or an entry (a line entry
// follows). Clicks elsewhere on the panel are taken and do nothing.
bool zhr_panel_click(AppState& st, PassResult& result);
