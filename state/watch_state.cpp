/*
 * Holds the watch being logged in WatchState and turns the panel's actions into edits of it:
 * starting or opening a watch, adding and stepping periods, typed values, count keys, saving and
 * exporting. Typed and counted values go through a watch_* refusal check first. On refusal,
 * refuse() sets a Refused message and the watch is left as it was; otherwise a Done message
 * reports the change. The count keys go through add_meteor, which records each meteor in ws.added
 * so take_back can undo the last one in its own period. Times are kept as UT minutes; the place's
 * zone offset applies only when a local hh:mm is typed or shown.
 */
#include "state/watch_state.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "showers/antihelion_record.h"
#include "showers/custom_radiant.h"
#include "showers/zhr_calculator.h"
#include "state/app_state.h"
#include "watch/vmdb_export.h"
#include "watch/watch_file.h"

namespace fs = std::filesystem;

namespace {

// The precision the watch file keeps (watch/watch_file.h), applied as
// values are taken, so that a watch saved and read back is the same record.
double rounded(double v, double step) { return std::round(v / step) * step; }

// Trims only spaces, not tabs; an all-space string gives "". Example: "  ab " gives a = 2 and last
// = 3, so substr(2, 2) is "ab".
std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Floors for a positive b, unlike C++ division, which truncates toward zero. floor_div(-1, 1440)
// is -((1 + 1439) / 1440) = -1, so a minute before the epoch falls on the day before and not on
// day 0.
long long floor_div(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// A whole number as typed ("12", "-3"); false for anything else.
bool parse_whole(const std::string& text, long long& out) {
    const std::string t = trimmed(text);
    // At most 9 characters keeps the value far inside long long. The character filter lets '+' and
    // '-' through anywhere, but strtoll then stops early on text like "1-2", and the end check
    // refuses it.
    if (t.empty() || t.size() > 9 || t.find_first_not_of("+-0123456789") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(t.c_str(), &end, 10);
    if (end != t.c_str() + t.size() || errno == ERANGE) return false;
    out = v;
    return true;
}

// Null when the period index is outside the list, which includes a watch with no periods.
WatchPeriod* edited_period(WatchState& ws) {
    if (ws.period < 0 || ws.period >= int(ws.watch.periods.size())) return nullptr;
    return &ws.watch.periods[std::size_t(ws.period)];
}

// The UT minutes of the working time (its clock is the place's zone).
long long working_minutes(const AppState& st) {
    // The working time is a local clock, so the zone offset is taken off to get UT. For example,
    // 22:00 in a zone of +60 minutes gives 21:00 UT.
    const int* t = st.look.clock.work_time;
    return watch_minutes_of(t[TIME_YEAR], t[TIME_MONTH], t[TIME_DAY], t[TIME_HOUR], t[TIME_MINUTE]) -
           st.look.place.zone_offset.minutes;
}

// The field centre a new period starts with: the selected radiant, else
// the zenith (degrees, to the file's 0.1).
void default_field(const AppState& st, float& ra, float& dec) {
    double r = 0, d = 0;
    if (selected_record(st.data.showers, st.look.selected_shower) != nullptr) {
        // RAD turns the radians of st.calc into degrees. With no shower selected, the zenith is
        // used: its RA is the local sidereal time and its Dec the latitude.
        r = st.calc.selected_radiant_ra * RAD, d = st.calc.selected_radiant_dec * RAD;
    } else {
        r = st.calc.astro.time.local_sidereal_time * RAD, d = st.look.place.observer_latitude * RAD;
    }
    r = std::fmod(r, 360.0);
    if (r < 0) r += 360;
    // Rounding can reach 360. For example, 359.96 rounds to 360.0, which is stored as 0 so RA
    // stays in 0..360.
    ra = float(rounded(r, 0.1));
    if (ra >= 360) ra = 0;
    dec = float(rounded(std::clamp(d, -90.0, 90.0), 0.1));
}

void set_codes(WatchPeriod& p, const std::vector<std::string>& codes) {
    // Replaces the counts with zero counts in the order of `codes`. That order decides which count
    // key stands for which code.
    p.counts.clear();
    for (const std::string& c : codes) {
        WatchCount n;
        n.code = c;
        p.counts.push_back(n);
    }
}

// A period of an hour from the working time, with the codes of the date.
WatchPeriod period_now(const AppState& st) {
    WatchPeriod p;
    // The start is held so that the whole hour still ends by WATCH_LATEST_MIN.
    p.start_min = std::clamp(working_minutes(st), WATCH_EARLIEST_MIN, WATCH_LATEST_MIN - 60);
    p.end_min = p.start_min + 60;
    const int lm = lm_mean(st.ui.lm_calc);
    // lm_mean gives hundredths of a magnitude: 612 becomes 6.12. A zero or refused mean falls back
    // to 6.5.
    p.lm = lm != 0 && watch_lm_refusal(lm / 100.0f).empty() ? float(rounded(lm / 100.0, 0.01)) : 6.5f;
    default_field(st, p.field_ra, p.field_dec);
    set_codes(p, watch_codes_now(st));
    return p;
}

void refuse(WatchState& ws, const std::string& why) { watch_message(ws, WatchMessageKind::Refused, why); }

// The code the count key `digit` stands for in p: 0 SPO, 1..9 the listed
// codes but SPO; "" when the key has none.
std::string code_of_key(const WatchPeriod& p, int digit) {
    // SPO is skipped wherever it stands in the list. With counts PER, CAP, ANT, SPO, keys 1 to 3
    // give PER, CAP and ANT, and key 4 gives "".
    if (digit == 0) return WATCH_SPORADIC_CODE;
    int k = 0;
    for (const WatchCount& c : p.counts) {
        if (c.code == WATCH_SPORADIC_CODE) continue;
        if (++k == digit) return c.code;
    }
    return std::string();
}

void add_meteor(WatchState& ws, const std::string& code, int magnitude) {
    WatchPeriod* p = edited_period(ws);
    if (p == nullptr) return refuse(ws, "no period: click New period");
    const std::string why = watch_add_meteor(*p, code, magnitude);
    if (!why.empty()) return refuse(ws, code + " not counted: " + why);
    // The period index is stored with the meteor so that take_back finds its period even after the
    // panel has moved to another. The message shows the new count and a 1-based period number.
    ws.added.push_back({ws.period, code, magnitude});
    const WatchCount* c = watch_count_of(*p, code);
    watch_message(ws, WatchMessageKind::Done,
                  "counted one " + code +
                      (magnitude == WATCH_NO_MAGNITUDE ? std::string() : " of magnitude " + std::to_string(magnitude)) +
                      ": " + std::to_string(c ? c->count : 0) + " in period " + std::to_string(ws.period + 1));
}

void take_back(WatchState& ws) {
    if (ws.added.empty()) return refuse(ws, "no meteor to take back");
    const WatchAdded a = ws.added.back();
    // The entry is popped before the checks, so an undo that is refused still drops that meteor
    // from the list.
    ws.added.pop_back();
    if (a.period < 0 || a.period >= int(ws.watch.periods.size()))
        return refuse(ws, "the period of the last " + a.code + " meteor is gone");
    const std::string why = watch_remove_meteor(ws.watch.periods[std::size_t(a.period)], a.code, a.magnitude);
    if (!why.empty()) return refuse(ws, a.code + " not taken back: " + why);
    // The panel moves to the period the meteor was taken from, so the change can be seen.
    ws.period = a.period;
    watch_message(ws, WatchMessageKind::Done, "took back one " + a.code);
}

}  // namespace

void watch_message(WatchState& w, WatchMessageKind kind, const std::string& text, bool to_stderr) {
    w.message = text;
    w.message_kind = kind;
    if (to_stderr) std::fprintf(stderr, "vespera: %s\n", text.c_str());
}

std::vector<std::string> watch_codes_now(const AppState& st) {
    std::vector<std::string> codes;
    const ShowerTable& t = st.data.showers;
    auto take = [&](int row) {
        // Stops at WATCH_MOST_CODES - 2 so that the antihelion and sporadic codes appended at the
        // end always fit. Table rows and radiant slots both count from 1.
        if (row < 1 || row > shower_count(t) || int(codes.size()) >= WATCH_MOST_CODES - 2) return;
        const std::string& c = t.rows[std::size_t(row)].code;
        if (!watch_code_refusal(c, t).empty() || c == WATCH_ANTIHELION_CODE) return;
        // Duplicates are skipped, so the second loop does not add the selected shower again and it
        // keeps key 1.
        if (std::find(codes.begin(), codes.end(), c) == codes.end()) codes.push_back(c);
    };
    // The selected shower first when it is active: its key is 1.
    const RadiantTable& a = st.calc.active;
    for (int s = 1; s <= a.active_count; ++s)
        if (a.slots[s].kind == SHOWER_IMO && a.slots[s].shower == st.look.selected_shower) take(a.slots[s].shower);
    for (int s = 1; s <= a.active_count; ++s)
        if (a.slots[s].kind == SHOWER_IMO) take(a.slots[s].shower);
    codes.push_back(WATCH_ANTIHELION_CODE);
    codes.push_back(WATCH_SPORADIC_CODE);
    return codes;
}

void start_watch(AppState& st) {
    WatchState& ws = st.ui.watch;
    Watch w;
    // The observer, IMO code, country and elevation are copied out before the reset, so they carry
    // over from the previous watch. Everything else in WatchState, including the meteors for
    // Backspace, the file path and the saved copy, starts empty.
    w.observer = ws.watch.observer;
    w.imo_code = ws.watch.imo_code;
    w.place.country = ws.watch.place.country;
    w.place.elevation_m = ws.watch.place.elevation_m;
    const int loc = st.look.settings.selected_locality;
    if (loc >= 1 && loc <= LOCALITY_COUNT) {
        const std::string name = trimmed(st.look.settings.localities[loc].loc_name);
        // The site name is taken from the selected locality only when that locality is valid and
        // its name passes the text check; otherwise it stays empty.
        if (watch_text_refusal(name).empty()) w.place.name = name;
    }
    // The longitude is scaled by 15 to degrees. Both coordinates are rounded to the file's 0.0001
    // and held to their ranges.
    w.place.longitude = std::clamp(rounded(st.look.place.observer_longitude * 15.0, 0.0001), -180.0, 180.0);
    w.place.latitude = std::clamp(rounded(st.look.place.observer_latitude * double(RAD), 0.0001), -90.0, 90.0);
    w.place.zone = st.look.place.zone_offset;
    w.periods.push_back(period_now(st));
    ws = WatchState{};
    ws.begun = true;
    ws.watch = w;
    watch_message(ws, WatchMessageKind::Done, "new watch: type the observer's name, then count");
}

// The newest watch file of the folder ("" when none): the watch an
// observer most likely goes on with.
std::string newest_watch_file(const std::string& dir) {
    std::error_code ec;
    std::string best;
    fs::file_time_type best_time{};
    // A filesystem error ends the scan or skips that entry, and the best found so far is kept.
    if (dir.empty() || !fs::is_directory(dir, ec)) return best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != WATCH_FILE_EXTENSION || !it->is_regular_file(ec)) continue;
        const fs::file_time_type t = it->last_write_time(ec);
        if (ec) continue;
        // Equal write times are decided by the larger path text, so the same folder always gives
        // the same file.
        if (best.empty() || t > best_time || (t == best_time && p.string() > best)) best = p.string(), best_time = t;
    }
    return best;
}

