// The locality panel in use: its clicks (select, edit with line entry,
// Save, close) and its drawing on a redraw, with the main locality's name
// shown once after the panel is closed.
#pragma once

#include "state/app_state.h"
#include "state/pass_result.h"

// A left click while the panel is open. True when the click fell on the
// panel (handled, or swallowed inside its box), with the pass result.
bool locality_panel_click(AppState& st, PassResult& result);
// The panel when open; after a close, the main locality's name once.
void draw_locality_panel(Display& d, const ShownState& st);
