#include "watch/vmdb_export.h"

#include <cmath>
#include <cstdio>

#include "support/atomic_file.h"
#include "watch/watch_file.h"

namespace {

constexpr int HALVES = 2;
constexpr long long ID_CODES = WATCH_MOST_CODES;
constexpr double MINUTES_PER_HOUR_D = 60;
constexpr double METRES_PER_KM = 1000;

std::string number_text(double v, int decimals) {
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;
    char s[48];
    std::snprintf(s, sizeof s, "%.*f", decimals, v);
    return s;
}

// A field as the importer's csv reader (Python's csv, delimiter ';') reads
// it back.
std::string field(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string q = "\"";
    for (char c : text) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// "YYYY-MM-DD hh:mm:ss", as the database's date columns read.
std::string date_text(long long minutes) { return watch_time_text(minutes) + ":00"; }

std::string halves_text(int halves) { return std::to_string(halves / HALVES) + (halves % HALVES ? ".5" : ""); }

bool has_magnitudes(const WatchCount& c) {
    for (int h : c.mag_halves)
        if (h != 0) return true;
    return false;
}

// The importer's rule (magnitudes.py, _validate_total_count): from the
// brightest class on, a class with none may not follow a running sum with
// a half, and the total is whole.
bool halves_taken(const WatchCount& c) {
    int sum = 0;
    for (int h : c.mag_halves) {
        sum += h;
        if (h == 0 && sum % HALVES != 0) return false;
    }
    return sum % HALVES == 0;
}

long long record_id(const WatchPeriod& p, std::size_t index) { return p.start_min * ID_CODES + (long long)index; }

}  // namespace

std::string vmdb_export_refusal(const Watch& w) {
    if (w.periods.empty()) return "the watch has no period";
    for (const WatchPeriod& p : w.periods) {
        if (watch_effective_minutes(p) > VMDB_MOST_TEFF_HOURS * MINUTES_PER_HOUR_D)
            return "a period of " + date_text(p.start_min) + " has more than 7 hours of effective time";
        for (const WatchCount& c : p.counts)
            if (!halves_taken(c))
                return "the magnitudes of " + c.code + " of " + date_text(p.start_min) +
                       " have a half without a neighbouring half";
    }
    return "";
}

VmdbTexts vmdb_export_texts(const Watch& w) {
    VmdbTexts t;
    const long long session = w.periods.empty() ? 0 : w.periods.front().start_min;
    const std::string session_text = std::to_string(session);
    t.sessions = std::string(VMDB_SESSIONS_HEADER) + "\n";
    t.sessions += session_text + ";;" + field(w.observer) + ";" + number_text(w.place.latitude, 4) + ";" +
                  number_text(w.place.longitude, 4) + ";" + number_text(w.place.elevation_m / METRES_PER_KM, 3) +
                  ";" + field(w.place.name) + ";" + field(w.place.country) + "\n";
    t.rates = std::string(VMDB_RATES_HEADER) + "\n";
    t.magnitudes = std::string(VMDB_MAGNITUDES_HEADER) + "\n";
    for (const WatchPeriod& p : w.periods) {
        const std::string start = date_text(p.start_min), end = date_text(p.end_min);
        const double teff = double(watch_effective_minutes(p)) / MINUTES_PER_HOUR_D;
        const double f = 100.0 / (100.0 - p.clouds_percent);
        for (std::size_t i = 0; i < p.counts.size(); ++i) {
            const WatchCount& c = p.counts[i];
            const std::string id = std::to_string(record_id(p, i));
            t.rates += id + ";;" + session_text + ";" + start + ";" + end + ";" + number_text(p.field_ra, 1) + ";" +
                       number_text(p.field_dec, 1) + ";" + number_text(teff, 4) + ";" + number_text(f, 4) + ";" +
                       number_text(p.lm, 2) + ";" + c.code + ";;" + std::to_string(c.count) + "\n";
            if (!has_magnitudes(c)) continue;
            t.magnitudes += id + ";;" + session_text + ";" + c.code + ";" + start + ";" + end;
            // mag n6 .. mag n1, mag 0 .. mag 7: the classes from the brightest.
            for (int k = 0; k < WATCH_MAG_CLASSES; ++k) t.magnitudes += ";" + halves_text(c.mag_halves[k]);
            t.magnitudes += "\n";
        }
    }
    return t;
}

std::vector<std::string> vmdb_file_names(const Watch& w) {
    std::string stem = watch_file_name(w);
    stem.resize(stem.size() - std::string(WATCH_FILE_EXTENSION).size());
    return {stem + "-sessions.csv", stem + "-rates.csv", stem + "-magnitudes.csv"};
}

bool write_vmdb_files(const std::string& folder, const Watch& w, std::string* reason,
                      std::vector<std::string>* written) {
    if (std::string why = vmdb_export_refusal(w); !why.empty()) {
        if (reason) *reason = why;
        return false;
    }
    const VmdbTexts t = vmdb_export_texts(w);
    const std::vector<std::string> names = vmdb_file_names(w);
    const std::string* texts[] = {&t.sessions, &t.rates, &t.magnitudes};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string path = folder + "/" + names[i];
        std::string why;
        if (!replace_file_atomically(path, *texts[i], &why)) {
            if (reason) *reason = path + ": " + why;
            return false;
        }
        if (written) written->push_back(path);
    }
    return true;
}
