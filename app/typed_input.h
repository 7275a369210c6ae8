// The main loop's side of a typed line (app/typed_line.h): starting one,
// taking the keys that wait for it, and handing the finished text to what
// asked for it.
#pragma once

#include "app/app_state.h"
#include "app/main_loop.h"

// Starts the line t (its purpose, cell and colours, text empty). Keys a
// script typed ahead for it come now, and the keys waiting are taken at
// once, so a script's typed line is done in the pass that asked for it.
void begin_typed_line(AppState& st, const TypedLine& t);
// Takes the keys waiting for the line. Without more input to come (a
// script whose events are spent) the line ends as if Enter were pressed.
void take_typed_keys(AppState& st);
// One pass of the main loop while a line is typed: the pass's key and
// those waiting go to the line, a click in the close box ends the program,
// other clicks wait, the animation runs on, and the line is drawn again
// over each redraw.
PassResult typed_line_pass(AppState& st);
