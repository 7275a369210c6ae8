/*
 * Reads and writes the line-based watch file. The file has a fixed first line, then header keys,
 * then blocks opened by "period" and closed by "end" that hold break, clouds, lm, field, count and
 * mags lines. read_watch_text walks the text once: lines before the first period go to
 * read_header_line, and lines inside a block go to read_period_line, which records only the
 * block's first fault in a PeriodBlock. close_period then either keeps the period or reports it
 * and leaves it out, so one damaged period does not stop the rest. Faults gather in a FaultLines
 * and are handed to WatchRead.faults at every return. Writing checks watch_file_refusal, renders
 * the text with watch_file_text and replaces the file through replace_file_atomically.
 */
#include "watch/watch_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "datafiles/fault_lines.h"
#include "support/atomic_file.h"

namespace {

constexpr int HALVES = 2;
constexpr std::size_t MOST_NAME_SITE_CHARS = 40;
constexpr int NO_LINE = 0;

// Splits a line into its key and the rest (blanks around the rest dropped).
void split_key(const std::string& line, std::string& key, std::string& value) {
    // Only a space ends the key; a tab straight after the key stays part of it, and the key is
    // then unknown. Example: "count   PER 12  " gives key "count" and value "PER 12".
    const std::size_t blank = line.find(' ');
    key = line.substr(0, blank);
    value.clear();
    if (blank == std::string::npos) return;
    const std::size_t a = line.find_first_not_of(" \t", blank);
    if (a == std::string::npos) return;
    value = line.substr(a, line.find_last_not_of(" \t") - a + 1);
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// A number written as [sign] digits [. digits]: nothing else (no
// exponent, no blanks, no "inf"), at most 20 characters, so every value
// read is finite and small.
bool decimal_of(const std::string& text, double& value) {
    // Forms such as "5.", ".5" and "+3" are taken; a lone sign or "." has no digit and is refused.
    if (text.empty() || text.size() > 20) return false;
    std::size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    bool digits = false, point = false;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] >= '0' && text[k] <= '9') digits = true;
        else if (text[k] == '.' && !point) point = true;
        else return false;
    }
    if (!digits) return false;
    value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value);
}

bool whole_of(const std::string& text, long long& value) {
    double v;
    // A point is refused even in "3.0"; the 1e15 bound keeps the cast to long long exact and in
    // range.
    if (!decimal_of(text, v) || text.find('.') != std::string::npos || std::fabs(v) > 1e15) return false;
    value = (long long)(v);
    return true;
}

// Example: rounded(6.456, 0.01) gives 6.46, up to floating-point error.
double rounded(double v, double step) { return std::round(v / step) * step; }

// "YYYY-MM-DD" and "HH:MM" as minutes since 1970; false when either is no
// date or time of the calendar.
bool time_of(const std::string& date, const std::string& clock, long long& minutes) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || clock.size() != 5 || clock[2] != ':') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[i] < '0' || date[i] > '9') return false;
    for (std::size_t i : {0, 1, 3, 4})
        if (clock[i] < '0' || clock[i] > '9') return false;
    const int y = std::atoi(date.substr(0, 4).c_str()), mo = std::atoi(date.substr(5, 2).c_str()),
              d = std::atoi(date.substr(8, 2).c_str());
    const int h = std::atoi(clock.substr(0, 2).c_str()), mi = std::atoi(clock.substr(3, 2).c_str());
    // The fields are all digits, so none is negative. Days up to 99 pass here and are caught by
    // the round trip below. The year is left to watch_times_refusal.
    if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59) return false;
    // Converting there and back exposes dates the calendar lacks: 31 April becomes 1 May, so the
    // day differs.
    const long long m = watch_minutes_of(y, mo, d, h, mi);
    int y2, mo2, d2, h2, mi2;
    watch_calendar_of(m, y2, mo2, d2, h2, mi2);
    if (d2 != d) return false;  // 31 April, 29 February of a common year
    minutes = m;
    return true;
}


