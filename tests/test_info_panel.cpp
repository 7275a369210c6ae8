// The shower information panel's scans against direct root-finders over
// ERFA (not the program's stepping): the time of maximum, the radiant's
// rise, 30-degree and set times; the bound of the maximum search; the
// panel and its state JSON after selecting a shower.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "panels/info_panel.h"
#include "app/state_json.h"
#include "showers/info_scans.h"
#include "tests/locality_fixture.h"

using locality_test::make_data_root;
using locality_test::Session;

namespace {

constexpr double D2R = 3.14159265358979323846 / 180;

std::string one_locality(const std::string& lat, int zone) {
    std::string s = "\"Here\",14.0000," + lat + "," + std::to_string(zone) + ",\"STD\",\"SUM\",1\r\n";
    for (int i = 2; i <= 5; ++i) s += "\"\",0,0,0,\"\",\"\",0\r\n";
    return s + "\"\",0,0\r\n";
}

std::filesystem::path root_with_showers(const std::string& lat, int zone) {
    const auto root = make_data_root(one_locality(lat, zone));
    std::filesystem::create_symlink(std::filesystem::path(VESPERA_SOURCE_DIR) / "data" / "showers.tab",
                                    root / "data" / "showers.tab");
    return root;
}

// The Sun's geocentric ecliptic longitude (J2000.0 ecliptic and equinox),
// degrees, at UT jd (TT = UT + 67 s).
double erfa_solar_longitude(double jd_ut) {
    double pvh[2][3], pvb[2][3], s[3], ra, dec, lon, lat;
    eraEpv00(jd_ut, 67.0 / 86400.0, pvh, pvb);
    for (int i = 0; i < 3; ++i) s[i] = -pvh[0][i];
    eraC2s(s, &ra, &dec);
    eraEqec06(2451545.0, 0.0, ra, dec, &lon, &lat);
    return std::fmod(lon / D2R + 360, 360);
}

// Bisection of f on [a, b] where it changes sign.
double bisect(const std::function<double(double)>& f, double a, double b) {
    for (int i = 0; i < 60; ++i) {
        const double m = (a + b) / 2;
        ((f(a) < 0) == (f(m) < 0) ? a : b) = m;
    }
    return (a + b) / 2;
}

// Altitude in degrees of a fixed J2000 radiant, by ERFA's mean sidereal time.
double radiant_altitude(double jd_ut, double ra_deg, double dec_deg, double lat_deg, double lon_deg) {
    const double lst = eraGmst82(jd_ut, 0) + lon_deg * D2R;
    double az, el;
    eraHd2ae(lst - ra_deg * D2R, dec_deg * D2R, lat_deg * D2R, &az, &el);
    return el / D2R;
}

int find_code(const ShowerTable& t, const std::string& code) {
    for (int i = 1; i <= shower_count(t); ++i)
        if (t.rows[i].code == code) return i;
    return 0;
}

}  // namespace

// The Perseids of 2026: the found instant lies within 10 minutes of the
// one at which ERFA's Sun reaches the table's 140.00 degrees.
TEST(InfoPanelScans, PerseidMaximumAgreesWithErfa) {
    const auto root = root_with_showers("50.0000", 2);
    {
        Session s(root, "2026-08-12T22:00:00");
        const int per = find_code(s.st.data.showers, "PER");
        ASSERT_GT(per, 0);
        const float max_lambda = s.st.data.showers.rows[per].max_lambda;
        find_shower_maximum(s.st, s.st.data.showers.rows[per]);
        ASSERT_TRUE(s.st.calc.info.maximum_found);
        const int* m = s.st.calc.info.maximum_time;
        double djm0, djm;
        eraCal2jd(m[TIME_YEAR], m[TIME_MONTH], m[TIME_DAY], &djm0, &djm);
        const double jd = djm0 + djm + (m[TIME_HOUR] + m[TIME_MINUTE] / 60.0 - 2) / 24.0;
        const double ref = bisect([&](double j) { return erfa_solar_longitude(j) - max_lambda; }, jd - 2, jd + 2);
        EXPECT_NEAR(jd, ref, 10.0 / 1440) << "found " << m[TIME_DAY] << "." << m[TIME_MONTH] << " " << m[TIME_HOUR]
                                          << ":" << m[TIME_MINUTE];
        // The working time's results are back in force.
        EXPECT_EQ(s.st.look.clock.work_time[TIME_DAY], 12);
        EXPECT_EQ(s.st.look.clock.work_time[TIME_HOUR], 22);
    }
    std::filesystem::remove_all(root);
}

// A longitude the Sun never comes near (as with a table whose date of
// maximum lies after its solar longitude): the search ends at its bound
// with no maximum.
TEST(InfoPanelScans, MaximumSearchIsBounded) {
    ShowerRecord r;
    r.row_text.replace(38, 6, "Aug 20");
    r.max_lambda = 140;
    for (float passed : {141.0f, 320.0f, 139.9f}) {
        MaximumSearch s;
        maximum_search_begin(s, r, 2026);
        EXPECT_EQ(s.t[TIME_DAY], 19);
        EXPECT_EQ(s.t[TIME_MONTH], 8);
        int steps = 0;
        while (!s.done && steps < 1000000) maximum_search_step(s, passed), ++steps;
        EXPECT_TRUE(s.done);
        EXPECT_FALSE(s.found);
        EXPECT_LE(steps, MAXIMUM_SEARCH_MAX_DAYS * 24 * 6 + 1);
        EXPECT_GE(s.elapsed_minutes, MAXIMUM_SEARCH_MAX_DAYS * 24 * 60);
    }
}

