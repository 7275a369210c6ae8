#include "panels/year_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "astro/notation.h"
#include "astro/time_fields.h"
#include "astro/working_time.h"
#include "display/palette.h"
#include "showers/greek_names.h"
#include "showers/year_overview.h"
#include "state/input_pauses.h"
#include "state/year_scan.h"

namespace {

bool panel_shown(const ShownState& st) { return st.ui.panel_year == SWITCH_ON && st.look.view.full_screen != SWITCH_ON; }

constexpr int WIN_LEFT = 336, WIN_TOP = 62;
// Text rows the window keeps free below it (the bottom rows of the screen).
constexpr int ROWS_KEPT_BELOW = 2;
constexpr int NAME_CHARS = 19;
constexpr const char* HEADING = "Shower              Cod  Maximum       Moon  Best   HR";
constexpr const char* MONTH_LETTERS = "JFMAMJJASOND";

void put(Display& d, int row, int col, const std::string& text, Rgb fg, Rgb bg = PANEL_GROUND_GREY) {
    set_colours(d, fg, bg);
    locate(d, row, col);
    print_text(d, text);
}

// Pixel column of the strip where day d (0 = 1 January) starts.
int day_x(const YearPanelLayout& l, int d) { return YEAR_STRIP_LEFT + d * l.day_px; }

Rgb blend(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return rgb(mix(rgb_r(a), rgb_r(b)), mix(rgb_g(a), rgb_g(b)), mix(rgb_b(a), rgb_b(b)));
}

// A filled rectangle of page pixels (x1..x2, y1..y2 from the top-left corner).
void fill_px(Display& d, int x1, int y1, int x2, int y2, Rgb c) {
    fill_box(d, logical_x(d, x1), logical_y(d, y1), logical_x(d, x2), logical_y(d, y2), c);
}

// Day of its year (0 = 1 January) of the date t[1..3].
int day_of(const int t[7]) { return int(julian_date_0h(t[1], t[2], t[3]) - julian_date_0h(1, 1, t[3])); }

// Day of the year (0 = 1 January) of the working date, -1 in another year.
int working_day(const ShownState& st, int year) {
    const int* w = st.look.clock.work_time;
    if (w[TIME_YEAR] != year || w[TIME_MONTH] < 1 || w[TIME_MONTH] > 12) return -1;
    return day_of(w);
}

std::string title_text(const ShownState& st, const YearOverview& y) {
    std::string place = "this place";
    const int loc = st.look.settings.selected_locality;
    if (loc >= 1 && loc <= LOCALITY_COUNT) {
        const std::string& name = st.look.settings.localities[loc].loc_name;
        const std::size_t e = name.find_last_not_of(' ');
        if (e != std::string::npos) place = name.substr(0, e + 1);
    }
    return "Year " + std::to_string(y.year) + " at a glance: " + place + ", dark-sky LM " + format_using("#.#", y.dark_lm) +
           ", times " + st.look.place.zone_abbr;
}

void draw_strip_ground(Display& d, const ShownState& st, const YearPanelLayout& l, const YearOverview& y, int last_row) {
    const int top = 14 * (YEAR_MOON_ROW - 1), bottom = 14 * last_row - 1;
    fill_px(d, day_x(l, 0), top, day_x(l, y.days) - 1, bottom, YEAR_STRIP_GROUND);
    // Month starts: a faint line and the month's letter above the strip.
    for (int m = 1; m <= 12; ++m) {
        const int first[7] = {0, 1, m, y.year, 0, 0, 0};
        const int x = day_x(l, day_of(first));
        fill_px(d, x, top, x, bottom, YEAR_MONTH_TICK);
        put(d, YEAR_HEADING_ROW, x / 8 + 1, std::string(1, MONTH_LETTERS[m - 1]), SHOWER_LIST_HEADING);
    }
    // The Moon day by day: dark at new, bright at full.
    for (int dd = 0; dd < y.days; ++dd)
        fill_px(d, day_x(l, dd), top + 2, day_x(l, dd) + l.day_px - 1, top + 11,
                blend(YEAR_MOON_NEW, YEAR_MOON_FULL, y.moon_fraction_day[std::size_t(dd)]));
    (void)st;
}

void draw_line(Display& d, const ShownState& st, const YearPanelLayout& l, const YearOverview& y, int i, int row) {
    const YearShowerRow& r = y.rows[std::size_t(i)];
    const ShowerRecord& rec = st.data.showers.rows[r.shower];
    const bool selected = r.shower == st.look.selected_shower;
    const Rgb ink = selected ? PANEL_SHOWER_RED : i % 2 == 0 ? SHOWER_LIST_ODD_ROW : SHOWER_LIST_EVEN_ROW;
    put(d, row, YEAR_TEXT_COL, rec.row_text.substr(0, NAME_CHARS), ink);
    const GreekName g = greek_name(rec.row_text);
    if (g.position >= 1 && g.position <= NAME_CHARS) {
        const int col = YEAR_TEXT_COL + g.position - 1;
        put(d, row, col, "  ", ink);
        copy_greek_glyph(d, st.data.horizon.glyph_strip, g.glyph, 8 * (col - 1), 14 * (row - 1), SHOWER_LIST_GLYPH, ink);
    }
    put(d, row, YEAR_CODE_COL, rec.code, ink);
    if (r.found) {
        const int* m = r.max_time.data();
        put(d, row, YEAR_MAX_COL,
            std::string(MONTH_NAMES[m[TIME_MONTH]]) + " " + two_digit(m[TIME_DAY]) + " " + two_digit(m[TIME_HOUR]) + ":" +
                two_digit(m[TIME_MINUTE]),
            ink);
        put(d, row, YEAR_MOON_COL, format_using("###", 100 * r.moon_fraction) + "%", ink);
        if (r.best_hours >= 0) {
            put(d, row, YEAR_BEST_COL, format_hh_mm(std::fmod(r.best_hours, 24.0f)), ink);
            // Tenths below 10 (a minor shower's few an hour), whole numbers above.
            put(d, row, YEAR_RATE_COL, format_using(r.best_rate < 9.95f ? "#.#" : "###", r.best_rate), PANEL_VALUE_BLUE);
        } else {
            put(d, row, YEAR_BEST_COL, "  -", ink);
            put(d, row, YEAR_RATE_COL, "  -", ink);
        }
    } else {
        put(d, row, YEAR_MAX_COL, "   -", ink);
    }
    // The activity: a column a day as high as the ZHR's share of its peak.
    const int base = 14 * row - 2;
    const Rgb bar = selected ? YEAR_ACTIVITY_SELECTED : YEAR_ACTIVITY;
    // Days of the same height are filled as one run.
    const auto height = [&](int dd) {
        const int level = y.level[std::size_t(i)][std::size_t(dd)];
        return level == 0 ? 0 : 1 + level * 10 / 255;
    };
    for (int dd = 0; dd < y.days;) {
        const int h = height(dd);
        int end = dd + 1;
        while (end < y.days && height(end) == h) ++end;
        if (h > 0) fill_px(d, day_x(l, dd), base - h + 1, day_x(l, end) - 1, base, bar);
        dd = end;
    }
    if (r.found && r.max_time[TIME_YEAR] == y.year) {
        const int x = day_x(l, day_of(r.max_time.data()));
        fill_px(d, x, base - 12, x + l.day_px - 1, base - 11, YEAR_MAXIMUM_TICK);
    }
}

}  // namespace

