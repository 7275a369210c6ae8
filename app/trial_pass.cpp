#include "app/trial_pass.h"

#include "app/pipeline.h"
#include "astro/working_time.h"

TrialSnapshot trial_begin(AppState& st) { return TrialSnapshot{st.clock, st.place, st.astro}; }

void trial_run(AppState& st, const int t[7], int step) {
    for (int i = TIME_DAY; i <= TIME_SECOND; ++i) st.clock.work_time[i] = t[i];
    st.clock.calc_state = step;
    run_calculations(st);
    ++st.trial_passes;
}

void trial_end(AppState& st, const TrialSnapshot& saved) {
    st.clock = saved.clock;
    st.place = saved.place;
    st.astro = saved.astro;
}

PassPlace pass_place(const AppState& st) {
    return PassPlace{st.place, st.settings.selected_locality != 0};
}

void normalise_trial_time(int t[7]) {
    normalise_clock_fields(t);
    calendar_from_jd0(julian_date_0h(t[TIME_DAY], t[TIME_MONTH], t[TIME_YEAR]), t[TIME_DAY], t[TIME_MONTH],
                      t[TIME_YEAR]);
}
