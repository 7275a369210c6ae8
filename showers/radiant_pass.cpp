#include "showers/radiant_pass.h"

#include <cmath>

#include "astro/astro_constants.h"
#include "astro/transforms.h"
#include "display/palette.h"

namespace {

// Perseids: radiant drift in right ascension before and after the
// maximum, deg/day; Southern Taurids before it (after it the row's own).
constexpr float PERSEID_DRIFT_BEFORE = 1.46f;
constexpr float PERSEID_DRIFT_AFTER = 1.2f;
constexpr float SOUTHERN_TAURID_DRIFT_BEFORE = 0.68f;

bool is_code(const ShowerRecord& r, const char* code) { return r.code == code; }

// Days per degree of solar longitude around the day of the maximum.
float days_per_degree(int max_doy) {
    return float(1.015 - 0.035 * std::cos(PI * double(max_doy) / 182.5));
}

bool period_wraps(const ShowerRecord& r) { return r.start_doy > r.end_doy; }

// Sun minus maximum on the circle, degrees in -180..180: a maximum near
// 0 degrees (the March equinox) is reached from either side of the wrap.
float longitude_difference(float solar_longitude, float max_lambda) {
    float d = std::fmod(solar_longitude - max_lambda, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Right ascension in degrees brought into 0..360.
float wrap_ra(float ra) {
    float a = std::fmod(ra, 360.0f);
    if (a < 0) a += 360;
    return a >= 360 ? 0.0f : a;
}

bool is_active(const ShowerRecord& r, int day) {
    if (period_wraps(r)) return day >= r.start_doy || day <= r.end_doy;
    return day >= r.start_doy && day <= r.end_doy;
}

// The drift in right ascension of a period within one year, days from
// the maximum: the special drifts, else the row's own.
float ra_drift_within_year(const ShowerRecord& r, float days) {
    if (is_code(r, "PER")) {
        if (days > 0) return PERSEID_DRIFT_AFTER;
        if (days < 0) return PERSEID_DRIFT_BEFORE;
    } else if (is_code(r, "STA") && days < 0) {
        return SOUTHERN_TAURID_DRIFT_BEFORE;
    }
    return r.ra_drift;
}

// Radiant on the working date for a period within one year. The special
// drifts are kept in the row; at the maximum itself the row is left alone.
void drift_within_year(ShowerRecord& r, float f, float solar_longitude, float& ra, float& dec) {
    const float days = f * longitude_difference(solar_longitude, r.max_lambda);
    r.ra_drift = ra_drift_within_year(r, days);
    ra = r.ra + days * r.ra_drift;
    dec = r.dec + days * r.dec_drift;
}

// Radiant on the working date for a period over the year end: no special
// drifts.
void drift_over_year_end(const ShowerRecord& r, float f, float solar_longitude, float& ra,
                         float& dec) {
    const float days = f * longitude_difference(solar_longitude, r.max_lambda);
    ra = r.ra + days * r.ra_drift;
    dec = r.dec + days * r.dec_drift;
}

// Radiant on the working date from the shower's published track; false
// when the shower has none (it then drifts from its place at maximum).
bool place_on_track(const RadiantTracks* tracks, const ShowerRecord& r, float solar_longitude,
                    float& ra, float& dec) {
    if (tracks == nullptr) return false;
    const RadiantTrack* track = track_of(*tracks, r.code);
    return track != nullptr && track_radiant(*track, solar_longitude, ra, dec);
}

}  // namespace

RadiantPassResult radiant_pass(ShowerTable& table, const RadiantPassInput& in,
                               RadiantTable& active, AntihelionSource& antihelion) {
    RadiantPassResult result;
    const float lambda = equatorial_to_ecliptic(0, in.sun_ra, in.sun_dec, in.obliquity);

    const float centre = lambda + ANTIHELION_ELONGATION_DEG * DEG;
    result.antihelion_ra = ecliptic_to_equatorial(0, centre, 0.0f, in.obliquity);
    result.antihelion_dec = ecliptic_to_equatorial(1, centre, 0.0f, in.obliquity);
    if (in.selected_shower == SELECTED_ANTIHELION) result.selected_shower = SELECTED_ANTIHELION;
    if (in.zoom_level <= ANTIHELION_MAX_ZOOM) {
        antihelion.ra = result.antihelion_ra;
        antihelion.dec = result.antihelion_dec;
        const bool grey = in.day_of_year >= ANTIHELION_GREY_FIRST_DAY &&
                          in.day_of_year <= ANTIHELION_GREY_LAST_DAY;
        antihelion.colour = grey ? ANTIHELION_GREY : ANTIHELION_PINK;
        result.antihelion_placed = true;
    }

    result.solar_longitude = lambda * RAD;

    active = RadiantTable{};
    const int n = shower_count(table);
    const int custom = custom_slot(table);
    for (int i = 1; i <= n; ++i) {
        if (i == custom && !in.custom_radiant_on) continue;
        ShowerRecord& r = table.rows[i];
        if (!is_active(r, in.day_of_year)) continue;

        const float f = days_per_degree(r.max_doy);
        const int k = ++active.active_count;
        ActiveRadiant& slot = active.slots[k];
        slot.kind = shower_kind(table, i);
        slot.shower = i;
        if (place_on_track(in.tracks, r, result.solar_longitude, slot.ra, slot.dec)) {
            // placed by its track
        } else if (period_wraps(r))
            drift_over_year_end(r, f, result.solar_longitude, slot.ra, slot.dec);
        else
            drift_within_year(r, f, result.solar_longitude, slot.ra, slot.dec);
        slot.ra = wrap_ra(slot.ra);
        // A drift carried far from the maximum would pass the pole: the
        // radiant stays at it.
        slot.dec = std::fmax(-90.0f, std::fmin(90.0f, slot.dec));

        slot.colour = r.colour;
        if (i == in.selected_shower) {
            slot.colour = SELECTED_SHOWER_COLOUR;
            result.selected_slot = k;
            result.selected_shower = i;
        }
        if (slot.kind == SHOWER_DAYTIME) slot.colour = DAYTIME_SHOWER_COLOUR;
    }
    return result;
}

void shower_radiant_at(const ShowerRecord& r, float lambda, const RadiantTracks* tracks, float& ra, float& dec) {
    if (!place_on_track(tracks, r, lambda, ra, dec)) {
        const float days = days_per_degree(r.max_doy) * longitude_difference(lambda, r.max_lambda);
        const float drift = period_wraps(r) ? r.ra_drift : ra_drift_within_year(r, days);
        ra = r.ra + days * drift;
        dec = r.dec + days * r.dec_drift;
    }
    ra = wrap_ra(ra);
    dec = std::fmax(-90.0f, std::fmin(90.0f, dec));
}
