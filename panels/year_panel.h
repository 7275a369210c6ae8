// The year at a glance (Misc > Year, key Y): one line per IMO shower with
// its maximum in the working year (local clock), the Moon's illuminated
// fraction then, the best moment of that night and its expected hourly
// rate from the working place (state/year_scan.h), and beside them a strip
// of the year: the Moon day by day (dark at new, bright at full) and each
// shower's activity, its maximum ticked, the working date marked.
//
// A click on a shower's line selects it and moves the working date and
// time to the best moment of its night of maximum (to the maximum itself
// when the radiant never rises in the dark there). The wheel over the
// window scrolls a table longer than the window.
#pragma once

#include "panels/tool_panel_frame.h"
#include "state/app_state.h"
#include "state/pass_result.h"

// Text rows and columns (cells of 8 x 14 pixels, from 1).
inline constexpr int YEAR_TITLE_ROW = 6;
inline constexpr int YEAR_HEADING_ROW = 7;
inline constexpr int YEAR_MOON_ROW = 8;
inline constexpr int YEAR_FIRST_SHOWER_ROW = 9;
inline constexpr int YEAR_TEXT_COL = 44;
// The strip's left edge, pixels, and the columns of the figures.
inline constexpr int YEAR_STRIP_LEFT = 792;
inline constexpr int YEAR_CODE_COL = 64, YEAR_MAX_COL = 69, YEAR_MOON_COL = 83, YEAR_BEST_COL = 89, YEAR_RATE_COL = 95;

struct YearPanelLayout {
    PanelBox box{};
    int day_px = 2;       // strip pixels a day: 2, or 1 on a narrow window
    int lines = 0;        // shower lines shown
    int scroll = 0;       // lines scrolled up, 0..max_scroll
    int max_scroll = 0;
    int close_col = 0;    // the close mark's cell on the title row
};

// Where the window stands for `count` showers on a screen_w x screen_h
// window, scrolled by `scroll` lines (held to 0..max_scroll).
YearPanelLayout year_panel_layout(int screen_w, int screen_h, int count, int scroll);

// Opens or closes the window; opening it closes the watch panel, which
// stands in the same place (the watch is kept).
void toggle_year_panel(AppState& st);
// Works out the overview while the window is open (kept between redraws).
void work_out_year_panel(AppState& st);
void draw_year_panel(Display& d, const ShownState& st);
// Clicks inside the open window: the close mark, a shower's line; the
// rest of the window takes the click and does nothing.
bool year_panel_click(AppState& st, PassResult& result);
bool year_panel_wheel(AppState& st, PassResult& result);