// Three radiants at two latitudes: each time the scan finds is within 2
// minutes of ERFA's crossing (the last one of its direction in the night),
// and a time is missing exactly when ERFA finds no crossing.
TEST(InfoPanelScans, RadiantTimesAgreeWithErfa) {
    const struct { double ra, dec; } radiants[] = {
        {48, 58},    // Perseids: circumpolar at both latitudes
        {112, 33},   // Geminids: rises, climbs above 30, sets
        {340, -16},  // southern delta Aquariids: never reaches 30 at 50 N
    };
    for (const char* lat : {"50.0000", "40.0000"}) {
        const auto root = make_data_root(one_locality(lat, 1));
        {
            Session s(root, "2026-08-12T22:00:00");
            const double lat_deg = std::atof(lat);
            const double noon_ut = s.st.calc.astro.time.jd0 + (12 - 1) / 24.0;  // 12:00 of the clock day
            for (const auto& rd : radiants) {
                SCOPED_TRACE(std::string(lat) + " ra " + std::to_string(rd.ra));
                scan_radiant_night(s.st, float(rd.ra * D2R), float(rd.dec * D2R));
                const float found[4] = {s.st.calc.info.rise, s.st.calc.info.above30, s.st.calc.info.below30, s.st.calc.info.set};
                const double level[4] = {0, 30, 30, 0};
                const bool rising[4] = {true, true, false, false};
                for (int e = 0; e < 4; ++e) {
                    SCOPED_TRACE(e);
                    std::vector<double> crossings;
                    const auto alt = [&](double j) { return radiant_altitude(j, rd.ra, rd.dec, lat_deg, 14) - level[e]; };
                    for (int minute = 0; minute < 1440; ++minute) {
                        const double j0 = noon_ut + minute / 1440.0, j1 = j0 + 1 / 1440.0;
                        if ((rising[e] && alt(j0) < 0 && alt(j1) >= 0) || (!rising[e] && alt(j0) >= 0 && alt(j1) < 0))
                            crossings.push_back(bisect(alt, j0, j1));
                    }
                    // The scan also leaves a time where the radiant comes
                    // within 5 degrees of the level at the end of the night
                    // without crossing it.
                    const bool approach_at_end = std::fabs(alt(noon_ut + 1)) < 5;
                    if (crossings.empty() && !approach_at_end) {
                        EXPECT_EQ(found[e], SCAN_NOT_FOUND);
                        continue;
                    }
                    if (crossings.empty()) continue;
                    ASSERT_LT(found[e], SCAN_NOT_FOUND);
                    double best = 24;
                    for (double c : crossings) {
                        const double ref_hours = std::fmod((c - s.st.calc.astro.time.jd0) * 24 + 1 + 48, 24);
                        double diff = std::fabs(found[e] - ref_hours);
                        best = std::min(best, std::min(diff, 24 - diff));
                    }
                    if (approach_at_end && found[e] > 11.5f && found[e] < 12) continue;
                    EXPECT_LE(best, 2 / 60.0) << "found " << found[e];
                }
            }
            EXPECT_EQ(s.st.look.clock.work_time[TIME_HOUR], 22);
        }
        std::filesystem::remove_all(root);
    }
}

// Select the Perseids in the list of showers, open the panel: the state
// JSON holds the four times, the maximum and the night.
TEST(InfoPanelScans, PerseidsSelectedPanelOpen) {
    const auto root = root_with_showers("50.0000", 2);
    {
        Session s(root, "2026-08-12T22:00:00");
        s.st.look.selected_shower = find_code(s.st.data.showers, "PER");
        s.st.ui.panel_info = SWITCH_ON;
        redraw(s.st);
        const std::string j = state_to_json(s.st);
        EXPECT_NE(j.find("\"panel_info\": 1"), std::string::npos);
        EXPECT_NE(j.find("\"night_dates\": [12, 8, 13, 8]"), std::string::npos) << j;
        EXPECT_NE(j.find("\"maximum_time\": [13,"), std::string::npos);
        EXPECT_NE(j.find("\"rise_time\": null"), std::string::npos);  // circumpolar: no rise
        EXPECT_NE(j.find("\"above30_time\": "), std::string::npos);
        EXPECT_TRUE(menu_test::text_at(s.st.disp, 1, 7, 44, "Shower information", rgb(0, 0, 0), rgb(200, 200, 200)));
        EXPECT_TRUE(menu_test::text_at(s.st.disp, 1, 9, 66, "PER", rgb(220, 0, 0), rgb(200, 200, 200)));
        EXPECT_TRUE(menu_test::text_at(s.st.disp, 1, 22, 44, " rise    above 30", rgb(0, 0, 0), rgb(200, 200, 200)));
        EXPECT_TRUE(menu_test::text_at(s.st.disp, 1, 23, 44, "  -  ", rgb(0, 100, 0), rgb(200, 200, 200)));
    }
    std::filesystem::remove_all(root);
}