std::string number_text(double v, int decimals) {
    // A value that rounds to 0 is written "0.0", never "-0.0".
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;
    char s[48];
    std::snprintf(s, sizeof s, "%.*f", decimals, v);
    return s;
}

std::string halves_text(int halves) {
    // Whole meteors are followed by ".5" for an odd count of halves: 5 halves gives "2.5" and 4
    // gives "2".
    return std::to_string(halves / HALVES) + (halves % HALVES ? ".5" : "");
}

// One period being read: its first line, its first fault.
struct PeriodBlock {
    // open runs from a "period" line to its end or to the next period. has_lm and has_field record
    // that those lines were given, so close_period refuses a period without them even though
    // WatchPeriod's defaults would pass.
    bool open = false;
    int line = NO_LINE;
    int fault_line = NO_LINE;
    std::string fault;
    bool has_lm = false, has_field = false;
    WatchPeriod period;
};

void period_fault(PeriodBlock& b, int line, const std::string& what) {
    // Only the first fault and its line are kept. A faulted period is left out, so a line may
    // write into b.period before it is refused.
    if (b.fault.empty()) b.fault_line = line, b.fault = what;
}

// One line within a period.
void read_period_line(PeriodBlock& b, int n, const std::string& key, const std::string& value,
                      const ShowerTable& table) {
    const std::vector<std::string> w = words_of(value);
    WatchPeriod& p = b.period;
    double v = 0;
    long long whole = 0;
    if (key == "break") {
        // The 720 bound keeps the int cast in range. watch_break_refusal then checks the sign and
        // the length against the period's times, which stay 0 when the period line was faulty.
        if (w.size() != 1 || !whole_of(w[0], whole) || std::llabs(whole) > WATCH_MOST_PERIOD_MIN)
            return period_fault(b, n, "break: not a whole number of minutes");
        p.break_min = int(whole);
        if (std::string why = watch_break_refusal(p.break_min, p.end_min - p.start_min); !why.empty())
            period_fault(b, n, "break: " + why);
    } else if (key == "clouds") {
        // The 1000 bound only keeps the cast in range; 0..99 is enforced by watch_clouds_refusal.
        if (w.size() != 1 || !whole_of(w[0], whole) || std::llabs(whole) > 1000)
            return period_fault(b, n, "clouds: not a whole percent");
        p.clouds_percent = int(whole);
        if (std::string why = watch_clouds_refusal(p.clouds_percent); !why.empty()) period_fault(b, n, "clouds: " + why);
    } else if (key == "lm") {
        if (w.size() != 1 || !decimal_of(w[0], v)) return period_fault(b, n, "lm: not a number");
        // Clamping to ±100 keeps the float cast finite while out-of-range values still reach
        // watch_lm_refusal; the value is rounded to hundredths, as the writer prints it.
        p.lm = float(rounded(std::fmin(std::fmax(v, -100), 100), 0.01));
        b.has_lm = true;
        if (std::string why = watch_lm_refusal(p.lm); !why.empty()) period_fault(b, n, "lm: " + why);
    } else if (key == "field") {
        double ra, dec;
        if (w.size() != 2 || !decimal_of(w[0], ra) || !decimal_of(w[1], dec))
            return period_fault(b, n, "field: needs RA and Dec in degrees");
        // Rounded to tenths, as the writer prints them; the ±1000 clamp only bounds the value.
        p.field_ra = float(rounded(std::fmin(std::fmax(ra, -1000), 1000), 0.1));
        p.field_dec = float(rounded(std::fmin(std::fmax(dec, -1000), 1000), 0.1));
        // Rounding can lift 359.96 to 360.0; that value is refused here, before has_field is set.
        if (p.field_ra >= 360) return period_fault(b, n, "field: field RA must be 0 to 360 degrees");
        b.has_field = true;
        if (std::string why = watch_field_refusal(p.field_ra, p.field_dec); !why.empty())
            period_fault(b, n, "field: " + why);
    } else if (key == "count") {
        if (w.size() != 2) return period_fault(b, n, "count: needs a code and a number");
        // Code, duplicate and room are checked before the number. watch_count_refusal passes only
        // whole values up to 10000, so int(v) below is exact.
        if (std::string why = watch_code_refusal(w[0], table); !why.empty()) return period_fault(b, n, "count: " + why);
        if (watch_count_of(p, w[0]) != nullptr) return period_fault(b, n, "count: " + w[0] + " counted twice");
        if (p.counts.size() >= std::size_t(WATCH_MOST_CODES)) return period_fault(b, n, "count: more than 16 codes");
        if (!decimal_of(w[1], v)) return period_fault(b, n, "count: not a number");
        if (std::string why = watch_count_refusal(v); !why.empty()) return period_fault(b, n, "count: " + why);
        p.counts.push_back(WatchCount{w[0], int(v), {}});
    } else if (key == "mags") {
        if (w.empty()) return period_fault(b, n, "mags: needs a code");
        WatchCount* c = nullptr;
        // A mags line must follow the count line of its code, because its magnitudes are checked
        // against that count.
        for (WatchCount& k : p.counts)
            if (k.code == w[0]) c = &k;
        if (c == nullptr) return period_fault(b, n, "mags: no count of " + shown_text(w[0]) + " before it");
        for (std::size_t i = 1; i < w.size(); ++i) {
            const std::size_t colon = w[i].find(':');
            long long m = 0;
            double count = 0;
            // Each word is magnitude:count; for example, "3:1.5" stores 3 halves at index 9.
            if (colon == std::string::npos || !whole_of(w[i].substr(0, colon), m) ||
                !decimal_of(w[i].substr(colon + 1), count))
                return period_fault(b, n, "mags: not magnitude:count (" + shown_text(w[i]) + ")");
            if (m < WATCH_MAG_FIRST || m > WATCH_MAG_LAST)
                return period_fault(b, n, "mags: magnitude must be -6 to +7");
            if (std::string why = watch_half_count_refusal(count); !why.empty())
                return period_fault(b, n, "mags: " + why);
            int& slot = c->mag_halves[m - WATCH_MAG_FIRST];
            if (slot != 0) return period_fault(b, n, "mags: magnitude " + std::to_string(m) + " given twice");
            slot = int(count * HALVES);
        }
        // Once all classes are read, their sum is checked: after "count SPO 2", "mags SPO 3:1.5
        // 4:0.5" gives 4 halves and passes, while "3:2 4:1" gives 6 > 4 and is refused.
        if (std::string why = watch_magnitudes_refusal(*c); !why.empty()) period_fault(b, n, "mags: " + why);
    } else {
        // This branch also takes "end" followed by words, which does not close a block.
        period_fault(b, n, "unknown key in a period: " + shown_text(key));
    }
}

