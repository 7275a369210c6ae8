/*
 * Turns a watch and its reduction into a fixed-column text report and a semicolon-separated table.
 * Both walk the reduction's periods, giving one line per code in the period's order, and look up
 * each period's clouds in the watch by start time. Then each code's averages get one line, and the
 * text report ends with the warnings. Numbers go through fixed, and each rate's gap decides which
 * columns are filled and what the note says.
 */
#include "watch/watch_report.h"

#include <cmath>
#include <cstdio>

namespace {

// Keeps watch_time_text from its twelfth character on, so a period's end can follow its full start
// text.
std::string clock_text(long long minutes) { return watch_time_text(minutes).substr(11); }

std::string fixed(double v, int decimals) {
    // A value that would round to zero is set to 0 first, so -0.04 at one decimal prints 0.0, not
    // -0.0.
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;
    char s[48];
    std::snprintf(s, sizeof s, "%.*f", decimals, v);
    return s;
}

// Right-aligned in `width` columns (the texts are ASCII).
std::string right(const std::string& text, std::size_t width) {
    // A text as wide as the column or wider is returned whole, pushing the following columns
    // right.
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string left(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Short words for the CSV note field; readable_note gives the text report's words.
std::string note_of(const PeriodRate& rate) {
    if (rate.gap == RateGap::None) return rate.radiant_low ? "radiant_low" : "";
    return rate_gap_word(rate.gap);
}

std::string readable_note(const PeriodRate& rate) {
    switch (rate.gap) {
        case RateGap::None: return rate.radiant_low ? "radiant below 20 deg" : "";
        // Sporadic rows, having no ZHR, show their hourly rate in the note instead.
        case RateGap::Sporadic: return fixed(rate.hourly_rate, 1) + " per hour";
        case RateGap::UnknownCode: return "not in the shower table";
        case RateGap::NoMeteors: return "no meteors";
        case RateGap::RadiantDown: return "radiant below the horizon";
        case RateGap::Fault: return "values the calculator refuses";
    }
    return "";
}

// The Teff of every period, whatever codes it holds, is the Teff given on each average row.
double teff_sum(const WatchReduction& r) {
    double t = 0;
    for (const PeriodReduction& p : r.periods) t += p.teff_hours;
    return t;
}

}  // namespace

// Each gap's CSV word, empty for a rate with a ZHR.
const char* rate_gap_word(RateGap gap) {
    switch (gap) {
        case RateGap::None: return "";
        case RateGap::Sporadic: return "sporadic";
        case RateGap::UnknownCode: return "unknown_code";
        case RateGap::NoMeteors: return "no_meteors";
        case RateGap::RadiantDown: return "radiant_down";
        case RateGap::Fault: return "fault";
    }
    return "";
}

std::string watch_report_text(const Watch& w, const WatchReduction& r) {
    std::string s = "Watch of " + (w.observer.empty() ? std::string("(no name)") : w.observer);
    if (!w.imo_code.empty()) s += " (" + w.imo_code + ")";
    s += ", " + (w.place.name.empty() ? std::string("(no site)") : w.place.name);
    if (!w.place.country.empty()) s += ", " + w.place.country;
    // The place prints as unsigned degrees with E or W and N or S: a longitude of -3.5 gives
    // 3.5000 W.
    s += "\n" + fixed(std::fabs(w.place.longitude), 4) + (w.place.longitude < 0 ? " W " : " E ") +
         fixed(std::fabs(w.place.latitude), 4) + (w.place.latitude < 0 ? " S" : " N") + ", " +
         std::to_string(w.periods.size()) + (w.periods.size() == 1 ? " period" : " periods");
    // The span runs from the first period's start to the last period's end, as they are stored.
    if (!w.periods.empty())
        s += ", " + watch_time_text(w.periods.front().start_min) + " to " + watch_time_text(w.periods.back().end_min) + " UT";
    s += "\n\n";
    // Columns: the period (22), Teff, LM, clouds; then each code's row.
    const auto period_columns = [](const std::string& period, const std::string& teff, const std::string& lm,
                                   const std::string& clouds) {
        return left(period, 22) + " " + right(teff, 5) + " " + right(lm, 5) + " " + right(clouds, 4);
    };
    const auto code_columns = [](const std::string& code, const std::string& n, const std::string& alt,
                                 const std::string& zhr, const std::string& err) {
        return "  " + left(code, 4) + right(n, 5) + " " + right(alt, 4) + " " + right(zhr, 8) + " " + right(err, 6);
    };
    s += period_columns("Period (UT)", "Teff", "LM", "Cl%") + code_columns("Code", "N", "Alt", "ZHR", "+-") +
         "  Note\n";
    // A period without counts has no rates, so it gets no line in the table.
    for (const PeriodReduction& p : r.periods) {
        int clouds = 0;
        // Clouds come from the watch period with the same start; they are 0 when none matches, and
        // the last match wins when several do.
        for (const WatchPeriod& wp : w.periods)
            if (wp.start_min == p.start_min) clouds = wp.clouds_percent;
        const std::string head = period_columns(watch_time_text(p.start_min) + "-" + clock_text(p.end_min),
                                                fixed(p.teff_hours, 2), fixed(p.lm, 2), std::to_string(clouds));
        bool first = true;
        for (const PeriodRate& rate : p.rates) {
            // Altitude is shown for the gaps that reached the radiant's altitude, and a ZHR only
            // when the gap is None.
            const bool has_alt = rate.gap == RateGap::None || rate.gap == RateGap::NoMeteors ||
                                 rate.gap == RateGap::RadiantDown;
            // Only a period's first code line carries its head; later lines are indented by the
            // head's width.
            std::string line = (first ? head : std::string(head.size(), ' ')) +
                               code_columns(rate.code, std::to_string(rate.count),
                                            has_alt ? fixed(rate.radiant_alt_deg, 0) : "-",
                                            rate.gap == RateGap::None ? fixed(rate.zhr, 1) : "-",
                                            rate.gap == RateGap::None ? fixed(rate.zhr_error, 1) : "-");
            first = false;
            const std::string note = readable_note(rate);
            if (!note.empty()) line += "  " + note;
            s += line + "\n";
        }
    }
    s += "\nShower      N  Periods      ZHR     +-      r    +-  Mean mag\n";
    for (const ShowerReduction& sh : r.showers) {
        s += left(sh.code, 6) + right(std::to_string(sh.count), 6) + right(std::to_string(sh.periods), 9) + " " +
             right(sh.has_zhr ? fixed(sh.zhr, 1) : "-", 8) + " " + right(sh.has_zhr ? fixed(sh.zhr_error, 1) : "-", 6) +
             " " + right(sh.has_r ? fixed(sh.r, 2) : "-", 6) + " " +
             right(sh.has_r_error ? fixed(sh.r_error, 2) : "-", 5) + " " +
             right(sh.has_mean_mag ? fixed(sh.mean_mag, 2) : "-", 9) + "\n";
    }
    for (const std::string& warning : r.warnings) s += "warning: " + warning + "\n";
    return s;
}

std::string watch_report_csv(const Watch& w, const WatchReduction& r) {
    // Every row has 15 fields. Period rows leave r, its error and the mean magnitude empty;
    // average rows leave LM, clouds and altitude empty.
    std::string s = std::string(WATCH_REPORT_CSV_HEADER) + "\n";
    for (const PeriodReduction& p : r.periods) {
        int clouds = 0;
        for (const WatchPeriod& wp : w.periods)
            if (wp.start_min == p.start_min) clouds = wp.clouds_percent;
        for (const PeriodRate& rate : p.rates) {
            const bool has_alt = rate.gap == RateGap::None || rate.gap == RateGap::NoMeteors ||
                                 rate.gap == RateGap::RadiantDown;
            // Unlike the text report, a NoMeteors rate gets its zero ZHR and error written.
            const bool has_zhr = rate.gap == RateGap::None || rate.gap == RateGap::NoMeteors;
            s += "period;" + rate.code + ";" + watch_time_text(p.start_min) + ";" + watch_time_text(p.end_min) + ";" +
                 fixed(p.teff_hours, 4) + ";" + fixed(p.lm, 2) + ";" + std::to_string(clouds) + ";" +
                 std::to_string(rate.count) + ";" + (has_alt ? fixed(rate.radiant_alt_deg, 1) : "") + ";" +
                 (has_zhr ? fixed(rate.zhr, 2) : "") + ";" + (has_zhr ? fixed(rate.zhr_error, 2) : "") + ";;;;" +
                 note_of(rate) + "\n";
        }
    }
    for (const ShowerReduction& sh : r.showers) {
        // Each average row spans the first period's start to the last one's end, left empty
        // without periods. It is marked radiant_low when any of its periods had a low radiant.
        s += "average;" + sh.code + ";" + (r.periods.empty() ? "" : watch_time_text(r.periods.front().start_min)) + ";" +
             (r.periods.empty() ? "" : watch_time_text(r.periods.back().end_min)) + ";" + fixed(teff_sum(r), 4) + ";;;" +
             std::to_string(sh.count) + ";;" + (sh.has_zhr ? fixed(sh.zhr, 2) : "") + ";" +
             (sh.has_zhr ? fixed(sh.zhr_error, 2) : "") + ";" + (sh.has_r ? fixed(sh.r, 2) : "") + ";" +
             (sh.has_r_error ? fixed(sh.r_error, 2) : "") + ";" + (sh.has_mean_mag ? fixed(sh.mean_mag, 2) : "") +
             ";" + (sh.low_radiant_periods > 0 ? "radiant_low" : "") + "\n";
    }
    return s;
}
