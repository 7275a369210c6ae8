// The steps a redraw runs, in their fixed order, and the start-up steps
// that build pictures. Each forwards to the subsystem that owns it.
#pragma once

#include "state/app_state.h"

// Calculation phase: working time, planets and the Sun's place, the Sun's
// events and the Moon.
void run_calculations(AppState& st);
// Everything a redraw draws, worked out before it draws: the astronomy,
// the map's set-up and radiants, the open tools' results (their trial
// passes counted in st.calc.trial_passes).
void work_out_redraw(AppState& st);
// One frame on d from what work_out_redraw prepared: the map, the open
// panels (later ones over earlier ones), the menu bar, the place, help
// and the line being typed. Writes nothing but d and memo.
void draw_frame(Display& d, const ShownState& st, DrawMemos& memo);
void draw_panels(Display& d, const ShownState& st, DrawMemos& memo);

// Pointer to right ascension, declination, azimuth and altitude.
void pointer_to_sky(AppState& st);

void startup_pictures(AppState& st);
void startup_glyph_sprites(AppState& st);
