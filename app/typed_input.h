// The main loop's side of a typed line (state/typed_line.h; a panel starts
// one with begin_typed_line): taking the keys that wait for it, and
// handing the finished text to what asked for it.
#pragma once

#include "state/app_state.h"
#include "app/main_loop.h"

// Takes the keys waiting for the line. Without more input to come (a
// script whose events are spent) the line ends as if Enter were pressed.
void take_typed_keys(AppState& st);
// One pass of the main loop while a line is typed: the pass's key and
// those waiting go to the line, a click in the close box ends the program,
// other clicks wait, the animation runs on, and the line is drawn again
// over each redraw.
PassResult typed_line_pass(AppState& st);