YearPanelLayout year_panel_layout(int screen_w, int screen_h, int count, int scroll) {
    YearPanelLayout l;
    l.day_px = screen_w - 16 >= YEAR_STRIP_LEFT + 2 * YEAR_DAYS_MAX ? 2 : 1;
    const int last_row = std::max(YEAR_FIRST_SHOWER_ROW, screen_h / 14 - ROWS_KEPT_BELOW);
    const int room = last_row - YEAR_FIRST_SHOWER_ROW + 1;
    count = std::max(count, 0);
    // A table too long for the window keeps its last row for "v N more".
    l.lines = count <= room ? count : std::max(1, room - 1);
    l.max_scroll = count - l.lines;
    l.scroll = std::clamp(scroll, 0, l.max_scroll);
    const int right = YEAR_STRIP_LEFT + YEAR_DAYS_MAX * l.day_px + 12;
    const int rows = YEAR_FIRST_SHOWER_ROW - 1 + l.lines + (l.max_scroll > 0 ? 1 : 0);
    l.box = PanelBox{WIN_LEFT, WIN_TOP, right, 14 * rows + 8};
    l.close_col = (right - 14) / 8 + 1;
    return l;
}

void toggle_year_panel(AppState& st) {
    toggle_switch(st.ui.panel_year);
    if (st.ui.panel_year == SWITCH_ON) st.ui.panel_watch = SWITCH_OFF;
}

void work_out_year_panel(AppState& st) {
    if (panel_shown(st)) year_overview(st);
}

