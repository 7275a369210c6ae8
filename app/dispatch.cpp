#include "app/dispatch.h"
#include "app/input_pauses.h"

#include <cmath>
#include <cstdlib>

#include "app/input_hooks.h"
#include "app/menu_area.h"
#include "app/time_panel.h"
#include "astro/astro_pass.h"
#include "display/backend.h"
#include "display/input_codes.h"
#include "app/view_rules.h"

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
    {[](const AppState&, const std::string& k) { return key_is(k, 'c'); },
     [](AppState& st) {
         st.look.layers.colour_scheme -= 1;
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

void click_pause(AppState& st) { quiet_clicks(st); }

PassResult dispatch_input(AppState& st, bool jumped) {
    const int W = st.ui.screen_w;
    const bool click = left_click(st);
    const std::string& key = st.ui.key;

    if (!jumped) {
        // Close box: a click in the top-right corner quits.
        if (click_on_close_box(st)) return PassResult::Quit;
        // Step value (row 2) and step direction arrow (row 1) beside the date.
        bool step_cols = st.ui.mouse_col == st.ui.menu_col + 39 || st.ui.mouse_col == st.ui.menu_col + 40;
        if (click && st.ui.mouse_row == 2 && step_cols) {
            click_pause(st);
            cycle_step(st);
            return PassResult::Redraw;
        }
        if (click && st.ui.mouse_row == 1 && step_cols) {
            click_pause(st);
            st.look.clock.time_step = -st.look.clock.time_step;
            return PassResult::Redraw;
        }
    }

    // Menu hit-test: the text cell under the pointer and the bar item it is in.
    st.ui.mouse_col = st.ui.mouse_px / 8 + 1;
    st.ui.mouse_row = st.ui.mouse_py / 14 + 1;
    if (st.ui.mouse_px < 0) st.ui.mouse_col = -((-st.ui.mouse_px + 7) / 8) + 1;
    if (st.ui.mouse_py < 0) st.ui.mouse_row = -((-st.ui.mouse_py + 13) / 14) + 1;
    if (st.ui.mouse_row == 2) st.ui.menu_hit = nearest((st.ui.mouse_col - st.ui.menu_col + 10) / 11.0);
    // A click on an item of the shown submenu acts on that item even when
    // a redraw (an animation step, a zoom) has cleared menu_hit since the
    // pointer crossed the bar.
    if (click && shown_submenu_at(st, st.ui.mouse_row, st.ui.mouse_col) != MENU_NONE) st.ui.menu_hit = st.ui.open_menu;
    // Wheel turns made over the menu are no zoom steps, now or later: they
    // are taken out of the pending turns; turns kept from the map stay.
    const int turned = st.ui.mouse_wheel - st.ui.wheel_polled;
    st.ui.wheel_polled = st.ui.mouse_wheel;
    if (on_menu(st, st.ui.mouse_row, st.ui.mouse_col)) st.ui.last_wheel += turned;

    // Menu bar.
    if (click && st.ui.mouse_row == 2 && st.ui.menu_hit >= MENU_ALL_SKY && st.ui.menu_hit <= MENU_HELP) {
        menu_bar_click(st);
        return PassResult::Redraw;
    }
    // Submenus.
    if (click && (st.ui.menu_hit == MENU_DISPLAY || st.ui.menu_hit == MENU_LOCK || st.ui.menu_hit == MENU_MISC)) {
        PassResult r;
        if (submenu_click(st, r)) return r;
    }
    // Date and time fields: choose the field the steps change.
    if (click && st.ui.mouse_row == 2 && st.ui.mouse_col < 40) {
        const int c = st.ui.mouse_col;
        if (const int item = clock_field_at(c)) {
            st.look.clock.step_item = item;
        } else if (c >= ZONE_CLICK_FIRST_COL && c <= ZONE_CLICK_LAST_COL) {
            toggle_daylight_saving(st.look.place);
            click_pause(st);
        }
        return PassResult::Redraw;
    }
    // Source list.
    {
        PassResult r;
        if (click && source_list_click(st, r)) return r;
    }

    // Keys, by the table in the order they are tried.
    for (const KeyRule& rule : KEY_RULES) {
        if (!rule.matches(st, key)) continue;
        const KeyOutcome out = rule.act(st);
        if (out == KeyOutcome::Redraw) return PassResult::Redraw;
        if (out == KeyOutcome::Quit) return PassResult::Quit;
    }

    // Date arrows and "Tonight".
    if (click && st.ui.mouse_col < 4 && st.ui.mouse_row == 1) {
        if (is_time_field(st.look.clock.step_item)) st.look.clock.work_time[st.look.clock.step_item] += 1;
        click_pause(st);
        return PassResult::Redraw;
    }
    if (click && st.ui.mouse_col < 4 && st.ui.mouse_row == 3) {
        if (is_time_field(st.look.clock.step_item)) st.look.clock.work_time[st.look.clock.step_item] -= 1;
        click_pause(st);
        return PassResult::Redraw;
    }
    if (click && st.ui.mouse_row == 3 && st.ui.mouse_col >= 4 && st.ui.mouse_col < 12) {
        start_tonight(st);
        return PassResult::Redraw;
    }

    // Panel areas (not while animating).
    if (st.look.clock.animate != SWITCH_ON && click) {
        PassResult r;
        if (panel_areas_click(st, r)) return r;
    }

    // Map click.
    int left_edge = st.look.view.full_screen == SWITCH_ON ? -W / 2 : -W / 2 + 320;
    if (click && st.ui.mouse_row >= 3 && st.ui.pointer_x > left_edge) {
        click_map(st);
        click_pause(st);
        return PassResult::Redraw;
    }
    // Wheel.
    if (st.ui.mouse_row >= 3 && st.ui.mouse_wheel != st.ui.last_wheel && st.look.view.projection < AllSky) {
        set_zoom(st, st.ui.last_wheel >= st.ui.mouse_wheel ? -1 : +1);
        return PassResult::Redraw;
    }
    // Nothing matched: idle (animation is handled by the loop).
    return PassResult::Idle;
}
