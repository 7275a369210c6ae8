// The LM calculator panel: 30 area cells and 40 count cells; a count
// clicked after an area shows the limiting magnitude of the count table
// and, with the ZHR calculator open, hands it over to it.
#pragma once

#include "state/app_state.h"
#include "state/pass_result.h"

// The panel (open, not in full-screen mode), drawn afresh: no mark and
// no result; lm_area keeps its value.
// A redraw forgets the value and the marked area a click showed.
void forget_shown_lm(AppState& st);
void draw_lm_panel(Display& d, const ShownState& st);
// A left click on the panel: the close mark, an area or a count. Clicks
// elsewhere on the panel are taken and do nothing.
bool lm_panel_click(AppState& st, PassResult& result);
