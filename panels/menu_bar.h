// The screen frame, the menu bar with its open submenu, the time step with
// its direction arrow, the date arrows and the close box (their click
// areas: panels/control_areas.h; the menus' clicks: panels/menu_input.h).
#pragma once

#include "state/app_state.h"

// Drawn on every redraw after the panels.
void draw_menu_bar(Display& d, const ShownState& st);
