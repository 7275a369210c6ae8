// Keyboard and mouse dispatch: the fixed chain of mouse areas and keys.
#pragma once

#include "state/app_state.h"
#include "app/main_loop.h"

PassResult dispatch_input(AppState& st, bool jumped_to_hit_test);
// A click taken in the close box at the window's top-right corner (it ends
// the program in every state, a typed line included).
bool click_on_close_box(const AppState& st);
