// Start-up and the main loop: one pass polls the input once, walks the
// dispatch chain and, when something changed, redraws the whole screen on
// page 2 and shows it with one page copy.
#pragma once

#include "state/app_state.h"
#include "state/pass_result.h"

// The start-up sequence up to (not including) the loop. The display must
// have its backend size set (headless) or be ready to ask the desktop (SDL).
void startup(AppState& st);

// One pass of the loop (poll, dispatch, and on Redraw the full redraw).
// Returns Quit when the program must end, Redraw when it drew, Idle otherwise.
PassResult run_pass(AppState& st);
// The end of a pass whose input gave r: an animation step or a redraw asked
// for earlier makes an Idle pass redraw; on Redraw the full redraw.
PassResult finish_pass(AppState& st, PassResult r);

// Loop until Quit; closes everything and returns the exit status (0).
int run_main_loop(AppState& st);

void prepare_redraw(AppState& st);
void redraw(AppState& st);
void present(AppState& st);
// Night mode keeps the drawn page apart from the shown one: the finished
// page and what passes draw on it between redraws are on page
// NIGHT_DRAWN_PAGE, in the program's colours; NIGHT_SHOWN_PAGE shows them
// in dim reds (display/night_colours.h).
constexpr int NIGHT_DRAWN_PAGE = 2, NIGHT_SHOWN_PAGE = 1;
// After a pass drew between redraws: in night mode, pixel rows y0..y1 of
// the drawn page shown again (the backend shows them when any changed);
// nothing otherwise.
void show_night_rows(AppState& st, int y0, int y1);
// Closes every open file and the window.
void shutdown(AppState& st);

