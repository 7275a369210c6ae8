// Trial instants: a redraw that runs scans at other instants ends with the
// working time and its astronomy results in force and a counted number of
// passes; one trial instant changes nothing of the state but the count.
#include <gtest/gtest.h>

#include <string>

#include "app/pipeline.h"
#include "app/state_json.h"
#include "state/trial_pass.h"
#include "tests/locality_fixture.h"

using locality_test::make_data_root;
using locality_test::Session;

namespace {

std::string prague() {
    std::string s = "\"Here\",14.2512,50.0448,1,\"CET\",\"CEST\",1\r\n";
    for (int i = 2; i <= 5; ++i) s += "\"\",0,0,0,\"\",\"\",0\r\n";
    return s + "\"\",0,0\r\n";
}

}  // namespace

// The working time's results, recomputed by a lone ordinary pass, equal
// those left after a redraw full of trial passes.
TEST(TrialPass, WorkingTimeResultsInForceAfterTheRedraw) {
    const auto root = make_data_root(prague());
    {
        Session s(root, "2026-08-12T23:30:00");
        EXPECT_GT(s.st.calc.trial_passes, 0);
        const int expect_time[7] = {0, 12, 8, 2026, 23, 30, 0};
        for (int i = TIME_DAY; i <= TIME_SECOND; ++i) EXPECT_EQ(s.st.look.clock.work_time[i], expect_time[i]) << i;
        const AstroState after = s.st.calc.astro;
        run_calculations(s.st);
        EXPECT_EQ(after.time.julian_date, s.st.calc.astro.time.julian_date);
        EXPECT_EQ(after.time.local_sidereal_time, s.st.calc.astro.time.local_sidereal_time);
        EXPECT_EQ(after.sun_ra, s.st.calc.astro.sun_ra);
        EXPECT_EQ(after.moon_ra, s.st.calc.astro.moon_ra);
        EXPECT_EQ(after.moon_dec, s.st.calc.astro.moon_dec);
        EXPECT_EQ(after.solar_longitude, s.st.calc.astro.solar_longitude);
        EXPECT_EQ(after.sun_altitude_deg, s.st.calc.astro.sun_altitude_deg);
        EXPECT_EQ(after.moon_altitude_deg, s.st.calc.astro.moon_altitude_deg);
        const std::string json = state_to_json(s.st);
        EXPECT_NE(json.find("\"trial_passes\": " + std::to_string(s.st.calc.trial_passes)), std::string::npos);
        EXPECT_NE(json.find("\"calc_state\": 0"), std::string::npos);
    }
    std::filesystem::remove_all(root);
}

// A trial instant gives the sky of that instant, the same as the working
// time's own pass would there, and counts itself; the state is untouched.
TEST(TrialPass, OneInstantElsewhereChangesNothing) {
    const auto root = make_data_root(prague());
    {
        Session s(root, "2026-08-12T23:30:00");
        int passes = 7;
        const std::string json_before = state_to_json(s.st);
        const double jd = s.st.calc.astro.time.julian_date;
        const int t[7] = {0, 12, 8, 2026, 23 + 24, 30 + 60, 0};  // a day and an hour later, by carry
        const AstroState a = trial_sky(s.st, t, passes);
        EXPECT_NEAR(a.time.julian_date - jd, 1 + 1 / 24.0, 1e-6);
        EXPECT_EQ(passes, 8);
        EXPECT_EQ(state_to_json(s.st), json_before);
        // The working time's own pass at that instant agrees on what a
        // trial instant works out.
        const int later[6] = {14, 8, 2026, 0, 30, 0};
        for (int i = 0; i < 6; ++i) s.st.look.clock.work_time[i + 1] = later[i];
        run_calculations(s.st);
        EXPECT_EQ(a.time.julian_date, s.st.calc.astro.time.julian_date);
        EXPECT_EQ(a.time.local_sidereal_time, s.st.calc.astro.time.local_sidereal_time);
        EXPECT_EQ(a.moon_ra, s.st.calc.astro.moon_ra);
        EXPECT_EQ(a.moon_dec, s.st.calc.astro.moon_dec);
        EXPECT_EQ(a.solar_longitude, s.st.calc.astro.solar_longitude);
    }
    std::filesystem::remove_all(root);
}

TEST(TrialPass, NormaliseTrialTime) {
    const struct { int in[7], out[7]; } cases[] = {
        {{0, 31, 12, 2025, 47, 70, 0}, {0, 2, 1, 2026, 0, 10, 0}},
        {{0, 1, 3, 2024, 0, -20, 0}, {0, 29, 2, 2024, 23, 40, 0}},
        {{0, 400, 1, 2026, 12, 0, 0}, {0, 4, 2, 2027, 12, 0, 0}},
    };
    for (const auto& c : cases) {
        int t[7];
        for (int i = 0; i < 7; ++i) t[i] = c.in[i];
        normalise_trial_time(t);
        for (int i = TIME_DAY; i <= TIME_SECOND; ++i) EXPECT_EQ(t[i], c.out[i]) << i;
    }
}
