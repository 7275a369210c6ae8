// The view rules the keys, the wheel, map clicks and the menus apply.
#pragma once

#include "state/app_state.h"

// Zoom step of +1 or -1 and the choice of projection that follows.
void set_zoom(AppState& st, int delta);
// A map click: the pointer's place becomes the centre.
void click_map(AppState& st);
// "All Sky" on the menu bar.
void choose_all_sky(AppState& st);
// An entry of the "Lock" menu (LOCK_HORIZON .. LOCK_RADIANT).
void choose_lock(AppState& st, int target);
// O key: a quarter turn of the all-sky picture (all-sky view only).
void rotate_all_sky(AppState& st);
void toggle_full_screen(AppState& st);
// C key and "Colours": one scheme down; below 1 the next redraw makes it 4.
void next_colour_scheme(AppState& st);