// The header keys.
void read_header_line(Watch& w, std::vector<std::string>& seen, FaultLines& f, int n, const std::string& key,
                      const std::string& value) {
    static const char* const keys[] = {"observer", "imo_code", "site", "country", "longitude",
                                       "latitude", "elevation", "zone"};
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) return tell_line_fault(f, n, "unknown key: " + shown_text(key));
    for (const std::string& s : seen)
        if (s == key) return tell_line_fault(f, n, key + ": given twice; the first is kept");
    // The key is recorded before its value is checked, so a later line with the same key is
    // reported as given twice even when the first value was refused.
    seen.push_back(key);
    double v = 0;
    auto refuse = [&](const std::string& why) { tell_line_fault(f, n, key + ": " + why); };
    if (key == "observer" || key == "site" || key == "country") {
        if (std::string why = watch_text_refusal(value); !why.empty()) return refuse(why);
        (key == "observer" ? w.observer : key == "site" ? w.place.name : w.place.country) = value;
    } else if (key == "imo_code") {
        if (std::string why = watch_imo_code_refusal(value); !why.empty()) return refuse(why);
        w.imo_code = value;
    } else if (key == "longitude" || key == "latitude") {
        if (!decimal_of(value, v)) return refuse("not a number");
        // Rounded to 0.0001 degree, the precision watch_file_text writes, so a rewritten file
        // reads back the same value.
        v = rounded(v, 0.0001);
        if (std::string why = key == "longitude" ? watch_longitude_refusal(v) : watch_latitude_refusal(v);
            !why.empty())
            return refuse(why);
        (key == "longitude" ? w.place.longitude : w.place.latitude) = v;
    } else if (key == "elevation") {
        if (!decimal_of(value, v)) return refuse("not a number");
        // The clamp keeps the float conversion in range; elevations are whole metres, as written.
        v = std::round(std::fmin(std::fmax(v, -1e6), 1e6));
        if (std::string why = watch_elevation_refusal(float(v)); !why.empty()) return refuse(why);
        w.place.elevation_m = float(v);
    } else {
        long long m = 0;
        // The 100000 bound keeps the int cast in range before the zone is checked.
        if (!whole_of(value, m) || std::llabs(m) > 100000) return refuse("not a whole number of minutes");
        if (std::string why = watch_zone_refusal(zone_of_minutes(int(m))); !why.empty()) return refuse(why);
        w.place.zone = zone_of_minutes(int(m));
    }
}

