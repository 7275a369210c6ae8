#include "state/input_pauses.h"

#include "display/backend.h"
#include "display/input_codes.h"

void quiet_clicks(AppState& st, int ms) { st.ui.clicks_quiet_until_ms = backend_ms(st.disp) + ms; }

void quiet_escape(AppState& st, int ms) { st.ui.escape_quiet_until_ms = backend_ms(st.disp) + ms; }

void redraw_after(AppState& st, int ms) { st.ui.redraw_due_ms = backend_ms(st.disp) + ms; }

void begin_typed_line(AppState& st, const TypedLine& t) {
    st.ui.typed = t;
    st.ui.typed.text.clear();
    release_typed_ahead(st.disp.input);
}

bool click_taken(const AppState& st) {
    return st.ui.mouse_buttons == MOUSE_LEFT && backend_ms(st.disp) >= st.ui.clicks_quiet_until_ms;
}

bool redraw_due(const AppState& st) { return st.ui.redraw_due_ms != 0 && backend_ms(st.disp) >= st.ui.redraw_due_ms; }
