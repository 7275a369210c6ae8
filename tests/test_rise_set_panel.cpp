// The rise and set table: its texts and places on the page, and its Moon
// and Sun events against an independent reduction with ERFA.
#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "panels/rise_set_panel.h"
#include "astro/notation.h"
#include "astro/sun_moon.h"
#include "tests/locality_fixture.h"

using locality_test::make_data_root;
using locality_test::Session;
using menu_test::count_colour;
using menu_test::text_at;

namespace {

constexpr double D2R = 3.14159265358979323846 / 180;
constexpr Rgb GREY = rgb(200, 200, 200);
constexpr Rgb YELLOW = rgb(255, 240, 0);

std::string one_locality(const std::string& lon, const std::string& lat, int zone) {
    std::string s = "\"Here\"," + lon + "," + lat + "," + std::to_string(zone) + ",\"STD\",\"SUM\",1\r\n";
    for (int i = 2; i <= 5; ++i) s += "\"\",0,0,0,\"\",\"\",0\r\n";
    return s + "\"\",0,0\r\n";
}

// ERFA's apparent place of the Sun (precessed and nutated to date) and
// the Moon (the same, seen from the observer on the WGS84 ellipsoid),
// turned by the apparent sidereal time: altitude in degrees at UT jd_ut.
double erfa_altitude(bool moon, double jd_ut, double lat_deg, double lon_deg) {
    const double dt_days = 67.0 / 86400.0;
    double rnpb[3][3], p[3];
    eraPnm80(jd_ut, dt_days, rnpb);
    const double last = eraGst94(jd_ut, 0) + lon_deg * D2R;
    if (moon) {
        double pv[2][3];
        eraMoon98(jd_ut, dt_days, pv);
        double m[3], obs[3];
        eraRxp(rnpb, pv[0], m);
        eraGd2gc(1, 0.0, lat_deg * D2R, 0.0, obs);
        const double au_m = 149597870700.0;
        double o[3] = {obs[0] * std::cos(last) / au_m, obs[0] * std::sin(last) / au_m, obs[2] / au_m};
        eraPmp(m, o, p);
    } else {
        double pvh[2][3], pvb[2][3], s[3];
        eraEpv00(jd_ut, dt_days, pvh, pvb);
        for (int i = 0; i < 3; ++i) s[i] = -pvh[0][i];
        eraRxp(rnpb, s, p);
    }
    double ra, dec, az, el;
    eraC2s(p, &ra, &dec);
    eraHd2ae(last - ra, dec, lat_deg * D2R, &az, &el);
    return el / D2R;
}

// Clock hour (0..24) of the first crossing of altitude h0 on the clock
// day starting at jd0_ut (UT of 00:00 on the clock), minute by minute: the
// first minute beyond the horizon, as the program counts. -1 when none.
double erfa_crossing(bool moon, bool rising, double h0, double jd0_ut, double lat, double lon) {
    double before = erfa_altitude(moon, jd0_ut, lat, lon);
    for (int minute = 1; minute <= 24 * 60; ++minute) {
        const double h = erfa_altitude(moon, jd0_ut + minute / 1440.0, lat, lon);
        if (rising && before <= h0 && h > h0) return minute / 60.0;
        if (!rising && before >= h0 && h < h0) return minute / 60.0;
        before = h;
    }
    return -1;
}

double clock_hours(const std::string& hh_mm) {
    return std::atoi(hh_mm.substr(0, 2).c_str()) + std::atoi(hh_mm.substr(3, 2).c_str()) / 60.0;
}

}  // namespace

