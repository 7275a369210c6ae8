// The lunar-impact panel: a large Moon with its phase, the impact points
// of the selected shower's particle grid and the boundary of the
// hemisphere that faces its radiant, and the Moon's altitude.
#pragma once

#include "app/app_state.h"
#include "app/main_loop.h"

// The panel (open, not in full-screen mode). Sets st.calc.impact_theta_deg to
// the angle between the Moon and the radiant it drew with, or to
// IMPACT_THETA_NONE when it drew no geometry.
void draw_impacts_panel(AppState& st);
// A left click on the close mark switches the panel off.
bool impacts_panel_click(AppState& st, PassResult& result);