void draw_year_panel(Display& d, const ShownState& st) {
    if (!panel_shown(st)) return;
    const YearOverview& y = st.calc.scans.year.overview;
    if (!y.valid) return;
    const Rgb old_fg = d.fg, old_bg = d.bg;
    const YearPanelLayout l = year_panel_layout(st.ui.screen_w, st.ui.screen_h, y.count, st.ui.year_scroll);
    const PanelBox& b = l.box;
    fill_px(d, b.left, b.top, b.right, b.bottom, PANEL_GROUND_GREY);
    put(d, YEAR_TITLE_ROW, YEAR_TEXT_COL, title_text(st, y), PANEL_LABEL_INK);
    put(d, YEAR_HEADING_ROW, YEAR_TEXT_COL, HEADING, SHOWER_LIST_HEADING);
    put(d, YEAR_MOON_ROW, YEAR_TEXT_COL, "Moon, day by day (bright: full)", PANEL_LABEL_INK);
    const int last_row = YEAR_FIRST_SHOWER_ROW + l.lines - 1;
    draw_strip_ground(d, st, l, y, last_row);
    for (int k = 0; k < l.lines; ++k) draw_line(d, st, l, y, k + l.scroll, YEAR_FIRST_SHOWER_ROW + k);
    if (l.scroll > 0) put(d, YEAR_MOON_ROW, YEAR_TEXT_COL + 36, "^ " + std::to_string(l.scroll) + " more", PANEL_LABEL_INK);
    if (l.max_scroll > l.scroll)
        put(d, last_row + 1, YEAR_TEXT_COL, "v " + std::to_string(l.max_scroll - l.scroll) + " more (mouse wheel)",
            PANEL_LABEL_INK);
    // The working date across the strip.
    const int today = working_day(st, y.year);
    if (today >= 0 && today < y.days) {
        const int x = day_x(l, today) + l.day_px / 2;
        fill_px(d, x, 14 * (YEAR_MOON_ROW - 1), x, 14 * last_row - 1, YEAR_WORKING_DATE);
    }
    box(d, logical_x(d, b.left), logical_y(d, b.top), logical_x(d, b.right), logical_y(d, b.bottom), SHOWER_LIST_OUTLINE);
    const int cx = 8 * (l.close_col - 1) + 1, cy = 14 * (YEAR_TITLE_ROW - 1) + 2;
    const double x1 = logical_x(d, cx), y1 = logical_y(d, cy), x2 = logical_x(d, cx + 10), y2 = logical_y(d, cy + 10);
    box(d, x1, y1, x2, y2, CLOSE_BOX_BRIGHT_BLUE);
    line(d, x1, y1, x2, y2, CLOSE_BOX_BRIGHT_BLUE);
    line(d, x1, y2, x2, y1, CLOSE_BOX_BRIGHT_BLUE);
    set_colours(d, old_fg, old_bg);
}

bool year_panel_click(AppState& st, PassResult& result) {
    if (!panel_shown(st)) return false;
    const YearOverview& y = st.calc.scans.year.overview;
    const YearPanelLayout l = year_panel_layout(st.ui.screen_w, st.ui.screen_h, y.valid ? y.count : 0, st.ui.year_scroll);
    if (!l.box.contains(st.ui.mouse_px, st.ui.mouse_py)) return false;
    const int row = st.ui.mouse_row, col = st.ui.mouse_col;
    result = PassResult::Idle;
    if (row == YEAR_TITLE_ROW && (col == l.close_col || col == l.close_col + 1)) {
        st.ui.panel_year = SWITCH_OFF;
        quiet_clicks(st);
        result = PassResult::Redraw;
        return true;
    }
    const int k = row - YEAR_FIRST_SHOWER_ROW;
    if (!y.valid || k < 0 || k >= l.lines) return true;
    const YearShowerRow& r = y.rows[std::size_t(k + l.scroll)];
    st.look.selected_shower = r.shower;
    if (r.found) {
        int t[7];
        if (r.best_hours >= 0) best_moment_fields(r, t);
        else std::copy(r.max_time.begin(), r.max_time.end(), t);
        int* w = st.look.clock.work_time;
        for (int f = TIME_DAY; f <= TIME_MINUTE; ++f) w[f] = t[f];
        w[TIME_SECOND] = 0;
    }
    quiet_clicks(st);
    result = PassResult::Redraw;
    return true;
}

bool year_panel_wheel(AppState& st, PassResult& result) {
    if (!panel_shown(st) || st.ui.mouse_wheel == st.ui.last_wheel) return false;
    const YearOverview& y = st.calc.scans.year.overview;
    const YearPanelLayout now = year_panel_layout(st.ui.screen_w, st.ui.screen_h, y.valid ? y.count : 0, st.ui.year_scroll);
    if (!now.box.contains(st.ui.mouse_px, st.ui.mouse_py)) return false;
    const int turned = st.ui.mouse_wheel - st.ui.last_wheel;
    st.ui.last_wheel = st.ui.mouse_wheel;
    st.ui.year_scroll =
        year_panel_layout(st.ui.screen_w, st.ui.screen_h, y.valid ? y.count : 0, now.scroll - turned).scroll;
    result = now.scroll == st.ui.year_scroll ? PassResult::Idle : PassResult::Redraw;
    return true;
}