// 2016-10-18 20:00 at zone +2 is 18:00 UT: JD 2457680.25, shown with four
// decimals; the sidereal time carries its seconds and " LST".
TEST(RiseSetPanel, JulianDateAndSiderealTimeOnThePage) {
    const auto root = make_data_root(one_locality("17.1626", "48.2224", 2));
    Session s(root, "2016-10-18T20:00:00");
    const RiseSetTexts t = rise_set_texts(s.st.calc.astro);
    EXPECT_EQ(t.julian_date, " 2457680.2500");  // "########.####": a blank before seven digits
    const Display& d = s.st.disp;
    EXPECT_TRUE(text_at(d, 1, 13, 2, "JD 2457680.2500", YELLOW, 0));
    // LST: ERFA's mean sidereal time at 18:00 UT plus the longitude.
    const double lst_h = std::fmod(eraGmst82(2457680.25, 0) / (2 * 3.14159265358979323846) * 24 + dms_to_degrees(17.1626f) / 15, 24);
    ASSERT_EQ(t.sidereal_time.size(), 12u);
    EXPECT_EQ(t.sidereal_time.substr(8), " LST");
    const double shown = std::atoi(t.sidereal_time.substr(0, 2).c_str()) + std::atoi(t.sidereal_time.substr(3, 2).c_str()) / 60.0 +
                         std::atoi(t.sidereal_time.substr(6, 2).c_str()) / 3600.0;
    EXPECT_NEAR(shown, lst_h, 3.0 / 3600);
    EXPECT_TRUE(text_at(d, 1, 13, 25, t.sidereal_time, YELLOW, 0));
    EXPECT_TRUE(text_at(d, 1, 5, 2, "Moon", rgb(250, 120, 20), 0));
    EXPECT_TRUE(text_at(d, 1, 10, 2, "   rise   set     h    long.(J2000)", rgb(120, 120, 120), 0));
    EXPECT_TRUE(text_at(d, 1, 7, 4, t.moon_rise + "  " + t.moon_set, GREY, 0));
    EXPECT_TRUE(text_at(d, 1, 11, 27, t.solar_longitude, rgb(255, 50, 0), 0));
    // The rings after the altitudes and the longitude, and the "d" stroke.
    EXPECT_GT(count_colour(d, 1, 161, 85, 165, 89, GREY), 4);
    EXPECT_GT(count_colour(d, 1, 273, 141, 277, 145, rgb(255, 50, 50)), 4);
    EXPECT_EQ(count_colour(d, 1, 229, 86, 229, 92, GREY), 7);
}

// Entries of the table from the results: each Moon entry on its own, both
// Sun entries together.
TEST(RiseSetPanel, DashesForEventsThatDoNotHappen) {
    const float nan = std::nanf("");
    const struct {
        int rise_h, set_h;
        float sunrise, sunset;
        const char *moon_rise, *moon_set, *sun_rise, *sun_set;
    } cases[] = {
        {6, 24, 6.5f, 18.25f, "06:15", "  -  ", "06:30", "18:15"},   // moonset after midnight
        {24, 13, nan, nan, "  -  ", "13:15", "  -  ", "  -  "},      // polar day or night
        {7, 8, 5.0f, 24.0f, "07:15", "08:15", "  -  ", "  -  "},     // a Sun time of 24
        {7, 8, -0.5f, 12.0f, "07:15", "08:15", "  -  ", "  -  "},    // below 0
    };
    for (const auto& c : cases) {
        AstroState a;
        a.moonrise_hour = c.rise_h, a.moonrise_minute = 15;
        a.moonset_hour = c.set_h, a.moonset_minute = 15;
        a.sun_event_times[4] = c.sunrise, a.sun_event_times[5] = c.sunset;
        a.moon_altitude_deg = -12.5f, a.sun_altitude_deg = 3.5f, a.moon_age = 9.96f, a.solar_longitude = 205.1234f;
        const RiseSetTexts t = rise_set_texts(a);
        EXPECT_EQ(t.moon_rise, c.moon_rise);
        EXPECT_EQ(t.moon_set, c.moon_set);
        EXPECT_EQ(t.sun_rise, c.sun_rise);
        EXPECT_EQ(t.sun_set, c.sun_set);
        EXPECT_EQ(t.moon_altitude, "-12");  // halves to even
        EXPECT_EQ(t.sun_altitude, "  4");
        EXPECT_EQ(t.moon_age, " 10.0");
        EXPECT_EQ(t.solar_longitude, " 205.123");
    }
}

