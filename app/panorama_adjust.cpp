#include "app/panorama_adjust.h"

#include "app/app_settings.h"
#include "display/input_codes.h"
#include "settings/settings_file.h"

namespace {

void write_prompt(Display& d) {
    const Rgb fg = d.fg, bg = d.bg;
    set_fg(d, rgb(255, 200, 0));
    locate(d, 7, 45);
    print_text(d, HORIZON_ADJUST_PROMPT_1);
    locate(d, 8, 45);
    print_text(d, HORIZON_ADJUST_PROMPT_2);
    set_colours(d, fg, bg);
}

}  // namespace

bool horizon_adjust_rule(AppState& st, PassResult& result) {
    write_prompt(st.disp);
    const std::string& key = st.key;
    if (is_extended_key(key, KEY_LEFT)) {
        st.settings.horizon_dx -= 1;
    } else if (is_extended_key(key, KEY_RIGHT)) {
        st.settings.horizon_dx += 1;
    } else if (is_extended_key(key, KEY_UP)) {
        st.settings.horizon_dy += 1;
    } else if (is_extended_key(key, KEY_DOWN)) {
        st.settings.horizon_dy -= 1;
    } else if (key == "\r") {
        write_settings(st);
        st.horizon_adjust = FLAG_CLEAR;
    } else if (key == "\x1B") {
        st.key.assign(1, ' ');  // a blank: Escape must not end the program
        pause_ms(st.disp, 200);
        st.horizon_adjust = FLAG_CLEAR;
    } else {
        return false;
    }
    result = PassResult::Redraw;
    return true;
}
