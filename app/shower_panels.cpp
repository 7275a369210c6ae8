#include "app/shower_panels.h"
#include "app/input_pauses.h"
#include "app/typed_input.h"

#include "astro/time_fields.h"
#include "showers/custom_radiant.h"
#include "showers/shower_list.h"
#include "showers/source_list.h"
#include "display/palette.h"

namespace {

// A click that switches something waits so one press is not taken twice.

bool panels_shown(const AppState& st) { return st.view.full_screen != SWITCH_ON; }

}  // namespace

void draw_source_list_panel(AppState& st) {
    if (!panels_shown(st)) return;
    SourceListInput in;
    in.screen_h = st.screen_h;
    in.selected_shower = st.selected_shower;
    in.antihelion = st.antihelion;
    in.day_of_year = st.astro.time.day_of_year;
    in.local_sidereal_time = st.astro.time.local_sidereal_time;
    in.observer_latitude = st.place.observer_latitude;
    in.sky_colour = st.map.sky_colour;
    // The rows first (the clicks read them), then the list drawn from them.
    assign_list_rows(st.active, tall_screen_of(st.screen_h));
    draw_source_list(st.disp, in, st.showers, st.active, st.horizon.glyph_strip, st.selected_name_stamp);
}

void draw_custom_radiant_panel(AppState& st) {
    if (!panels_shown(st)) return;
    draw_custom_radiant(st.disp, st.custom_radiant, st.showers);
}

void draw_shower_list_panel(AppState& st) {
    if (!panels_shown(st) || st.panel_showers != SWITCH_ON) return;
    draw_shower_list(st.disp, st.showers, st.panel_imo_list, st.horizon.glyph_strip);
}

bool source_list_click(AppState& st, PassResult& result) {
    // The list is not drawn in full-screen mode, so it takes no clicks then.
    if (!panels_shown(st)) return false;
    const int shower = click_source_list(st.active, st.mouse_row, st.mouse_col, tall_screen_of(st.screen_h));
    if (shower == 0) return false;
    for (int k = 1; k <= st.active.active_count; ++k) {
        if (st.active.slots[k].shower == shower) {
            st.clicked_slot = k;
            break;
        }
    }
    st.selected_shower = shower;
    result = PassResult::Redraw;
    return true;
}

bool shower_panels_click(AppState& st, PassResult& result) {
    if (!panels_shown(st)) return false;
    const CustomRadiantClick radiant = click_custom_radiant(st.custom_radiant, st.mouse_row, st.mouse_col);
    if (radiant != CustomRadiantClick::NotTaken) {
        if (radiant == CustomRadiantClick::TypeCoordinates) {
            TypedLine t;
            t.purpose = TypedFor::RadiantRa;
            t.row = CUSTOM_RA_ROW, t.col = CUSTOM_ENTRY_COL;
            t.width = 8;  // to the box's edge
            t.fg = CUSTOM_ENTRY_INK, t.bg = CUSTOM_ENTRY_GROUND;
            begin_typed_line(st, t);
        }
        result = PassResult::Redraw;
        return true;
    }
    // Elsewhere on an open box or window the click is the panel's: it does
    // nothing, and the map under it does not take it.
    const bool on_box = custom_radiant_box_contains(st.custom_radiant, st.mouse_px, st.mouse_py);
    const bool on_list = st.panel_showers == SWITCH_ON && shower_list_contains(st.mouse_px, st.mouse_py);
    ShowerListClick c;
    if (st.panel_showers == SWITCH_ON)
        c = click_shower_list(st.showers, st.panel_imo_list, st.mouse_row, st.mouse_col);
    switch (c.action) {
        case ShowerListAction::None:
            if (!on_box && !on_list) return false;
            result = PassResult::Idle;
            return true;
        case ShowerListAction::Close: toggle_switch(st.panel_showers); break;
        case ShowerListAction::SwitchLowerBlock: toggle_switch(st.panel_imo_list); break;
        case ShowerListAction::SelectShower:
            st.selected_shower = c.shower;
            st.clock.work_time[TIME_DAY] = c.day;
            // A row that names no month keeps the working month.
            if (c.month >= 1) st.clock.work_time[TIME_MONTH] = c.month;
            break;
    }
    quiet_clicks(st);
    result = PassResult::Redraw;
    return true;
}
