#include "panels/menu_input.h"
#include "panels/year_panel.h"
#include "state/input_pauses.h"

#include <string>

#include "state/app_settings.h"
#include "panels/impacts_panel.h"
#include "panels/info_panel.h"
#include "panels/lm_panel.h"
#include "panels/locality_panel.h"
#include "state/menu_texts.h"
#include "astro/astro_pass.h"
#include "settings/settings_file.h"
#include "panels/panorama_adjust.h"
#include "state/view_rules.h"
#include "panels/zhr_panel.h"

namespace {

// Display submenu: rows 4..12.
bool display_menu_click(AppState& st, int row) {
    switch (row) {
        case DISPLAY_MILKY_WAY: toggle_switch(st.look.layers.show_milky_way); break;
        case DISPLAY_FIGURES: toggle_switch(st.look.layers.show_figures); break;
        case DISPLAY_BOUNDARIES: toggle_switch(st.look.layers.show_boundaries); break;
        case DISPLAY_CON_NAMES: st.look.layers.con_names_mode += 1; break;  // past the last: none, next redraw
        case DISPLAY_GRID: toggle_switch(st.look.layers.show_grid); break;
        case DISPLAY_HORIZON: toggle_switch(st.look.layers.show_horizon); break;
        case DISPLAY_LM_AREAS: toggle_switch(st.look.layers.show_lm_areas); break;
        case DISPLAY_COLOURS: next_colour_scheme(st); break;
        case DISPLAY_NIGHT: toggle_switch(st.look.settings.night_mode); break;
        default: return false;
    }
    return true;
}

// Lock submenu. Any row but the first sets the conical view at zoom 1
// before the row is looked at, and keeps it even when the row holds no
// target.
bool lock_menu_click(AppState& st, int row) {
    if (row == lock_menu_row(LOCK_HORIZON)) {
        choose_lock(st, LOCK_HORIZON);
        return true;
    }
    st.look.view.zoom_level = 1;
    st.look.view.projection = Conical;
    if (row >= lock_menu_row(LOCK_EQUATOR) && row <= lock_menu_row(LOCK_ANT)) {
        choose_lock(st, lock_target_at_row(row));
        return true;
    }
    if (row == lock_menu_row(LOCK_RADIANT) && st.look.selected_shower != 0) {
        choose_lock(st, LOCK_RADIANT);
        return true;
    }
    return false;
}

// Misc submenu: rows 4..11 open or close the tool panels.
bool misc_menu_click(AppState& st, int row) {
    switch (row) {
        case MISC_SHOWER_LIST: toggle_switch(st.ui.panel_showers); break;
        case MISC_SHOWER_INFO: toggle_switch(st.ui.panel_info); break;
        case MISC_ZHR_CALC: toggle_switch(st.ui.panel_zhr); break;
        case MISC_LM_CALC: toggle_switch(st.ui.panel_lm); break;
        case MISC_RADIANT: toggle_switch(st.look.custom_radiant.panel_radiant); break;
        case MISC_IMPACTS: toggle_switch(st.ui.panel_impacts); break;
        case MISC_YEAR: toggle_year_panel(st); break;
        case MISC_WATCH: toggle_watch_panel(st); break;
        default: return false;
    }
    return true;
}

// The highest-numbered locality that carries the main mark, 0 for none.
int marked_locality(const ShownState& st) {
    int marked = 0;
    for (int i = 1; i <= 5; ++i)
        if (st.look.settings.localities[i].loc_main == FLAG_SET) marked = i;
    return marked;
}

}  // namespace

void menu_bar_click(AppState& st) {
    switch (st.ui.menu_hit) {
        case MENU_ALL_SKY:
            st.ui.open_menu = MENU_NONE;
            quiet_clicks(st);
            choose_all_sky(st);
            break;
        case MENU_DISPLAY:
        case MENU_LOCK:
        case MENU_MISC: st.ui.open_menu = st.ui.menu_hit; break;
        case MENU_MOVE:
            st.ui.open_menu = MENU_NONE;
            quiet_clicks(st);
            toggle_switch(st.look.clock.animate);
            break;
        case MENU_LOCALITY:
            st.ui.open_menu = MENU_NONE;
            quiet_clicks(st);
            toggle_switch(st.ui.panel_locality);
            break;
        case MENU_FULL:
            st.ui.open_menu = MENU_NONE;
            quiet_clicks(st);
            toggle_full_screen(st);
            break;
        case MENU_HELP:
            toggle_switch(st.ui.help_on);
            quiet_clicks(st);
            break;
        default: break;
    }
}

bool submenu_click(AppState& st, PassResult& result) {
    bool chosen = false;
    switch (st.ui.menu_hit) {
        case MENU_DISPLAY: chosen = display_menu_click(st, st.ui.mouse_row); break;
        case MENU_LOCK: chosen = lock_menu_click(st, st.ui.mouse_row); break;
        case MENU_MISC: chosen = misc_menu_click(st, st.ui.mouse_row); break;
        default: break;
    }
    if (!chosen) return false;
    quiet_clicks(st);
    st.ui.open_menu = MENU_NONE;
    result = PassResult::Redraw;
    return true;
}

bool horizon_adjust_input(AppState& st, PassResult& result) { return horizon_adjust_rule(st, result); }

void return_to_locality(AppState& st) {
    const int back = st.look.settings.previous_locality;
    // With no locality ever left there is nothing to return to: R does
    // nothing.
    if (back < 1 || back > LOCALITY_COUNT) return;
    st.look.settings.selected_locality = back;
    st.look.settings.localities[back].loc_main = FLAG_SET;
    // The redraw that follows names it above the map.
    const int marked = marked_locality(st);
    if (marked != 0) apply_locality_as_selected(st, marked);
}

void start_tonight(AppState& st) { start_working_time_from_text(st.look.clock, today_date(st.disp)); }