// Closes a period: kept, or named and left out.
void close_period(PeriodBlock& b, Watch& w, FaultLines& f, const ShowerTable& table, int end_line) {
    // Only the first fault is reported, tested in this order: missing lm or field, the
    // whole-period rules, order after the last kept period, then the 48-period limit. Whole-period
    // faults go on the end line; order and limit faults go on the period line.
    if (b.fault.empty() && !b.has_lm) period_fault(b, end_line, "period without lm");
    if (b.fault.empty() && !b.has_field) period_fault(b, end_line, "period without field");
    if (b.fault.empty())
        if (std::string why = watch_period_refusal(b.period, table); !why.empty()) period_fault(b, end_line, why);
    // Only kept periods are compared, so a period after a left-out one is checked against the kept
    // period before that.
    if (b.fault.empty() && !w.periods.empty())
        if (std::string why = watch_order_refusal(w.periods.back().end_min, b.period.start_min); !why.empty())
            period_fault(b, b.line, why);
    if (b.fault.empty() && w.periods.size() >= std::size_t(WATCH_MOST_PERIODS))
        period_fault(b, b.line, "more than 48 periods");
    if (b.fault.empty()) {
        w.periods.push_back(b.period);
    } else {
        tell_line_fault(f, b.fault_line,
                        b.fault + " (the period of line " + std::to_string(b.line) + " is left out)");
    }
    // Resets the block so the next period starts with no fault and no lines seen.
    b = PeriodBlock{};
}

}  // namespace

