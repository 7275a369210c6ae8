#include "app/dispatch.h"
#include "state/input_pauses.h"

#include <cmath>
#include <cstdlib>

#include "panels/control_areas.h"
#include "panels/impacts_panel.h"
#include "panels/info_panel.h"
#include "panels/menu_input.h"
#include "panels/lm_panel.h"
#include "panels/locality_panel.h"
#include "panels/shower_panels.h"
#include "panels/watch_panel.h"
#include "panels/year_panel.h"
#include "panels/zhr_panel.h"
#include "panels/menu_area.h"
#include "panels/time_panel.h"
#include "astro/astro_pass.h"
#include "display/backend.h"
#include "display/input_codes.h"
#include "state/view_rules.h"

namespace {

bool left_click(const AppState& st) { return click_taken(st); }

// Leaving a stored locality for hand-set coordinates.
void leave_locality(AppState& st) {
    if (st.look.settings.selected_locality >= 1) {
        st.look.settings.previous_locality = st.look.settings.selected_locality;
        st.look.settings.selected_locality = 0;
    }
}

void cycle_step(AppState& st) {
    int size = std::abs(st.look.clock.time_step);
    int sign = st.look.clock.time_step < 0 ? -1 : 1;
    switch (size) {
        case 1: size = 2; break;
        case 2: size = 5; break;
        case 5: size = 10; break;
        case 10: size = 30; break;
        default: size = 1; break;
    }
    st.look.clock.time_step = sign * size;
}

bool key_is(const std::string& key, char lower) {
    return key.size() == 1 && (key[0] == lower || key[0] == lower - 'a' + 'A');
}

// What a key does when no panel or mode has taken it: Redraw or Quit ends
// the pass; GoOn lets the chain go on (M starts the animation and the key
// may still mean more below; a mode that did not want the key).
enum class KeyOutcome { Redraw, Quit, GoOn };

struct KeyRule {
    bool (*matches)(const AppState& st, const std::string& key);
    KeyOutcome (*act)(AppState& st);
};

// Moving the observer by hand leaves the stored locality.
KeyOutcome move_place(AppState& st, float dlat, float dlon) {
    st.look.place.observer_latitude += dlat;
    st.look.place.observer_longitude += dlon;
    leave_locality(st);
    return KeyOutcome::Redraw;
}

// The keys, in the order they are tried; the first that matches and does
// not go on ends the pass.
constexpr KeyRule KEY_RULES[] = {
    // The open watch panel takes its count keys first (digits, Backspace,
    // Space; '-' and Escape while a magnitude is awaited): other keys,
    // N S E W among them, go on to their rules below.
    {[](const AppState& st, const std::string&) { return st.ui.panel_watch == SWITCH_ON; },
     [](AppState& st) { return watch_panel_key(st, st.ui.key) ? KeyOutcome::Redraw : KeyOutcome::GoOn; }},
    {[](const AppState& st, const std::string& k) {
         return k == "\x1B" && st.ui.horizon_adjust == FLAG_CLEAR && backend_ms(st.disp) >= st.ui.escape_quiet_until_ms;
     },
     [](AppState&) { return KeyOutcome::Quit; }},
    {[](const AppState&, const std::string& k) { return key_is(k, 'f'); },
     [](AppState& st) {
         toggle_switch(st.look.view.full_screen);
         return KeyOutcome::Redraw;
     }},
    {[](const AppState&, const std::string& k) { return k == "+"; },
     [](AppState& st) {
         set_zoom(st, +1);
         return KeyOutcome::Redraw;
     }},
    {[](const AppState&, const std::string& k) { return k == "-"; },
     [](AppState& st) {
         set_zoom(st, -1);
         return KeyOutcome::Redraw;
     }},
    {[](const AppState&, const std::string& k) { return key_is(k, 's'); },
     [](AppState& st) { return move_place(st, -1 * DEG, 0); }},
    {[](const AppState&, const std::string& k) { return key_is(k, 'n'); },
     [](AppState& st) { return move_place(st, +1 * DEG, 0); }},
    {[](const AppState&, const std::string& k) { return key_is(k, 'w'); },
     [](AppState& st) { return move_place(st, 0, -1.0f / 15.0f); }},
    {[](const AppState&, const std::string& k) { return key_is(k, 'e'); },
     [](AppState& st) { return move_place(st, 0, +1.0f / 15.0f); }},
    {[](const AppState&, const std::string& k) { return key_is(k, 'r'); },
     [](AppState& st) {
         return_to_locality(st);
         return KeyOutcome::Redraw;
     }},
    {[](const AppState&, const std::string& k) { return key_is(k, 'h'); },
     [](AppState& st) {
         toggle_switch(st.ui.help_on);
         return KeyOutcome::Redraw;
     }},
    {[](const AppState&, const std::string& k) { return key_is(k, 'y'); },
     [](AppState& st) {
         toggle_year_panel(st);
         return KeyOutcome::Redraw;
     }},
    {[](const AppState&, const std::string& k) { return key_is(k, 'l'); },
     [](AppState& st) {
         toggle_watch_panel(st);
         return KeyOutcome::Redraw;
     }},
    {[](const AppState&, const std::string& k) { return key_is(k, 'c'); },
     [](AppState& st) {
         st.look.layers.colour_scheme -= 1;
         return KeyOutcome::Redraw;
     }},
    {[](const AppState&, const std::string& k) { return key_is(k, 'd'); },
     [](AppState& st) {
         toggle_switch(st.look.settings.night_mode);
         return KeyOutcome::Redraw;
     }},
    {[](const AppState&, const std::string& k) { return key_is(k, 'm'); },
     [](AppState& st) {
         toggle_switch(st.look.clock.animate);
         return KeyOutcome::GoOn;
     }},
    {[](const AppState&, const std::string& k) { return k == "\t"; },
     [](AppState& st) {
         st.look.clock.time_step = -st.look.clock.time_step;
         return KeyOutcome::Redraw;
     }},
    {[](const AppState& st, const std::string& k) { return key_is(k, 'o') && st.look.view.projection == AllSky; },
     [](AppState& st) {
         st.look.view.allsky_rotation += float(PI / 2);
         return KeyOutcome::Redraw;
     }},
    {[](const AppState& st, const std::string& k) {
         return is_extended_key(k, KEY_CTRL_F1) && st.look.layers.panorama_on == FLAG_SET &&
                st.look.view.projection == HorizonView;
     },
     [](AppState& st) {
         st.ui.horizon_adjust = FLAG_SET;
         return KeyOutcome::GoOn;
     }},
    // The horizon adjustment takes the arrows, Enter and Escape first.
    {[](const AppState& st, const std::string&) { return st.ui.horizon_adjust == FLAG_SET; },
     [](AppState& st) {
         PassResult r;
         if (!horizon_adjust_input(st, r)) return KeyOutcome::GoOn;
         return r == PassResult::Quit ? KeyOutcome::Quit : KeyOutcome::Redraw;
     }},
    {[](const AppState&, const std::string& k) { return key_is(k, 'p'); },
     [](AppState& st) {
         cycle_step(st);
         return KeyOutcome::Redraw;
     }},
    {[](const AppState&, const std::string& k) { return is_extended_key(k, KEY_LEFT); },
     [](AppState& st) {
         st.look.clock.step_item -= 1;
         return KeyOutcome::Redraw;
     }},
    {[](const AppState&, const std::string& k) { return is_extended_key(k, KEY_RIGHT); },
     [](AppState& st) {
         st.look.clock.step_item += 1;
         return KeyOutcome::Redraw;
     }},
    {[](const AppState& st, const std::string& k) {
         return is_extended_key(k, KEY_UP) && st.look.clock.step_item <= TIME_SECOND;
     },
     [](AppState& st) {
         if (st.look.clock.step_item >= TIME_DAY) st.look.clock.work_time[st.look.clock.step_item] += 1;
         return KeyOutcome::Redraw;
     }},
    {[](const AppState& st, const std::string& k) {
         return is_extended_key(k, KEY_DOWN) && st.look.clock.step_item <= TIME_SECOND;
     },
     [](AppState& st) {
         if (st.look.clock.step_item >= TIME_DAY) st.look.clock.work_time[st.look.clock.step_item] -= 1;
         return KeyOutcome::Redraw;
     }},
};

}  // namespace