void toggle_watch_panel(AppState& st) {
    toggle_switch(st.ui.panel_watch);
    // The year at a glance stands in the same place: it closes.
    if (st.ui.panel_watch == SWITCH_ON) st.ui.panel_year = SWITCH_OFF;
    // Only opening the panel with no watch yet loads or starts one. Closing the panel, or
    // reopening it with a watch, keeps the watch as it is.
    if (st.ui.panel_watch != SWITCH_ON || st.ui.watch.begun) return;
    // The newest watch of the folder goes on; without one a new watch starts.
    const std::string path = newest_watch_file(st.data.watches_dir);
    if (!path.empty()) {
        WatchRead r = read_watch_file(path, st.data.showers);
        if (r.is_watch) {
            WatchState& ws = st.ui.watch;
            ws = WatchState{};
            ws.begun = true;
            ws.watch = std::move(r.watch);
            // The last period is edited; max keeps the index at 0 when the file held no periods.
            ws.period = std::max(0, int(ws.watch.periods.size()) - 1);
            ws.path = path;
            // The saved copy is set to the watch as read, so the watch matches its file.
            ws.saved = ws.watch;
            // Only the first fault is shown, with the number of the others. Three faults give
            // "first fault (and 2 more; what was kept is shown)".
            if (r.faults.empty())
                watch_message(ws, WatchMessageKind::Done, "opened " + path + " (New starts another watch)");
            else
                watch_message(ws, WatchMessageKind::Refused,
                              r.faults.front() + (r.faults.size() > 1 ? " (and " + std::to_string(r.faults.size() - 1) +
                                                                            " more; what was kept is shown)"
                                                                      : " (what was kept is shown)"));
            return;
        }
    }
    start_watch(st);
}

