// The sky map of one redraw: the view set-up, the sky colours, the
// background of each projection, the layers in their fixed order, the
// all-sky mask with its orientation letters and the panel strip.
#pragma once

#include "app/app_state.h"

// View set-up and colours (fills the view fields and st.calc.map).
void setup_map_view(AppState& st);
// The whole map: set-up, background and every layer.
void redraw_map(AppState& st);

// Orientation letters of the all-sky view for a rotation (radians):
// "NSEW", "WENS", "SNWE" or "EWSN" (top, bottom, left, right).
const char* allsky_letters(float rotation);
