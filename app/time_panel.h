// The date and time panel in the top-left corner: the working date and
// clock on row 2 with the chosen field highlighted, the zone abbreviation
// and weekday, the UT line below it and the "tonight" button.
#pragma once

#include "app/app_state.h"

void draw_time_panel(AppState& st);

// UT hour of a local clock hour in a zone (clock = UT + zone), in 0..23.
int ut_hour(int clock_hour, int zone_offset);