void add_watch_period(AppState& st) {
    WatchState& ws = st.ui.watch;
    std::vector<WatchPeriod>& ps = ws.watch.periods;
    if (int(ps.size()) >= WATCH_MOST_PERIODS)
        return refuse(ws, "no more periods: a watch holds " + std::to_string(WATCH_MOST_PERIODS));
    WatchPeriod next;
    // The first period is built from the working time. Each later one follows the last period
    // through watch_next_period, which can refuse past the range.
    if (ps.empty()) {
        next = period_now(st);
    } else if (!watch_next_period(ps.back(), next)) {
        return refuse(ws, "no period after the last: past the program's range");
    }
    ps.push_back(next);
    ws.period = int(ps.size()) - 1;
    // Clearing a waiting magnitude keeps it from landing on the new period.
    ws.pending_code.clear();
    watch_message(ws, WatchMessageKind::Done, "period " + std::to_string(ps.size()) + " begins where the last ended");
}

void step_watch_period(AppState& st, int step) {
    WatchState& ws = st.ui.watch;
    const int n = int(ws.watch.periods.size());
    // Keeps the index within the periods; with none it stays 0.
    ws.period = n == 0 ? 0 : std::clamp(ws.period + step, 0, n - 1);
    ws.pending_code.clear();
}

