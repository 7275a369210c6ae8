#include "state/app_state.h"

const char* const LOCK_TARGET_NAMES[14] = {
    "",        "Horizon", "Equator", "Sun",    "Moon",    "Mercury", "Venus",
    "Mars",    "Jupiter", "Saturn",  "Uranus", "Neptune", "ANT",     "Radiant"};

const char* const WEEKDAY_NAMES[8] = {"",         "Monday", "Tuesday",  "Wednesday",
                                      "Thursday", "Friday", "Saturday", "Sunday"};

void set_layout_defaults(AppState& st) {
    st.ui.menu_col = st.ui.screen_w >= 1200 ? 71 : 45;
    // The LM calculator moves beside the other tools on wide screens.
    if (st.ui.menu_col >= 46) {
        st.ui.lm_panel_row = 7;
        st.ui.lm_panel_col = 126;
    } else {
        st.ui.lm_panel_row = 35;
        st.ui.lm_panel_col = 44;
    }
}
