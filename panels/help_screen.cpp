// The help screen: with help on, the last step of every redraw writes the
// hot-key list, the hints, the about panel and the panorama caption when
// no tool panel is open, and a short guide inside each open tool panel.
#include <cmath>

#include "panels/help_texts.h"
#include "state/version.h"
#include "panels/help_screen.h"
#include "skymap/horizon_set.h"
#include "display/palette.h"

namespace {

void put(Display& d, const ShownState& st, const HelpText& t) {
    const int row = t.row_from_bottom ? st.ui.screen_h / 14 + t.row : t.row;
    const int col = t.col_after_menu ? st.ui.menu_col + t.col : t.col;
    locate(d, row, col);
    print_text(d, t.text);
}

void put_emphasis(Display& d, const ShownState& st, const Emphasis& e) {
    set_fg(d, e.fg);
    put(d, st, e.at);
}

void put_at(Display& d, int row, int col, const char* text) {
    locate(d, row, col);
    print_text(d, text);
}

bool any_panel_open(const ShownState& st) {
    return st.ui.panel_locality != SWITCH_OFF || st.ui.panel_showers != SWITCH_OFF || st.ui.panel_zhr != SWITCH_OFF ||
           st.ui.panel_lm != SWITCH_OFF || st.look.custom_radiant.panel_radiant != SWITCH_OFF || st.ui.panel_impacts != SWITCH_OFF || st.ui.panel_year != SWITCH_OFF || st.ui.panel_watch != SWITCH_OFF ||
           st.ui.panel_info != SWITCH_OFF;
}

void draw_hot_keys(Display& d, const ShownState& st) {
    set_bg(d, HELP_KEY_LIST_GROUND);
    for (const HotKeyLine& k : HOT_KEY_LINES) {
        set_fg(d, k.fg);
        put_at(d, k.row, HOT_KEY_COL, k.text);
    }
    set_fg(d, HELP_KEY_NAME);
    for (const HelpText& t : HOT_KEY_NAMES) put(d, st, t);
}

void draw_hints(Display& d, const ShownState& st) {
    set_colours(d, HELP_HINT_INK, HELP_HINT_GROUND);
    for (const HelpText& t : SCREEN_HINTS) put(d, st, t);
    if (st.look.view.projection == HorizonView) put(d, st, HORIZON_VIEW_HINT);
    if (st.look.view.projection == ZenithView) put(d, st, ZENITH_VIEW_HINT);
    if (st.look.view.projection == AllSky)
        for (const HelpText& t : ALL_SKY_HINTS) put(d, st, t);
    else
        for (const HelpText& t : MAP_HINTS) put(d, st, t);

    for (const Emphasis& e : HINT_EMPHASIS) put_emphasis(d, st, e);
    put_emphasis(d, st, st.look.view.projection == AllSky ? ALL_SKY_KEY : ZOOM_KEYS);
}

void draw_about(Display& d, const ShownState& st) {
    const int rows = nearest(st.ui.screen_h / 14.0), cols = nearest(st.ui.screen_w / 8.0);
    set_bg(d, SCREEN_BLACK);
    set_fg(d, ABOUT_TITLE_RED);
    put_at(d, rows - 5, ABOUT_COL, (std::string(ABOUT_TITLE) + program_version()).c_str());
    set_fg(d, ABOUT_CREDIT_GOLD);
    put_at(d, rows - 3, ABOUT_COL, ABOUT_CREDIT_STARS);
    set_fg(d, ABOUT_CREDIT_GREEN);
    put_at(d, rows - 3, cols - ABOUT_RIGHT_CREDIT_FROM_RIGHT, ABOUT_CREDIT_SHOWERS);
    set_fg(d, ABOUT_CREDIT_GREY);
    put_at(d, rows - 1, ABOUT_COL, ABOUT_CREDIT_SKY);
}

void draw_panorama_caption(Display& d, const ShownState& st) {
    const int rows = nearest(st.ui.screen_h / 14.0);
    set_colours(d, PANORAMA_CAPTION_GOLD, SCREEN_BLACK);
    put_at(d, rows - 5, ABOUT_COL, HORIZON_CREDIT);
    put_at(d, rows - 4, ABOUT_COL, PANORAMA_CAPTION_2);
    put_at(d, rows - 3, ABOUT_COL, PANORAMA_CAPTION_3);
}

// Guides of the open tool panels. A guide without a colour of its own is
// written in the colour the previous one left.
void draw_panel_guides(Display& d, const ShownState& st) {
    if (st.ui.panel_locality == SWITCH_ON) {
        for (const HelpText& t : LOCALITY_GUIDE) put(d, st, t);
        for (const Emphasis& e : LOCALITY_GUIDE_EMPHASIS) put_emphasis(d, st, e);
    }
    if (st.ui.panel_showers == SWITCH_ON) put(d, st, SHOWER_LIST_GUIDE);
    if (st.ui.panel_zhr == SWITCH_ON) {
        const int col = st.ui.menu_col == 45 ? 64 : 69;
        int row = ZHR_GUIDE_ROW;
        for (const char* text : ZHR_GUIDE) put_at(d, row++, col, text);
    }
    if (st.ui.panel_lm == SWITCH_ON) {
        if (st.ui.menu_col < 46) put_at(d, 52, 76, LM_GUIDE);
        else put_at(d, 27, 118, LM_GUIDE);
    }
    if (st.look.custom_radiant.panel_radiant == SWITCH_ON) {
        for (const HelpText& t : RADIANT_GUIDE) put(d, st, t);
        for (const Emphasis& e : RADIANT_GUIDE_EMPHASIS) put_emphasis(d, st, e);
    }
    if (st.ui.panel_info == SWITCH_ON) put(d, st, INFO_GUIDE);
    if (st.ui.panel_impacts == SWITCH_ON)
        for (const HelpText& t : IMPACTS_GUIDE) put(d, st, t);
    if (st.ui.panel_year == SWITCH_ON) put(d, st, YEAR_GUIDE);
    if (st.ui.panel_watch == SWITCH_ON) put(d, st, WATCH_GUIDE);
}

}  // namespace

void draw_help(Display& d, const ShownState& st) {
    if (st.ui.help_on != SWITCH_ON || st.look.view.full_screen != SWITCH_OFF) return;
    set_colours(d, HELP_HINT_INK, HELP_HINT_GROUND);
    if (!any_panel_open(st)) {
        draw_hot_keys(d, st);
        draw_hints(d, st);
        if (st.look.view.projection == AllSky) draw_about(d, st);
        if (st.look.view.projection == HorizonView && st.look.layers.colour_scheme == SCHEME_NATURAL_SKY) draw_panorama_caption(d, st);
        set_colours(d, HELP_HINT_INK, HELP_HINT_GROUND);
    }
    draw_panel_guides(d, st);
}
