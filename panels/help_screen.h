// The help screen (H): the hot-key list, the hints, the about panel and the
// panorama caption when no tool panel is open, and a short guide inside
// each open tool panel.
#pragma once

#include "state/app_state.h"

// With help on, the last step of every redraw.
void draw_help(Display& d, const ShownState& st);