void take_lm_calculator(AppState& st) {
    WatchState& ws = st.ui.watch;
    WatchPeriod* p = edited_period(ws);
    if (p == nullptr) return refuse(ws, "no period: click New period");
    const int lm = lm_mean(st.ui.lm_calc);
    // A mean of 0 hundredths means no star count has been taken yet.
    if (lm == 0) return refuse(ws, "the LM calculator has no value: count stars in its areas first");
    const std::string why = watch_lm_refusal(lm / 100.0f);
    if (!why.empty()) return refuse(ws, why);
    p->lm = float(rounded(lm / 100.0, 0.01));
    watch_message(ws, WatchMessageKind::Done, "LM from the LM calculator");
}

void take_watch_field(AppState& st, double ra_deg, double dec_deg) {
    WatchState& ws = st.ui.watch;
    WatchPeriod* p = edited_period(ws);
    if (p == nullptr) return refuse(ws, "no period: click New period");
    // RA is wrapped before rounding. For example, -0.02 becomes 359.98, rounds to 360.0 and is
    // stored as 0.
    double ra = std::fmod(ra_deg, 360.0);
    if (ra < 0) ra += 360;
    float r = float(rounded(ra, 0.1));
    if (r >= 360) r = 0;
    const float d = float(rounded(dec_deg, 0.1));
    const std::string why = watch_field_refusal(r, d);
    if (!why.empty()) return refuse(ws, why);
    p->field_ra = r, p->field_dec = d;
    watch_message(ws, WatchMessageKind::Done, "field centre from the map's centre");
}