bool click_on_close_box(const AppState& st) {
    return click_taken(st) && st.ui.pointer_x > st.ui.screen_w / 2 - 25 && st.ui.pointer_y > st.ui.screen_h / 2 - 22;
}

namespace {

// A mouse area and what a left click in it does: take returns false when
// the click is not in its area (or the area is not shown now), and the
// next rule is tried; true when it took the click, with the pass's result
// in r. Areas are those the controls are drawn in (menu_bar.cpp,
// time_panel.cpp) or the panels' own boxes (each panel's *_click).
struct ClickRule {
    const char* area;
    bool (*take)(AppState& st, PassResult& r);
};

bool in(const CellArea& a, const AppState& st) { return a.contains(st.ui.mouse_row, st.ui.mouse_col); }
bool animating(const AppState& st) { return st.look.clock.animate == SWITCH_ON; }

// Tried before the pointer's cell is worked out for this pass (they read
// the cell of the pass before), and not on a pass that jumped to the
// hit-test (an open submenu).
constexpr ClickRule EARLY_CLICK_RULES[] = {
    {"close box (top-right corner)",
     [](AppState& st, PassResult& r) {
         if (!click_on_close_box(st)) return false;
         r = PassResult::Quit;
         return true;
     }},
    {"time step value",
     [](AppState& st, PassResult& r) {
         if (!in(step_value_area(st.ui.menu_col), st)) return false;
         quiet_clicks(st);
         cycle_step(st);
         r = PassResult::Redraw;
         return true;
     }},
    {"time step direction",
     [](AppState& st, PassResult& r) {
         if (!in(step_direction_area(st.ui.menu_col), st)) return false;
         quiet_clicks(st);
         st.look.clock.time_step = -st.look.clock.time_step;
         r = PassResult::Redraw;
         return true;
     }},
};

// Tried before the keys: a click on the bar, a submenu, the clock or the
// source list is taken before a key of the same pass.
constexpr ClickRule CLICK_RULES[] = {
    {"menu bar",
     [](AppState& st, PassResult& r) {
         if (st.ui.mouse_row != MENU_BAR_ROW || st.ui.menu_hit < MENU_ALL_SKY || st.ui.menu_hit > MENU_HELP) return false;
         menu_bar_click(st);
         r = PassResult::Redraw;
         return true;
     }},
    {"open submenu",
     [](AppState& st, PassResult& r) {
         if (st.ui.menu_hit != MENU_DISPLAY && st.ui.menu_hit != MENU_LOCK && st.ui.menu_hit != MENU_MISC) return false;
         return submenu_click(st, r);
     }},
    {"date and time fields (row 2)",
     [](AppState& st, PassResult& r) {
         if (!in(CLOCK_AREA, st)) return false;
         const int c = st.ui.mouse_col;
         if (const int item = clock_field_at(c)) {
             st.look.clock.step_item = item;
         } else if (c >= ZONE_CLICK_FIRST_COL && c <= ZONE_CLICK_LAST_COL) {
             toggle_daylight_saving(st.look.place);
             quiet_clicks(st);
         }
         r = PassResult::Redraw;
         return true;
     }},
    {"source list", source_list_click},
};

// The panels, the topmost first: the localities, drawn last over every
// other panel, then the tools, the custom radiant's box and the list of
// showers, then the lunar impacts.
constexpr ClickRule PANEL_CLICK_RULES[] = {
    {"localities", locality_panel_click},        {"shower information", info_panel_click},
    {"ZHR calculator", zhr_panel_click},         {"LM calculator", lm_panel_click},
    {"watch log", watch_panel_click},            {"year at a glance", year_panel_click},
    {"custom radiant, list of showers", shower_panels_click}, {"lunar impacts", impacts_panel_click},
};

// Tried after the keys.
constexpr ClickRule LATE_CLICK_RULES[] = {
    {"date arrow up",
     [](AppState& st, PassResult& r) {
         if (!in(DATE_UP_AREA, st)) return false;
         if (is_time_field(st.look.clock.step_item)) st.look.clock.work_time[st.look.clock.step_item] += 1;
         quiet_clicks(st);
         r = PassResult::Redraw;
         return true;
     }},
    {"date arrow down",
     [](AppState& st, PassResult& r) {
         if (!in(DATE_DOWN_AREA, st)) return false;
         if (is_time_field(st.look.clock.step_item)) st.look.clock.work_time[st.look.clock.step_item] -= 1;
         quiet_clicks(st);
         r = PassResult::Redraw;
         return true;
     }},
    {"tonight",
     [](AppState& st, PassResult& r) {
         if (!in(TONIGHT_AREA, st)) return false;
         start_tonight(st);
         r = PassResult::Redraw;
         return true;
     }},
    {"open panels (not while animating)",
     [](AppState& st, PassResult& r) {
         if (animating(st)) return false;
         for (const ClickRule& rule : PANEL_CLICK_RULES)
             if (rule.take(st, r)) return true;
         return false;
     }},
    {"map",
     [](AppState& st, PassResult& r) {
         const int W = st.ui.screen_w;
         const int left_edge = st.look.view.full_screen == SWITCH_ON ? -W / 2 : -W / 2 + 320;
         if (st.ui.mouse_row < FIRST_MAP_ROW || st.ui.pointer_x <= left_edge) return false;
         click_map(st);
         quiet_clicks(st);
         r = PassResult::Redraw;
         return true;
     }},
};

template <std::size_t N>
bool take_click(const ClickRule (&rules)[N], AppState& st, PassResult& r) {
    for (const ClickRule& rule : rules)
        if (rule.take(st, r)) return true;
    return false;
}

// The text cell under the pointer, the bar item it is in, and the wheel
// turns made over the menu (no zoom steps, now or later).
void hit_test(AppState& st, bool click) {
    st.ui.mouse_col = st.ui.mouse_px / 8 + 1;
    st.ui.mouse_row = st.ui.mouse_py / 14 + 1;
    if (st.ui.mouse_px < 0) st.ui.mouse_col = -((-st.ui.mouse_px + 7) / 8) + 1;
    if (st.ui.mouse_py < 0) st.ui.mouse_row = -((-st.ui.mouse_py + 13) / 14) + 1;
    if (st.ui.mouse_row == MENU_BAR_ROW) st.ui.menu_hit = nearest((st.ui.mouse_col - st.ui.menu_col + 10) / 11.0);
    // A click on an item of the shown submenu acts on that item even when
    // a redraw (an animation step, a zoom) has cleared menu_hit since the
    // pointer crossed the bar.
    if (click && shown_submenu_at(st, st.ui.mouse_row, st.ui.mouse_col) != MENU_NONE) st.ui.menu_hit = st.ui.open_menu;
    // Turns kept from the map stay pending.
    const int turned = st.ui.mouse_wheel - st.ui.wheel_polled;
    st.ui.wheel_polled = st.ui.mouse_wheel;
    if (on_menu(st, st.ui.mouse_row, st.ui.mouse_col)) st.ui.last_wheel += turned;
}

}  // namespace

