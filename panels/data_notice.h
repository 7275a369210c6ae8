// The notice over the map's top rows of what start-up could not use from
// the data directory (state/data_report.h finds and keeps the lines).
#pragma once

#include "state/app_state.h"

// While the notice runs: the problems from row 2, at most as many as fit,
// with where the files were looked for.
void draw_data_notice(Display& d, const ShownState& st);