void take_watch_entry(AppState& st, int field, const std::string& text) {
    WatchState& ws = st.ui.watch;
    Watch& w = ws.watch;
    const std::string t = trimmed(text);
    std::string why;
    switch (field) {
        case WATCH_FIELD_OBSERVER:
        case WATCH_FIELD_SITE:
        case WATCH_FIELD_COUNTRY: {
            why = watch_text_refusal(t);
            if (!why.empty()) return refuse(ws, why);
            (field == WATCH_FIELD_OBSERVER ? w.observer : field == WATCH_FIELD_SITE ? w.place.name : w.place.country) = t;
            break;
        }
        case WATCH_FIELD_IMO_CODE: {
            std::string code = t;
            // The IMO code is uppercased before its check, so lower-case typing is accepted.
            for (char& c : code) c = char(std::toupper(static_cast<unsigned char>(c)));
            why = watch_imo_code_refusal(code);
            if (!why.empty()) return refuse(ws, why);
            w.imo_code = code;
            break;
        }
        case WATCH_FIELD_ELEVATION: {
            float v = 0;
            if (!parse_degrees(t, v)) return refuse(ws, "elevation: not a number: " + t);
            // The elevation is rounded to whole metres before its check.
            v = float(std::round(v));
            why = watch_elevation_refusal(v);
            if (!why.empty()) return refuse(ws, why);
            w.place.elevation_m = v;
            break;
        }
        default: {
            WatchPeriod* p = edited_period(ws);
            if (p == nullptr) return refuse(ws, "no period: click New period");
            const WatchPeriod* before = ws.period > 0 ? &w.periods[std::size_t(ws.period - 1)] : nullptr;
            const WatchPeriod* after =
                ws.period + 1 < int(w.periods.size()) ? &w.periods[std::size_t(ws.period + 1)] : nullptr;
            // Period values are edited on the copy q, and *p is written only when every check
            // passes, so a refused value leaves the period untouched.
            WatchPeriod q = *p;
            if (field == WATCH_FIELD_START || field == WATCH_FIELD_END) {
                int h = 0, m = 0;
                if (!parse_end_time(t, h, m)) return refuse(ws, "time must be hh:mm (local clock): " + t);
                // A typed start is put nearest the old start. A typed end is put first after that
                // start, so an end time past midnight goes to the next day.
                if (field == WATCH_FIELD_START) q.start_min = watch_time_near(p->start_min, w.place.zone, h, m, false);
                else q.end_min = watch_time_near(p->start_min, w.place.zone, h, m, true);
                why = watch_times_refusal(q.start_min, q.end_min);
                // The new times are checked against both neighbouring periods, and the break is
                // checked again against the new length.
                if (why.empty() && before) why = watch_order_refusal(before->end_min, q.start_min);
                if (why.empty() && after) why = watch_order_refusal(q.end_min, after->start_min);
                if (why.empty()) why = watch_break_refusal(q.break_min, q.end_min - q.start_min);
            } else if (field == WATCH_FIELD_BREAK || field == WATCH_FIELD_CLOUDS) {
                long long v = 0;
                if (!parse_whole(t, v)) return refuse(ws, "not a whole number: " + t);
                // Held to ±1,000,000 before the narrowing to int; the refusal checks then decide
                // the real range.
                const int iv = int(std::clamp(v, -1000000LL, 1000000LL));
                if (field == WATCH_FIELD_BREAK) {
                    why = watch_break_refusal(iv, q.end_min - q.start_min);
                    q.break_min = iv;
                } else {
                    why = watch_clouds_refusal(iv);
                    q.clouds_percent = iv;
                }
            } else {
                float v = 0;
                if (!parse_degrees(t, v)) return refuse(ws, "not a number: " + t);
                if (field == WATCH_FIELD_LM) {
                    why = watch_lm_refusal(v);
                    q.lm = float(rounded(v, 0.01));
                } else if (field == WATCH_FIELD_FIELD_RA) {
                    q.field_ra = float(rounded(v, 0.1));
                    // RA and Dec are checked together, each with the other coordinate as it
                    // stands.
                    why = watch_field_refusal(q.field_ra, q.field_dec);
                } else if (field == WATCH_FIELD_FIELD_DEC) {
                    q.field_dec = float(rounded(v, 0.1));
                    why = watch_field_refusal(q.field_ra, q.field_dec);
                } else {
                    return refuse(ws, "no such value");
                }
            }
            if (!why.empty()) return refuse(ws, why);
            *p = q;
            break;
        }
    }
    // A value taken without a problem clears the last message.
    watch_message(ws, WatchMessageKind::None, "");
}

