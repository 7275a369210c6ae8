/*
 * Builds the year-at-a-glance overview for the working year and keeps it in st.calc.scans.year
 * until the year, the dark-sky LM or the pass place changes. It records each day's Moon
 * illuminated fraction and solar longitude at 0h. For each IMO shower it records the time of
 * maximum, the Moon then, and the best hours and rate of that night, plus a per-day activity byte.
 * Every sky state comes from trial_sky, and the passes it adds are counted into the overview. A
 * night shared by several maxima is stepped through only once.
 */
#include "state/year_scan.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "astro/astro_constants.h"
#include "astro/time_fields.h"
#include "astro/working_time.h"
#include "settings/locality.h"
#include "showers/info_scans.h"
#include "skymap/moon_phase.h"
#include "state/trial_pass.h"

namespace {

// The Moon's illuminated fraction (1 - cos E) / 2 of its elongation E.
float moon_fraction(const AstroState& a) { return float((1 - std::cos(moon_phase(a).elongation)) / 2); }

// One night's sky: YEAR_NIGHT_STEPS samples from 12:00 of the evening's date, with the obliquity
// of the last sample.
struct Night {
    std::array<int, 4> evening{};
    std::array<NightStepSky, YEAR_NIGHT_STEPS> steps{};
    float obliquity = 0;
};

// The night of `evening` stepped through: taken from `nights` when an
// earlier shower's maximum fell on the same night.
const Night& night_of(AppState& st, const std::array<int, 4>& evening, std::vector<Night>& nights) {
    for (const Night& n : nights)
        if (n.evening == evening) return n;
    Night n;
    n.evening = evening;
    for (int k = 0; k < YEAR_NIGHT_STEPS; ++k) {
        const int minutes = k * YEAR_NIGHT_STEP_MIN;
        // The minute field counts on from 12:00 without carrying into the hour. The hour passed on
        // is 12 + minutes / 60, so 90 minutes gives 13.5.
        const int t[7] = {0, evening[1], evening[2], evening[3], 12, minutes, 0};
        const AstroState a = trial_sky(st, t, st.calc.trial_passes);
        n.steps[std::size_t(k)] = night_step_sky(a, st.look.place.observer_latitude, 12 + minutes / 60.0);
        n.obliquity = a.time.obliquity;
    }
    // The returned reference stays valid only until the next push_back into `nights`.
    nights.push_back(n);
    return nights.back();
}

YearShowerRow shower_row(AppState& st, int shower, int year, float dark_lm, std::vector<Night>& nights) {
    const ShowerRecord& row = st.data.showers.rows[shower];
    YearShowerRow r;
    r.shower = shower;
    MaximumSearch s;
    maximum_search_begin(s, row, year);
    while (!s.done) maximum_search_step(s, trial_sky(st, s.t, st.calc.trial_passes).solar_longitude);
    if (!s.found) return r;
    std::copy(std::begin(s.t), std::end(s.t), r.max_time.begin());
    normalise_trial_time(r.max_time.data());
    r.found = true;
    r.moon_fraction = moon_fraction(trial_sky(st, r.max_time.data(), st.calc.trial_passes));
    r.evening = evening_of(r.max_time.data());

    const Night& night = night_of(st, r.evening, nights);
    // The rate is taken for this shower alone, with its radiant placed where it stands at maximum.
    RateSource source{&row, profile_of(st.data.profiles, row.code), 0, 0, false};
    radiant_at_maximum(row, st.data.tracks, source.ra, source.dec);
    NightRateInput in;
    in.latitude = st.look.place.observer_latitude;
    in.obliquity = night.obliquity;
    in.dark_lm = dark_lm;
    in.sources = &source;
    in.source_count = 1;
    in.selected = 0;
    const NightBest best = best_of_night(in, night.steps.data(), YEAR_NIGHT_STEPS);
    r.best_hours = best.hours;
    r.best_rate = best.rate;
    return r;
}

}  // namespace

float observer_dark_lm(const ShownState& st) {
    const int loc = st.look.settings.selected_locality;
    // Uses the sky LM of the selected locality, or OBSERVER_LM_DEFAULT when no valid locality is
    // selected.
    return loc >= 1 && loc <= LOCALITY_COUNT ? st.look.settings.localities[loc].loc_sky_lm : OBSERVER_LM_DEFAULT;
}

const YearOverview& year_overview(AppState& st) {
    YearMemo& memo = st.calc.scans.year;
    const int year = st.look.clock.work_time[TIME_YEAR];
    const PassPlace at = pass_place(st);
    const float dark_lm = observer_dark_lm(st);
    YearOverview& y = memo.overview;
    if (y.valid && y.year == year && y.dark_lm == dark_lm && memo.at == at) return y;
    // year_runs counts the rebuilds. The difference in trial_passes records what this one cost.
    ++st.calc.scans.year_runs;
    const int passes_before = st.calc.trial_passes;
    y = YearOverview{};
    memo.at = at;
    y.year = year;
    y.dark_lm = dark_lm;

    // The strip's days at 00:00 (the day field overflows January; the pass
    // carries it).
    y.days = int(julian_date_0h(1, 1, year + 1) - julian_date_0h(1, 1, year));
    for (int d = 0; d < y.days; ++d) {
        const int t[7] = {0, 1 + d, 1, year, 0, 0, 0};
        const AstroState a = trial_sky(st, t, st.calc.trial_passes);
        y.moon_fraction_day[std::size_t(d)] = moon_fraction(a);
        y.solar_longitude_day[std::size_t(d)] = a.solar_longitude;
    }

    std::vector<Night> nights;
    // Reserving one Night per shower keeps the pushes from reallocating.
    nights.reserve(std::size_t(st.data.showers.count_imo));
    // Showers are rows 1 to count_imo, and the loop also stops short of SHOWER_ROWS.
    for (int i = 1; i <= st.data.showers.count_imo && i < SHOWER_ROWS; ++i)
        y.rows[std::size_t(y.count++)] = shower_row(st, i, year, dark_lm, nights);
    for (int i = 0; i < y.count; ++i) {
        const ShowerRecord& row = st.data.showers.rows[y.rows[std::size_t(i)].shower];
        const ActivityProfile* profile = profile_of(st.data.profiles, row.code);
        for (int d = 0; d < y.days; ++d)
            y.level[std::size_t(i)][std::size_t(d)] =
                (unsigned char)std::lround(255 * activity_level(profile, row, y.solar_longitude_day[std::size_t(d)]));
    }
    y.passes = st.calc.trial_passes - passes_before;
    y.valid = true;
    return y;
}