PassResult dispatch_input(AppState& st, bool jumped) {
    const bool click = left_click(st);
    PassResult r = PassResult::Idle;
    if (!jumped && click && take_click(EARLY_CLICK_RULES, st, r)) return r;
    hit_test(st, click);
    if (click && take_click(CLICK_RULES, st, r)) return r;

    // Keys, by the table in the order they are tried.
    for (const KeyRule& rule : KEY_RULES) {
        if (!rule.matches(st, st.ui.key)) continue;
        const KeyOutcome out = rule.act(st);
        if (out == KeyOutcome::Redraw) return PassResult::Redraw;
        if (out == KeyOutcome::Quit) return PassResult::Quit;
    }

    if (click && take_click(LATE_CLICK_RULES, st, r)) return r;
    // Wheel over a list too long for its window: it scrolls.
    if (year_panel_wheel(st, r)) return r;
    if (shower_list_wheel(st, r)) return r;
    if (source_list_wheel(st, r)) return r;
    // Wheel over the map: a zoom step.
    if (st.ui.mouse_row >= FIRST_MAP_ROW && st.ui.mouse_wheel != st.ui.last_wheel && st.look.view.projection < AllSky) {
        set_zoom(st, st.ui.last_wheel >= st.ui.mouse_wheel ? -1 : +1);
        return PassResult::Redraw;
    }
    // Nothing matched: idle (animation is handled by the loop).
    return PassResult::Idle;
}