// Three places and dates against ERFA: the Moon's rise and set within 2
// minutes, the Sun's within 5; above the Arctic circle at midsummer the
// Sun's entries are dashes and ERFA finds no crossing either.
TEST(RiseSetPanel, EventsAgreeWithErfa) {
    const struct {
        const char *lon, *lat;
        int zone;
        const char* at;
        bool polar_day;
        double moon_minutes = 2;  // tolerance of the Moon's events
    } cases[] = {
        {"14.2512", "50.0448", 2, "2024-08-12T22:00:00", false},     // Prague, first quarter
        {"18.5736", "69.3859", 2, "2024-06-21T12:00:00", true},      // Tromso at midsummer
        {"-105.1612", "40.0030", -7, "2025-01-10T20:00:00", false},  // Boulder, west and winter
        // Before noon the night chart's coarse scan runs over the day
        // before; the refinement still finds the working date's events.
        {"14.2512", "50.0448", 2, "2026-08-13T02:00:00", false},     // Prague, Perseid night, new Moon
        // The Moon sets at a shallow angle here: the program compares a
        // J2000.0 place with the sidereal time of date (0.36 degrees of
        // precession in 2026), which moves the set by 3 minutes.
        {"24.5644", "60.1010", 2, "2026-12-14T03:00:00", false, 4},  // Helsinki, Geminid night
        {"24.5644", "60.1010", 3, "2026-03-03T21:00:00", false},     // Helsinki, full Moon
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        const auto root = make_data_root(one_locality(c.lon, c.lat, c.zone));
        Session s(root, c.at);
        const double lat = dms_to_degrees(std::strtof(c.lat, nullptr)), lon = dms_to_degrees(std::strtof(c.lon, nullptr));
        const RiseSetTexts t = rise_set_texts(s.st.calc.astro);
        const double jd0_ut = s.st.calc.astro.time.jd0 - c.zone / 24.0;  // 00:00 of the clock day
        struct Event {
            bool moon, rising;
            std::string shown;
            double tolerance_h;
        } events[] = {{true, true, t.moon_rise, c.moon_minutes / 60.0},
                      {true, false, t.moon_set, c.moon_minutes / 60.0},
                      {false, true, t.sun_rise, 5 / 60.0},
                      {false, false, t.sun_set, 5 / 60.0}};
        for (const Event& e : events) {
            SCOPED_TRACE(std::string(e.moon ? "Moon " : "Sun ") + (e.rising ? "rise" : "set"));
            const double h0 = e.moon ? MOON_HORIZON_DEG : SUN_EVENT_ALTITUDES[4];
            const double ref = erfa_crossing(e.moon, e.rising, h0, jd0_ut, lat, lon);
            if (e.shown == "  -  ") {
                EXPECT_LT(ref, 0) << "ERFA finds the event at " << ref;
                continue;
            }
            ASSERT_GE(ref, 0) << "shown " << e.shown << " but ERFA finds no event";
            double diff = std::fabs(clock_hours(e.shown) - ref);
            diff = std::min(diff, 24 - diff);
            EXPECT_LE(diff, e.tolerance_h) << "shown " << e.shown << ", ERFA " << format_hh_mm(float(ref));
        }
        if (c.polar_day) {
            EXPECT_EQ(t.sun_rise, "  -  ");
            EXPECT_EQ(t.sun_set, "  -  ");
        }
        std::filesystem::remove_all(root);
    }
}