bool watch_panel_key(AppState& st, const std::string& key) {
    WatchState& ws = st.ui.watch;
    // Only single-character keys are taken, and none while the panel is closed, no watch exists or
    // full screen is on. Declined keys go back to the caller.
    if (st.ui.panel_watch != SWITCH_ON || !ws.begun || st.look.view.full_screen == SWITCH_ON || key.size() != 1)
        return false;
    const char c = key[0];
    const bool digit = c >= '0' && c <= '9';
    if (!ws.pending_code.empty()) {
        if (c == '-') {
            // '-' toggles, so typing it twice cancels the sign.
            ws.pending_minus = !ws.pending_minus;
            watch_message(ws, WatchMessageKind::Done,
                          ws.pending_code + ": magnitude " + (ws.pending_minus ? "-" : "") + "? (0..7, Escape: none)");
            return true;
        }
        if (digit) {
            // Each digit is one whole magnitude: '-' then '3' gives -3.
            const int mag = (ws.pending_minus ? -1 : 1) * (c - '0');
            ws.pending_minus = false;
            const std::string why = watch_magnitude_refusal(mag);
            if (!why.empty()) {
                // A refused magnitude keeps the pending code, so the next digit retries it.
                refuse(ws, ws.pending_code + ": " + why + "; type it again");
                return true;
            }
            // The code is copied because add_meteor takes a reference, and pending_code is cleared
            // before the call.
            const std::string code = ws.pending_code;
            ws.pending_code.clear();
            add_meteor(ws, code, mag);
            return true;
        }
        // Escape or Backspace while a magnitude is awaited only cancels it; Backspace does not
        // take back a meteor then.
        if (c == '\x1B' || c == '\b') {
            ws.pending_code.clear();
            ws.pending_minus = false;
            watch_message(ws, WatchMessageKind::Done, "no meteor added");
            return true;
        }
    }
    if (c == ' ') {
        ws.magnitude_mode = !ws.magnitude_mode;
        ws.pending_code.clear();
        ws.pending_minus = false;
        watch_message(ws, WatchMessageKind::Done,
                      ws.magnitude_mode ? "magnitude mode: a count key, then the magnitude (- first when negative)"
                                        : "magnitude mode off: a count key adds a meteor");
        return true;
    }
    if (c == '\b') {
        take_back(ws);
        return true;
    }
    // Other non-digit keys, including any while a magnitude waits, are left to other handlers and
    // keep the pending code.
    if (!digit) return false;
    const WatchPeriod* p = edited_period(ws);
    if (p == nullptr) {
        refuse(ws, "no period: click New period");
        return true;
    }
    const std::string code = code_of_key(*p, c - '0');
    if (code.empty()) {
        refuse(ws, std::string("no code on key ") + c);
        return true;
    }
    if (ws.magnitude_mode) {
        ws.pending_code = code;
        ws.pending_minus = false;
        watch_message(ws, WatchMessageKind::Done, code + ": magnitude? (- first when negative; Escape: none)");
        return true;
    }
    add_meteor(ws, code, WATCH_NO_MAGNITUDE);
    return true;
}

