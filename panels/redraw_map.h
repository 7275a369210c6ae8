// The sky map of one redraw: the view set-up, the sky colours, the
// background of each projection, the layers in their fixed order, the
// all-sky mask with its orientation letters and the panel strip.
#pragma once

#include "state/app_state.h"

// View set-up and colours (fills the view fields and st.calc.map).
void setup_map_view(AppState& st);
// What the layers of this view read from files, read before they draw:
// the panorama and its mask (10 MB each) when the horizon view first shows
// them, and mw.dat when the Milky Way is shown and the file has changed.
void read_map_files(AppState& st);
// Everything the map's drawing reads, worked out before it draws: the
// view set-up, the files the layers show (read when first needed or
// changed) and the radiant pass.
void set_up_map(AppState& st);
// The whole map from what set_up_map prepared: background and every layer.
void draw_map(Display& d, const ShownState& st, MapMemos& memo);

// Orientation letters of the all-sky view for a rotation (radians):
// "NSEW", "WENS", "SNWE" or "EWSN" (top, bottom, left, right).
const char* allsky_letters(float rotation);
