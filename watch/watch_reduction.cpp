/*
 * Reduces a watch to per-period rates and per-code averages. reduce_watch walks the periods in
 * order. For each count it finds or appends the code's ShowerReduction and sums its magnitudes in
 * a parallel vector. For codes with a radiant it gets the altitude from radiant_of and
 * radiant_altitude_deg and the ZHR from the ZHR calculator. A second pass turns the sums into the
 * average ZHR, the mean magnitude and, through population_index, r.
 */
#include "watch/watch_reduction.h"

#include <cmath>

#include "astro/astro_constants.h"
#include "astro/sun_longitude_series.h"
#include "astro/transforms.h"
#include "astro/working_time.h"
#include "showers/antihelion_record.h"
#include "showers/radiant_pass.h"
#include "showers/zhr_calculator.h"

namespace {

constexpr float HALVES = 2;
constexpr double MINUTES_PER_HOUR_D = 60;
// A fit needs two classes; its error a third.
constexpr int FIT_LEAST_CLASSES = 2, ERROR_LEAST_CLASSES = 3;

// The table row of a code, the antihelion record for ANT; nullptr for
// SPO and a code the table does not know.
const ShowerRecord* record_of(const ShowerTable& table, const std::string& code) {
    if (code == WATCH_ANTIHELION_CODE) return &antihelion_record();
    // The custom slot is never matched, and the search runs from row 1 up to shower_count.
    const int custom = custom_slot(table);
    for (int i = 1; i <= shower_count(table); ++i)
        if (i != custom && table.rows[i].code == code) return &table.rows[i];
    return nullptr;
}

// The radiant (degrees, J2000.0) of a source at solar longitude lambda.
void radiant_of(const std::string& code, const ShowerRecord& r, double jd, float lambda,
                const RadiantTracks* tracks, float& ra, float& dec) {
    // ANT has no table radiant: its centre lies on the ecliptic at the Sun's longitude plus
    // ANTIHELION_ELONGATION_DEG. That point is turned into RA and Dec with the mean obliquity of
    // the date, then from radians to degrees.
    if (code == WATCH_ANTIHELION_CODE) {
        // The antihelion centre as the radiant pass places it.
        const float obliquity = float(mean_obliquity((jd - JD_J2000) / 36525.0));
        const float centre = (lambda + ANTIHELION_ELONGATION_DEG) * DEG;
        ra = ecliptic_to_equatorial(0, centre, 0.0f, obliquity) * RAD;
        dec = ecliptic_to_equatorial(1, centre, 0.0f, obliquity) * RAD;
        return;
    }
    shower_radiant_at(r, lambda, tracks, ra, dec);
}


// Finds the code's entry or appends one, which keeps showers in order of first appearance; the
// reference holds only until the next append, which can move the vector.
ShowerReduction& shower_of(WatchReduction& w, const std::string& code) {
    for (ShowerReduction& s : w.showers)
        if (s.code == code) return s;
    w.showers.push_back(ShowerReduction{});
    w.showers.back().code = code;
    return w.showers.back();
}

}  // namespace

float radiant_altitude_deg(double jd, float ra_deg, float dec_deg, double longitude_deg, double latitude_deg) {
    const double T = (jd + DELTA_T_DAYS - JD_J2000) / 36525.0;
    // Julian dates start at noon, so the fraction after jd - 0.5 is the UT day: jd 2461265.0 gives
    // 12 h. A longitude of 14.7803 east then adds 0.9854 h.
    const double ut_hours = (jd - 0.5 - std::floor(jd - 0.5)) * 24.0;
    double lst_h = gmst_hours_of(T) + ut_hours + longitude_deg / 15.0;
    lst_h -= 24.0 * std::floor(lst_h / 24.0);
    const float lst = float(lst_h * PI / 12.0);
    return equatorial_to_horizontal(1, ra_deg * DEG, dec_deg * DEG, lst, float(latitude_deg * PI / 180.0)) * RAD;
}