void save_watch(AppState& st) {
    WatchState& ws = st.ui.watch;
    const std::string& dir = st.data.watches_dir;
    // Saving refusals are also written to stderr.
    if (dir.empty())
        return watch_message(ws, WatchMessageKind::Refused,
                             "not saved: no watches folder (neither XDG_DATA_HOME nor HOME is set)", true);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return watch_message(ws, WatchMessageKind::Refused, "not saved: cannot make " + dir + ": " + ec.message(), true);
    // The file name comes from the watch itself, so the file it goes to can change as the watch is
    // edited.
    const std::string path = dir + "/" + watch_file_name(ws.watch);
    std::string why;
    if (!write_watch_file(path, ws.watch, &why))
        return watch_message(ws, WatchMessageKind::Refused, "not saved: " + path + ": " + why, true);
    // Only a successful write updates the path and the saved copy.
    ws.path = path;
    ws.saved = ws.watch;
    watch_message(ws, WatchMessageKind::Done, "saved " + path);
}

void export_watch(AppState& st) {
    WatchState& ws = st.ui.watch;
    // The watch is checked for export before any folder is made.
    const std::string refusal = vmdb_export_refusal(ws.watch);
    if (!refusal.empty()) return watch_message(ws, WatchMessageKind::Refused, "not exported: " + refusal, true);
    const std::string& dir = st.data.watches_dir;
    if (dir.empty())
        return watch_message(ws, WatchMessageKind::Refused,
                             "not exported: no watches folder (neither XDG_DATA_HOME nor HOME is set)", true);
    const std::string folder = dir + "/vmdb";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return watch_message(ws, WatchMessageKind::Refused, "not exported: cannot make " + folder + ": " + ec.message(),
                             true);
    std::string why;
    if (!write_vmdb_files(folder, ws.watch, &why))
        return watch_message(ws, WatchMessageKind::Refused, "not exported: " + why, true);
    watch_message(ws, WatchMessageKind::Done, "VMDB files written to " + folder);
}

std::string watch_clock_text(long long ut_min, ZoneOffset zone) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    // The zone is added to turn UT into the local clock. Only hours and minutes are written; the
    // 8-byte buffer holds "hh:mm" and its terminator.
    watch_calendar_of(ut_min + zone.minutes, y, mo, d, h, mi);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", h, mi);
    return buf;
}

long long watch_time_near(long long near_min, ZoneOffset zone, int hour, int minute, bool after) {
    const long long day = WATCH_MINUTES_PER_DAY;
    // Takes the start of near_min's local day, puts the typed clock time on it, and turns the
    // result back into UT.
    const long long local_day = floor_div(near_min + zone.minutes, day) * day;
    long long t = local_day + hour * 60 + minute - zone.minutes;
    // With `after`, the result is strictly later than near_min and at most a day later. Otherwise
    // it lies within half a day, and an exact 12 hours apart gives the later time. For example,
    // near 23:00 local with 01:00 typed first gives 01:00 the same day, 22 hours back, which then
    // moves a day on to 2 hours after.
    if (after) {
        while (t <= near_min) t += day;
        while (t - day > near_min) t -= day;
    } else {
        while (t - near_min > day / 2) t -= day;
        while (near_min - t >= day / 2) t += day;
    }
    return t;
}