namespace {

// The Moon's geometric altitude, degrees, in the frame the program uses:
// ERFA's geocentric Moon (GCRS, the J2000.0 equator and equinox), seen
// from the observer 568 m up on the WGS84 ellipsoid, turned by the mean
// sidereal time of date. (The program's place is of J2000.0 too; the
// apparent place of date would differ by the precession since then, which
// is not what is tested here.)
double erfa_moon_altitude_j2000(double jd_ut, double lat_deg, double lon_deg) {
    double pv[2][3], obs[3], p[3];
    eraMoon98(jd_ut, 67.0 / 86400.0, pv);
    eraGd2gc(1, 0.0, lat_deg * D2R, 568.0, obs);
    const double last = eraGmst82(jd_ut, 0) + lon_deg * D2R;
    const double au_m = 149597870700.0;
    double o[3] = {obs[0] * std::cos(last) / au_m, obs[0] * std::sin(last) / au_m, obs[2] / au_m};
    eraPmp(pv[0], o, p);
    double ra, dec, az, el;
    eraC2s(p, &ra, &dec);
    eraHd2ae(last - ra, dec, lat_deg * D2R, &az, &el);
    return el / D2R;
}

}  // namespace

// Moonrise and moonset between 65 and 70 degrees north in summer and
// winter, where the Moon lingers for hours just below the horizon or
// barely clears it, against the first whole minute past the crossing in
// ERFA's altitudes over the clock day (the last one when there are two, as
// the search keeps the later one).
TEST(RiseSetPanel, MoonAtHighLatitudesAgainstErfa) {
    const struct {
        const char* lat;
        const char* at;
        const char* what;
    } cases[] = {
        {"69.3859", "2024-06-11T22:00:00", "summer, lowest at -1.2 degrees"},
        {"65.0000", "2024-07-29T22:00:00", "summer, lowest at -2.6 degrees"},
        {"70.0000", "2025-07-13T22:00:00", "summer, highest at +0.9 degrees, rises twice"},
        {"69.3859", "2025-12-16T22:00:00", "winter, highest at -0.6 degrees"},
        {"70.0000", "2026-01-05T22:00:00", "winter, lowest at -2.0 degrees"},
        {"67.3000", "2025-01-09T22:00:00", "winter, lowest at -2.5 degrees"},
        {"65.0000", "2024-01-04T22:00:00", "winter, rises at 00:12"},
    };
    const char* const lon = "18.5736";
    const int zone = 1;
    double worst = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.at) + " " + c.what);
        const auto root = make_data_root(one_locality(lon, c.lat, zone));
        {
            Session s(root, c.at);
            const double lat = dms_to_degrees(std::strtof(c.lat, nullptr)), lon_deg = dms_to_degrees(std::strtof(lon, nullptr));
            const double jd0_ut = s.st.calc.astro.time.jd0 - zone / 24.0;
            const RiseSetTexts t = rise_set_texts(s.st.calc.astro);
            for (const bool rising : {true, false}) {
                SCOPED_TRACE(rising ? "rise" : "set");
                double before = erfa_moon_altitude_j2000(jd0_ut, lat, lon_deg), ref = -1;
                for (int minute = 1; minute <= 24 * 60; ++minute) {
                    const double h = erfa_moon_altitude_j2000(jd0_ut + minute / 1440.0, lat, lon_deg);
                    if ((rising && before <= MOON_HORIZON_DEG && h > MOON_HORIZON_DEG) ||
                        (!rising && before >= MOON_HORIZON_DEG && h < MOON_HORIZON_DEG))
                        ref = minute / 60.0;
                    before = h;
                }
                const std::string shown = rising ? t.moon_rise : t.moon_set;
                if (ref < 0 || shown == "  -  ") {
                    ADD_FAILURE() << "shown " << shown << ", ERFA " << (ref < 0 ? "none" : format_hh_mm(float(ref)));
                    continue;
                }
                const double diff = std::fabs(clock_hours(shown) - ref) * 60;
                EXPECT_LE(diff, 3.0) << "shown " << shown << ", ERFA " << format_hh_mm(float(ref));
                worst = std::max(worst, diff);
            }
        }
        std::filesystem::remove_all(root);
    }
    std::cout << "[ measured ] moonrise and moonset at 65-70 N, worst difference from ERFA: " << worst << " min\n";
}