bool population_index(const int mag_halves[WATCH_MAG_CLASSES], float lm, float& r, float& r_error,
                      bool& has_error, int& first_mag, int& last_mag) {
    // The classes m <= LM - 1, from the brightest with a meteor.
    const int top = int(std::floor(lm - 1.0f));
    double phi = 0;
    double m_of[WATCH_MAG_CLASSES], ln_phi[WATCH_MAG_CLASSES];
    int n = 0, with_meteors = 0;
    for (int i = 0; i < WATCH_MAG_CLASSES && WATCH_MAG_FIRST + i <= top; ++i) {
        phi += mag_halves[i] / HALVES;
        if (mag_halves[i] > 0) ++with_meteors;
        // Classes brighter than the first meteor have phi 0 and are left out, since ln 0 is
        // undefined. Classes after the last meteor, up to top (floor(5.20) = 5 for lm 6.20), stay
        // in the fit with a flat phi.
        if (phi <= 0) continue;
        m_of[n] = WATCH_MAG_FIRST + i;
        ln_phi[n] = std::log(phi);
        ++n;
    }
    if (with_meteors < FIT_LEAST_CLASSES) return false;
    double mean_m = 0, mean_y = 0;
    for (int k = 0; k < n; ++k) mean_m += m_of[k], mean_y += ln_phi[k];
    mean_m /= n, mean_y /= n;
    double sxx = 0, sxy = 0;
    for (int k = 0; k < n; ++k) sxx += (m_of[k] - mean_m) * (m_of[k] - mean_m), sxy += (m_of[k] - mean_m) * (ln_phi[k] - mean_y);
    // Example: Phi 2 at magnitude 0 and 6 at magnitude 1 give slope ln 3, so r = 3; two points fit
    // exactly, and no error is given.
    const double slope = sxy / sxx;
    double see = 0;
    for (int k = 0; k < n; ++k) {
        const double e = ln_phi[k] - (mean_y + slope * (m_of[k] - mean_m));
        see += e * e;
    }
    r = float(std::exp(slope));
    has_error = n >= ERROR_LEAST_CLASSES;
    r_error = has_error ? float(std::exp(slope) * std::sqrt(see / ((n - 2) * sxx))) : 0.0f;
    first_mag = int(m_of[0]), last_mag = int(m_of[n - 1]);
    return std::isfinite(r);
}

