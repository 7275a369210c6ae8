#include "state/trial_pass.h"

#include <cmath>

#include "astro/astro_constants.h"
#include "astro/astro_pass.h"
#include "astro/transforms.h"
#include "skymap/moon_phase.h"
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

float moon_distance_km_of(const AstroState& a) {
    // From the horizontal parallax: distance = Earth's equatorial radius / sin(parallax).
    constexpr double EARTH_EQUATORIAL_RADIUS_KM = 6378.14;
    const double s = std::sin(double(a.moon_parallax));
    return s > 0 ? float(EARTH_EQUATORIAL_RADIUS_KM / s) : float(MOON_MEAN_DISTANCE_KM);
}

NightStepSky night_step_sky(const AstroState& a, float latitude, double hours) {
    NightStepSky sky;
    const float lst = a.time.local_sidereal_time;
    sky.hours = float(hours);
    sky.sidereal_time = lst;
    sky.sun_alt_deg = RAD * equatorial_to_horizontal(1, a.sun_ra, a.sun_dec, lst, latitude);
    sky.moon_alt_deg = RAD * equatorial_to_horizontal(1, a.moon_ra, a.moon_dec, lst, latitude);
    sky.moon_az_deg = RAD * equatorial_to_horizontal(0, a.moon_ra, a.moon_dec, lst, latitude);
    sky.moon_phase_angle_deg = float(180 - std::fabs(moon_phase(a).elongation) * RAD);
    sky.moon_distance_km = moon_distance_km_of(a);
    sky.solar_longitude = a.solar_longitude;
    return sky;
}