WatchRead read_watch_text(const std::string& text, const std::string& name, const ShowerTable& table) {
    WatchRead r;
    FaultLines f;
    f.name = name;
    if (text.size() > WATCH_FILE_MOST_BYTES) {
        tell_fault(f, "is larger than 1 MiB: not a watch file");
        hand_over_faults(f, r.faults);
        return r;
    }
    // A UTF-8 byte order mark at the start is skipped, so the header line still matches.
    std::size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int n = 0;
    std::vector<std::string> seen;
    bool periods_begun = false;  // the header keys stand before the first period
    PeriodBlock b;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        // A last line without a newline is still read. A text ending in a newline gets no extra
        // empty line, because pos then equals the size.
        if (eol == std::string::npos) eol = text.size();
        std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++n;
        // The \r is stripped, so CRLF files read like LF files.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (n == 1) {
            if (line != WATCH_FILE_HEADER) {
                const std::vector<std::string> w = words_of(line);
                long long version = 0;
                // A first line naming a higher whole version gets its own reason. Either way,
                // reading stops here with that single fault and is_watch stays false.
                if (w.size() == 2 && w[0] == "vespera-watch" && whole_of(w[1], version) && version > WATCH_FILE_VERSION)
                    tell_line_fault(f, n, "watch file version " + shown_text(w[1]) + " is newer than this program reads");
                else
                    tell_line_fault(f, n, std::string("not a watch file (the first line must be \"") +
                                              WATCH_FILE_HEADER + "\")");
                hand_over_faults(f, r.faults);
                return r;
            }
            r.is_watch = true;
            continue;
        }
        if (line.size() > WATCH_FILE_MOST_LINE_BYTES) {
            // Inside a period, an over-long line faults that period; outside one, it is reported
            // and skipped.
            if (b.open) period_fault(b, n, "line longer than 400 bytes");
            else tell_line_fault(f, n, "line longer than 400 bytes");
            continue;
        }
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string key, value;
        split_key(line.substr(first), key, value);
        if (key == "period") {
            // A new period while one is still open faults the open one on this line and closes it,
            // so it is left out.
            if (b.open) {
                period_fault(b, n, "no end before the next period");
                close_period(b, r.watch, f, table, n);
            }
            b.open = true;
            b.line = n;
            periods_begun = true;
            const std::vector<std::string> w = words_of(value);
            // A faulty period line is recorded, but the block stays open, so its lines are still
            // consumed up to its end.
            if (w.size() != 4 || !time_of(w[0], w[1], b.period.start_min) || !time_of(w[2], w[3], b.period.end_min))
                period_fault(b, n, "period: needs start and end as YYYY-MM-DD HH:MM YYYY-MM-DD HH:MM");
            else if (std::string why = watch_times_refusal(b.period.start_min, b.period.end_min); !why.empty())
                period_fault(b, n, "period: " + why);
        } else if (key == "end" && value.empty()) {
            if (b.open) close_period(b, r.watch, f, table, n);
            else tell_line_fault(f, n, "end without a period");
        } else if (b.open) {
            read_period_line(b, n, key, value, table);
        } else if (periods_begun) {
            tell_line_fault(f, n, "outside a period: " + shown_text(key));
        } else {
            read_header_line(r.watch, seen, f, n, key, value);
        }
    }
    // A period still open at the end of the text is faulted and left out.
    if (b.open) {
        period_fault(b, n, "the file ends inside the period");
        close_period(b, r.watch, f, table, n);
    }
    // n stays 0 only when the text is empty or holds nothing but the byte order mark.
    if (n == 0) tell_fault(f, "is empty: not a watch file");
    hand_over_faults(f, r.faults);
    return r;
}

WatchRead read_watch_file(const std::string& path, const ShowerTable& table) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        WatchRead r;
        r.faults.push_back(path + ": cannot be read");
        return r;
    }
    std::string text;
    char chunk[65536];
    // read fails on the last partial chunk, but gcount still holds its bytes, so they are appended
    // before the loop stops.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, std::size_t(in.gcount()));
        // Reading stops soon after the limit is passed, so a huge file is not read whole;
        // read_watch_text then refuses it by size.
        if (text.size() > WATCH_FILE_MOST_BYTES) break;  // told by the reader
    }
    if (in.bad()) {  // a folder, a read error
        WatchRead r;
        r.faults.push_back(path + ": cannot be read");
        return r;
    }
    return read_watch_text(text, path, table);
}

