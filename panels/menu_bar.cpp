// The screen frame, the menu bar with its open submenu, the time step with
// its direction arrow, the date arrows and the close box. Drawn on every
// redraw after the panels.
#include <string>

#include "state/menu_texts.h"
#include "panels/menu_bar.h"
#include "display/palette.h"

namespace {

Rgb on_off(int on) { return on ? MENU_ITEM_ON : MENU_ITEM_OFF; }

void print_at(Display& d, int row, int col, const std::string& text, Rgb fg) {
    set_fg(d, fg);
    locate(d, row, col);
    print_text(d, text);
}

void draw_display_menu(Display& d, const ShownState& st) {
    const int flags[DISPLAY_MENU_ROWS] = {st.look.layers.show_milky_way >= SWITCH_ON,
                                          st.look.layers.show_figures >= SWITCH_ON,
                                          st.look.layers.show_boundaries >= SWITCH_ON,
                                          st.look.layers.con_names_mode >= CON_NAMES_ABBREVIATIONS,
                                          st.look.layers.show_grid >= SWITCH_ON,
                                          st.look.layers.show_horizon >= SWITCH_ON,
                                          st.look.layers.show_lm_areas >= SWITCH_ON,
                                          0,
                                          st.look.settings.night_mode >= SWITCH_ON};
    for (int i = 0; i < DISPLAY_MENU_ROWS; ++i)
        print_at(d, SUBMENU_FIRST_ROW + i, st.ui.menu_col + DISPLAY_MENU_COL, DISPLAY_MENU_ITEMS[i],
                 on_off(flags[i]));
}

void draw_lock_menu(Display& d, const ShownState& st) {
    const int last = st.look.selected_shower != 0 ? LOCK_RADIANT : LOCK_ANT;
    const int col = st.ui.menu_col + LOCK_MENU_COL;
    for (int target = LOCK_HORIZON; target <= last; ++target) {
        const int row = lock_menu_row(target);
        print_at(d, row, col, std::string(LOCK_MENU_BLANK, ' '), MENU_ITEM_OFF);
        print_at(d, row, col, std::string(" ") + LOCK_TARGET_NAMES[target],
                 on_off(target == st.look.view.lock_target));
    }
}

void draw_misc_menu(Display& d, const ShownState& st) {
    const int flags[8] = {st.ui.panel_showers >= SWITCH_ON, st.ui.panel_info >= SWITCH_ON,
                          st.ui.panel_zhr >= SWITCH_ON,     st.ui.panel_lm >= SWITCH_ON,
                          st.look.custom_radiant.panel_radiant >= SWITCH_ON, st.ui.panel_impacts >= SWITCH_ON,
                          st.ui.panel_year >= SWITCH_ON, st.ui.panel_watch >= SWITCH_ON};
    for (int i = 0; i < 8; ++i)
        print_at(d, SUBMENU_FIRST_ROW + i, st.ui.menu_col + MISC_MENU_COL, MISC_MENU_ITEMS[i],
                 on_off(flags[i]));
}

// A triangle outlined and flood-filled in one colour.
void filled_triangle(Display& d, double ax, double ay, double bx, double by, double cx, double cy,
                     double seed_x, double seed_y, Rgb c) {
    line(d, ax, ay, bx, by, c);
    line(d, bx, by, cx, cy, c);
    line(d, cx, cy, ax, ay, c);
    flood_fill(d, seed_x, seed_y, c, c);
}

}  // namespace

void draw_menu_bar(Display& d, const ShownState& st) {
    const int W = st.ui.screen_w, H = st.ui.screen_h;
    const double L = -W / 2.0, R = W / 2.0, T = H / 2.0, B = -H / 2.0;
    const Rgb sky = st.calc.map.sky_colour;
    const bool full = st.look.view.full_screen == SWITCH_ON;

    // Frames: panel column, its inner frame, the menu strip, the outer border.
    fill_box(d, L, T - 15, R - 1, T - 1, SCREEN_BLACK);
    box(d, L, B, L + 320, T - 7, MENU_FRAME);
    box(d, L, T - 200, L + 320, B + 274, MENU_FRAME);
    box(d, R, T - 7, L, T - 31, MENU_FRAME);
    fill_box(d, L + 321, T - 8, R - 1, T - 30, SCREEN_BLACK);
    box(d, L, B, R - 1, T - 7, MENU_FRAME);

    set_bg(d, SCREEN_BLACK);
    print_at(d, 2, st.ui.menu_col, MENU_BAR_TEXT, MENU_INK);
    set_fg(d, MENU_ARROW);
    locate(d, 2, st.ui.menu_col + 38);
    print_using(d, "+###", st.look.clock.time_step);

    set_bg(d, SCREEN_BLACK);
    switch (st.ui.open_menu) {
        case MENU_DISPLAY: draw_display_menu(d, st); break;
        case MENU_LOCK: draw_lock_menu(d, st); break;
        case MENU_MISC: draw_misc_menu(d, st); break;
        default: break;
    }

    // Hot letters of Move, Full and (outside full screen) Help.
    set_bg(d, full ? sky : SCREEN_BLACK);
    print_at(d, 2, st.ui.menu_col + 34, "M", MENU_HOT_LETTER);
    print_at(d, 2, st.ui.menu_col + 67, "F", MENU_HOT_LETTER);
    if (!full) print_at(d, 2, st.ui.menu_col + 76, "H", MENU_HOT_LETTER);

    if (full) fill_box(d, L, T - 1, L + 154, T - 14, sky);

    // Close box; dark blue on a bright sky in full-screen mode.
    const int green_blue = rgb_g(sky) + rgb_b(sky);
    const Rgb close = full && green_blue >= 301 ? MENU_CLOSE_BOX_LIGHT_SKY : MENU_CLOSE_BOX;
    box(d, R - 6, T - 14, R - 18, T - 26, close);
    line(d, R - 6, T - 14, R - 18, T - 26, close);
    line(d, R - 6, T - 26, R - 18, T - 14, close);

    // Date arrows in the cells of rows 1 and 3, columns 1 to 3.
    filled_triangle(d, L + 15, T - 4, L + 10, T - 11, L + 20, T - 11, L + 15, T - 9, MENU_ARROW);
    filled_triangle(d, L + 15, T - 40, L + 10, T - 33, L + 20, T - 33, L + 15, T - 37, MENU_ARROW);

    // Direction of the time step, above its value.
    const double X = L + st.ui.menu_col * 8;
    line(d, X + 303, T - 7, X + 322, T - 7, MENU_ARROW);
    if (st.look.clock.time_step >= 1) {
        line(d, X + 317, T - 4, X + 322, T - 7, MENU_ARROW);
        line(d, X + 317, T - 10, X + 322, T - 7, MENU_ARROW);
    } else if (st.look.clock.time_step < 0) {
        line(d, X + 303, T - 7, X + 308, T - 4, MENU_ARROW);
        line(d, X + 303, T - 7, X + 308, T - 10, MENU_ARROW);
    }

    set_colours(d, MENU_ITEM_OFF, SCREEN_BLACK);
}