WatchReduction reduce_watch(const Watch& w, const ShowerTable& table, const RadiantTracks* tracks) {
    WatchReduction out;
    // Per code: the summed magnitudes and the lowest LM of the periods
    // that gave them.
    struct Mags {
        int halves[WATCH_MAG_CLASSES] = {};
        float lowest_lm = ZHR_LM_MAX;
    };
    // mags runs parallel to out.showers, one entry per code at the same index, and is resized
    // after each shower_of so it never falls short.
    std::vector<Mags> mags;
    for (const WatchPeriod& p : w.periods) {
        PeriodReduction pr;
        pr.start_min = p.start_min, pr.end_min = p.end_min, pr.lm = p.lm;
        const long long interval = p.end_min - p.start_min;
        pr.teff_hours = float(double(watch_effective_minutes(p)) / MINUTES_PER_HOUR_D);
        // The Sun and radiant are taken at mid-period: a 60-minute period adds 30 /
        // WATCH_MINUTES_PER_DAY days to the start.
        const double jd = watch_julian_date(p.start_min) + double(interval) / 2.0 / WATCH_MINUTES_PER_DAY;
        pr.solar_longitude = float(sun_longitude_j2000(jd));
        ZhrCalculator z;
        z.zhr_break_min = float(p.break_min);
        z.zhr_lm = p.lm;
        z.zhr_clouds = float(p.clouds_percent);
        // A period the calculator would refuse, or one longer than WATCH_MOST_PERIOD_MIN, still
        // gives counts, magnitudes and hourly rates, but no ZHR for any code.
        const bool fault = !zhr_input_fault(z, int(interval)).empty() || interval > WATCH_MOST_PERIOD_MIN;
        for (const WatchCount& c : p.counts) {
            PeriodRate rate;
            rate.code = c.code;
            rate.count = c.count;
            if (pr.teff_hours > 0) rate.hourly_rate = float(c.count / double(pr.teff_hours));
            ShowerReduction& s = shower_of(out, c.code);
            if (mags.size() < out.showers.size()) mags.resize(out.showers.size());
            Mags& m = mags[std::size_t(&s - out.showers.data())];
            s.count += c.count;
            ++s.periods;
            bool any_mag = false;
            for (int i = 0; i < WATCH_MAG_CLASSES; ++i) m.halves[i] += c.mag_halves[i], any_mag |= c.mag_halves[i] > 0;
            // Only periods with magnitudes for this code may lower its LM, which stays ZHR_LM_MAX
            // when none do; the fit's cutoff then follows the lowest LM among them.
            if (any_mag) m.lowest_lm = std::fmin(m.lowest_lm, p.lm);

            const ShowerRecord* row = record_of(table, c.code);
            if (c.code == WATCH_SPORADIC_CODE) {
                rate.gap = RateGap::Sporadic;
            } else if (row == nullptr) {
                rate.gap = RateGap::UnknownCode;
                out.warnings.push_back(watch_time_text(p.start_min) + " " + c.code + ": not in the shower table, no ZHR");
            } else if (fault) {
                rate.gap = RateGap::Fault;
            } else {
                float ra, dec;
                radiant_of(c.code, *row, jd, pr.solar_longitude, tracks, ra, dec);
                rate.radiant_alt_deg = radiant_altitude_deg(jd, ra, dec, w.place.longitude, w.place.latitude);
                // The correction C of the period: the rate of one meteor
                // is F_T * C, so Teff / C (hours) is its inverse.
                z.zhr_count = 1;
                float one = 0, unused = 0;
                // zhr_rate refusing a single meteor is read as the radiant being at or below the
                // horizon; the altitude stays in rate for the report.
                if (!zhr_rate(z, int(interval), rate.radiant_alt_deg, row->pop_index, one, unused)) {
                    rate.gap = RateGap::RadiantDown;
                } else {
                    // Multiplying by Teff leaves C alone: one 4.0 with Teff 0.5 h gives C = 2.0.
                    rate.correction = one * pr.teff_hours;
                    rate.radiant_low = rate.radiant_alt_deg < ZHR_LOW_RADIANT_DEG;
                    z.zhr_count = float(c.count);
                    // With no meteors the ZHR stays 0 with no error, but the period's Teff / C
                    // still joins the average below.
                    if (c.count == 0) {
                        rate.gap = RateGap::NoMeteors;
                    } else {
                        zhr_rate(z, int(interval), rate.radiant_alt_deg, row->pop_index, rate.zhr, rate.zhr_error);
                    }
                    s.teff_over_c += 1.0 / one;
                    ++s.zhr_periods;
                    if (rate.radiant_low) {
                        ++s.low_radiant_periods;
                        char alt[16];
                        std::snprintf(alt, sizeof alt, "%.1f", rate.radiant_alt_deg);
                        out.warnings.push_back(watch_time_text(p.start_min) + " " + c.code + ": radiant at " + alt +
                                               " degrees, below 20");
                    }
                }
            }
            pr.rates.push_back(rate);
        }
        out.periods.push_back(pr);
    }
    // The averages: ZHR = sum N / sum (Teff / C), error sqrt(sum N) / sum (Teff / C).
    for (std::size_t k = 0; k < out.showers.size(); ++k) {
        ShowerReduction& s = out.showers[k];
        // n sums only the counts of periods that added to teff_over_c (gap None or NoMeteors), not
        // s.count. Example: N 10 with Teff / C 0.5 h and N 0 with 0.8 h give ZHR 10 / 1.3 = 7.7,
        // error sqrt(10) / 1.3 = 2.4.
        int n = 0;
        for (const PeriodReduction& pr : out.periods)
            for (const PeriodRate& rate : pr.rates)
                if (rate.code == s.code && (rate.gap == RateGap::None || rate.gap == RateGap::NoMeteors)) n += rate.count;
        if (s.zhr_periods > 0 && s.teff_over_c > 0) {
            s.has_zhr = true;
            s.zhr = float(n / s.teff_over_c);
            s.zhr_error = float(std::sqrt(double(n)) / s.teff_over_c);
        }
        const Mags& m = mags[k];
        // The mean magnitude weighs every class by its meteors, with no LM cutoff: 1 meteor at 0
        // and 3 at 2 give 6 / 4 = 1.5.
        double sum = 0, weighted = 0;
        for (int i = 0; i < WATCH_MAG_CLASSES; ++i) {
            sum += m.halves[i] / HALVES;
            weighted += (WATCH_MAG_FIRST + i) * (m.halves[i] / HALVES);
        }
        s.mag_meteors = sum;
        if (sum > 0) {
            s.has_mean_mag = true;
            s.mean_mag = float(weighted / sum);
            s.has_r = population_index(m.halves, m.lowest_lm, s.r, s.r_error, s.has_r_error, s.r_first_mag,
                                       s.r_last_mag);
        }
    }
    return out;
}