std::string watch_file_refusal(const Watch& w) {
    // Only what would break the file's lines is checked here: texts without control bytes cannot
    // hold a line break, and codes of three capitals keep each count and mags line one word per
    // field. Numbers are not checked.
    const std::pair<const char*, const std::string*> texts[] = {
        {"observer", &w.observer}, {"site", &w.place.name}, {"country", &w.place.country}};
    for (const auto& [key, text] : texts)
        if (std::string why = watch_text_refusal(*text); !why.empty()) return std::string(key) + ": " + why;
    if (std::string why = watch_imo_code_refusal(w.imo_code); !why.empty()) return why;
    for (const WatchPeriod& p : w.periods)
        for (const WatchCount& c : p.counts)
            if (c.code.size() != 3 || c.code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
                return "shower code must be three capital letters";
    return "";
}

std::string watch_file_text(const Watch& w) {
    std::string s = std::string(WATCH_FILE_HEADER) + "\n";
    s += "observer " + w.observer + "\n";
    // An empty IMO code writes no line, and the reader then leaves imo_code as "".
    if (!w.imo_code.empty()) s += "imo_code " + w.imo_code + "\n";
    s += "site " + w.place.name + "\n";
    s += "country " + w.place.country + "\n";
    s += "longitude " + number_text(w.place.longitude, 4) + "\n";
    s += "latitude " + number_text(w.place.latitude, 4) + "\n";
    s += "elevation " + number_text(w.place.elevation_m, 0) + "\n";
    // Non-negative zones get an explicit "+", matching the signed field Dec below.
    s += "zone " + std::string(w.place.zone.minutes >= 0 ? "+" : "") + std::to_string(w.place.zone.minutes) + "\n";
    for (const WatchPeriod& p : w.periods) {
        // A blank line separates the periods; the reader skips blank lines.
        s += "\nperiod " + watch_time_text(p.start_min) + " " + watch_time_text(p.end_min) + "\n";
        s += "break " + std::to_string(p.break_min) + "\n";
        s += "clouds " + std::to_string(p.clouds_percent) + "\n";
        // The decimals written match the reader's rounding (lm 2, field 1, coordinates 4,
        // elevation 0), so reading a written file gives back the same values.
        s += "lm " + number_text(p.lm, 2) + "\n";
        s += "field " + number_text(p.field_ra, 1) + " " + (p.field_dec >= 0 ? "+" : "") +
             number_text(p.field_dec, 1) + "\n";
        // Each count line comes before its mags line, as the reader requires. Classes without
        // halves are omitted, and a code with none gets no mags line.
        for (const WatchCount& c : p.counts) {
            s += "count " + c.code + " " + std::to_string(c.count) + "\n";
            std::string mags;
            for (int i = 0; i < WATCH_MAG_CLASSES; ++i)
                if (c.mag_halves[i] != 0)
                    mags += " " + std::to_string(WATCH_MAG_FIRST + i) + ":" + halves_text(c.mag_halves[i]);
            if (!mags.empty()) s += "mags " + c.code + mags + "\n";
        }
        s += "end\n";
    }
    return s;
}

bool write_watch_file(const std::string& path, const Watch& w, std::string* reason) {
    if (std::string why = watch_file_refusal(w); !why.empty()) {
        if (reason) *reason = why;
        return false;
    }
    // reason may be null. It is set here only for a refusal; otherwise it is passed on to
    // replace_file_atomically.
    return replace_file_atomically(path, watch_file_text(w), reason);
}

std::string watch_file_name(const Watch& w) {
    std::string date = "undated";
    if (!w.periods.empty()) {
        int y, mo, d, h, mi;
        // Adding the zone minutes gives the local date of the first start: 23:30 UT with zone +60
        // names the next day.
        watch_calendar_of(w.periods.front().start_min + w.place.zone.minutes, y, mo, d, h, mi);
        char s[16];
        std::snprintf(s, sizeof s, "%04d-%02d-%02d", y, mo, d);
        date = s;
    }
    std::string site;
    for (char c : w.place.name) {
        // Only ASCII letters are lowered. Every other byte, including each byte of a UTF-8
        // character, joins a run that becomes a single hyphen, and no hyphen leads. Example: "Old
        // Farm 2" gives "old-farm-2".
        const char l = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        const bool safe = (l >= 'a' && l <= 'z') || (l >= '0' && l <= '9');
        if (safe) site += l;
        else if (!site.empty() && site.back() != '-') site += '-';
        // The length is tested after each append, so the site part never exceeds 40 characters.
        if (site.size() >= MOST_NAME_SITE_CHARS) break;
    }
    while (!site.empty() && site.back() == '-') site.pop_back();
    // Trailing hyphens are dropped first; a name with no letters or digits falls back to "watch".
    if (site.empty()) site = "watch";
    return date + "_" + site + WATCH_FILE_EXTENSION;
}
