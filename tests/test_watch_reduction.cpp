// The reduction of a watch: the radiant's altitude against ERFA, each
// period's ZHR and the weighted average against the IMO formulas worked
// out here in double precision, the population index against a fit of
// the cumulative distribution worked out independently, and the edge
// cases (no meteors, one period, the radiant down or low, breaks, codes
// without a radiant).
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "showers/radiant_pass.h"
#include "watch/watch_reduction.h"

namespace {

constexpr double D2R = 3.14159265358979323846 / 180;

const ShowerTable& table() {
    static ShowerTable t;
    static const bool loaded = (load_shower_table(t, std::string(VESPERA_SOURCE_DIR) + "/data/showers.tab"), true);
    (void)loaded;
    return t;
}

const RadiantTracks& tracks() {
    static RadiantTracks t;
    static const bool loaded = (load_radiant_tracks(t, std::string(VESPERA_SOURCE_DIR) + "/data/tracks.tab"), true);
    (void)loaded;
    return t;
}

const ShowerRecord& row(const std::string& code) {
    for (int i = 1; i <= shower_count(table()); ++i)
        if (table().rows[i].code == code) return table().rows[i];
    ADD_FAILURE() << code;
    return table().rows[0];
}

WatchPeriod period(int day, int hour, int minute, int length, int break_min, int clouds, float lm,
                   std::vector<WatchCount> counts) {
    WatchPeriod p;
    p.start_min = watch_minutes_of(2026, 8, day, hour, minute);
    p.end_min = p.start_min + length;
    p.break_min = break_min, p.clouds_percent = clouds, p.lm = lm;
    p.field_ra = 330, p.field_dec = 50;
    p.counts = std::move(counts);
    return p;
}

Watch watch_at(double latitude, std::vector<WatchPeriod> periods) {
    Watch w;
    w.observer = "Test";
    w.place.longitude = 14.78, w.place.latitude = latitude;
    w.periods = std::move(periods);
    return w;
}

// The IMO correction of one period: F_cl * F_r * F_z.
double correction(int clouds, double lm, double r, double alt_deg) {
    return 100.0 / (100.0 - clouds) * std::pow(r, 6.5 - lm) / std::sin(alt_deg * D2R);
}

const PeriodRate& rate_of(const PeriodReduction& p, const std::string& code) {
    for (const PeriodRate& r : p.rates)
        if (r.code == code) return r;
    ADD_FAILURE() << code;
    return p.rates.front();
}

const ShowerReduction& shower_of(const WatchReduction& w, const std::string& code) {
    for (const ShowerReduction& s : w.showers)
        if (s.code == code) return s;
    ADD_FAILURE() << code;
    return w.showers.front();
}

TEST(WatchReduction, RadiantAltitudeFollowsErfa) {
    const struct {
        double jd, lon, lat;
        float ra, dec;
    } cases[] = {{2461265.5, 14.78, 49.91, 48, 58},  {2461265.9, 14.78, 49.91, 48, 58},
                 {2461265.1, -70.4, -30.2, 340, -16}, {2461390.2, 139.7, 35.7, 112, 33},
                 {2451545.0, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        double az, el;
        eraHd2ae(eraGmst82(c.jd, 0) + c.lon * D2R - c.ra * D2R, c.dec * D2R, c.lat * D2R, &az, &el);
        EXPECT_NEAR(radiant_altitude_deg(c.jd, c.ra, c.dec, c.lon, c.lat), el / D2R, 0.02) << c.jd;
    }
}

TEST(WatchReduction, ThePerseidRadiantAtMaximumIsTheCalendars) {
    // IMO Meteor Shower Calendar: the Perseid radiant at the maximum,
    // solar longitude 140.0, RA 48, Dec +58.
    float ra, dec;
    shower_radiant_at(row("PER"), 140.0f, &tracks(), ra, dec);
    EXPECT_NEAR(ra, 48, 1.0);
    EXPECT_NEAR(dec, 58, 1.0);
    shower_radiant_at(row("PER"), 140.0f, nullptr, ra, dec);
    EXPECT_NEAR(ra, 48, 0.01);
}

TEST(WatchReduction, PeriodsAndTheirAverageFollowTheImoFormulas) {
    // A Perseid night at 49.9 N: two periods, the second with a break and
    // clouds; the average ZHR = sum N / sum (Teff / C).
    WatchCount per1{"PER", 31, {}}, per2{"PER", 44, {}};
    const Watch w = watch_at(49.91, {period(12, 22, 0, 60, 0, 0, 6.2f, {per1, {"SPO", 9, {}}}),
                                     period(12, 23, 0, 75, 15, 20, 6.4f, {per2, {"SPO", 8, {}}})});
    const WatchReduction r = reduce_watch(w, table(), &tracks());
    ASSERT_EQ(r.periods.size(), 2u);
    const double pop = row("PER").pop_index;
    double sum_teff_over_c = 0;
    const int counts[] = {31, 44}, clouds[] = {0, 20};
    const double teff[] = {1.0, 1.0}, lms[] = {6.2, 6.4};
    for (int i = 0; i < 2; ++i) {
        const PeriodRate& p = rate_of(r.periods[i], "PER");
        // The radiant itself: mid-period, from ERFA's sidereal time.
        const double jd = watch_julian_date(w.periods[i].start_min) +
                          (w.periods[i].end_min - w.periods[i].start_min) / 2.0 / 1440.0;
        float ra, dec;
        shower_radiant_at(row("PER"), float(r.periods[i].solar_longitude), &tracks(), ra, dec);
        double az, el;
        eraHd2ae(eraGmst82(jd, 0) + 14.78 * D2R - ra * D2R, dec * D2R, 49.91 * D2R, &az, &el);
        EXPECT_NEAR(p.radiant_alt_deg, el / D2R, 0.02);
        EXPECT_GT(p.radiant_alt_deg, 20);
        EXPECT_FALSE(p.radiant_low);
        const double c = correction(clouds[i], lms[i], pop, p.radiant_alt_deg);
        EXPECT_NEAR(r.periods[i].teff_hours, teff[i], 1e-6);
        EXPECT_NEAR(p.correction, c, 1e-3 * c);
        EXPECT_EQ(p.gap, RateGap::None);
        EXPECT_NEAR(p.zhr, counts[i] / teff[i] * c, 1e-3 * p.zhr);
        EXPECT_NEAR(p.zhr_error, p.zhr / std::sqrt(counts[i]), 1e-3 * p.zhr_error);
        sum_teff_over_c += teff[i] / c;
        const PeriodRate& spo = rate_of(r.periods[i], "SPO");
        EXPECT_EQ(spo.gap, RateGap::Sporadic);
        EXPECT_NEAR(spo.hourly_rate, spo.count / teff[i], 1e-5);
    }
    const ShowerReduction& s = shower_of(r, "PER");
    ASSERT_TRUE(s.has_zhr);
    EXPECT_EQ(s.count, 75);
    EXPECT_NEAR(s.zhr, 75 / sum_teff_over_c, 1e-3 * s.zhr);
    EXPECT_NEAR(s.zhr_error, std::sqrt(75.0) / sum_teff_over_c, 1e-3 * s.zhr_error);
    EXPECT_FALSE(shower_of(r, "SPO").has_zhr);
    EXPECT_TRUE(r.warnings.empty());
}

TEST(WatchReduction, EdgeCases) {
    const struct {
        const char* what;
        Watch watch;
        RateGap gap;               // of the first period's first code
        bool average;              // an average ZHR is given
        double average_of_first;   // the average / the first period's ZHR (0: not compared)
        std::size_t warnings;
    } cases[] = {
        {"no meteors", watch_at(49.91, {period(12, 22, 0, 60, 0, 0, 6.2f, {{"PER", 0, {}}})}), RateGap::NoMeteors,
         true, 0, 0},
        {"a single period", watch_at(49.91, {period(12, 22, 0, 60, 0, 0, 6.2f, {{"PER", 20, {}}})}), RateGap::None,
         true, 1, 0},
        {"radiant below the horizon", watch_at(-35, {period(12, 22, 0, 60, 0, 0, 6.2f, {{"PER", 2, {}}})}),
         RateGap::RadiantDown, false, 0, 0},
        {"radiant low", watch_at(40, {period(12, 17, 0, 60, 0, 0, 6.2f, {{"PER", 2, {}}})}), RateGap::None, true, 1,
         1},
        {"breaks", watch_at(49.91, {period(12, 22, 0, 60, 30, 0, 6.2f, {{"PER", 20, {}}})}), RateGap::None, true, 1,
         0},
        {"antihelion", watch_at(49.91, {period(12, 22, 0, 60, 0, 0, 6.2f, {{"ANT", 3, {}}})}), RateGap::None, true,
         1, 0},
        {"unknown code", watch_at(49.91, {period(12, 22, 0, 60, 0, 0, 6.2f, {{"QQQ", 3, {}}})}),
         RateGap::UnknownCode, false, 0, 1},
        {"no periods", watch_at(49.91, {}), RateGap::None, false, 0, 0},
    };
    for (const auto& c : cases) {
        const WatchReduction r = reduce_watch(c.watch, table(), &tracks());
        EXPECT_EQ(r.warnings.size(), c.warnings) << c.what;
        if (c.watch.periods.empty()) {
            EXPECT_TRUE(r.periods.empty() && r.showers.empty()) << c.what;
            continue;
        }
        const PeriodRate& p = r.periods[0].rates[0];
        EXPECT_EQ(p.gap, c.gap) << c.what;
        ASSERT_EQ(r.showers.size(), 1u) << c.what;
        EXPECT_EQ(r.showers[0].has_zhr, c.average) << c.what;
        if (c.average_of_first > 0) {
            EXPECT_NEAR(r.showers[0].zhr, p.zhr, 1e-3 * p.zhr) << c.what;
            EXPECT_NEAR(r.showers[0].zhr_error, p.zhr_error, 1e-3 * p.zhr) << c.what;
        }
        if (c.gap == RateGap::NoMeteors) {
            EXPECT_EQ(r.showers[0].zhr, 0) << c.what;
        }
    }
    // Breaks: half the time, twice the rate.
    const WatchReduction whole =
        reduce_watch(watch_at(49.91, {period(12, 22, 0, 60, 0, 0, 6.2f, {{"PER", 20, {}}})}), table(), &tracks());
    const WatchReduction half =
        reduce_watch(watch_at(49.91, {period(12, 22, 0, 60, 30, 0, 6.2f, {{"PER", 20, {}}})}), table(), &tracks());
    EXPECT_NEAR(half.periods[0].rates[0].zhr, 2 * whole.periods[0].rates[0].zhr, 1e-3 * half.periods[0].rates[0].zhr);
    // A period with no meteors lowers the average: its Teff / C counts.
    const WatchReduction with_empty = reduce_watch(
        watch_at(49.91, {period(12, 22, 0, 60, 0, 0, 6.2f, {{"PER", 20, {}}}),
                         period(12, 23, 0, 60, 0, 0, 6.2f, {{"PER", 0, {}}})}),
        table(), &tracks());
    EXPECT_LT(with_empty.showers[0].zhr, 0.6 * whole.showers[0].zhr);
}

TEST(WatchReduction, PopulationIndexFromTheCumulativeDistribution) {
    // An exact power law: Phi(m) = 2^(m+2) from m = -1; r = 2, no scatter.
    int exact[WATCH_MAG_CLASSES] = {};
    const int n_exact[] = {1, 1, 2, 4, 8, 16};  // magnitudes -1..4, Phi = 1, 2, 4, 8, 16, 32
    for (int i = 0; i < 6; ++i) exact[5 + i] = 2 * n_exact[i];
    float r, err;
    bool has_err;
    int first, last;
    ASSERT_TRUE(population_index(exact, 5.5f, r, err, has_err, first, last));
    EXPECT_NEAR(r, 2.0, 1e-5);
    EXPECT_NEAR(err, 0, 1e-5);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, 4);  // m <= LM - 1
    // An empty class below LM - 1 is a class seen without meteors: Phi
    // stays level there and lowers r.
    ASSERT_TRUE(population_index(exact, 6.0f, r, err, has_err, first, last));
    EXPECT_EQ(last, 5);
    EXPECT_LT(r, 1.9);
    // A fainter LM cut leaves out magnitude 4 and beyond; the law holds.
    ASSERT_TRUE(population_index(exact, 4.9f, r, err, has_err, first, last));
    EXPECT_EQ(last, 3);
    EXPECT_NEAR(r, 2.0, 1e-5);

    // A Perseid-like distribution (-2:1 -1:2 0:4 1:9 2:15 3:22 4:18, LM 6.2,
    // classes -2..5): the least-squares slope of ln Phi(m) worked out
    // independently, r = 1.86588, error 0.12451.
    int per[WATCH_MAG_CLASSES] = {};
    const int n_per[] = {1, 2, 4, 9, 15, 22, 18};
    for (int i = 0; i < 7; ++i) per[4 + i] = 2 * n_per[i];
    ASSERT_TRUE(population_index(per, 6.2f, r, err, has_err, first, last));
    EXPECT_TRUE(has_err);
    EXPECT_NEAR(r, 1.86588, 1e-4);
    EXPECT_NEAR(err, 0.12451, 1e-4);
    EXPECT_EQ(first, -2);
    EXPECT_EQ(last, 5);

    // Too few classes.
    int one[WATCH_MAG_CLASSES] = {};
    one[8] = 6;
    EXPECT_FALSE(population_index(one, 6.5f, r, err, has_err, first, last));
    int two[WATCH_MAG_CLASSES] = {};
    two[8] = 2, two[9] = 1;  // a half at +3: two classes with meteors before LM 4.5 - 1
    ASSERT_TRUE(population_index(two, 4.5f, r, err, has_err, first, last));
    EXPECT_FALSE(has_err);
    EXPECT_NEAR(r, 1.5, 1e-5);
}

TEST(WatchReduction, MeanMagnitudeAndROfAWatchCountHalves) {
    WatchCount per{"PER", 71, {}};
    const int n_per[] = {1, 2, 4, 9, 15, 22, 18};
    for (int i = 0; i < 7; ++i) per.mag_halves[4 + i] = 2 * n_per[i];
    WatchCount half = per;
    half.count = 1;
    for (int& h : half.mag_halves) h = 0;
    half.mag_halves[8] = 1, half.mag_halves[9] = 1;  // between +2 and +3
    const WatchReduction r = reduce_watch(
        watch_at(49.91, {period(12, 22, 0, 60, 0, 0, 6.2f, {per}), period(12, 23, 0, 60, 0, 0, 6.6f, {half})}),
        table(), &tracks());
    const ShowerReduction& s = shower_of(r, "PER");
    EXPECT_DOUBLE_EQ(s.mag_meteors, 72);
    EXPECT_NEAR(s.mean_mag, (2.436619718 * 71 + 2.5) / 72, 1e-5);
    ASSERT_TRUE(s.has_r);
    EXPECT_EQ(s.r_last_mag, 5);  // the lower LM of the two, 6.2
}

}  // namespace
