// Pauses without waiting: a handler that used to sleep so that one click
// is not taken twice, or so that a mark stays in sight, leaves a time
// stamp instead, and the main loop goes on drawing and answering.
#pragma once

#include "state/app_state.h"

// After a click is taken, clicks are not taken again for this long: a
// button held down is one click, not one per pass.
inline constexpr int CLICK_PAUSE_MS = 100;

// Clicks are not taken for `ms` from now.
void quiet_clicks(AppState& st, int ms = CLICK_PAUSE_MS);
// Escape does not end the program for `ms` from now.
void quiet_escape(AppState& st, int ms);
// The whole window is drawn again `ms` from now (a flash or a result shown
// until then).
void redraw_after(AppState& st, int ms);

// The left button of this pass, unless clicks are quiet now.
// Starts the line t (its purpose, cell and colours, text empty): from the
// next key on, the loop types into it. Keys a script typed ahead for it
// come now; the pass that started it takes those waiting (take_typed_keys),
// so a script's typed line is done in the pass that asked for it.
void begin_typed_line(AppState& st, const TypedLine& t);

bool click_taken(const AppState& st);
// True when a redraw asked for earlier is due now.
bool redraw_due(const AppState& st);
