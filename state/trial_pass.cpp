#include "state/trial_pass.h"

#include "astro/astro_pass.h"
#include "astro/working_time.h"

AstroState trial_sky(const ShownState& st, const int t[7], int& trial_passes) {
    int at[7];
    for (int i = 0; i < 7; ++i) at[i] = t[i];
    ObserverPlace place = st.look.place;
    if (st.look.settings.selected_locality == 0) set_local_zone(place);
    ++trial_passes;
    return sky_pass(at, place, st.data.planet_cache.series, SkyDepth::Brief, st.calc.astro);
}

PassPlace pass_place(const ShownState& st) {
    return PassPlace{st.look.place, st.look.settings.selected_locality != 0};
}

void normalise_trial_time(int t[7]) {
    normalise_clock_fields(t);
    calendar_from_jd0(julian_date_0h(t[TIME_DAY], t[TIME_MONTH], t[TIME_YEAR]), t[TIME_DAY], t[TIME_MONTH],
                      t[TIME_YEAR]);
}
