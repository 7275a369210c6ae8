// Input rules whose areas belong to the menu bar, the panels and the
// horizon adjustment mode. Each returns true when it handled the input and
// stores the pass result in `result`; false lets the chain continue.
#pragma once

#include "state/app_state.h"
#include "state/pass_result.h"
#include "panels/shower_panels.h"

void menu_bar_click(AppState& st);
bool submenu_click(AppState& st, PassResult& result);
bool horizon_adjust_input(AppState& st, PassResult& result);
// R key: back to the previous stored locality, which becomes the main one.
void return_to_locality(AppState& st);
// "Tonight": today's date at 20:00:00.
void start_tonight(AppState& st);
