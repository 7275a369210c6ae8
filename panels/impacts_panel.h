// The lunar-impact panel: a large Moon with its phase, the impact points
// of the selected shower's particle grid and the boundary of the
// hemisphere that faces its radiant, and the Moon's altitude.
#pragma once

#include "state/app_state.h"
#include "state/pass_result.h"

// Sets st.calc.impact_theta_deg to the angle between the Moon and the
// selected radiant that the open panel draws with, or to
// IMPACT_THETA_NONE when it draws no geometry.
void work_out_impact_theta(AppState& st);
// The panel (open, not in full-screen mode); its Moon is kept in memo,
// and the title's name stamp is cut into memo.name_stamp first.
void draw_impacts_panel(Display& d, const ShownState& st, DrawMemos& memo);
// A left click on the close mark switches the panel off.
bool impacts_panel_click(AppState& st, PassResult& result);
