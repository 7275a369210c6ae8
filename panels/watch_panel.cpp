#include "panels/watch_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "display/palette.h"
#include "panels/map_context.h"
#include "skymap/projection.h"
#include "state/input_pauses.h"
#include "watch/watch_file.h"

namespace {

bool panel_shown(const ShownState& st) {
    return st.ui.panel_watch == SWITCH_ON && st.ui.watch.begun && st.look.view.full_screen != SWITCH_ON;
}

// Text rows the panel keeps free below it (the bottom rows of the screen).
constexpr int ROWS_KEPT_BELOW = 2;
constexpr int MOST_WARNING_ROWS = 3;
// Columns of the codes' table and of the averages, from the title's.
constexpr int KEY_DC = 1, CODE_DC = 4, COUNT_DC = 9, MAGS_DC = 16, ZHR_DC = 55, ALT_DC = 73, HR_DC = 80;
constexpr std::size_t MAGS_CHARS = 38;
constexpr int AVG_PERIODS_DC = 6, AVG_COUNT_DC = 14, AVG_ZHR_DC = 22, AVG_R_DC = 48, AVG_MEAN_DC = 66;

void put(Display& d, int row, int col, const std::string& text, Rgb fg) {
    set_colours(d, fg, PANEL_GROUND_GREY);
    locate(d, row, col);
    print_text(d, text);
}

std::string fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string pad_left(const std::string& s, std::size_t n) { return s.size() >= n ? s : std::string(n - s.size(), ' ') + s; }

std::string zone_text(ZoneOffset z) {
    const int m = std::abs(z.minutes);
    char buf[16];
    std::snprintf(buf, sizeof buf, "UT%c%d:%02d", z.minutes < 0 ? '-' : '+', m / 60, m % 60);
    return buf;
}

std::string cut(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// "-1:1 0:2.5 1:3": the classes holding meteors (halves shown).
std::string magnitudes_text(const WatchCount& c) {
    std::string s;
    for (int i = 0; i < WATCH_MAG_CLASSES; ++i) {
        const int h = c.mag_halves[i];
        if (h == 0) continue;
        if (!s.empty()) s += ' ';
        s += std::to_string(WATCH_MAG_FIRST + i) + ":" + std::to_string(h / 2) + (h % 2 ? ".5" : "");
    }
    return s.empty() ? "-" : s;
}

const PeriodRate* rate_of(const ShownState& st, int period, const std::string& code) {
    const WatchReduction& r = st.calc.watch_reduction;
    if (period < 0 || period >= int(r.periods.size())) return nullptr;
    for (const PeriodRate& p : r.periods[std::size_t(period)].rates)
        if (p.code == code) return &p;
    return nullptr;
}

std::string zhr_text(const PeriodRate& r) {
    switch (r.gap) {
        case RateGap::None: return fixed(r.zhr, 1) + " +- " + fixed(r.zhr_error, 1) + (r.radiant_low ? " low" : "");
        case RateGap::Sporadic: return "no radiant";
        case RateGap::UnknownCode: return "unknown code";
        case RateGap::NoMeteors: return "0";
        case RateGap::RadiantDown: return "radiant down";
        case RateGap::Fault: return "-";
    }
    return "-";
}

void draw_close_mark(Display& d, int row, int col) {
    const int cx = 8 * (col - 1) + 1, cy = 14 * (row - 1) + 2;
    const double x1 = logical_x(d, cx), y1 = logical_y(d, cy), x2 = logical_x(d, cx + 10), y2 = logical_y(d, cy + 10);
    box(d, x1, y1, x2, y2, CLOSE_BOX_BRIGHT_BLUE);
    line(d, x1, y1, x2, y2, CLOSE_BOX_BRIGHT_BLUE);
    line(d, x1, y2, x2, y1, CLOSE_BOX_BRIGHT_BLUE);
}

void draw_header(Display& d, const ShownState& st, int R, int K) {
    const WatchState& ws = st.ui.watch;
    const Watch& w = ws.watch;
    // The file's name (cut to the room before Save), marked while the
    // watch differs from what it holds.
    const bool changed = !ws.path.empty() && !(ws.watch == ws.saved);
    const std::string file = ws.path.empty() ? "(not saved)" : ws.path.substr(ws.path.find_last_of('/') + 1);
    put(d, R, K, "Watch log: ", WATCH_HEADING_INK);
    put(d, R, K + 11, cut(file, changed ? 39 : 49) + (changed ? " (changed)" : ""), WATCH_VALUE_INK);
    put(d, R, K + 62, "Save", WATCH_WORD_INK);
    put(d, R, K + 68, "New", WATCH_WORD_INK);
    put(d, R, K + 73, "VMDB", WATCH_WORD_INK);
    draw_close_mark(d, R, K + 88);
    put(d, R + 1, K, "Observer", PANEL_LABEL_INK);
    put(d, R + 1, K + 9, w.observer.empty() ? "(click to type)" : cut(w.observer, 32), WATCH_VALUE_INK);
    put(d, R + 1, K + 44, "IMO code", PANEL_LABEL_INK);
    put(d, R + 1, K + 54, w.imo_code.empty() ? "-" : w.imo_code, WATCH_VALUE_INK);
    put(d, R + 2, K, "Site", PANEL_LABEL_INK);
    put(d, R + 2, K + 9, w.place.name.empty() ? "-" : cut(w.place.name, 32), WATCH_VALUE_INK);
    put(d, R + 2, K + 44, "Country", PANEL_LABEL_INK);
    put(d, R + 2, K + 54, w.place.country.empty() ? "-" : cut(w.place.country, 32), WATCH_VALUE_INK);
    put(d, R + 3, K, "Lon", PANEL_LABEL_INK);
    put(d, R + 3, K + 4, fixed(std::fabs(w.place.longitude), 4) + (w.place.longitude < 0 ? " W" : " E"),
        WATCH_VALUE_INK);
    put(d, R + 3, K + 16, "Lat", PANEL_LABEL_INK);
    put(d, R + 3, K + 20, fixed(std::fabs(w.place.latitude), 4) + (w.place.latitude < 0 ? " S" : " N"),
        WATCH_VALUE_INK);
    put(d, R + 3, K + 32, zone_text(w.place.zone), WATCH_VALUE_INK);
    put(d, R + 3, K + 44, "Elevation", PANEL_LABEL_INK);
    put(d, R + 3, K + 54, fixed(w.place.elevation_m, 0) + " m", WATCH_VALUE_INK);
    if (!ws.message.empty())
        put(d, R + WATCH_MESSAGE_DR, K, cut(ws.message, WATCH_PANEL_COLS - 2),
            ws.message_kind == WatchMessageKind::Refused ? WATCH_REFUSAL_RED : WATCH_DONE_INK);
}

void draw_period(Display& d, const ShownState& st, int R, int K, const WatchPanelLayout& l) {
    const WatchState& ws = st.ui.watch;
    const Watch& w = ws.watch;
    const int n = int(w.periods.size());
    put(d, R + WATCH_PERIOD_DR, K, "Period " + std::to_string(n == 0 ? 0 : ws.period + 1) + " of " + std::to_string(n),
        WATCH_HEADING_INK);
    put(d, R + WATCH_PERIOD_DR, K + 16, "<", WATCH_WORD_INK);
    put(d, R + WATCH_PERIOD_DR, K + 19, ">", WATCH_WORD_INK);
    put(d, R + WATCH_PERIOD_DR, K + 23, "New period", WATCH_WORD_INK);
    put(d, R + WATCH_PERIOD_DR, K + 36, "times: local clock " + zone_text(w.place.zone), PANEL_LABEL_INK);
    const std::string mode = ws.magnitude_mode ? "ON " : "OFF";
    put(d, R + WATCH_KEYS_DR, K, "Keys: 1-9 a meteor of the code, 0 sporadic, Backspace takes back, Space magnitudes",
        PANEL_LABEL_INK);
    put(d, R + WATCH_KEYS_DR, K + 84, mode, ws.magnitude_mode ? WATCH_MAGNITUDE_MODE : PANEL_LABEL_INK);
    if (n == 0 || ws.period >= n) return;
    const WatchPeriod& p = w.periods[std::size_t(ws.period)];
    const int V = R + WATCH_VALUES_DR;
    put(d, V, K, "Start", PANEL_LABEL_INK);
    put(d, V, K + 6, watch_clock_text(p.start_min, w.place.zone), WATCH_VALUE_INK);
    put(d, V, K + 13, "End", PANEL_LABEL_INK);
    put(d, V, K + 18, watch_clock_text(p.end_min, w.place.zone), WATCH_VALUE_INK);
    put(d, V, K + 25, "Break", PANEL_LABEL_INK);
    put(d, V, K + 31, std::to_string(p.break_min) + " min", WATCH_VALUE_INK);
    put(d, V, K + 40, "Clouds %", PANEL_LABEL_INK);
    put(d, V, K + 49, std::to_string(p.clouds_percent), WATCH_VALUE_INK);
    put(d, V, K + 57, "LM", PANEL_LABEL_INK);
    put(d, V, K + 61, fixed(p.lm, 2), WATCH_VALUE_INK);
    put(d, V, K + 68, "[LM calc]", WATCH_WORD_INK);
    const int F = R + WATCH_FIELD_DR;
    put(d, F, K, "Field RA", PANEL_LABEL_INK);
    put(d, F, K + 9, fixed(p.field_ra, 1), WATCH_VALUE_INK);
    put(d, F, K + 17, "Dec", PANEL_LABEL_INK);
    put(d, F, K + 21, (p.field_dec >= 0 ? "+" : "") + fixed(p.field_dec, 1), WATCH_VALUE_INK);
    put(d, F, K + 30, "[map centre]", WATCH_WORD_INK);
    const WatchReduction& red = st.calc.watch_reduction;
    if (ws.period < int(red.periods.size())) {
        const PeriodReduction& pr = red.periods[std::size_t(ws.period)];
        put(d, F, K + 44, "Teff " + fixed(pr.teff_hours, 2) + " h   Sun's longitude " + fixed(pr.solar_longitude, 2),
            PANEL_LABEL_INK);
    }
    const int H = R + WATCH_CODES_HEADING_DR;
    put(d, H, K, "Key Code Count  Magnitudes (class:meteors)", WATCH_HEADING_INK);
    put(d, H, K + ZHR_DC, "ZHR +- error", WATCH_HEADING_INK);
    put(d, H, K + ALT_DC, "Alt", WATCH_HEADING_INK);
    put(d, H, K + HR_DC, "N/h", WATCH_HEADING_INK);
    int key = 0;
    for (int i = 0; i < l.code_rows; ++i) {
        const WatchCount& c = p.counts[std::size_t(i)];
        const int row = R + WATCH_FIRST_CODE_DR + i;
        std::string k = " ";
        if (c.code == WATCH_SPORADIC_CODE) k = "0";
        else if (++key <= WATCH_COUNT_KEYS) k = std::to_string(key);
        const bool pending = c.code == ws.pending_code;
        put(d, row, K + KEY_DC, k, WATCH_KEY_INK);
        put(d, row, K + CODE_DC, c.code, pending ? WATCH_MAGNITUDE_MODE : PANEL_LABEL_INK);
        put(d, row, K + COUNT_DC, pad_left(std::to_string(c.count), 5), WATCH_VALUE_INK);
        put(d, row, K + MAGS_DC, cut(magnitudes_text(c), MAGS_CHARS), WATCH_VALUE_INK);
        if (const PeriodRate* r = rate_of(st, ws.period, c.code)) {
            put(d, row, K + ZHR_DC, zhr_text(*r), r->radiant_low ? WATCH_WARNING_INK : WATCH_VALUE_INK);
            if (r->gap != RateGap::Sporadic && r->gap != RateGap::UnknownCode)
                put(d, row, K + ALT_DC, pad_left(fixed(r->radiant_alt_deg, 0), 3), WATCH_VALUE_INK);
            put(d, row, K + HR_DC, pad_left(fixed(r->hourly_rate, 1), 5), WATCH_VALUE_INK);
        }
    }
}

void draw_averages(Display& d, const ShownState& st, int R, int K, const WatchPanelLayout& l) {
    const WatchReduction& red = st.calc.watch_reduction;
    int row = R + WATCH_FIRST_CODE_DR + l.code_rows + 1;
    put(d, row, K, "Watch Periods Count   Average ZHR +- error      r +- error        Mean mag", WATCH_HEADING_INK);
    for (int i = 0; i < l.average_rows; ++i) {
        const ShowerReduction& s = red.showers[std::size_t(i)];
        ++row;
        put(d, row, K + 1, s.code, PANEL_LABEL_INK);
        put(d, row, K + AVG_PERIODS_DC, pad_left(std::to_string(s.periods), 3), WATCH_VALUE_INK);
        put(d, row, K + AVG_COUNT_DC, pad_left(std::to_string(s.count), 5), WATCH_VALUE_INK);
        if (s.has_zhr)
            put(d, row, K + AVG_ZHR_DC,
                fixed(s.zhr, 1) + " +- " + fixed(s.zhr_error, 1) +
                    (s.low_radiant_periods > 0 ? " (" + std::to_string(s.low_radiant_periods) + " low)" : ""),
                s.low_radiant_periods > 0 ? WATCH_WARNING_INK : WATCH_VALUE_INK);
        else
            put(d, row, K + AVG_ZHR_DC, s.code == WATCH_SPORADIC_CODE ? "no radiant" : "-", WATCH_VALUE_INK);
        if (s.has_r)
            put(d, row, K + AVG_R_DC, fixed(s.r, 2) + (s.has_r_error ? " +- " + fixed(s.r_error, 2) : ""),
                WATCH_VALUE_INK);
        else
            put(d, row, K + AVG_R_DC, "-", WATCH_VALUE_INK);
        put(d, row, K + AVG_MEAN_DC, s.has_mean_mag ? fixed(s.mean_mag, 2) : "-", WATCH_VALUE_INK);
    }
    for (int i = 0; i < l.warning_rows; ++i)
        put(d, ++row, K, cut(red.warnings[std::size_t(i)], WATCH_PANEL_COLS - 2), WATCH_WARNING_INK);
}

}  // namespace

const WatchPanelArea* watch_panel_area(int action, int field) {
    for (const WatchPanelArea& a : WATCH_PANEL_AREAS)
        if (a.action == action && (action != WATCH_ACT_EDIT || a.field == field)) return &a;
    return nullptr;
}

WatchPanelLayout watch_panel_layout(const ShownState& st) {
    WatchPanelLayout l;
    const WatchState& ws = st.ui.watch;
    const WatchReduction& red = st.calc.watch_reduction;
    const int R = WATCH_PANEL_ROW, K = WATCH_PANEL_COL;
    int room = std::max(0, st.ui.screen_h / 14 - ROWS_KEPT_BELOW - (R + WATCH_FIRST_CODE_DR) + 1);
    const int n = int(ws.watch.periods.size());
    const int codes = ws.period < n ? int(ws.watch.periods[std::size_t(ws.period)].counts.size()) : 0;
    l.code_rows = std::min(codes, room);
    room -= l.code_rows + 2;  // a blank row and the averages' heading
    l.average_rows = std::clamp(int(red.showers.size()), 0, std::max(room, 0));
    room -= l.average_rows;
    l.warning_rows = std::clamp(int(red.warnings.size()), 0, std::clamp(room, 0, MOST_WARNING_ROWS));
    l.last_row = R + WATCH_FIRST_CODE_DR + l.code_rows + 1 + l.average_rows + l.warning_rows;
    l.box = PanelBox{8 * (K - 1) - 10, 14 * (R - 1) - 8, 8 * (K - 1 + WATCH_PANEL_COLS) + 6, 14 * l.last_row + 6};
    return l;
}

void work_out_watch_panel(AppState& st) {
    if (!panel_shown(st)) return;
    const int custom = custom_slot(st.data.showers);
    const std::string custom_row = custom > 0 ? st.data.showers.rows[custom].row_text : std::string();
    if (st.calc.watch_reduced && st.calc.watch_reduced_from == st.ui.watch.watch &&
        st.calc.watch_reduced_custom_row == custom_row)
        return;
    st.calc.watch_reduction = reduce_watch(st.ui.watch.watch, st.data.showers, &st.data.tracks);
    st.calc.watch_reduced = true;
    st.calc.watch_reduced_from = st.ui.watch.watch;
    st.calc.watch_reduced_custom_row = custom_row;
}

void draw_watch_panel(Display& d, const ShownState& st) {
    if (!panel_shown(st)) return;
    const Rgb old_fg = d.fg, old_bg = d.bg;
    const WatchPanelLayout l = watch_panel_layout(st);
    const PanelBox& b = l.box;
    fill_box(d, logical_x(d, b.left), logical_y(d, b.top), logical_x(d, b.right), logical_y(d, b.bottom),
             PANEL_GROUND_GREY);
    box(d, logical_x(d, b.left), logical_y(d, b.top), logical_x(d, b.right), logical_y(d, b.bottom), PANEL_OUTLINE_BLUE);
    const int R = WATCH_PANEL_ROW, K = WATCH_PANEL_COL;
    draw_header(d, st, R, K);
    draw_period(d, st, R, K, l);
    draw_averages(d, st, R, K, l);
    set_colours(d, old_fg, old_bg);
}

bool watch_panel_click(AppState& st, PassResult& result) {
    if (!panel_shown(st)) return false;
    const WatchPanelLayout l = watch_panel_layout(st);
    if (!l.box.contains(st.ui.mouse_px, st.ui.mouse_py)) return false;
    result = PassResult::Idle;  // the panel covers the map: not a map click
    const int dr = st.ui.mouse_row - WATCH_PANEL_ROW, dc = st.ui.mouse_col - WATCH_PANEL_COL;
    const WatchPanelArea* hit = nullptr;
    for (const WatchPanelArea& a : WATCH_PANEL_AREAS)
        if (dr == a.dr && dc >= a.dc && dc < a.dc + a.width) hit = &a;
    if (hit == nullptr) return true;
    quiet_clicks(st);
    result = PassResult::Redraw;
    switch (hit->action) {
        case WATCH_ACT_CLOSE: toggle_watch_panel(st); break;
        case WATCH_ACT_SAVE: save_watch(st); break;
        case WATCH_ACT_NEW: start_watch(st); break;
        case WATCH_ACT_VMDB: export_watch(st); break;
        case WATCH_ACT_PREVIOUS: step_watch_period(st, -1); break;
        case WATCH_ACT_NEXT: step_watch_period(st, +1); break;
        case WATCH_ACT_NEW_PERIOD: add_watch_period(st); break;
        case WATCH_ACT_LM_CALC: take_lm_calculator(st); break;
        case WATCH_ACT_MAP_CENTRE: {
            // The sky at the projection's origin: the centre of the view
            // (the zenith in the all-sky view).
            const ProjectionParams pp = projection_params(st);
            const SkyPointer c = logical_to_sky(pp.origin_x, pp.origin_y, pp);
            take_watch_field(st, c.ra * RAD, c.dec * RAD);
            break;
        }
        case WATCH_ACT_EDIT: {
            TypedLine t;
            t.purpose = TypedFor::WatchValue;
            t.row = st.ui.mouse_row;
            t.col = WATCH_PANEL_COL + hit->dc;
            t.width = hit->width + 1;  // "? " and the value, to the next label
            t.fg = WATCH_TYPED_INK, t.bg = PANEL_GROUND_GREY;
            t.field = hit->field;
            begin_typed_line(st, t);
            break;
        }
        default: break;
    }
    return true;
}
