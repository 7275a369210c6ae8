#include "panels/panorama_adjust.h"

#include <cstdio>

#include "state/app_settings.h"
#include "state/input_pauses.h"
#include "state/load_data.h"
#include "display/input_codes.h"
#include "settings/settings_file.h"
#include "display/palette.h"

namespace {

// Escape leaves the adjustment; held down a moment longer it must not also
// end the program.
constexpr int ESCAPE_AFTER_ADJUST_MS = 200;

void write_prompt(Display& d, const std::string& failure) {
    const Rgb fg = d.fg, bg = d.bg;
    set_fg(d, HORIZON_ADJUST_PROMPT_INK);
    locate(d, 7, 45);
    print_text(d, HORIZON_ADJUST_PROMPT_1);
    locate(d, 8, 45);
    print_text(d, HORIZON_ADJUST_PROMPT_2);
    if (!failure.empty()) {
        set_fg(d, HORIZON_SAVE_FAILURE_INK);
        locate(d, 9, 45);
        print_text(d, " " + failure + " ");
    }
    set_colours(d, fg, bg);
}

// One pixel of shift, kept inside the range the settings file accepts.
void shift(int& offset, int by) {
    const int next = offset + by;
    if (next >= -SETTINGS_HORIZON_OFFSET_MAX && next <= SETTINGS_HORIZON_OFFSET_MAX) offset = next;
}

}  // namespace

bool horizon_adjust_rule(AppState& st, PassResult& result) {
    write_prompt(st.disp, st.ui.save_failure);
    const std::string& key = st.ui.key;
    if (is_extended_key(key, KEY_LEFT)) {
        shift(st.look.settings.horizon_dx, -1);
    } else if (is_extended_key(key, KEY_RIGHT)) {
        shift(st.look.settings.horizon_dx, +1);
    } else if (is_extended_key(key, KEY_UP)) {
        shift(st.look.settings.horizon_dy, +1);
    } else if (is_extended_key(key, KEY_DOWN)) {
        shift(st.look.settings.horizon_dy, -1);
    } else if (key == "\r") {
        // A failed save keeps the mode, so the shift is not lost unseen.
        std::string reason;
        if (write_settings(st, &reason)) {
            st.ui.save_failure.clear();
            st.ui.horizon_adjust = FLAG_CLEAR;
        } else {
            st.ui.save_failure = "not saved: " + reason;  // write_settings told stderr
        }
    } else if (key == "\x1B") {
        st.ui.key.assign(1, ' ');  // a blank: Escape must not end the program
        quiet_escape(st, ESCAPE_AFTER_ADJUST_MS);
        st.ui.save_failure.clear();
        st.ui.horizon_adjust = FLAG_CLEAR;
    } else {
        return false;
    }
    result = PassResult::Redraw;
    return true;
}
