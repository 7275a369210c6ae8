// The two in-place readouts of the main loop: the sky position under the
// pointer (text row 4) and the hand-set observer coordinates or the
// locality's name (row 6).
#pragma once

#include "state/app_state.h"

// Right ascension, declination, azimuth and altitude under the pointer
// (st.calc.pointer_*), and the distance to the selected radiant.
void draw_cursor_readout(Display& d, const ShownState& st);
// The pixel rows both readouts draw in: text rows 4 to 6 (14 pixels each)
// with the glyphs and degree rings beside their numbers, and a margin.
constexpr int READOUTS_TOP_PIXEL_ROW = 14 * 3 - 2, READOUTS_BOTTOM_PIXEL_ROW = 14 * 6 + 4;
void draw_locality_readout(Display& d, const ShownState& st);
