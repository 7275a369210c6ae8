#include "app/typed_input.h"

#include "app/dispatch.h"
#include "state/input_pauses.h"
#include "panels/zhr_panel.h"
#include "display/backend.h"
#include "settings/locality_panel.h"
#include "showers/custom_radiant.h"

namespace {

// The finished text to what asked for it (which may ask for another line:
// the custom radiant's declination follows its R.A.).
void hand_on(AppState& st, const TypedLine& t) {
    switch (t.purpose) {
        case TypedFor::LocalityField:
            if (t.locality >= 1 && t.locality <= LOCALITY_COUNT)
                st.ui.loc_panel_message =
                    edit_stored_locality(st.look.settings, t.locality, LocalityField(t.field), t.text);
            break;
        case TypedFor::ZhrValue: take_zhr_entry(st.ui.zhr, t.entry, t.text); break;
        case TypedFor::RadiantRa: {
            TypedLine dec = t;
            dec.purpose = TypedFor::RadiantDec;
            dec.row = CUSTOM_DEC_ROW;
            dec.earlier = t.text;
            dec.text.clear();
            st.ui.typed = dec;
            break;
        }
        case TypedFor::RadiantDec: enter_custom_radiant(st.look.custom_radiant, st.data.showers, t.earlier, t.text); break;
        case TypedFor::WatchValue: take_watch_entry(st, t.field, t.text); break;
        case TypedFor::Nothing: break;
    }
}

}  // namespace

void take_typed_keys(AppState& st) {
    Display& d = st.disp;
    bool edited = false;
    while (typing(st.ui.typed)) {
        if (d.input.keys.empty()) {
            if (backend_input_live(d)) break;
            const TypedLine done = st.ui.typed;  // no more input can come: as Enter
            st.ui.typed = TypedLine{};
            hand_on(st, done);
            continue;
        }
        const std::string key = poll_key(d);
        switch (type_key(st.ui.typed, key)) {
            case TypedKey::Edited: edited = true; break;
            case TypedKey::Ignored: break;
            case TypedKey::Cancelled: st.ui.typed = TypedLine{}; break;
            case TypedKey::Finished: {
                const TypedLine done = st.ui.typed;
                st.ui.typed = TypedLine{};
                hand_on(st, done);  // may start the next line
                edited = true;
                break;
            }
        }
    }
    if (edited && typing(st.ui.typed)) {
        draw_typed_line(d, st.ui.typed);
        show_night_rows(st, 0, d.h - 1);  // the line may be in any panel; a key at a time
    }
}

PassResult typed_line_pass(AppState& st) {
    Display& d = st.disp;
    if (click_on_close_box(st)) return PassResult::Quit;
    if (!st.ui.key.empty()) d.input.keys.push_front(st.ui.key);  // the pass's own key first
    st.ui.key.clear();
    take_typed_keys(st);
    return finish_pass(st, typing(st.ui.typed) ? PassResult::Idle : PassResult::Redraw);
}
