#include "showers/year_overview.h"

#include <cmath>
#include <cstdio>

#include "astro/astro_constants.h"
#include "astro/working_time.h"
#include "showers/shower_names.h"

NightBest best_of_night(const NightRateInput& in, const NightStepSky* steps, int count) {
    NightBest best;
    for (int k = 0; k < count; ++k) {
        const RateStep r = expected_rates_at(in, steps[k]);
        if (r.selected_hr > best.rate) best.rate = r.selected_hr, best.hours = steps[k].hours;
    }
    return best;
}

void radiant_at_maximum(const ShowerRecord& row, const RadiantTracks& tracks, float& ra, float& dec) {
    float ra_deg = row.ra, dec_deg = row.dec;
    if (const RadiantTrack* t = track_of(tracks, row.code)) track_radiant(*t, row.max_lambda, ra_deg, dec_deg);
    ra = ra_deg * DEG, dec = dec_deg * DEG;
}

float activity_level(const ActivityProfile* profile, const ShowerRecord& row, float solar_longitude_deg) {
    const float peak = zhr_at(profile, row, profile != nullptr && profile->lambda_max >= 0 ? profile->lambda_max : row.max_lambda);
    if (!(peak > 0)) return 0;
    const float level = zhr_at(profile, row, solar_longitude_deg) / peak;
    return level > 1 ? 1 : level > 0 ? level : 0;
}

std::array<int, 4> evening_of(const int t[7]) {
    std::array<int, 4> e{0, t[1], t[2], t[3]};
    if (t[4] >= 12) return e;
    // The day before, across a month or a year end.
    calendar_from_jd0(julian_date_0h(t[1], t[2], t[3]) - 1, e[1], e[2], e[3]);
    return e;
}

std::string iso_date(const int t[7]) {
    char s[32];
    std::snprintf(s, sizeof s, "%04d-%02d-%02d", t[3], t[2], t[1]);
    return s;
}

std::string clock_text(const int t[7]) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d:%02d", t[4], t[5]);
    return s;
}

void best_moment_fields(const YearShowerRow& r, int t[7]) {
    const int minutes = int(std::lround(r.best_hours * 60));
    t[0] = 0, t[1] = r.evening[1], t[2] = r.evening[2], t[3] = r.evening[3];
    t[4] = minutes / 60, t[5] = minutes % 60, t[6] = 0;
    if (t[4] >= 24) {
        // The morning after the evening date.
        t[4] -= 24;
        calendar_from_jd0(julian_date_0h(t[1], t[2], t[3]) + 1, t[1], t[2], t[3]);
    }
}

std::string best_moment_text(const YearShowerRow& r) {
    if (!r.found || r.best_hours < 0 || r.evening[2] < 1 || r.evening[2] > 12) return "";
    int t[7];
    best_moment_fields(r, t);
    return iso_date(t) + " " + clock_text(t);
}

std::string year_overview_csv(const YearOverview& y, const ShowerTable& table) {
    std::string out = "code;name;max_date;max_time;moon_fraction;best_time;best_rate\n";
    for (int i = 0; i < y.count; ++i) {
        const YearShowerRow& r = y.rows[std::size_t(i)];
        if (r.shower < 1 || r.shower >= SHOWER_ROWS) continue;
        const ShowerRecord& row = table.rows[r.shower];
        out += row.code + ";" + unicode_shower_name(row.name) + ";";
        if (r.found) {
            char v[64];
            std::snprintf(v, sizeof v, "%.3f", double(r.moon_fraction));
            out += iso_date(r.max_time.data()) + ";" + clock_text(r.max_time.data()) + ";" + v + ";";
            out += best_moment_text(r) + ";";
            if (r.best_hours >= 0) {
                std::snprintf(v, sizeof v, "%.1f", double(r.best_rate));
                out += v;
            } else {
                out += "0";
            }
        } else {
            out += ";;;;";
        }
        out += "\n";
    }
    return out;
}
