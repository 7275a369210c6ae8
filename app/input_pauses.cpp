#include "app/input_pauses.h"

#include "display/backend.h"
#include "display/input_codes.h"

void quiet_clicks(AppState& st, int ms) { st.clicks_quiet_until_ms = backend_ms(st.disp) + ms; }

void quiet_escape(AppState& st, int ms) { st.escape_quiet_until_ms = backend_ms(st.disp) + ms; }

void redraw_after(AppState& st, int ms) { st.redraw_due_ms = backend_ms(st.disp) + ms; }

bool click_taken(const AppState& st) {
    return st.mouse_buttons == MOUSE_LEFT && backend_ms(st.disp) >= st.clicks_quiet_until_ms;
}

bool redraw_due(const AppState& st) { return st.redraw_due_ms != 0 && backend_ms(st.disp) >= st.redraw_due_ms; }
